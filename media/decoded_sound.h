#pragma once
// A sound entry decoded to PCM: what the viewer plays, draws and describes,
// and what `convert` writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarvo::media {

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    int sourceBits = 0;           // bits per sample in the entry (8, 16, 24, 32; 0: not PCM)
    bool sourceFloat = false;     // the entry holds floating-point samples
    std::string container;        // "VOC" or "WAV" (as the decoder found it)
    std::string encoding;         // the entry's sample encoding, e.g. "8-bit unsigned PCM"
    std::vector<std::int16_t> samples;  // interleaved, channels per frame
    bool cutShort = false;        // the entry ends before its directory size

    std::int64_t Frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels)) : 0;
    }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

// "0:03", "1:02:03": a position or length in whole seconds, rounded down.
std::string FormatClock(double seconds);

}  // namespace quarvo::media
