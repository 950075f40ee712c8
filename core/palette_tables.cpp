/*
 * Parses the two table entries held in memory, and draws their tables as RGBA pictures. Each
 * reader walks the data with one offset `at` and stops at the first damage it meets, keeping what
 * it read before. trailingBytes is what lies after the last part read. The pictures start
 * zero-filled, so unwritten pixels stay clear.
 */
#include "palette_tables.h"

#include <algorithm>

#include "little_endian.h"
#include "text_lookup.h"
#include "name_order.h"

namespace quarvo {

std::string_view TablesDamageText(TablesDamage damage) {
    switch (damage) {
    case TablesDamage::None: return "";
    case TablesDamage::ShortPalette: return QN_("it holds fewer than the 768 bytes of a palette");
    case TablesDamage::NegativeShadeCount: return QN_("its shade count is negative");
    case TablesDamage::TruncatedShades: return QN_("it ends inside its shade tables");
    case TablesDamage::TruncatedTranslucency: return QN_("it ends inside its translucency table");
    case TablesDamage::MissingRemapCount: return QN_("it is empty");
    case TablesDamage::TruncatedRemaps: return QN_("it ends inside its colour remaps");
    case TablesDamage::TruncatedPalettes: return QN_("it ends before its fifth palette");
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

PaletteTables ReadPaletteTables(std::span<const std::uint8_t> data) {
    PaletteTables tables;
    const std::optional<Palette> palette = ParsePalette(data);
    if (!palette) {
        tables.damage = TablesDamage::ShortPalette;
        return tables;
    }
    tables.palette = *palette;
    std::size_t at = kPaletteBytes;
    // A bare palette (a byte of padding at most) holds no tables, and that is
    // no damage: such files serve as the group's palette alone.
    if (data.size() < at + 2) {
        // Always 0 or 1 here, for a 768- or 769-byte entry.
        tables.trailingBytes = data.size() - at;
        return tables;
    }
    tables.hasShadeCount = true;
    // The check above guarantees these two bytes exist.
    tables.declaredShades = ReadInt16Le(&data[at]);
    at += 2;
    if (tables.declaredShades < 0) {
        tables.damage = TablesDamage::NegativeShadeCount;
        tables.trailingBytes = data.size() - at;
        return tables;
    }
    // Only whole tables that the data holds: a wild count costs nothing.
    const std::size_t fit = (data.size() - at) / kShadeTableBytes;
    const std::size_t shades = std::min<std::size_t>(fit, std::size_t(tables.declaredShades));
    // The vector is sized once, and the loop fills each table from consecutive 256-byte blocks.
    tables.shades.resize(shades);
    for (ColourMap& shade : tables.shades) {
        std::copy_n(&data[at], kShadeTableBytes, shade.begin());
        at += kShadeTableBytes;
    }
    // For example, with 600 bytes after the count and a declared 32, fit is 600 / 256 = 2. Two
    // tables are read, TruncatedShades is set, and no translucency table is looked for.
    if (shades < std::size_t(tables.declaredShades)) {
        tables.damage = TablesDamage::TruncatedShades;
        return tables;
    }
    // Whatever remains, up to 65,536 bytes, becomes the translucency table. An empty remainder
    // gives an empty table, which Blend reports as nullptr.
    const std::size_t blend = std::min(data.size() - at, kTranslucencyBytes);
    tables.translucency.assign(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + blend));
    at += blend;
    if (blend < kTranslucencyBytes) tables.damage = TablesDamage::TruncatedTranslucency;
    // This is 0 when the table was cut short.
    tables.trailingBytes = data.size() - at;
    return tables;
}

LookupTables ReadLookupTables(std::span<const std::uint8_t> data) {
    LookupTables tables;
    if (data.empty()) {
        tables.damage = TablesDamage::MissingRemapCount;
        return tables;
    }
    // One byte, so at most 255 remaps are declared.
    tables.declaredRemaps = data[0];
    std::size_t at = 1;
    // Each remap is its palette-number byte followed by a 256-entry map: 257 bytes.
    constexpr std::size_t kRemapBytes = 1 + kShadeTableBytes;
    for (std::size_t i = 0; i < tables.declaredRemaps; ++i) {
        // Checked before reading, so a partial remap is not kept. trailingBytes then holds its
        // bytes, and no palettes are read.
        if (data.size() - at < kRemapBytes) {
            tables.damage = TablesDamage::TruncatedRemaps;
            tables.trailingBytes = data.size() - at;
            return tables;
        }
        LookupRemap remap;
        // The byte is taken as signed, so 0xFF gives -1.
        remap.palette = static_cast<std::int8_t>(data[at]);
        std::copy_n(&data[at + 1], kShadeTableBytes, remap.map.begin());
        tables.remaps.push_back(remap);
        at += kRemapBytes;
    }
    // ParsePalette takes only the first 768 bytes of the rest, so each pass moves on by one
    // palette. For example, 1 + 2 * 257 + 3 * 768 bytes with a count of 2 give two remaps, three
    // palettes, then TruncatedPalettes.
    while (tables.palettes.size() < kLookupPaletteCount) {
        const std::optional<Palette> palette = ParsePalette(data.subspan(at));
        if (!palette) {
            tables.damage = TablesDamage::TruncatedPalettes;
            break;
        }
        tables.palettes.push_back(*palette);
        at += kPaletteBytes;
    }
    // These are the bytes after the fifth palette, or the partial palette that stopped the loop.
    tables.trailingBytes = data.size() - at;
    return tables;
}

bool IsLookupTablesName(std::string_view rawName) { return EqualIgnoringAsciiCase(rawName, kLookupTablesName); }

namespace {

// `at` is a pixel index with four bytes per pixel, so pixel 10 starts at byte 40. Alpha 255 marks
// the pixel as drawn.
void PutPixel(RgbaPicture& picture, std::size_t at, const Rgb& colour) {
    picture.rgba[4 * at] = colour.r;
    picture.rgba[4 * at + 1] = colour.g;
    picture.rgba[4 * at + 2] = colour.b;
    picture.rgba[4 * at + 3] = 255;
}

RgbaPicture Blank(int width, int height) {
    // Every byte is zero, alpha included, so pixels never written stay clear.
    return {width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 0)};
}

}  // namespace

RgbaPicture ColourMapsPicture(std::span<const ColourMap> maps, const Palette& colours) {
    // One row per map. A map value is a byte, so it always indexes inside the 256 colours.
    RgbaPicture picture = Blank(256, static_cast<int>(maps.size()));
    for (std::size_t row = 0; row < maps.size(); ++row)
        for (std::size_t i = 0; i < 256; ++i) PutPixel(picture, row * 256 + i, colours[maps[row][i]]);
    return picture;
}

RgbaPicture TranslucencyPicture(const PaletteTables& tables) {
    RgbaPicture picture = Blank(256, 256);
    for (std::size_t at = 0; at < tables.translucency.size(); ++at)
        PutPixel(picture, at, tables.palette[tables.translucency[at]]);
    return picture;
}

RgbaPicture PaletteRowPicture(const Palette& colours) {
    RgbaPicture picture = Blank(256, 1);
    for (std::size_t i = 0; i < 256; ++i) PutPixel(picture, i, colours[i]);
    return picture;
}

}  // namespace quarvo
