// Reading ART tile files: the header, the tile table, column-major pixels
// turned row-major, damaged input, and tiles as RGBA with a palette.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "art_file.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// Appends v in little-endian order, lowest byte first, keeping only width bytes. A negative value
// cast to uint32 keeps its two's complement, so Put(b, -1, 2) appends FF FF; an int16 field can
// hold -32768 through 32767.
void Put(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The test's own description of one tile, before ArtBytes turns it into table entries and pixel
// bytes.
struct TileSpec {
    int width = 0;   // stored as int16, so negative sizes can be written
    int height = 0;
    std::int32_t animation = 0;
    Bytes columns;   // the stored pixels: column by column
};

// An ART file: header, table, then each tile's stored pixels.
Bytes ArtBytes(std::int32_t first, std::int32_t last, const std::vector<TileSpec>& tiles,
               std::int32_t version = 1) {
    // The header is four 4-byte fields (version, count, first, last), 16 bytes in all. The table
    // follows it at 8 bytes per tile, then the pixels. For two tiles that gives 16 + 16 table
    // bytes before any pixels.
    Bytes b;
    Put(b, static_cast<std::uint32_t>(version), 4);
    // The count comes from the tiles passed, not from the first..last range. The header can
    // therefore contradict itself, as in the LastBeforeFirst case (range 5..3, count 1).
    Put(b, static_cast<std::uint32_t>(tiles.size()), 4);
    Put(b, static_cast<std::uint32_t>(first), 4);
    Put(b, static_cast<std::uint32_t>(last), 4);
    // The table is grouped by field: all widths, then all heights, then all animations. It is not
    // grouped tile by tile.
    for (const TileSpec& t : tiles) Put(b, static_cast<std::uint32_t>(t.width), 2);
    for (const TileSpec& t : tiles) Put(b, static_cast<std::uint32_t>(t.height), 2);
    for (const TileSpec& t : tiles) Put(b, static_cast<std::uint32_t>(t.animation), 4);
    for (const TileSpec& t : tiles) b.insert(b.end(), t.columns.begin(), t.columns.end());
    return b;
}

// A 3 wide, 2 high tile stored column by column: columns (1,4) (2,5) (3,6),
// so its rows are 1 2 3 / 4 5 6.
const TileSpec kWide = {3, 2, 0x01020304, {1, 4, 2, 5, 3, 6}};
// 1 wide, 4 high with the transparent index in it.
const TileSpec kTall = {1, 4, -7, {10, 255, 12, 13}};

// Tiles are numbered first plus their index, so 100 and 101 here. At(x, y) takes the column first:
// At(2, 0) is row 0, column 2, which holds 3 in rows 1 2 3 / 4 5 6.
TEST(ArtFileTest, TwoTilesAreReadWithTheirNumbersSizesAnimationAndRowMajorPixels) {
    const Bytes data = ArtBytes(100, 101, {kWide, kTall});
    const ArtFile art = ReadArtFile(data);

    EXPECT_EQ(art.damage, ArtDamage::None);
    EXPECT_FALSE(art.Damaged());
    EXPECT_EQ(art.version, 1);
    EXPECT_EQ(art.firstTile, 100);
    EXPECT_EQ(art.lastTile, 101);
    EXPECT_EQ(art.declaredTiles, 2);
    ASSERT_EQ(art.tiles.size(), 2u);

    const ArtTile& wide = art.tiles[0];
    EXPECT_EQ(wide.number, 100);
    EXPECT_EQ(wide.width, 3);
    EXPECT_EQ(wide.height, 2);
    EXPECT_EQ(wide.animation, 0x01020304);
    EXPECT_EQ(wide.pixels, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(wide.At(2, 0), 3);
    EXPECT_EQ(wide.At(0, 1), 4);

    const ArtTile& tall = art.tiles[1];
    EXPECT_EQ(tall.number, 101);
    EXPECT_EQ(tall.width, 1);
    EXPECT_EQ(tall.height, 4);
    // The 4-byte animation field is read back signed, so -7 survives the round trip.
    EXPECT_EQ(tall.animation, -7);
    EXPECT_EQ(tall.pixels, (Bytes{10, 255, 12, 13}));
}

TEST(ArtFileTest, TilesOfWidthOrHeightZeroHaveNoPixelsAndTakeNoBytes) {
    // The range -3..0 holds four tiles, matching the count of four. A zero width or height adds no
    // pixel bytes, so kWide's six bytes come straight after the table and land in tile 0.
    const Bytes data = ArtBytes(-3, 0, {{0, 0, 5, {}}, {0, 9, 0, {}}, {7, 0, 0, {}}, kWide});
    const ArtFile art = ReadArtFile(data);

    EXPECT_EQ(art.damage, ArtDamage::None);
    ASSERT_EQ(art.tiles.size(), 4u);
    EXPECT_EQ(art.tiles[0].number, -3);
    EXPECT_EQ(art.tiles[0].animation, 5);
    EXPECT_EQ(art.tiles[1].height, 9);
    EXPECT_EQ(art.tiles[2].width, 7);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(art.tiles[i].pixels.empty()) << i;
    EXPECT_EQ(art.tiles[3].number, 0);
    EXPECT_EQ(art.tiles[3].pixels, (Bytes{1, 2, 3, 4, 5, 6}));
}

// last one below first is a valid empty range. The LastBeforeFirst case (5..3) is damage instead.
TEST(ArtFileTest, AnEmptyRangeIsAnUndamagedFileWithoutTiles) {
    const ArtFile art = ReadArtFile(ArtBytes(10, 9, {}));
    EXPECT_EQ(art.damage, ArtDamage::None);
    EXPECT_EQ(art.declaredTiles, 0);
    EXPECT_TRUE(art.tiles.empty());
}

TEST(ArtFileTest, BytesAfterTheLastTileAreIgnored) {
    Bytes data = ArtBytes(0, 0, {kWide});
    data.insert(data.end(), {9, 9, 9});
    const ArtFile art = ReadArtFile(data);
    EXPECT_EQ(art.damage, ArtDamage::None);
    ASSERT_EQ(art.tiles.size(), 1u);
    EXPECT_EQ(art.tiles[0].pixels, (Bytes{1, 2, 3, 4, 5, 6}));
}

// Takes the bytes by value, so the shared kTwoTiles stays whole.
Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Builds a header with count 0 and the given range, padded with zero bytes to size. Only the range
// can then be at fault. For example, size 1000 leaves 984 bytes, room for 123 table entries,
// against the 100000 tiles that 0..99999 declares.
Bytes WithRange(std::int32_t first, std::int32_t last, std::size_t size) {
    Bytes b = ArtBytes(first, last, {});
    b.resize(size, 0);
    return b;
}

struct DamageCase {
    const char* label;
    Bytes data;
    ArtDamage damage;
    std::vector<std::int32_t> tilesRead;  // the numbers of the tiles read in full
};

class ArtDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Whatever the damage, each tile returned is whole, with width times height pixel bytes, and tiles
// are returned in file order.
TEST_P(ArtDamageTest, GivesTheDamageAndTheTilesBeforeIt) {
    const DamageCase& c = GetParam();
    const ArtFile art = ReadArtFile(c.data);

    EXPECT_EQ(art.damage, c.damage);
    EXPECT_TRUE(art.Damaged());
    EXPECT_FALSE(ArtDamageText(art.damage).empty());
    std::vector<std::int32_t> numbers;
    for (const ArtTile& t : art.tiles) {
        numbers.push_back(t.number);
        EXPECT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
    }
    EXPECT_EQ(numbers, c.tilesRead);
    // Nothing is sized by a count the data cannot back.
    if (c.damage == ArtDamage::BadTileRange || c.damage == ArtDamage::TruncatedHeader) {
        // Zero capacity shows no space was reserved from a header count that the file's size
        // cannot back.
        EXPECT_EQ(art.tiles.capacity(), 0u);
    }
}

// kTwoTiles is 42 bytes: a 16-byte header, a 16-byte table, then 6 + 4 pixel bytes. Cut at 15, the
// header lacks its last byte. At 31, the table lacks one byte. At 37, the first tile has only 5 of
// its 6 pixel bytes. At size - 1, only tile 100 is whole.
const Bytes kTwoTiles = ArtBytes(100, 101, {kWide, kTall});
// With these limits, kMin..kMax spans 2^32 tiles, and 0..kMax spans 2^31, each far beyond the few
// bytes given.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtDamageTest,
    ::testing::Values(
        DamageCase{"Empty", {}, ArtDamage::TruncatedHeader, {}},
        DamageCase{"HeaderCutInTheLastNumber", Cut(kTwoTiles, 15), ArtDamage::TruncatedHeader, {}},
        DamageCase{"LastBeforeFirst", ArtBytes(5, 3, {kWide}), ArtDamage::BadTileRange, {}},
        DamageCase{"WholeInt32Range", WithRange(kMin, kMax, 64), ArtDamage::BadTileRange, {}},
        // last - first = 2^31 - 1 on a 40-byte file: refused before anything is reserved.
        DamageCase{"AbsurdCountOnFortyBytes", WithRange(0, kMax, 40), ArtDamage::BadTileRange, {}},
        // A count a naive reader could reserve for, but 8 table bytes each do not fit.
        DamageCase{"CountBeyondTheTable", WithRange(0, 99999, 1000), ArtDamage::BadTileRange, {}},
        DamageCase{"TableCut", Cut(kTwoTiles, 16 + 15), ArtDamage::BadTileRange, {}},
        DamageCase{"FirstTileCut", Cut(kTwoTiles, 32 + 5), ArtDamage::TruncatedPixels, {}},
        DamageCase{"SecondTileCut", Cut(kTwoTiles, kTwoTiles.size() - 1), ArtDamage::TruncatedPixels, {100}},
        DamageCase{"HugeTileOnSmallFile", ArtBytes(0, 1, {kWide, {32767, 32767, 0, {1, 2, 3}}}),
                   ArtDamage::TruncatedPixels, {0}},
        DamageCase{"NegativeWidth", ArtBytes(7, 9, {kWide, {-1, 2, 0, {1, 2}}, kTall}), ArtDamage::NegativeSize, {7}},
        DamageCase{"NegativeHeight", ArtBytes(7, 8, {{3, -32768, 0, {}}, kTall}), ArtDamage::NegativeSize, {}},
        // The layout is the same whatever the version says; the tiles are shown.
        DamageCase{"OtherVersion", ArtBytes(100, 101, {kWide, kTall}, 2), ArtDamage::UnknownVersion, {100, 101}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

// The grayscale ramp maps index i to (i, i, i), as the expected bytes show. Output is 4 bytes per
// pixel in row-major order with alpha 255. Index 255 becomes 0, 0, 0, 0 whatever palette[255]
// holds.
TEST(ArtFileTest, TileToRgbaUsesThePaletteRowByRowWithIndex255Transparent) {
    Palette palette = GrayscaleRamp();
    palette[10] = {200, 100, 50};
    palette[255] = {1, 2, 3};  // never shown
    const ArtFile art = ReadArtFile(ArtBytes(0, 1, {kWide, kTall}));
    ASSERT_EQ(art.tiles.size(), 2u);

    EXPECT_EQ(TileToRgba(art.tiles[0], palette),
              (Bytes{1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255, 5, 5, 5, 255, 6, 6, 6, 255}));
    EXPECT_EQ(TileToRgba(art.tiles[1], palette),
              (Bytes{200, 100, 50, 255, 0, 0, 0, 0, 12, 12, 12, 255, 13, 13, 13, 255}));
    // A default tile has no pixels, so the result is empty.
    EXPECT_TRUE(TileToRgba(ArtTile{}, palette).empty());
}

// One name rule for the viewer's "Save as PNG..." and the tool's art command.
TEST(ArtFileTest, TileFileNamesHaveFourDigitsAtLeastAndKeepTheSign) {
    // Numbers are zero-padded to four digits, with the minus sign placed before the padding: -1
    // becomes "-0001". Longer numbers are written in full, including the int32 minimum.
    const struct { std::int32_t number; const char* name; } cases[] = {
        {0, "0000.png"},      {7, "0007.png"},      {9999, "9999.png"},          {10000, "10000.png"},
        {-1, "-0001.png"},    {-42, "-0042.png"},   {-12345, "-12345.png"},      {2147483647, "2147483647.png"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648.png"},
    };
    // Streaming the number labels any failing case.
    for (const auto& c : cases) EXPECT_EQ(ArtTileFileName(c.number), c.name) << c.number;
}

}  // namespace
}  // namespace quarvo
