#pragma once
// A MIDI entry played for a viewer. On Linux FluidSynth renders it on a
// thread of its own, a little ahead of the voice that plays it through the
// shared output (so the first notes sound before the rest is rendered); a
// back end per platform may instead hand the file to the system's
// synthesizer. The viewer sees only Playback.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playback.h"

namespace quarvo::media {

// Starts loading at once, off the calling thread; plays through the shared
// output, which the caller opens (AudioOutput::Open). Problems (no SoundFont,
// no output, a file the synthesizer refuses) come later through Problem().
// `lengthHint` is the length read from the file (midi_info.h), shown until
// the rendering knows the real one.
std::unique_ptr<Playback> CreateMusicPlayer(std::vector<std::uint8_t> midi, std::string soundFontPath,
                                            double lengthHint);

}  // namespace quarvo::media
