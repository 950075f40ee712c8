// Extracting one entry: progress per 16384-byte chunk, empty
// entries, short reads, and the small helpers of the extraction core.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "extraction.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::PatternEntry;
using fixture::ReadBytes;
using fixture::TempDir;
using test::RecordingSink;

// The exact warning texts, kept here apart from the core's constants.
const std::string kError002 =
    "Error 002 - Unexpected end of file during file extraction.\n\nFor more information on this error, select "
    "the\nProgram Errors List option in the help menu.";
// Caption paired with kError002: each warning in RecordingSink is a pair, with the text first and
// the caption second.
const std::string kShortReadCaption = "Unexpected End of File";

// The percentages the chunk loop reports for an entry of `size` bytes of
// which `copied` are copied (whole chunks, or all).
std::vector<int> ExpectedProgress(std::int64_t size, std::int64_t copied, std::int64_t denominator) {
    std::vector<int> progress;
    // Each step adds one chunk of at most 16384 bytes and records the truncated percentage. For
    // copied 16385 of 16385: 16384*100/16385 = 99, then 100.
    for (std::int64_t written = 0; written < copied;) {
        written += std::min<std::int64_t>(16384, copied - written);
        // The product is kept in 64 bits because 30,000,000*100 already exceeds the int32 range.
        progress.push_back(static_cast<int>(written * 100 / denominator));
    }
    (void)size;
    return progress;
}

// Each test gets a fresh TempDir, so groups and outputs written by one test never reach another.
class ExtractEntryTest : public ::testing::Test {
protected:
    // A group holding the given entries; returns its path.
    std::string WriteGroup(const std::vector<FixtureEntry>& entries) { return dir.Write("TEST.GRP", GroupBytes(entries)); }

    // Owns the temporary folder that WriteGroup and the outputs are placed in.
    TempDir dir;
};

// ---------------------------------------------------------------- progress

struct ProgressCase {
    // Test name suffix, used by the name generator of the instantiation.
    const char* label;
    // Used both as the entry's stored length and as the size passed in EntryLocation.
    std::int32_t size;
    // The exact sequence of percentages the sink must receive, in order.
    std::vector<int> progress;
};

class ProgressTest : public ExtractEntryTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ReportsAfterEveryChunk) {
    // GetParam returns the ProgressCase from the Values table below.
    const ProgressCase& c = GetParam();
    // The entry sits between two others so that its offset matters.
    const std::vector<FixtureEntry> entries = {PatternEntry("BEFORE.DAT", 1000, 1), PatternEntry("E1L1.MAP", c.size, 2),
                                               PatternEntry("AFTER.DAT", 777, 3)};
    // The group is opened once and ExtractEntry reads from it through the given location alone.
    GroupFile group(WriteGroup(entries));
    // The offset comes from the fixture's own layout calculation, not from the group's directory.
    // A wrong offset would copy bytes of BEFORE.DAT or AFTER.DAT and fail the byte comparison.
    const EntryLocation location{c.size, static_cast<std::int32_t>(fixture::ExpectedOffsets(entries)[1])};
    RecordingSink sink;
    const std::string out = dir / "OUT.MAP";

    EXPECT_EQ(ExtractEntry(group, location, out, sink), ExtractOutcome::Completed);
    // Vector equality, so a missing, extra or reordered report fails.
    EXPECT_EQ(sink.progress, c.progress);
    EXPECT_TRUE(sink.warnings.empty());
    EXPECT_TRUE(sink.questions.empty());
    // A plain bool check with a short message, so a mismatch does not print the whole contents.
    EXPECT_TRUE(ReadBytes(out) == entries[1].data) << "output differs from the entry's bytes";
}

// Worked example for FortyThousand: 16384*100/40000 = 40, 32768*100/40000 = 81, then 40000 gives
// 100. Sizes up to one chunk report 100 once.
INSTANTIATE_TEST_SUITE_P(Table, ProgressTest,
                         ::testing::Values(ProgressCase{"OneByte", 1, {100}},
                                           ProgressCase{"JustUnderOneChunk", 16383, {100}},
                                           ProgressCase{"ExactlyOneChunk", 16384, {100}},
                                           ProgressCase{"OneChunkAndOneByte", 16385, {99, 100}},
                                           ProgressCase{"TwoChunks", 32768, {50, 100}},
                                           ProgressCase{"FortyThousand", 40000, {40, 81, 100}},
                                           ProgressCase{"FiveChunksAndABit", 5 * 16384 + 3, {19, 39, 59, 79, 99, 100}}),
                         [](const auto& info) { return std::string(info.param.label); });

// 30,000,000 bytes: a rising percentage up to 100, 71 at 21,495,808 written.
// The group is sparse, with marks at the start, middle and end of the entry.
TEST_F(ExtractEntryTest, ThirtyMillionBytes) {
    constexpr std::int32_t kSize = 30'000'000;
    // The directory names one 30,000,000-byte entry but holds no data. The resize below supplies
    // the bytes.
    const std::string path = dir.Write("BIG.GRP", fixture::DirectoryBytes(1, {{"BIG.DAT", kSize, ""}}));
    // The data start of a one-entry group. The two-entry groups in the other file start at 48, so
    // each directory record takes 16 bytes.
    constexpr std::int64_t kOffset = 32;
    // Extending the file fills it with zero bytes, which is why the expected string starts as all
    // '\0'.
    std::filesystem::resize_file(path, kOffset + kSize);
    const std::vector<std::pair<std::int64_t, std::string>> marks = {
        {0, "first bytes"}, {16383, "across a chunk"}, {21'495'800, "middle mark"}, {kSize - 8, "lastmark"}};
    std::string expected(kSize, '\0');
    for (const auto& [at, text] : marks) {
        fixture::WriteBytesAt(path, kOffset + at, text);
        expected.replace(static_cast<std::size_t>(at), text.size(), text);
    }

    GroupFile group(path);
    RecordingSink sink;
    const std::string out = dir / "BIG.DAT";
    EXPECT_EQ(ExtractEntry(group, {kSize, static_cast<std::int32_t>(kOffset)}, out, sink), ExtractOutcome::Completed);

    // 30,000,000/16384 = 1831.05, so the last partial chunk makes it 1832.
    ASSERT_EQ(sink.progress.size(), 1832u);  // ceil(30,000,000 / 16384)
    EXPECT_EQ(sink.progress, ExpectedProgress(kSize, kSize, kSize));
    EXPECT_TRUE(std::is_sorted(sink.progress.begin(), sink.progress.end()));
    // 1312*16384 = 21,495,808, and *100/30,000,000 = 71.65, truncated to 71.
    EXPECT_EQ(sink.progress[1311], 71);  // after 1312 chunks, 21,495,808 bytes
    // The first chunk is 16384*100/30,000,000 = 0.05, truncated to 0.
    EXPECT_EQ(sink.progress.front(), 0);
    EXPECT_EQ(sink.progress.back(), 100);
    EXPECT_TRUE(sink.warnings.empty());
    EXPECT_EQ(std::filesystem::file_size(out), static_cast<std::uintmax_t>(kSize));
    EXPECT_TRUE(ReadBytes(out) == expected) << "output differs from the entry's bytes";
}

// ---------------------------------------------------------------- empty entries

class EmptyEntryTest : public ExtractEntryTest, public ::testing::WithParamInterface<std::int32_t> {};

// A size of zero or below copies nothing. The output is still created and emptied.
TEST_P(EmptyEntryTest, EmptyFileAndNoProgress) {
    GroupFile group(WriteGroup({PatternEntry("A.DAT", 100)}));
    // The pre-existing content proves the output is truncated rather than left alone.
    const std::string out = dir.Write("OUT.DAT", "old contents to be replaced");
    RecordingSink sink;
    // Offset 32 is the real data start of A.DAT. The size parameter alone decides the outcome.
    EXPECT_EQ(ExtractEntry(group, {GetParam(), 32}, out, sink), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.progress.empty());
    EXPECT_TRUE(sink.warnings.empty());
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(std::filesystem::file_size(out), 0u);
}

// Includes INT32_MIN to cover the most negative size a directory can hold.
INSTANTIATE_TEST_SUITE_P(Table, EmptyEntryTest,
                         ::testing::Values(0, -1, -16384, std::numeric_limits<std::int32_t>::min()),
                         [](const auto& info) {
                             // Negating in 64 bits, because negating INT32_MIN in int32 overflows.
                             // For it the name is "Minus2147483648".
                             return info.param == 0 ? std::string("Zero") : "Minus" + std::to_string(-std::int64_t(info.param));
                         });

// A 100,000-byte file receiving 10 bytes must end at exactly 10 bytes, not keep a tail of 'Z'.
TEST_F(ExtractEntryTest, ReplacesLongerExistingFile) {
    const std::vector<FixtureEntry> entries = {PatternEntry("A.DAT", 10, 4)};
    GroupFile group(WriteGroup(entries));
    const std::string out = dir.Write("OUT.DAT", std::string(100000, 'Z'));
    RecordingSink sink;
    EXPECT_EQ(ExtractEntry(group, {10, 32}, out, sink), ExtractOutcome::Completed);
    EXPECT_TRUE(ReadBytes(out) == entries[0].data);
}

// ---------------------------------------------------------------- short reads

struct ShortReadCase {
    // Test name suffix.
    const char* label;
    // The claimed size, also passed as the EntryLocation size.
    std::int32_t size;       // the size the directory gives
    // The bytes actually present; the entry is the group's last, so the file ends after them.
    std::int32_t available;  // the bytes of it that the file holds
};

class ShortReadTest : public ExtractEntryTest, public ::testing::WithParamInterface<ShortReadCase> {};

// The whole chunks before the failing one are kept; nothing of that chunk.
TEST_P(ShortReadTest, KeepsWholeChunksOnly) {
    const ShortReadCase& c = GetParam();
    // The data is built with the available length, then the size field is raised so the directory
    // claims more than exists.
    FixtureEntry entry = PatternEntry("SHORT.DAT", c.available, 7);
    entry.size = c.size;
    GroupFile group(WriteGroup({entry}));
    RecordingSink sink;
    const std::string out = dir / "SHORT.DAT";

    EXPECT_EQ(ExtractEntry(group, {c.size, 32}, out, sink), ExtractOutcome::ShortRead);
    // Rounds down to whole chunks. For 40000 available: 2*16384 = 32768 kept, reported against
    // 50000 as {32, 65}.
    const std::int64_t kept = c.available / 16384 * 16384;
    EXPECT_EQ(sink.progress, ExpectedProgress(c.size, kept, c.size));
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0].first, kError002);
    EXPECT_EQ(sink.warnings[0].second, kShortReadCaption);
    // The output must hold exactly the kept prefix. The bytes of the failing chunk that were
    // present are not written.
    EXPECT_TRUE(ReadBytes(out) == entry.data.substr(0, static_cast<std::size_t>(kept)))
        << "kept " << std::filesystem::file_size(out) << " bytes, expected " << kept;
}

// OneByteShort keeps 0 bytes and reports nothing. LargeEntryCutInAChunk keeps 122 chunks =
// 1,998,848 bytes.
INSTANTIATE_TEST_SUITE_P(Table, ShortReadTest,
                         ::testing::Values(ShortReadCase{"NothingThere", 50000, 0},
                                           ShortReadCase{"OneByteShort", 16384, 16383},
                                           ShortReadCase{"JustUnderOneChunk", 50000, 16383},
                                           ShortReadCase{"ExactlyOneChunk", 50000, 16384},
                                           ShortReadCase{"OneChunkAndOneByte", 50000, 16385},
                                           ShortReadCase{"InTheMiddle", 50000, 40000},
                                           ShortReadCase{"LastByteMissing", 50000, 49999},
                                           // Large entries: the bulk copy's path.
                                           ShortReadCase{"LargeEntryCutInAChunk", 3'000'000, 2'000'000},
                                           ShortReadCase{"LargeEntryCutAtAChunk", 3'000'000, 100 * 16384},
                                           ShortReadCase{"LargeEntryCutAtABlock", 3'000'000, 64 * 16384}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ExtractEntryTest, OffsetPastEndWarnsAndLeavesEmptyFile) {
    const std::string path = WriteGroup({PatternEntry("A.DAT", 100)});
    // The group's total length; an offset equal to it is the first one with nothing to read.
    const auto length = static_cast<std::int32_t>(std::filesystem::file_size(path));
    // Each pass reopens the group and rewrites "old", so every offset is checked from the same
    // state up to INT32_MAX.
    for (std::int32_t offset : {length, length + 1, length + 100000, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        GroupFile group(path);
        RecordingSink sink;
        const std::string out = dir.Write("OUT.DAT", "old");
        EXPECT_EQ(ExtractEntry(group, {100, offset}, out, sink), ExtractOutcome::ShortRead);
        EXPECT_TRUE(sink.progress.empty());
        ASSERT_EQ(sink.warnings.size(), 1u);
        EXPECT_EQ(sink.warnings[0].first, kError002);
        EXPECT_EQ(sink.warnings[0].second, kShortReadCaption);
        // The output was created and truncated before the read came up short.
        EXPECT_EQ(std::filesystem::file_size(out), 0u);
    }
}

// ---------------------------------------------------------------- ExtractPercent

struct PercentCase {
    const char* label;
    // written is the bytes copied so far; denominator is the total they are measured against.
    std::int64_t written, denominator;
    // The expected integer result of ExtractPercent.
    int percent;
};

// No fixture is needed here; ExtractPercent is checked on values alone.
class ExtractPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ExtractPercentTest, Value) {
    const auto& c = GetParam();
    EXPECT_EQ(ExtractPercent(c.written, c.denominator), c.percent);
}

constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// A zero or negative denominator gives 0, and division truncates (2/3 gives 66). BatchBeyondInt32
// needs 64-bit arithmetic: 3*kI32Max*100 is about 6.4e11. WrittenFarBeyondTotal's true value,
// 214,748,364,700, exceeds int, and the expected result is INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtractPercentTest,
    ::testing::Values(PercentCase{"NothingOfNothing", 0, 0, 0}, PercentCase{"DenominatorZero", 5, 0, 0},
                      PercentCase{"DenominatorNegative", 5, -1, 0},
                      PercentCase{"DenominatorMostNegative", 5, std::numeric_limits<std::int64_t>::min(), 0},
                      PercentCase{"Truncated", 1, 3, 33}, PercentCase{"TruncatedNotRounded", 2, 3, 66},
                      PercentCase{"OneChunkOf16385", 16384, 16385, 99},
                      PercentCase{"SeventyOne", 21'495'808, 30'000'000, 71},
                      PercentCase{"AllOfInt32Max", kI32Max, kI32Max, 100},
                      PercentCase{"AllButOneOfInt32Max", kI32Max - 1, kI32Max, 99},
                      PercentCase{"HalfOfInt32Max", kI32Max / 2 + 1, kI32Max, 50},
                      PercentCase{"OneChunkOfInt32Max", 16384, kI32Max, 0},
                      PercentCase{"BatchBeyondInt32", 3 * kI32Max, 4 * kI32Max, 75},
                      // A damaged directory's negative sizes can make a batch's total
                      // smaller than what it writes: the true value, held in an int.
                      PercentCase{"WrittenBeyondTotal", 1000, 1, 100000},
                      PercentCase{"WrittenFarBeyondTotal", kI32Max, 1, INT_MAX}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- JoinExtractPath and IsPlainFileName

struct JoinCase {
    const char* label;
    // The expected path is the exact string JoinExtractPath must return.
    std::string folder, name, path;
};

class JoinExtractPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinExtractPathTest, Path) {
    const auto& c = GetParam();
    EXPECT_EQ(JoinExtractPath(c.folder, c.name), c.path);
}

#ifndef _WIN32
// One '/' is inserted unless the folder already ends in one. An empty folder yields a leading '/',
// and a doubled slash stays as given.
INSTANTIATE_TEST_SUITE_P(
    Posix, JoinExtractPathTest,
    ::testing::Values(JoinCase{"Folder", "/x", "E1L1.MAP", "/x/E1L1.MAP"},
                      JoinCase{"TrailingSlashKeepsOne", "/x/", "E1L1.MAP", "/x/E1L1.MAP"},
                      JoinCase{"Root", "/", "E1L1.MAP", "/E1L1.MAP"},
                      JoinCase{"EmptyFolder", "", "E1L1.MAP", "/E1L1.MAP"},
                      JoinCase{"Relative", "maps", "E1L1.MAP", "maps/E1L1.MAP"},
                      // Only the native separator counts as trailing.
                      JoinCase{"TrailingBackslashIsAName", "/x\\", "E1L1.MAP", "/x\\/E1L1.MAP"},
                      JoinCase{"DoubleTrailingSlashKept", "/x//", "E1L1.MAP", "/x//E1L1.MAP"}),
    [](const auto& info) { return std::string(info.param.label); });
#else
// On Windows only '\\' counts as a trailing separator, so a folder ending in '/' still gets '\\'
// appended.
INSTANTIATE_TEST_SUITE_P(
    Windows, JoinExtractPathTest,
    ::testing::Values(JoinCase{"DriveRoot", "D:\\", "E1L1.MAP", "D:\\E1L1.MAP"},
                      JoinCase{"Folder", "D:\\MAPS", "E1L1.MAP", "D:\\MAPS\\E1L1.MAP"},
                      JoinCase{"TrailingSlashIsNotASeparator", "D:\\MAPS/", "E1L1.MAP", "D:\\MAPS/\\E1L1.MAP"},
                      JoinCase{"EmptyFolder", "", "E1L1.MAP", "\\E1L1.MAP"}),
    [](const auto& info) { return std::string(info.param.label); });
#endif

struct PlainNameCase {
    const char* label;
    std::string name;
    // Whether the name may be used as a single file name inside the extraction folder.
    bool plain;
};

class PlainFileNameTest : public ::testing::TestWithParam<PlainNameCase> {};

TEST_P(PlainFileNameTest, Plain) { EXPECT_EQ(IsPlainFileName(GetParam().name), GetParam().plain); }

// Names must be non-empty, not "." or "..", and contain neither '/' nor '\\'. Other dots and
// eight-bit bytes are accepted.
INSTANTIATE_TEST_SUITE_P(Table, PlainFileNameTest,
                         ::testing::Values(PlainNameCase{"Ordinary", "E1L1.MAP", true},
                                           PlainNameCase{"NoExtension", "README", true},
                                           PlainNameCase{"ThreeDots", "...", true},
                                           PlainNameCase{"DotName", ".MAP", true},
                                           PlainNameCase{"EightBit", "\xC9T\xC9.MAP", true},
                                           PlainNameCase{"Empty", "", false}, PlainNameCase{"Dot", ".", false},
                                           PlainNameCase{"DotDot", "..", false},
                                           PlainNameCase{"Backslash", "MAPS\\E1.MAP", false},
                                           PlainNameCase{"Slash", "MAPS/E1.MAP", false},
                                           PlainNameCase{"LeadingSlash", "/E1.MAP", false},
                                           PlainNameCase{"ParentEscape", "../E1.MAP", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quarvo
