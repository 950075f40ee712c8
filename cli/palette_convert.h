#pragma once
// convert's conversions of palettes and palette tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "palette.h"

namespace quarvo::cli {

class ConvertJob;

// Side of one colour's square in a palette's picture: 16 by 16 squares of
// this size make a 256 by 256 picture.
inline constexpr int kSwatchSide = 16;

// The palette as RGBA: 16 rows of 16 squares, index 0 at the top left, row by
// row; every colour opaque.
std::vector<std::uint8_t> PaletteSwatches(const Palette& palette);

// The palette as a GIMP palette text: a header naming it, 16 columns, then
// one "R G B<tab>Index N" line a colour.
std::string GimpPaletteText(const Palette& palette, std::string_view name);

// A PAL entry (its first 768 bytes) as a PNG of its 256 colours, or as a GIMP
// palette when -o ends in .gpl.
void ConvertPalette(ConvertJob& job);

}  // namespace quarvo::cli
