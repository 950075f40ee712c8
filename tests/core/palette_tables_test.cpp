// PALETTE.DAT and LOOKUP.DAT: the sample group's tables read back as the
// generator made them, and damaged files read as far as they go.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry_bytes.h"
#include "group_listing.h"
#include "palette.h"
#include "palette_tables.h"
#include "sample_tables.h"

namespace quarvo {
namespace {

using sample::Bytes;

// The raw bytes of a sample entry, found by name.
Bytes SampleEntry(GroupFile& file, const GroupListing& listing, std::string_view name) {
    // Searches by exact name. The first match is read in full, and a miss returns empty bytes.
    for (const ListedEntry& e : listing.entries)
        if (e.Name() == name) {
            const EntryBytes read = ReadEntryBytes(file, e.Location());
            // A short read would mean the group file holds fewer bytes than its directory gives
            // the entry.
            EXPECT_FALSE(read.shortRead);
            return Bytes(read.bytes.begin(), read.bytes.end());
        }
    // Records a failure without stopping the test; the empty result then fails the caller's size
    // checks.
    ADD_FAILURE() << "no " << name;
    return {};
}

TEST(PaletteTablesTest, SampleTablesReadAsTheGeneratorMadeThem) {
    GroupFile file(QUARVO_SAMPLE_GROUP);
    const GroupListing listing = ListGroup(file);
    const Bytes paletteDat = SampleEntry(file, listing, "PALETTE.DAT");
    ASSERT_GE(paletteDat.size(), kPaletteBytes);
    // The first kPaletteBytes bytes are the palette as stored, which the sample generator
    // functions take to compute the expected tables.
    const Bytes raw(paletteDat.begin(), paletteDat.begin() + kPaletteBytes);

    const PaletteTables tables = ReadPaletteTables(paletteDat);
    EXPECT_EQ(TablesDamage::None, tables.damage);
    EXPECT_TRUE(tables.HasTables());
    EXPECT_EQ(ParsePalette(raw), tables.palette);
    ASSERT_EQ(std::size_t(sample::kSampleShades), tables.shades.size());
    for (int k = 0; k < sample::kSampleShades; ++k)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(sample::SampleShade(raw, k, i), tables.shades[std::size_t(k)][std::size_t(i)]) << k << "," << i;
    ASSERT_EQ(kTranslucencyBytes, tables.translucency.size());
    // Checking every fifth source, 52 rows of 256, keeps the loop short while still covering both
    // ends, 0 and 255.
    for (int s = 0; s < 256; s += 5)
        for (int d = 0; d < 256; ++d)
            ASSERT_EQ(sample::SampleBlend(raw, s, d), *tables.Blend(std::uint8_t(s), std::uint8_t(d))) << s << "," << d;
    EXPECT_EQ(std::size_t(sample::kSampleTrailingBytes), tables.trailingBytes);
    // The tables do not disturb the group's palette: its first 768 bytes.
    const GroupPalette group = FindGroupPalette(listing, file);
    EXPECT_FALSE(group.fallback);
    EXPECT_EQ(tables.palette, group.colours);

    const LookupTables lookup = ReadLookupTables(SampleEntry(file, listing, "LOOKUP.DAT"));
    EXPECT_EQ(TablesDamage::None, lookup.damage);
    EXPECT_EQ(std::size_t(sample::kSampleRemaps), lookup.declaredRemaps);
    ASSERT_EQ(std::size_t(sample::kSampleRemaps), lookup.remaps.size());
    for (int r = 0; r < sample::kSampleRemaps; ++r) {
        EXPECT_EQ(sample::SampleRemapPalette(r), lookup.remaps[std::size_t(r)].palette);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(sample::SampleRemap(r, i), lookup.remaps[std::size_t(r)].map[std::size_t(i)]);
    }
    // All kLookupPaletteCount palettes are present, and each sample palette parses to the one
    // read.
    ASSERT_EQ(kLookupPaletteCount, lookup.palettes.size());
    for (int p = 0; p < sample::kSampleLookupPalettes; ++p)
        EXPECT_EQ(ParsePalette(sample::SampleLookupPalette(raw, p)), lookup.palettes[std::size_t(p)]) << p;
    EXPECT_EQ(0u, lookup.trailingBytes);
}

// Builds kPaletteBytes bytes of 9, a 16-bit little-endian shade count, then after bytes where byte
// i is i*7 + i/256 cut to 8 bits, so every table position has a known value. A count of -1 writes
// FF FF.
Bytes PaletteDat(int count, std::size_t after) {
    Bytes b(kPaletteBytes, 9);
    b.push_back(static_cast<unsigned char>(count & 0xFF));
    b.push_back(static_cast<unsigned char>((count >> 8) & 0xFF));
    for (std::size_t i = 0; i < after; ++i) b.push_back(static_cast<unsigned char>(i * 7 + i / 256));
    return b;
}

TEST(PaletteTablesTest, DamagedPaletteTablesKeepWhatCameBefore) {
    // A lone byte after the palette is trailing, not half a count. A negative count stops reading
    // and leaves every later byte trailing. A count larger than the bytes keeps only whole
    // 256-byte shades and drops the partial one, while the translucency table keeps whatever part
    // of its 65,536 bytes is present.
    const struct {
        const char* what;
        Bytes data;
        TablesDamage damage;
        bool tables;
        std::size_t shades, translucency, trailing;
    } cases[] = {
        {"short palette", Bytes(767, 1), TablesDamage::ShortPalette, false, 0, 0, 0},
        {"bare palette", Bytes(768, 1), TablesDamage::None, false, 0, 0, 0},
        {"bare palette and a byte", Bytes(769, 1), TablesDamage::None, false, 0, 0, 1},
        {"negative count", PaletteDat(-1, 300), TablesDamage::NegativeShadeCount, true, 0, 0, 300},
        {"shades cut", PaletteDat(32, 3 * 256 + 10), TablesDamage::TruncatedShades, true, 3, 0, 0},
        {"wild count", PaletteDat(32767, 2 * 256), TablesDamage::TruncatedShades, true, 2, 0, 0},
        {"no translucency", PaletteDat(2, 2 * 256), TablesDamage::TruncatedTranslucency, true, 2, 0, 0},
        {"translucency cut", PaletteDat(0, 1000), TablesDamage::TruncatedTranslucency, true, 0, 1000, 0},
        {"whole, trailing bytes", PaletteDat(1, 256 + 65536 + 5), TablesDamage::None, true, 1, 65536, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PaletteTables t = ReadPaletteTables(c.data);
        EXPECT_EQ(c.damage, t.damage);
        EXPECT_EQ(c.tables, t.HasTables());
        EXPECT_EQ(c.shades, t.shades.size());
        EXPECT_EQ(c.translucency, t.translucency.size());
        EXPECT_EQ(c.trailing, t.trailingBytes);
        // A description exists exactly when there is damage.
        EXPECT_EQ(c.damage != TablesDamage::None, !TablesDamageText(c.damage).empty());
    }
    // The bytes land where they belong: shade 1 starts 256 bytes after shade 0.
    const PaletteTables t = ReadPaletteTables(PaletteDat(2, 2 * 256 + 65536));
    ASSERT_EQ(2u, t.shades.size());
    // Shade 1 starts at byte 256 after the count, 256*7 + 256/256 = 1793, cut to 8 bits. The
    // translucency table starts after the two shades, at byte 512, which holds 512*7 + 2.
    EXPECT_EQ(std::uint8_t(256 * 7 + 1), t.shades[1][0]);
    EXPECT_EQ(std::uint8_t(512 * 7 + 2), t.translucency[0]);
    // With only 10 translucency bytes, the pair 0, 10 has no entry, and Blend gives nullptr rather
    // than a byte.
    EXPECT_EQ(nullptr, ReadPaletteTables(PaletteDat(0, 10)).Blend(0, 10));
}

// Writes one count byte, then remapBytes in which every 257th byte (starting at 0) is 0xFE, the
// palette number of a remap, and the rest are i cut to 8 bits. Palette bytes of i % 64 follow, so
// remap r's map[0] is byte r*257 + 1.
Bytes LookupDat(int count, std::size_t remapBytes, std::size_t paletteBytes) {
    Bytes b = {static_cast<unsigned char>(count)};
    for (std::size_t i = 0; i < remapBytes; ++i) b.push_back(static_cast<unsigned char>(i % 257 == 0 ? 0xFE : i));
    for (std::size_t i = 0; i < paletteBytes; ++i) b.push_back(static_cast<unsigned char>(i % 64));
    return b;
}

TEST(PaletteTablesTest, DamagedLookupTablesKeepWhatCameBefore) {
    // A cut remap is counted as trailing bytes, 100 left after one 257-byte remap, and stops the
    // read before any palettes. A zero count with no palettes is TruncatedPalettes, and five whole
    // palettes with nine more bytes are whole with 9 trailing.
    const struct {
        const char* what;
        Bytes data;
        TablesDamage damage;
        std::size_t remaps, palettes, trailing;
    } cases[] = {
        {"empty", {}, TablesDamage::MissingRemapCount, 0, 0, 0},
        {"no remaps, no palettes", LookupDat(0, 0, 0), TablesDamage::TruncatedPalettes, 0, 0, 0},
        {"remaps cut", LookupDat(3, 257 + 100, 0), TablesDamage::TruncatedRemaps, 1, 0, 100},
        {"palettes cut", LookupDat(1, 257, 768 * 2 + 5), TablesDamage::TruncatedPalettes, 1, 2, 5},
        {"whole", LookupDat(2, 2 * 257, 768 * 5), TablesDamage::None, 2, 5, 0},
        {"whole, trailing bytes", LookupDat(0, 0, 768 * 5 + 9), TablesDamage::None, 0, 5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LookupTables t = ReadLookupTables(c.data);
        EXPECT_EQ(c.damage, t.damage);
        EXPECT_EQ(c.remaps, t.remaps.size());
        EXPECT_EQ(c.palettes, t.palettes.size());
        EXPECT_EQ(c.trailing, t.trailingBytes);
    }
    const LookupTables t = ReadLookupTables(LookupDat(2, 2 * 257, 768 * 5));
    EXPECT_EQ(-2, t.remaps[1].palette);  // 0xFE: the number is signed
    EXPECT_EQ(1, t.remaps[0].map[0]);
    // Remap 1's first map byte is byte 258 of the body, which is 2 as an 8-bit value.
    EXPECT_EQ(std::uint8_t(257 + 1), t.remaps[1].map[0]);
}

TEST(PaletteTablesTest, PicturesShowEachEntryInItsColour) {
    Palette colours{};
    // These colours are full 8-bit triples. The first map sends i to 255 - i and the second sends
    // i to i / 2.
    for (std::size_t i = 0; i < 256; ++i) colours[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    ColourMap first{}, second{};
    for (std::size_t i = 0; i < 256; ++i) {
        first[i] = std::uint8_t(255 - i);
        second[i] = std::uint8_t(i / 2);
    }
    const std::vector<ColourMap> maps = {first, second};
    // The picture has one row per map, 256 wide, each pixel opaque in the colour its entry names.
    // Row 0 x 10 is entry 245, and row 1 x 200 is entry 100.
    const RgbaPicture picture = ColourMapsPicture(maps, colours);
    ASSERT_EQ(256, picture.width);
    ASSERT_EQ(2, picture.height);
    const auto pixel = [&](const RgbaPicture& p, int x, int y) {
        const std::size_t at = (std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4;
        return std::vector<int>{p.rgba[at], p.rgba[at + 1], p.rgba[at + 2], p.rgba[at + 3]};
    };
    EXPECT_EQ((std::vector<int>{245, 10, 7, 255}), pixel(picture, 10, 0));
    EXPECT_EQ((std::vector<int>{100, 155, 7, 255}), pixel(picture, 200, 1));

    // A cut translucency table: the entries present coloured, the rest clear.
    Bytes data(kPaletteBytes, 0);
    // Colour i has red i % 64 and nothing else, the shade count is 0, and 300 translucency bytes
    // follow. They are all 1 except entry 257, which is 63; after scaling, 63 is 255 and 1 is 4.
    // Entry y*256 + x sits at pixel (x, y), so 257 is (1, 1), 299 is (43, 1), and 300 at (44, 1)
    // is past the data.
    for (std::size_t i = 0; i < 256; ++i) data[3 * i] = std::uint8_t(i % 64);
    data.push_back(0);
    data.push_back(0);
    for (int i = 0; i < 300; ++i) data.push_back(static_cast<unsigned char>(i == 257 ? 63 : 1));
    const RgbaPicture blend = TranslucencyPicture(ReadPaletteTables(data));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), pixel(blend, 1, 1));    // entry 257 is colour 63
    EXPECT_EQ((std::vector<int>{4, 0, 0, 255}), pixel(blend, 43, 1));     // entry 299 is colour 1
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), pixel(blend, 44, 1));       // past the end: clear
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), pixel(blend, 255, 255));
}

}  // namespace
}  // namespace quarvo
