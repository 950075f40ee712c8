/*
 * Writes interleaved 16-bit samples as a WAV file in memory: a 44-byte header made of RIFF, a
 * 16-byte fmt chunk and a data chunk, then the samples, with every field little-endian through
 * Put.
 */
#include "wav_writer.h"

#include <string_view>

namespace quarvo::media {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

std::vector<std::uint8_t> WriteWav16(std::span<const std::int16_t> samples, int sampleRate, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes, so it is the 36 header bytes that
    // follow plus the data.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(sampleRate), 4);
    // This is the byte rate: stereo at 44100 Hz has a block of 4, so 176400 bytes a second.
    Put(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, 16, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace quarvo::media
