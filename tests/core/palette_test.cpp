// Palettes: component scaling, parsing 768 bytes, the group's PALETTE.DAT
// found in any letter case with the grayscale fallback, and reading entry
// bytes bounded by what the file holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entry_bytes.h"
#include "group_fixture.h"
#include "palette.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;
using Bytes = std::vector<std::uint8_t>;
using fixture::Entry;
using fixture::GroupBytes;
using fixture::TempDir;

struct ScaleCase {
    int in;
    int out;
};

// The expected values fit v*255/63 with integer division rounding down: 32 gives 8160/63 = 129.5,
// kept as 129, and 62 gives 250. Inputs above 63 clamp to 255.
TEST(PaletteTest, ComponentsScaleAsV255Over63AndClampAbove63) {
    for (const ScaleCase c : {ScaleCase{0, 0}, ScaleCase{1, 4}, ScaleCase{31, 125}, ScaleCase{32, 129},
                              ScaleCase{62, 250}, ScaleCase{63, 255}, ScaleCase{64, 255}, ScaleCase{200, 255},
                              ScaleCase{255, 255}})
        EXPECT_EQ(ScalePaletteComponent(static_cast<std::uint8_t>(c.in)), c.out) << c.in;
}

// 768 bytes in which index i is (i % 64, 63 - i % 64, i / 4).
Bytes PaletteBytes(std::size_t size = kPaletteBytes) {
    Bytes b(size, 0);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t index = i / 3;
        // Byte i is component i % 3 of colour i / 3. Past 768 bytes the pattern just goes on,
        // which the 800-byte case uses to show the extra bytes are ignored.
        b[i] = static_cast<std::uint8_t>(i % 3 == 0 ? index % 64 : i % 3 == 1 ? 63 - index % 64 : index / 4);
    }
    return b;
}

TEST(PaletteTest, ParseScalesEveryTripletOfTheFirst768Bytes) {
    Bytes longer = PaletteBytes(800);
    for (const Bytes& bytes : {PaletteBytes(), longer}) {
        const std::optional<Palette> palette = ParsePalette(bytes);
        ASSERT_TRUE(palette.has_value());
        for (std::size_t i = 0; i < kPaletteColours; ++i) {
            const Rgb want{ScalePaletteComponent(static_cast<std::uint8_t>(i % 64)),
                           ScalePaletteComponent(static_cast<std::uint8_t>(63 - i % 64)),
                           ScalePaletteComponent(static_cast<std::uint8_t>(i / 4))};
            ASSERT_EQ((*palette)[i], want) << i;
        }
    }
    // Colour 1 is (1, 62, 0), scaled to 4, 250, 0. Colour 255 is (63, 0, 63), since 255/4 is 63,
    // scaled to 255, 0, 255.
    EXPECT_EQ((*ParsePalette(PaletteBytes()))[1], (Rgb{4, 250, 0}));
    EXPECT_EQ((*ParsePalette(PaletteBytes()))[255], (Rgb{255, 0, 255}));
}

TEST(PaletteTest, FewerThan768BytesAreNoPalette) {
    EXPECT_FALSE(ParsePalette(PaletteBytes(767)).has_value());
    EXPECT_FALSE(ParsePalette({}).has_value());
}

TEST(PaletteTest, GrayscaleRampMapsIndexToItsGrey) {
    const Palette ramp = GrayscaleRamp();
    for (std::size_t i = 0; i < kPaletteColours; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        ASSERT_EQ(ramp[i], (Rgb{v, v, v})) << i;
    }
}

TEST(PaletteTest, GroupPaletteNameMatchesInAnyLetterCaseOnly) {
    for (const char* name : {"PALETTE.DAT", "palette.dat", "Palette.Dat", "pALETTE.dAT"})
        EXPECT_TRUE(IsGroupPaletteName(name)) << name;
    // Only the whole name matches, so extra or missing characters, a trailing space included, and
    // a non-ASCII byte all fail.
    for (const char* name : {"PALETTE.DA", "PALETTE.DAT ", "XPALETTE.DAT", "PALETTE", "PALETTE.PAL", "",
                             "PALETTE\xC4.DAT"})
        EXPECT_FALSE(IsGroupPaletteName(name)) << name;
}

// A reader over named byte strings, keyed by offset; records the limits asked.
struct FakeGroup {
    GroupListing listing;  // its entries in directory order
    std::vector<Bytes> data;
    // Records every limit passed to the reader, in call order, so tests can check what was read.
    std::vector<std::size_t> limits;

    void Add(std::string name, Bytes bytes) {
        // Each entry's offset is its index in data, which is how the reader finds its bytes.
        listing.entries.emplace_back(GroupEntry{std::move(name), static_cast<std::int32_t>(bytes.size()),
                                                static_cast<std::int32_t>(data.size())});
        data.push_back(std::move(bytes));
    }
    EntryByteReader Reader() {
        // Returns at most limit bytes and sets cut when the entry held more; it never reports a
        // short read.
        return [this](const EntryLocation& location, std::size_t limit) {
            limits.push_back(limit);
            const Bytes& all = data.at(static_cast<std::size_t>(location.offset));
            EntryBytes result;
            result.bytes.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(limit, all.size())));
            result.cut = all.size() > limit;
            return result;
        };
    }
};

Bytes Filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

TEST(PaletteTest, TheFirstPaletteDatInAnyCaseIsTheGroupsPalette) {
    FakeGroup group;
    // Palette.Dat, the first match, is all 63, so every colour is white; the third entry, all 0,
    // would give black if it were chosen. The single 768 limit shows one read of only the palette
    // bytes out of 800, with LOOKUP.DAT passed over unread.
    group.Add("LOOKUP.DAT", Filled(768, 1));
    group.Add("Palette.Dat", Filled(800, 63));
    group.Add("PALETTE.DAT", Filled(768, 0));
    const GroupPalette found = FindGroupPalette(group.listing, group.Reader());

    EXPECT_FALSE(found.fallback);
    EXPECT_EQ(found.colours[0], (Rgb{255, 255, 255}));
    EXPECT_EQ(found.colours[255], (Rgb{255, 255, 255}));
    EXPECT_EQ(group.limits, std::vector<std::size_t>{kPaletteBytes});  // one entry, 768 bytes asked
}

struct FallbackCase {
    const char* label;
    std::vector<std::pair<std::string, std::size_t>> entries;  // name, size
};

class PaletteFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(PaletteFallbackTest, TheGrayscaleRampIsUsedAndFlagged) {
    FakeGroup group;
    // A palette of all 40 would be one grey everywhere, so matching the ramp proves the fallback
    // was used.
    for (const auto& [name, size] : GetParam().entries) group.Add(name, Filled(size, 40));
    const GroupPalette found = FindGroupPalette(group.listing, group.Reader());
    EXPECT_TRUE(found.fallback);
    EXPECT_EQ(found.colours, GrayscaleRamp());
}

// NoEntries and EmptyPalette show that a missing entry and a zero-size one both fall back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteFallbackTest,
    ::testing::Values(FallbackCase{"NoEntries", {}},
                      FallbackCase{"NoPaletteEntry", {{"LOOKUP.DAT", 768}, {"BONUS.PAL", 768}}},
                      // Only the first PALETTE.DAT counts, even when a later one would do.
                      FallbackCase{"FirstPaletteTooShort", {{"palette.dat", 767}, {"PALETTE.DAT", 768}}},
                      FallbackCase{"EmptyPalette", {{"PALETTE.DAT", 0}}}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.label); });

// The real file path: a group on disk read through GroupFile.
TEST(PaletteTest, GroupPaletteIsReadFromTheGroupFile) {
    TempDir dir;
    std::string palette(768, '\0');
    palette[3] = 63;  // index 1 red
    // Colour 255's blue, 32, scales to 129.
    palette[767] = 32;
    // Reads a group written to a temporary folder, with the palette second and its name in mixed
    // case.
    GroupFile file(dir.Write("P.GRP", GroupBytes({Entry("A.MAP", "xyz"), Entry("palette.DAT", palette)})));
    const GroupPalette found = FindGroupPalette(ListGroup(file), file);
    EXPECT_FALSE(found.fallback);
    EXPECT_EQ(found.colours[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(found.colours[1], (Rgb{255, 0, 0}));
    EXPECT_EQ(found.colours[255], (Rgb{0, 0, 129}));
}

TEST(PaletteTest, APaletteEntryTheFileCutsShortFallsBack) {
    TempDir dir;
    std::string bytes = GroupBytes({Entry("PALETTE.DAT", std::string(768, '\x10'))});
    // Dropping the last byte leaves the directory claiming 768 bytes the file no longer holds, so
    // the palette is refused rather than read short.
    bytes.resize(bytes.size() - 1);
    GroupFile file(dir.Write("CUT.GRP", bytes));
    EXPECT_TRUE(FindGroupPalette(ListGroup(file), file).fallback);
}

struct ReadCase {
    const char* label;
    // Given as size then offset: {10, 16} is ten bytes from offset 16.
    EntryLocation location;
    std::size_t limit;
    std::string bytes;
    // Set when the file ended before the claimed size.
    bool shortRead;
    // Set when the limit stopped the read before the claimed size.
    bool cut;
};

class ReadEntryBytesTest : public ::testing::TestWithParam<ReadCase> {};

// The file: a 16-byte header and "0123456789" at offset 16.
TEST_P(ReadEntryBytesTest, ReadsWhatTheFileHoldsUpToTheLimit) {
    const ReadCase& c = GetParam();
    TempDir dir;
    // The file has 16 header bytes and then the ten digits, so offset 16 is '0' and offset 22 is
    // '6'.
    GroupFile file(dir.Write("G.GRP", std::string("Quillobranth\0\0\0\0", 16) + "0123456789"));
    const EntryBytes got = ReadEntryBytes(file, c.location, c.limit);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), c.bytes);
    EXPECT_EQ(got.shortRead, c.shortRead);
    EXPECT_EQ(got.cut, c.cut);
    // Sized by the bytes present, not by the directory's claim.
    EXPECT_LE(got.bytes.capacity(), 10u);
}

// The largest size_t, so no row using it is limited.
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// shortRead is set when the file ends before the claimed bytes, even when it ends before the start
// or the offset is negative. cut is set when the limit stops first, so a huge claim read with
// limit 2 is cut but not short. A negative size reads nothing and is not short, and a limit equal
// to the size is neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEntryBytesTest,
    ::testing::Values(ReadCase{"Whole", {10, 16}, kNoLimit, "0123456789", false, false},
                      ReadCase{"Middle", {3, 20}, kNoLimit, "456", false, false},
                      ReadCase{"Limited", {10, 16}, 4, "0123", false, true},
                      ReadCase{"LimitEqualsSize", {10, 16}, 10, "0123456789", false, false},
                      ReadCase{"RunsPastTheEnd", {12, 22}, kNoLimit, "6789", true, false},
                      ReadCase{"HugeClaim", {0x7FFFFFFF, 16}, kNoLimit, "0123456789", true, false},
                      ReadCase{"HugeClaimLimitedInsideTheFile", {0x7FFFFFFF, 16}, 2, "01", false, true},
                      ReadCase{"StartsPastTheEnd", {5, 1000}, kNoLimit, "", true, false},
                      ReadCase{"NegativeOffset", {5, -3}, kNoLimit, "", true, false},
                      ReadCase{"EmptyEntry", {0, 16}, kNoLimit, "", false, false},
                      ReadCase{"NegativeSize", {-5, 16}, kNoLimit, "", false, false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

TEST(EntryBytesTest, GroupFileReaderReadsThroughTheFile) {
    TempDir dir;
    GroupFile file(dir.Write("G.GRP", "abcdefgh"));
    const EntryByteReader read = GroupFileReader(file);
    // The reader takes {size, offset}: {3, 2} is "cde", and limit 1 on {3, 5} keeps only "f".
    EXPECT_EQ(read({3, 2}, kNoLimit).bytes, (Bytes{'c', 'd', 'e'}));
    EXPECT_EQ(read({3, 5}, 1).bytes, (Bytes{'f'}));
}

}  // namespace
}  // namespace quarvo
