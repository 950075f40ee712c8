#pragma once
// convert's conversion of animations: every frame as a PNG in a folder.

namespace quarvo::cli {

class ConvertJob;

// An ANM entry as its frames, 0001.png, 0002.png, ... (the loop-back record
// is not a frame), in the animation's own colours. What could not be
// decoded is reported after the frames are written.
void ConvertAnimation(ConvertJob& job);

}  // namespace quarvo::cli
