#pragma once
// VOC and WAV entries to PCM through libsndfile's virtual I/O over the bytes
// in memory: no temporary file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoded_sound.h"

namespace quarvo::media {

struct SoundDecodeResult {
    DecodedSound sound;
    std::string error;  // empty when decoded: "NAME: REASON" otherwise
    bool Ok() const { return error.empty(); }
};

// Decodes a whole entry. `name` only names it in the error text. `cutShort`
// says that `bytes` is less than the entry's directory size: what is there is
// decoded (a header claiming more frames than the bytes hold plays what is
// there), and the result keeps the flag. Never throws for bad data.
SoundDecodeResult DecodeSound(std::span<const std::uint8_t> bytes, std::string_view name,
                              bool cutShort = false);

// A VOC or WAV entry written again as a WAV file: in the entry's own sample
// encoding when WAV holds it (8-bit unsigned, 16/24/32-bit, float PCM, ...),
// 16-bit PCM otherwise; the rate and channels stay. Empty bytes and `error`
// set ("NAME: REASON") when the entry cannot be decoded.
std::vector<std::uint8_t> ConvertSoundToWav(std::span<const std::uint8_t> bytes, std::string_view name,
                                            std::string& error);

}  // namespace quarvo::media
