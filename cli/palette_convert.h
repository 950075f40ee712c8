#pragma once
// convert's conversions of palettes and palette tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "palette.h"
#include "palette_tables.h"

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

// The pictures of palette tables: 256 pixels wide, sections top to bottom
// with clear gaps of kSheetGap rows between them.
inline constexpr int kSheetGap = 8;
inline constexpr int kSheetShadeRows = 4;    // rows of a shade table
inline constexpr int kSheetRemapRows = 8;    // rows of a LOOKUP.DAT remap
inline constexpr int kSheetPaletteRows = 16; // rows of a LOOKUP.DAT palette

// PALETTE.DAT: its palette's swatches; when it holds tables, its shade tables
// (one per kSheetShadeRows rows, entry i in column i) and its translucency
// table (256 x 256, row source, column destination), each entry in the
// colour of the palette index it holds.
RgbaPicture PaletteTablesSheet(const PaletteTables& tables);
// LOOKUP.DAT: each remap as kSheetRemapRows rows (column i in the colour of
// the index i maps to, in colours), then its palettes, one 256-pixel row of
// colours each, kSheetPaletteRows rows.
RgbaPicture LookupTablesSheet(const LookupTables& tables, const Palette& colours);

// PALETTE.DAT: PaletteTablesSheet as a PNG; a GIMP palette of its palette
// for .gpl.
void ConvertPaletteTables(ConvertJob& job);
// LOOKUP.DAT: LookupTablesSheet in the group's palette as a PNG.
void ConvertLookupTables(ConvertJob& job);

// A PAL entry (its first 768 bytes) as a PNG of its 256 colours, or as a GIMP
// palette when -o ends in .gpl.
void ConvertPalette(ConvertJob& job);

}  // namespace quarvo::cli
