#pragma once
// MIDI to PCM with FluidSynth and a General MIDI SoundFont, in chunks so that
// a caller renders as much as it needs at a time (a thread of the player,
// the command line's convert).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quarvo::media {

// The SoundFont used when the settings name none: Debian's timgm6mb-soundfont.
std::string DefaultSoundFontPath();

class MidiRenderer {
public:
    // Loads the SoundFont and the file; nullptr and `error` set (the reason)
    // when either fails. Output is stereo interleaved 16-bit at `sampleRate`.
    static std::unique_ptr<MidiRenderer> Open(std::span<const std::uint8_t> midi,
                                              const std::string& soundFontPath, int sampleRate,
                                              std::string& error);
    virtual ~MidiRenderer() = default;

    // Renders up to `frames` frames into `out` (2 * frames samples); returns
    // the frames written, fewer only at the end (the notes' release included).
    virtual std::size_t Render(std::int16_t* out, std::size_t frames) = 0;
    virtual bool Finished() const = 0;
    virtual int SampleRate() const = 0;
};

// The whole file rendered (convert): stereo interleaved at `sampleRate`.
// Empty and `error` set on failure.
std::vector<std::int16_t> RenderMidi(std::span<const std::uint8_t> midi, const std::string& soundFontPath,
                                     int sampleRate, std::string& error);

// Whether this build can render music at all (the Windows build plays it
// through the system's synthesizer and has nothing to render with).
bool MidiRenderingAvailable();

}  // namespace quarvo::media
