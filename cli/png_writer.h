#pragma once
// PNG encoding of the tool's pictures, through libpng.

#include <cstdint>
#include <span>
#include <vector>

namespace quarvo::cli {

// The bytes of a PNG file holding the picture: rgba is row-major, 4 bytes per
// pixel (red, green, blue, alpha), width * height pixels. Throws
// std::runtime_error with libpng's reason when it cannot encode.
std::vector<std::uint8_t> EncodeRgbaPng(std::span<const std::uint8_t> rgba, int width, int height);

}  // namespace quarvo::cli
