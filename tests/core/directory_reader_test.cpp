// The directory reader: offsets,
// signatures, counts, names, and a directory that ends early.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "group_directory.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

using fixture::DirectoryBytes;
using fixture::Entry;
using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::Le32;
using test::DirectoryRead;
using test::ReadDirectory;
using test::StrictMemorySource;

// Limits of the 32-bit offsets that an entry can hold. The offset cases below test both bounds.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Names F0.DAT, F1.DAT and so on, with the given sizes and empty data, so the offsets depend only
// on the count and the sizes.
std::vector<FixtureEntry> EntriesOfSizes(const std::vector<std::int32_t>& sizes) {
    std::vector<FixtureEntry> entries;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        entries.push_back({"F" + std::to_string(i) + ".DAT", sizes[i], ""});
    return entries;
}

// ---------------------------------------------------------------- offsets

struct OffsetCase {
    const char* label;
    // Also the count written to the header, so the first offset is 16 * (count + 1).
    std::vector<std::int32_t> sizes;          // count = number of sizes
    std::vector<std::int64_t> offsets;        // of the entries listed
    DirectoryStatus status;
};

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTest, OffsetsFollowFromCountAndSizes) {
    const OffsetCase& c = GetParam();
    const auto entries = EntriesOfSizes(c.sizes);
    const std::string bytes = DirectoryBytes(static_cast<std::int32_t>(entries.size()), entries);
    StrictMemorySource source(bytes);
    // ReadDirectory reads from the in-memory source and returns the status together with the
    // entries it listed.
    const DirectoryRead read = ReadDirectory(source);

    EXPECT_EQ(read.status, c.status);
    // ASSERT keeps the loop below from indexing past the entries actually read.
    ASSERT_EQ(read.entries.size(), c.offsets.size());
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(read.entries[i].name, entries[i].name);
        EXPECT_EQ(read.entries[i].size, c.sizes[i]);
        EXPECT_EQ(read.entries[i].offset, c.offsets[i]);
    }
}

// Traced: three entries start at 16 * 4 = 64, then add sizes, giving 64, 74, 74. One entry starts
// at 32. With {100, -50, 7} the offsets are 64, 164, 114. With {-100, 5} they are 48, -52. kMax -
// 48 after 48 reaches kMax exactly and is listed. kMax - 64 after 64 gives kMax, and adding 1 more
// would pass the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, OffsetTest,
    ::testing::Values(
        OffsetCase{"SizesTenZeroFive", {10, 0, 5}, {64, 74, 74}, DirectoryStatus::Complete},
        OffsetCase{"OneEntry", {7}, {32}, DirectoryStatus::Complete},
        OffsetCase{"NegativeSizeUsedAsStored", {100, -50, 7}, {64, 164, 114}, DirectoryStatus::Complete},
        OffsetCase{"NegativeSizeBelowZero", {-100, 5}, {48, -52}, DirectoryStatus::Complete},
        OffsetCase{"OffsetReachesLimitExactly", {kMax - 48, 0}, {48, kMax}, DirectoryStatus::Complete},
        // The entry whose offset would pass 2,147,483,647 and every later one
        // are not listed, even when a later offset would be back in range.
        OffsetCase{"OffsetPassesLimit", {kMax - 64, 1, 5}, {64, kMax}, DirectoryStatus::Incomplete},
        OffsetCase{"LaterEntriesBackInRangeNotListed", {kMax - 80, 1, kMin, 5}, {80, kMax},
                   DirectoryStatus::Incomplete},
        OffsetCase{"LargeSizesAddedWithoutOverflow", {kMax, kMax, kMax}, {64}, DirectoryStatus::Incomplete},
        // Below the 32-bit range the same: it cannot be held in an EntryLocation.
        OffsetCase{"OffsetPassesLowerLimit", {kMin, kMin, 5}, {64, std::int64_t(64) + kMin},
                   DirectoryStatus::Incomplete}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DirectoryReader, FirstOffsetPastLimitListsNothing) {
    // 16 * (count + 1) passes 2,147,483,647 for this count.
    const std::int32_t count = 134'217'728;
    // 16 * 134,217,729 = 2,147,483,664, which exceeds kMax before any size is added, so not even
    // the first entry is listed.
    const std::string bytes = DirectoryBytes(count, EntriesOfSizes({1, 2, 3}));
    StrictMemorySource source(bytes);
    const DirectoryRead read = ReadDirectory(source);
    EXPECT_EQ(read.status, DirectoryStatus::Incomplete);
    EXPECT_TRUE(read.entries.empty());
    // Even with an impossible count, the reader never moves past the end of the bytes.
    EXPECT_LE(source.Position(), bytes.size());
}

TEST(DirectoryReader, LastCountWithOffsetsInRange) {
    // 16 * (count + 1) = 2,147,483,632: the first entry is still listed.
    const std::int32_t count = 134'217'726;
    // The second offset is 2,147,483,632 + 15 = kMax, exactly at the limit, so both entries are
    // listed.
    const std::string bytes = DirectoryBytes(count, EntriesOfSizes({15, 1}));
    StrictMemorySource source(bytes);
    const DirectoryRead read = ReadDirectory(source);
    EXPECT_EQ(read.status, DirectoryStatus::Incomplete);  // the file ends long before the count
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].offset, 2'147'483'632);
    EXPECT_EQ(read.entries[1].offset, kMax);
}

// ---------------------------------------------------------------- signatures and counts

struct HeaderCase {
    const char* label;
    // Raw file bytes, the expected status, and how many entries must be listed.
    std::string bytes;
    DirectoryStatus status;
    std::size_t entries;
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, StatusAndEntries) {
    const HeaderCase& c = GetParam();
    StrictMemorySource source(c.bytes);
    const DirectoryRead read = ReadDirectory(source);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.entries.size(), c.entries);
    // SignatureMatched must be true for every status except WrongSignature.
    EXPECT_EQ(SignatureMatched(read.status), c.status != DirectoryStatus::WrongSignature);
    if (c.status == DirectoryStatus::WrongSignature) {
        // Nothing past the signature is read.
        EXPECT_LE(source.Requested(), kSignatureSize);
    }
}

// Signature, then a four-byte little-endian count, then the given number of entries, each a name
// field followed by a four-byte size of 4.
std::string WithCount(std::string signature, std::int32_t count, int entries = 0) {
    std::string bytes = std::move(signature) + Le32(count);
    for (int i = 0; i < entries; ++i) bytes += fixture::NameField("E" + std::to_string(i) + ".MAP") + Le32(4);
    return bytes;
}

using namespace std::string_literals;

// Twelve signature bytes alone make an empty, Complete group. A zero or negative count lists
// nothing even when entries follow. A count cut to one or three bytes is Incomplete. Fewer than
// twelve bytes, any change of letter case, or a NUL anywhere in the twelve gives WrongSignature.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderTest,
    ::testing::Values(
        HeaderCase{"SignatureOnly", "Quillobranth", DirectoryStatus::Complete, 0},
        HeaderCase{"SixteenBytesCountZero", WithCount("Quillobranth", 0), DirectoryStatus::Complete, 0},
        HeaderCase{"CountZeroWithEntriesAfter", WithCount("Quillobranth", 0, 2), DirectoryStatus::Complete, 0},
        HeaderCase{"NegativeCount", WithCount("Quillobranth", -1, 2), DirectoryStatus::Complete, 0},
        HeaderCase{"MostNegativeCount", WithCount("Quillobranth", kMin, 2), DirectoryStatus::Complete, 0},
        HeaderCase{"CountTwo", WithCount("Quillobranth", 2, 2), DirectoryStatus::Complete, 2},
        HeaderCase{"CountCutAfterOneByte", "Quillobranth\x01"s, DirectoryStatus::Incomplete, 0},
        HeaderCase{"CountCutAfterThreeBytes", "Quillobranth\x01\x00\x00"s, DirectoryStatus::Incomplete, 0},
        HeaderCase{"ZeroLengthFile", "", DirectoryStatus::WrongSignature, 0},
        HeaderCase{"ElevenBytes", "Quillobrant", DirectoryStatus::WrongSignature, 0},
        HeaderCase{"AllLowerCase", WithCount("quillobranth", 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"AllUpperCase", WithCount("QUILLOBRANTH", 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"OneLetterOtherCase", WithCount("QuilloBranth", 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"NulFirst", WithCount("\0uillobranth"s, 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"NulInMiddle", WithCount("Quill\0branth"s, 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"NulLast", WithCount("Quillobrant\0"s, 1, 1), DirectoryStatus::WrongSignature, 0},
        HeaderCase{"OtherTwelveBytes", WithCount("Vellomarquin", 1, 1), DirectoryStatus::WrongSignature, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Signature, IsGroupSignatureComparesAllTwelveBytes) {
    // The three arrays differ only in their last byte. This shows the comparison does not stop at
    // a NUL and checks all twelve bytes.
    const char exact[12] = {'Q', 'u', 'i', 'l', 'l', 'o', 'b', 'r', 'a', 'n', 't', 'h'};
    const char lastDiffers[12] = {'Q', 'u', 'i', 'l', 'l', 'o', 'b', 'r', 'a', 'n', 't', 'H'};
    const char nulLast[12] = {'Q', 'u', 'i', 'l', 'l', 'o', 'b', 'r', 'a', 'n', 't', '\0'};
    EXPECT_TRUE(IsGroupSignature(exact));
    EXPECT_FALSE(IsGroupSignature(lastDiffers));
    EXPECT_FALSE(IsGroupSignature(nulLast));
}

// The errors list explains Error 001 by the signature: the texts it quotes
// there must be exactly the one that the reader accepts.
TEST(Signature, ErrorsListQuotesTheSignatureTheReaderChecks) {
    // The help file is located relative to this source file, so the test depends on the layout of
    // the source tree.
    const std::filesystem::path help =
        std::filesystem::path(__FILE__).parent_path() / "../../res/help/qvoerror.htm";
    std::ifstream in(help);
    ASSERT_TRUE(in) << help;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t start = text.find("Error 001");
    ASSERT_NE(start, std::string::npos);
    // The section runs from "Error 001" to the next "<h2>". If no "<h2>" follows, find gives npos
    // and substr takes the rest of the text.
    const std::string section = text.substr(start, text.find("<h2>", start) - start);

    std::vector<std::string> quoted;
    // Captures each text between a pair of double quotes in the section.
    const std::regex quote("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), quote); it != std::sregex_iterator(); ++it)
        quoted.push_back((*it)[1].str());
    // The section must quote exactly one text, and it must be kGroupSignature.
    EXPECT_EQ(quoted, std::vector<std::string>{std::string(kGroupSignature)});
}

// ---------------------------------------------------------------- names

struct NameCase {
    const char* label;
    // Twelve raw bytes of the name field, and the name expected once it is cut at the first NUL.
    std::string field;  // the 12 bytes of the name field
    std::string name;   // the name read
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, NameEndsAtFirstNul) {
    const NameCase& c = GetParam();
    ASSERT_EQ(c.field.size(), 12u);
    // Count 2, so the first offset is 16 * 3 = 48, and the second is 48 + 3 = 51.
    const std::string bytes = "Quillobranth"s + Le32(2) + c.field + Le32(3) + fixture::NameField("NEXT.MAP") + Le32(1);
    StrictMemorySource source(bytes);
    const DirectoryRead read = ReadDirectory(source);
    EXPECT_EQ(read.status, DirectoryStatus::Complete);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].name, c.name);
    EXPECT_EQ(read.entries[0].size, 3);
    EXPECT_EQ(read.entries[0].offset, 48);
    EXPECT_EQ(read.entries[1].name, "NEXT.MAP");  // the field's junk never leaks into the next entry
    EXPECT_EQ(read.entries[1].offset, 51);
}

// Twelve bytes with no NUL become a twelve-byte name. Otherwise the name ends at the first NUL.
// Spaces, bytes above 0x7F and both kinds of slash are kept as read.
INSTANTIATE_TEST_SUITE_P(
    Table, NameTest,
    ::testing::Values(
        NameCase{"TwelveNonNulBytes", "ABCDEFGH.MAP", "ABCDEFGH.MAP"},
        NameCase{"TwoLettersNulThenJunk", "AB\0junkjunk!"s, "AB"},
        NameCase{"NulFirstGivesEmptyName", "\0BCDEFGH.MAP"s, ""},
        NameCase{"AllNul", std::string(12, '\0'), ""},
        NameCase{"PaddedName", "E1L1.MAP\0\0\0\0"s, "E1L1.MAP"},
        NameCase{"SpacesAndPunctuationKept", "my file-1.tx", "my file-1.tx"},
        NameCase{"EightBitBytesKept", "\xC9T\xC9.MAP\0\0\0\0\0"s, "\xC9T\xC9.MAP"},
        NameCase{"SlashesKept", "..\\x/y.MAP\0\0"s, "..\\x/y.MAP"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- truncation

// A valid group of three entries with data, cut at every byte length: only
// entries read in full are listed, nothing is read after the end was seen,
// and Incomplete is reported exactly when entries are missing.
TEST(DirectoryReader, GroupCutAtEveryLength) {
    const std::vector<FixtureEntry> entries = {Entry("E1L1.MAP", "map-data"), Entry("GAME.CON", "con"),
                                               Entry("AB\0junkjunk!"s, "xyzzy")};
    const std::string full = GroupBytes(entries);
    const auto offsets = fixture::ExpectedOffsets(entries);
    // Header plus three 16-byte entries: 16 * 4 = 64 bytes of directory.
    const std::size_t directoryEnd = 16 * (entries.size() + 1);

    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string cut = full.substr(0, length);
        StrictMemorySource source(cut);
        const DirectoryRead read = ReadDirectory(source);

        DirectoryStatus expectedStatus;
        std::size_t expectedEntries = 0;
        // Under 12 bytes the signature is missing. Exactly 12 is an empty group. 13 to 15 bytes
        // cut the count. From 16 on, only whole entries count: at length 40, (40 - 16) / 16 = 1
        // entry, so the result is Incomplete.
        if (length < 12) {
            expectedStatus = DirectoryStatus::WrongSignature;
        } else if (length == 12) {
            expectedStatus = DirectoryStatus::Complete;  // signature only: an empty group
        } else if (length < 16) {
            expectedStatus = DirectoryStatus::Incomplete;
        } else {
            expectedEntries = std::min(entries.size(), (length - 16) / 16);
            expectedStatus = expectedEntries == entries.size() ? DirectoryStatus::Complete
                                                               : DirectoryStatus::Incomplete;
        }
        EXPECT_EQ(read.status, expectedStatus);
        ASSERT_EQ(read.entries.size(), expectedEntries);
        for (std::size_t i = 0; i < expectedEntries; ++i) {
            EXPECT_EQ(read.entries[i].name, i == 2 ? "AB" : entries[i].name);
            EXPECT_EQ(read.entries[i].size, entries[i].size);
            EXPECT_EQ(read.entries[i].offset, offsets[i]);
        }
        EXPECT_LE(source.Position(), length);
        // Nothing of the data area is ever read.
        EXPECT_LE(source.Requested(), directoryEnd);
        // Once the whole directory is present, the reader stops exactly at its end and has not
        // reached the end of the source.
        if (length >= directoryEnd) {
            EXPECT_EQ(source.Position(), directoryEnd);
            EXPECT_FALSE(source.Ended());
        }
    }
}

struct HugeCountCase {
    // Label for the generated test name, the count written to the header, and how many entries
    // must be listed.
    const char* label;
    std::int32_t count;
    std::size_t listed;
};

class HugeCountTest : public ::testing::TestWithParam<HugeCountCase> {};

// A count far larger than the file: the reading stops at the file's end.
TEST_P(HugeCountTest, ReadsNoMoreThanTheFile) {
    const HugeCountCase& c = GetParam();
    // The four bytes of "tail" leave a partial fourth entry after the three whole ones.
    const std::string bytes = DirectoryBytes(c.count, EntriesOfSizes({1, 2, 3})) + "tail";
    StrictMemorySource source(bytes);
    const DirectoryRead read = ReadDirectory(source);
    EXPECT_EQ(read.status, DirectoryStatus::Incomplete);
    EXPECT_EQ(read.entries.size(), c.listed);
    EXPECT_LE(source.Position(), bytes.size());
    // The reader may ask for at most one entry beyond the bytes that exist, and must not ask for
    // more as the count grows.
    EXPECT_LE(source.Requested(), bytes.size() + kDirectoryEntrySize);
    // A fixed ceiling on read calls, independent of the count, so a huge count cannot make the
    // reader loop.
    EXPECT_LE(source.Reads(), 2 + 2 * 4u);
}

// For a count of 100,000,000 the first offset is 16 * 100,000,001 = 1,600,000,016, within range,
// so all three entries are listed.
INSTANTIATE_TEST_SUITE_P(
    Table, HugeCountTest,
    ::testing::Values(HugeCountCase{"HundredMillion", 100'000'000, 3},
                      // Offsets of this count are past the limit from the first entry.
                      HugeCountCase{"TwoBillion", 2'000'000'000, 0},
                      HugeCountCase{"Int32Max", kMax, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- order of reading and applying

// The operation sees each entry before the reader reads the next one.
TEST(DirectoryReader, AppliesEachEntryBeforeReadingTheNext) {
    const std::vector<FixtureEntry> entries = {Entry("A.MAP", "1"), Entry("B.CON", "22"), Entry("C.VOC", "333"),
                                               Entry("D.TXT", "4444")};
    const std::string bytes = GroupBytes(entries);
    StrictMemorySource source(bytes);
    std::vector<std::size_t> positions;
    std::vector<std::size_t> reads;
    // The operation records the source position and the read count at each call.
    const DirectoryStatus status = ReadGroupDirectory(source, [&](const GroupEntry&) {
        positions.push_back(source.Position());
        reads.push_back(source.Reads());
    });
    EXPECT_EQ(status, DirectoryStatus::Complete);
    ASSERT_EQ(positions.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(positions[i], 16 * (i + 2));  // header and entries 0..i, nothing of i + 1
        if (i > 0) {
            // At least one read must occur between consecutive calls, so no entries are read ahead
            // in a batch.
            EXPECT_GT(reads[i], reads[i - 1]);
        }
    }
    // After the last entry the reader stands at the end of the directory: 16 * 5 = 80 bytes.
    EXPECT_EQ(source.Position(), 16 * (entries.size() + 1));
}

// An exception from the operation leaves the reader at once.
TEST(DirectoryReader, ExceptionFromOperationStopsReading) {
    const std::string bytes = GroupBytes({Entry("A.MAP", "1"), Entry("B.MAP", "2"), Entry("C.MAP", "3")});
    StrictMemorySource source(bytes);
    int applied = 0;
    EXPECT_THROW(ReadGroupDirectory(source,
                                    [&](const GroupEntry&) {
                                        // Throws on the second entry. The exception must pass
                                        // through ReadGroupDirectory unchanged.
                                        if (++applied == 2) throw std::bad_alloc();
                                    }),
                 std::bad_alloc);
    EXPECT_EQ(applied, 2);
    // Header plus two entries, 16 + 16 + 16 = 48 bytes. The third entry is never read.
    EXPECT_EQ(source.Position(), 48u);
}

}  // namespace
}  // namespace quarvo
