/*
 * Turns palette entries and palette tables into PNG pictures or GIMP palette text for convert.
 * ConvertPalette, ConvertPaletteTables and ConvertLookupTables each parse the job's bytes, write
 * one file through the job, and report damage only when the job had no short read, because a
 * cut-short entry is reported by the short read itself. The table sheets are built by stacking
 * RGBA sections with Stack and then encoded with EncodeRgbaPng. ConvertPaletteTables hands .gpl
 * output and a too-short palette over to ConvertPalette.
 */
#include "palette_convert.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "convert_command.h"
#include "palette_tables.h"
#include "format.h"
#include "png_writer.h"
#include "translation.h"

namespace quarvo::cli {

// A pixel's palette index is its square's row times 16 plus its square's column, so indices run
// from 0 to 255. For example, pixel x 40, y 20 with kSwatchSide 16 lies in square row 1, column 2,
// which gives index 18.
std::vector<std::uint8_t> PaletteSwatches(const Palette& palette) {
    constexpr int side = 16 * kSwatchSide;
    // With kSwatchSide 16 the side is 256, so the buffer is 256 * 256 * 4 = 262,144 bytes.
    std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Rgb& colour = palette[std::size_t(y / kSwatchSide * 16 + x / kSwatchSide)];
            std::uint8_t* pixel = &rgba[(std::size_t(y) * side + x) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = 255;
        }
    return rgba;
}

// Writes one line for each palette entry. %3d right-aligns each component in three columns, so
// colour (4, 129, 255) at index 7 becomes "  4 129 255\tIndex 7".
std::string GimpPaletteText(const Palette& palette, std::string_view name) {
    std::string text = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 16\n#\n";
    char line[48];
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %u\n", palette[i].r, palette[i].g, palette[i].b, unsigned(i));
        text += line;
    }
    return text;
}

namespace {

// Sections of 256 pixels' width stacked top to bottom, each row of a section
// repeated `rows` times, with clear gaps between the sections.
struct Section {
    // The picture is borrowed, not owned: the pictures that callers point to must outlive the
    // Stack call.
    const RgbaPicture* picture;
    // The number of times each source row is repeated one under another.
    int rows;
};

// Works in two passes that must agree. The first sums the height and the second copies the rows. A
// section of height 0 is skipped in both passes and adds no gap. A gap goes only between two
// non-empty sections. For example, heights 256 (rows 1), 3 (rows 4) and 0 give 256 + 8 + 12 = 276
// rows. Every section's picture must be 256 pixels wide, because rowBytes comes from the sheet.
RgbaPicture Stack(std::initializer_list<Section> sections) {
    RgbaPicture sheet;
    sheet.width = 256;
    for (const Section& section : sections) {
        if (section.picture->height == 0) continue;
        if (sheet.height > 0) sheet.height += kSheetGap;
        sheet.height += section.picture->height * section.rows;
    }
    // The zero fill leaves the gap rows fully transparent.
    sheet.rgba.assign(std::size_t(sheet.width) * std::size_t(sheet.height) * 4, 0);
    const std::size_t rowBytes = std::size_t(sheet.width) * 4;
    std::size_t y = 0;
    for (const Section& section : sections) {
        if (section.picture->height == 0) continue;
        // y > 0 means an earlier section has already been copied, which mirrors the first pass's
        // gap rule.
        if (y > 0) y += kSheetGap;
        // Each source row is copied `rows` times in a row, and y advances once for each copy.
        for (int row = 0; row < section.picture->height; ++row)
            for (int copy = 0; copy < section.rows; ++copy, ++y)
                std::copy_n(section.picture->rgba.begin() + std::ptrdiff_t(std::size_t(row) * rowBytes), rowBytes,
                            sheet.rgba.begin() + std::ptrdiff_t(y * rowBytes));
    }
    return sheet;
}

RgbaPicture Swatches(const Palette& palette) {
    return {16 * kSwatchSide, 16 * kSwatchSide, PaletteSwatches(palette)};
}

std::vector<std::uint8_t> Png(const RgbaPicture& picture) {
    return EncodeRgbaPng(picture.rgba, picture.width, picture.height);
}

}  // namespace

// When there are no tables, or the shade count is negative, or the shades are truncated, blend
// stays a default picture of height 0. Stack then drops it together with its gap.
RgbaPicture PaletteTablesSheet(const PaletteTables& tables) {
    const RgbaPicture swatches = Swatches(tables.palette);
    const RgbaPicture shades = ColourMapsPicture(tables.shades, tables.palette);
    const RgbaPicture blend = tables.HasTables() && tables.damage != TablesDamage::NegativeShadeCount &&
                                      tables.damage != TablesDamage::TruncatedShades
                                  ? TranslucencyPicture(tables)
                                  : RgbaPicture{};
    return Stack({{&swatches, 1}, {&shades, kSheetShadeRows}, {&blend, 1}});
}

RgbaPicture LookupTablesSheet(const LookupTables& tables, const Palette& colours) {
    std::vector<ColourMap> maps;
    for (const LookupRemap& remap : tables.remaps) maps.push_back(remap.map);
    const RgbaPicture remaps = ColourMapsPicture(maps, colours);
    std::vector<RgbaPicture> palettes;
    for (const Palette& palette : tables.palettes) palettes.push_back(PaletteRowPicture(palette));
    // The resize makes palettes[0] to palettes[4] exist even when fewer palettes were read. The
    // added ones are default pictures of height 0, which Stack skips. Palettes beyond
    // kLookupPaletteCount are dropped.
    palettes.resize(kLookupPaletteCount);
    return Stack({{&remaps, kSheetRemapRows},
                  {&palettes[0], kSheetPaletteRows},
                  {&palettes[1], kSheetPaletteRows},
                  {&palettes[2], kSheetPaletteRows},
                  {&palettes[3], kSheetPaletteRows},
                  {&palettes[4], kSheetPaletteRows}});
}

// ConvertPalette parses the bytes again and reports a short palette itself. Damage is reported
// after the PNG is written, so a damaged table still yields the picture of what was read.
void ConvertPaletteTables(ConvertJob& job) {
    const PaletteTables tables = ReadPaletteTables(job.Bytes());
    if (tables.damage == TablesDamage::ShortPalette || job.OutputEndsIn(".gpl")) {
        ConvertPalette(job);
        return;
    }
    job.WriteFile(Png(PaletteTablesSheet(tables)));
    if (tables.Damaged() && !job.ShortRead())
        job.Damage(TrFormat("%s is damaged: %s", job.EntryName(), TranslatedUtf8(TablesDamageText(tables.damage))));
}

void ConvertLookupTables(ConvertJob& job) {
    const LookupTables tables = ReadLookupTables(job.Bytes());
    // A missing remap count is the only damage that writes nothing here. Any other damage writes
    // the sheet first and is reported afterwards.
    if (tables.damage == TablesDamage::MissingRemapCount) {
        if (!job.ShortRead())
            job.Damage(TrFormat("%s is damaged: %s; nothing written", job.EntryName(), TranslatedUtf8(TablesDamageText(tables.damage))));
        return;
    }
    const GroupPalette& colours = job.GroupColours();
    // When no palette is found, the remaps are drawn in grey, so a notice says so.
    if (colours.fallback) job.Notice(Tr("no palette (PALETTE.DAT): the remaps are drawn in shades of grey"));
    job.WriteFile(Png(LookupTablesSheet(tables, colours.colours)));
    if (tables.Damaged() && !job.ShortRead())
        job.Damage(TrFormat("%s is damaged: %s", job.EntryName(), TranslatedUtf8(TablesDamageText(tables.damage))));
}

// Without .gpl the output is a 256 by 256 PNG of the swatches.
void ConvertPalette(ConvertJob& job) {
    const std::optional<Palette> palette = ParsePalette(job.Bytes());
    // TrPlural picks the form by the byte count: 1 gives "1 byte", and 500 gives "500 bytes".
    // FormatWithCommas prints 1000 as "1,000".
    if (!palette) {
        // The short read says it when the group cut the entry short.
        if (!job.ShortRead())
            job.Damage(TrPlural("%s holds %s byte, fewer than the 768 of a palette: nothing written",
                                "%s holds %s bytes, fewer than the 768 of a palette: nothing written", job.Bytes().size(),
                                job.EntryName(), FormatWithCommas(std::int64_t(job.Bytes().size()))));
        return;
    }
    if (job.OutputEndsIn(".gpl")) {
        job.WriteFile(GimpPaletteText(*palette, job.EntryName()));
        return;
    }
    job.WriteFile(EncodeRgbaPng(PaletteSwatches(*palette), 16 * kSwatchSide, 16 * kSwatchSide));
}

}  // namespace quarvo::cli
