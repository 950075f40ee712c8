#pragma once
// Interleaved 16-bit PCM as a WAV file in memory (RIFF, PCM format tag 1),
// for rendered music.

#include <cstdint>
#include <span>
#include <vector>

namespace quarvo::media {

std::vector<std::uint8_t> WriteWav16(std::span<const std::int16_t> samples, int sampleRate, int channels);

}  // namespace quarvo::media
