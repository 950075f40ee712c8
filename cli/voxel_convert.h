#pragma once
// convert's conversion of voxel models: the model drawn in the three-quarter
// view, as a PNG clear around it.

namespace quarvo::cli {

class ConvertJob;

// The first detail level in the file's own palette, or the group's when it
// has none; a damaged model gives the picture of what was read, then the
// damage (nothing written when no level could be read).
void ConvertVoxelModel(ConvertJob& job);

}  // namespace quarvo::cli
