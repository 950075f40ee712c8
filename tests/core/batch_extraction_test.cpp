// Extracting a whole category (ExtractFiletype): overwrite
// answers, names passed over, the running progress, a short read mid-batch,
// and 8-bit names written as UTF-8 file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "extraction.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

using fixture::Entry;
using fixture::FixtureEntry;
using fixture::GroupBytes;
using fixture::PatternEntry;
using fixture::ReadBytes;
using fixture::TempDir;
using test::RecordingSink;
using A = OverwriteAnswer;

const std::string kError003 =
    "Error 003 - Unexpected end of file during filetype extraction.\n\nFor more information on this error, "
    "select the\nProgram Errors List option in the help menu.";

// A group of the given entries in a temp folder, an output folder beside it,
// and the category entries (name, location) in the given order.
class BatchTest : public ::testing::Test {
protected:
    void MakeGroup(const std::vector<FixtureEntry>& entries) {
        fixtureEntries = entries;
        groupPath = dir.Write("TEST.GRP", GroupBytes(entries));
        const auto offsets = fixture::ExpectedOffsets(entries);
        category.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            category.push_back({entries[i].name, {entries[i].size, static_cast<std::int32_t>(offsets[i])}});
        std::filesystem::create_directory(dir.Path() / "out");
        outDir = dir / "out";
    }
    std::int64_t Total() const {
        std::int64_t total = 0;
        for (const auto& e : category) total += e.location.size;
        return total;
    }
    ExtractOutcome Run(RecordingSink& sink) { return Run(sink, Total()); }
    ExtractOutcome Run(RecordingSink& sink, std::int64_t total) {
        GroupFile group(groupPath);
        return ExtractFiletype(group, category, outDir, total, sink);
    }
    // The output's path as the extraction builds it, in UTF-8.
    std::string Out(std::string_view name) const { return outDir + kPathSeparator + std::string(name); }
    // A UTF-8 path for the file system: on Windows a plain string would be
    // read in the ANSI code page.
    static std::filesystem::path Native(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    bool Exists(std::string_view name) const { return std::filesystem::exists(Native(Out(name))); }
    std::string Contents(std::string_view name) const { return ReadBytes(Native(Out(name))); }
    void Precreate(std::string_view name, std::string_view text) { fixture::WriteBytes(Native(Out(name)), text); }

    TempDir dir;
    std::vector<FixtureEntry> fixtureEntries;
    std::string groupPath;
    std::string outDir;
    std::vector<CategoryEntry> category;
};

TEST_F(BatchTest, AllWrittenWithoutQuestions) {
    MakeGroup({PatternEntry("E1L1.MAP", 16384, 1), PatternEntry("E1L2.MAP", 16384, 2), PatternEntry("E1L3.MAP", 3, 3)});
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(sink.warnings.empty());
    // The written count runs over the whole batch.
    EXPECT_EQ(sink.progress, (std::vector<int>{49, 99, 100}));
    for (const auto& e : fixtureEntries) EXPECT_TRUE(Contents(e.name) == e.data) << e.name;
}

TEST_F(BatchTest, EmptyCategoryWritesNothing) {
    MakeGroup({});
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.progress.empty());
    EXPECT_TRUE(std::filesystem::is_empty(outDir));
}

// ---------------------------------------------------------------- overwrite answers

struct AnswerCase {
    const char* label;
    std::vector<bool> existing;        // per entry: its output exists before the batch
    std::deque<OverwriteAnswer> answers;
    std::vector<int> asked;            // entries asked about, in order
    std::vector<bool> written;         // per entry: written by the batch
    ExtractOutcome outcome;
    bool reaches100;
};

class OverwriteAnswerTest : public BatchTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OverwriteAnswerTest, AnswersDecide) {
    const AnswerCase& c = GetParam();
    std::vector<FixtureEntry> entries;
    for (std::size_t i = 0; i < c.existing.size(); ++i)
        entries.push_back(PatternEntry("E1L" + std::to_string(i + 1) + ".MAP", 1000 + static_cast<std::int32_t>(i), unsigned(i)));
    MakeGroup(entries);
    for (std::size_t i = 0; i < c.existing.size(); ++i)
        if (c.existing[i]) Precreate(entries[i].name, "old");

    RecordingSink sink(c.answers);
    EXPECT_EQ(Run(sink), c.outcome);
    EXPECT_EQ(sink.UnusedAnswers(), 0u);
    std::vector<std::string> asked;
    for (int i : c.asked) asked.push_back(Out(entries[static_cast<std::size_t>(i)].name));
    EXPECT_EQ(sink.questions, asked);
    EXPECT_TRUE(sink.ownOutputQuestions.empty());  // every file was there before
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        if (c.written[i]) {
            EXPECT_TRUE(Contents(entries[i].name) == entries[i].data);
        } else if (c.existing[i]) {
            EXPECT_EQ(Contents(entries[i].name), "old");
        } else {
            EXPECT_FALSE(Exists(entries[i].name));
        }
    }
    ASSERT_FALSE(sink.progress.empty());
    EXPECT_EQ(sink.progress.back() == 100, c.reaches100);
    EXPECT_TRUE(std::is_sorted(sink.progress.begin(), sink.progress.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OverwriteAnswerTest,
    ::testing::Values(
        AnswerCase{"YesReplaces", {true, false}, {A::Yes}, {0}, {true, true}, ExtractOutcome::Completed, true},
        AnswerCase{"YesAsksAgain", {true, true, true}, {A::Yes, A::Yes, A::Yes}, {0, 1, 2}, {true, true, true},
                   ExtractOutcome::Completed, true},
        AnswerCase{"NoKeepsOldFile", {false, true, false}, {A::No}, {1}, {true, false, true},
                   ExtractOutcome::Completed, false},
        AnswerCase{"NoToEveryQuestion", {true, false, true, true}, {A::No, A::No, A::No}, {0, 2, 3},
                   {false, true, false, false}, ExtractOutcome::Completed, false},
        AnswerCase{"YesToAllAtSecondQuestion", {true, true, true, true}, {A::No, A::YesToAll}, {0, 1},
                   {false, true, true, true}, ExtractOutcome::Completed, false},
        AnswerCase{"YesToAllAtFirstQuestion", {true, false, true}, {A::YesToAll}, {0}, {true, true, true},
                   ExtractOutcome::Completed, true},
        AnswerCase{"CancelAtFirstQuestion", {false, false, true, false}, {A::Cancel}, {2},
                   {true, true, false, false}, ExtractOutcome::Cancelled, false},
        AnswerCase{"CancelAfterYes", {true, true, false}, {A::Yes, A::Cancel}, {0, 1}, {true, false, false},
                   ExtractOutcome::Cancelled, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BatchTest, CancelAtFirstQuestionBeforeAnyWrite) {
    MakeGroup({PatternEntry("A.MAP", 10), PatternEntry("B.MAP", 10)});
    Precreate("A.MAP", "old");
    RecordingSink sink({A::Cancel});
    EXPECT_EQ(Run(sink), ExtractOutcome::Cancelled);
    EXPECT_TRUE(sink.progress.empty());
    EXPECT_EQ(Contents("A.MAP"), "old");
    EXPECT_FALSE(Exists("B.MAP"));
}

struct SameNameCase {
    const char* label;
    OverwriteAnswer answer;
    int survivor;  // which entry's bytes the file holds at the end
};

class SameNameTest : public BatchTest, public ::testing::WithParamInterface<SameNameCase> {};

// The second entry of a name finds the first's output and is asked about.
TEST_P(SameNameTest, SecondIsAskedAbout) {
    MakeGroup({PatternEntry("DUP.MAP", 20, 1), PatternEntry("DUP.MAP", 30, 2)});
    RecordingSink sink({GetParam().answer});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.questions, (std::vector<std::string>{Out("DUP.MAP")}));
    // The question says that the file is the batch's own.
    EXPECT_EQ(sink.ownOutputQuestions, (std::vector<std::string>{Out("DUP.MAP")}));
    EXPECT_TRUE(Contents("DUP.MAP") == fixtureEntries[static_cast<std::size_t>(GetParam().survivor)].data);
}

INSTANTIATE_TEST_SUITE_P(Table, SameNameTest,
                         ::testing::Values(SameNameCase{"Yes", A::Yes, 1}, SameNameCase{"YesToAll", A::YesToAll, 1},
                                           SameNameCase{"No", A::No, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Names that differ only in letter case are one file on Windows: the second
// is asked about as the batch's own output. On Linux they are two files.
TEST_F(BatchTest, NamesDifferingInCaseOnly) {
    MakeGroup({PatternEntry("E1L1.MAP", 20, 1), PatternEntry("e1l1.map", 30, 2)});
#ifdef _WIN32
    RecordingSink sink({A::No});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.ownOutputQuestions, (std::vector<std::string>{Out("e1l1.map")}));
    EXPECT_TRUE(Contents("E1L1.MAP") == fixtureEntries[0].data);
#else
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(Contents("e1l1.map") == fixtureEntries[1].data);
#endif
}

// A file of another letter case that was there before the batch is not its own.
TEST_F(BatchTest, AFileFromBeforeIsNotTheBatchsOwn) {
    MakeGroup({PatternEntry("A.MAP", 20, 1), PatternEntry("B.MAP", 30, 2)});
    Precreate("B.MAP", "old");
    RecordingSink sink({A::No});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.questions, (std::vector<std::string>{Out("B.MAP")}));
    EXPECT_TRUE(sink.ownOutputQuestions.empty());
}

// With yes-to-all set, later duplicates are written without a question.
TEST_F(BatchTest, YesToAllCoversLaterDuplicates) {
    MakeGroup({PatternEntry("DUP.MAP", 20, 1), PatternEntry("DUP.MAP", 30, 2), PatternEntry("DUP.MAP", 40, 3)});
    RecordingSink sink({A::YesToAll});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.questions.size(), 1u);
    EXPECT_TRUE(Contents("DUP.MAP") == fixtureEntries[2].data);
}

// An existing folder of the entry's name counts as existing.
TEST_F(BatchTest, FolderOfTheNameIsAskedAbout) {
    MakeGroup({PatternEntry("E1L1.MAP", 20)});
    std::filesystem::create_directory(Out("E1L1.MAP"));
    RecordingSink sink({A::No});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.questions, (std::vector<std::string>{Out("E1L1.MAP")}));
}

// ---------------------------------------------------------------- passed-over names

TEST_F(BatchTest, NamesThatNameNoFileInTheFolderArePassedOver) {
    MakeGroup({PatternEntry("FIRST.MAP", 10, 1), PatternEntry("sub\\x.MAP", 10, 2), PatternEntry("sub/x.MAP", 10, 3),
               PatternEntry("", 10, 4), PatternEntry(".", 10, 5), PatternEntry("..", 10, 6),
               PatternEntry("../UP.MAP", 10, 7), PatternEntry("/ROOT.MAP", 10, 8), PatternEntry("LAST.MAP", 10, 9)});
    // "sub/x.MAP" would exist; "." and ".." always exist as folders.
    std::filesystem::create_directory(Out("sub"));
    Precreate("sub/x.MAP", "old");
    RecordingSink sink;  // any question fails the test
    EXPECT_EQ(Run(sink, 20), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.questions.empty());
    // Each is accounted for, in order, with its reason.
    using P = NameProblem;
    EXPECT_EQ(sink.passedOver, (std::vector<std::pair<std::string, NameProblem>>{{"sub\\x.MAP", P::Separator},
                                                                              {"sub/x.MAP", P::Separator},
                                                                              {"", P::Empty},
                                                                              {".", P::DotName},
                                                                              {"..", P::DotName},
                                                                              {"../UP.MAP", P::Separator},
                                                                              {"/ROOT.MAP", P::Separator}}));
    EXPECT_EQ(sink.progress, (std::vector<int>{50, 100}));
    EXPECT_TRUE(Contents("FIRST.MAP") == fixtureEntries[0].data);
    EXPECT_TRUE(Contents("LAST.MAP") == fixtureEntries[8].data);
    EXPECT_EQ(Contents("sub/x.MAP"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "UP.MAP"));
#ifndef _WIN32  // on Windows that is the path of "sub/x.MAP", checked above
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(outDir) / "sub\\x.MAP"));
#endif
    // Only the two plain names and the folder made above are in the output folder.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(outDir)) ++count;
    EXPECT_EQ(count, 3u);
}

// Names that Windows cannot hold are passed over there before anything is
// opened, and the batch goes on; elsewhere they are ordinary names.
TEST_F(BatchTest, NamesWindowsCannotHoldArePassedOverThere) {
    MakeGroup({PatternEntry("A.MAP", 10, 1), PatternEntry("CON.MAP", 10, 2), PatternEntry("nul .map", 10, 3),
               PatternEntry("COM\xB9.MAP", 10, 4), PatternEntry("H<>.MAP", 10, 5), PatternEntry("C:D.MAP", 10, 6),
               PatternEntry("A.MAP.", 10, 7), PatternEntry("B\x01.MAP", 10, 8), PatternEntry("ZZOK.MAP", 10, 9)});
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(Contents("A.MAP") == fixtureEntries[0].data);  // not replaced by "A.MAP."
    EXPECT_TRUE(Contents("ZZOK.MAP") == fixtureEntries[8].data);
#ifdef _WIN32
    using P = NameProblem;
    EXPECT_EQ(sink.passedOver, (std::vector<std::pair<std::string, NameProblem>>{{"CON.MAP", P::DeviceName},
                                                                              {"nul .map", P::DeviceName},
                                                                              {"COM\xB9.MAP", P::DeviceName},
                                                                              {"H<>.MAP", P::ReservedCharacter},
                                                                              {"C:D.MAP", P::ReservedCharacter},
                                                                              {"A.MAP.", P::TrailingDotOrSpace},
                                                                              {"B\x01.MAP", P::ControlCharacter}}));
    // Nothing else in the folder: no file "C" with a hidden stream, no device opened.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(outDir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.MAP", "ZZOK.MAP"}));
#else
    EXPECT_TRUE(sink.passedOver.empty());
    EXPECT_TRUE(Contents("CON.MAP") == fixtureEntries[1].data);
    EXPECT_TRUE(Contents("A.MAP.") == fixtureEntries[6].data);
#endif
}

// ---------------------------------------------------------------- progress and short reads

TEST_F(BatchTest, ProgressAgainstFiletypeTotal) {
    MakeGroup({PatternEntry("A.MAP", 40000, 1), PatternEntry("B.MAP", 0, 2), PatternEntry("C.MAP", 16385, 3)});
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    // 16384, 32768, 40000, then 56384, 56385 of 56385.
    EXPECT_EQ(sink.progress, (std::vector<int>{29, 58, 70, 99, 100}));
    EXPECT_EQ(std::filesystem::file_size(Out("B.MAP")), 0u);
}

TEST_F(BatchTest, TotalOfZeroOrLessGivesZeroPercent) {
    MakeGroup({PatternEntry("A.MAP", 20000, 1), PatternEntry("B.MAP", 5, 2)});
    for (std::int64_t total : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-20005}}) {
        RecordingSink sink({A::YesToAll});
        EXPECT_EQ(Run(sink, total), ExtractOutcome::Completed);
        EXPECT_EQ(sink.progress, (std::vector<int>{0, 0, 0})) << "total " << total;
    }
}

TEST_F(BatchTest, ShortReadMidBatchStopsTheBatch) {
    // B's data runs past the end of the file: the group ends 20000 bytes into it.
    FixtureEntry b = PatternEntry("B.MAP", 20000, 2);
    b.size = 40000;
    FixtureEntry c = PatternEntry("C.MAP", 10, 3);
    MakeGroup({PatternEntry("A.MAP", 100, 1), b, c});
    // C's 10 bytes follow B's 20000 in the file, inside B's stored extent:
    // B's second chunk is the first read that comes up short.
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::ShortRead);
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0].first, kError003);
    EXPECT_EQ(sink.warnings[0].second, "Unexpected End of File");
    EXPECT_TRUE(Contents("A.MAP") == fixtureEntries[0].data);
    EXPECT_TRUE(Contents("B.MAP") == b.data.substr(0, 16384));  // the partial file stays, whole chunks
    EXPECT_FALSE(Exists("C.MAP"));
    EXPECT_EQ(sink.progress, (std::vector<int>{0, 41}));  // 100, then 16484 of 40110
}

// ---------------------------------------------------------------- 8-bit names

struct NameCase {
    const char* label;
    std::string raw;   // Windows-1252
    std::string utf8;  // the output file's name
};

class EightBitNameTest : public BatchTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EightBitNameTest, WrittenAsUtf8FileName) {
    MakeGroup({PatternEntry(GetParam().raw, 5, 1)});
    RecordingSink sink;
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_TRUE(Exists(GetParam().utf8));
    EXPECT_TRUE(Contents(GetParam().utf8) == fixtureEntries[0].data);
}

INSTANTIATE_TEST_SUITE_P(Table, EightBitNameTest,
                         ::testing::Values(NameCase{"Latin1", "\xC9T\xC9.MAP", "\xC3\x89T\xC3\x89.MAP"},
                                           NameCase{"Euro", "\x80.MAP", "\xE2\x82\xAC.MAP"},
                                           NameCase{"UndefinedByte", "\x81\x8D.MAP", "\xC2\x81\xC2\x8D.MAP"},
                                           NameCase{"YDiaeresis", "\x9F\xFF.MAP", "\xC5\xB8\xC3\xBF.MAP"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The overwrite question names the UTF-8 path.
TEST_F(BatchTest, QuestionNamesTheUtf8Path) {
    MakeGroup({PatternEntry("\xE9.MAP", 5, 1)});
    Precreate("\xC3\xA9.MAP", "old");
    RecordingSink sink({A::No});
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.questions, (std::vector<std::string>{Out("\xC3\xA9.MAP")}));
}

// ---------------------------------------------------------------- symbolic links in the folder

// A symbolic link in the folder with an entry's name exists, even when it
// leads nowhere, and a batch never writes through it: replacing it replaces
// the link by a new file in the folder; what it points at stays as it was.
// Makes a symbolic link at the UTF-8 path link. False where the system has
// none to give (Wine, and Windows without the right to make them).
bool MakeLink(const std::filesystem::path& target, const std::string& link) {
#ifdef _WIN32
    std::error_code error;
    std::filesystem::create_symlink(target, std::u8string(link.begin(), link.end()), error);
    return !error;
#else
    std::filesystem::create_symlink(target, link);
    return true;
#endif
}

enum class LinkTarget { Nothing, File, Folder };

struct LinkCase {
    const char* label;
    LinkTarget target;
    std::deque<OverwriteAnswer> answers;
    bool replaced;  // A.MAP ends as a regular file holding the entry
};

class LinkInFolderTest : public BatchTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkInFolderTest, IsAskedAboutAndNeverFollowed) {
    const LinkCase& c = GetParam();
    namespace fs = std::filesystem;
    // B.MAP exists as a plain file and comes first: "yes to all" there covers A.MAP.
    MakeGroup({Entry("B.MAP", "new-b"), Entry("A.MAP", "new-a")});
    Precreate("B.MAP", "old-b");
    const fs::path outside = dir.Path() / "elsewhere";
    if (c.target == LinkTarget::File) fixture::WriteBytes(outside, "outside");
    if (c.target == LinkTarget::Folder) fs::create_directory(outside);
    if (!MakeLink("../elsewhere", Out("A.MAP"))) GTEST_SKIP() << "no symbolic links here";

    RecordingSink sink(c.answers);
    EXPECT_EQ(Run(sink), ExtractOutcome::Completed);
    EXPECT_EQ(sink.UnusedAnswers(), 0u);
    std::vector<std::string> asked = {Out("B.MAP"), Out("A.MAP")};
    if (c.answers.front() == A::YesToAll) asked.pop_back();
    EXPECT_EQ(sink.questions, asked);
    switch (c.target) {
    case LinkTarget::Nothing: EXPECT_FALSE(fs::exists(fs::symlink_status(outside))); break;
    case LinkTarget::File: EXPECT_EQ(ReadBytes(outside), "outside"); break;
    case LinkTarget::Folder: EXPECT_TRUE(fs::is_directory(outside) && fs::is_empty(outside)); break;
    }
    const fs::file_status status = fs::symlink_status(Out("A.MAP"));
    if (c.replaced) {
        EXPECT_TRUE(fs::is_regular_file(status));
        EXPECT_EQ(Contents("A.MAP"), "new-a");
    } else {
        EXPECT_TRUE(fs::is_symlink(status));
        EXPECT_EQ(fs::read_symlink(Out("A.MAP")), "../elsewhere");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkInFolderTest,
    ::testing::Values(LinkCase{"DanglingKept", LinkTarget::Nothing, {A::Yes, A::No}, false},
                      LinkCase{"DanglingReplaced", LinkTarget::Nothing, {A::Yes, A::Yes}, true},
                      LinkCase{"DanglingYesToAll", LinkTarget::Nothing, {A::YesToAll}, true},
                      LinkCase{"ToAFileKept", LinkTarget::File, {A::Yes, A::No}, false},
                      LinkCase{"ToAFileReplaced", LinkTarget::File, {A::Yes, A::Yes}, true},
                      LinkCase{"ToAFileYesToAll", LinkTarget::File, {A::YesToAll}, true},
                      LinkCase{"ToAFolderReplaced", LinkTarget::Folder, {A::No, A::Yes}, true}),
    [](const auto& info) { return std::string(info.param.label); });

#ifndef _WIN32
// A FIFO or device of an entry's name is asked about like any existing name;
// replacing it is refused as access denied, at once, never blocking on it.
TEST_F(BatchTest, FifoOfTheNameIsRefusedWithoutBlocking) {
    MakeGroup({Entry("A.MAP", "new-a")});
    ASSERT_EQ(::mkfifo(Out("A.MAP").c_str(), 0600), 0);
    RecordingSink sink({A::Yes});
    try {
        Run(sink);
        ADD_FAILURE() << "replacing a FIFO was not refused";
    } catch (const FileException& e) {
        EXPECT_EQ(e.Cause(), FileErrorCause::AccessDenied);
    }
    EXPECT_EQ(sink.questions, (std::vector<std::string>{Out("A.MAP")}));
    EXPECT_TRUE(std::filesystem::is_fifo(Out("A.MAP")));
}
#endif

// One entry to a path the user gave follows a link there, as a copy does.
TEST_F(BatchTest, SingleEntryToAGivenPathFollowsALink) {
    namespace fs = std::filesystem;
    MakeGroup({Entry("A.MAP", "new-a")});
    fixture::WriteBytes(dir.Path() / "target", "old");
    if (!MakeLink("../target", Out("a.map"))) GTEST_SKIP() << "no symbolic links here";
    GroupFile group(groupPath);
    RecordingSink sink;
    EXPECT_EQ(ExtractEntry(group, category[0].location, Out("a.map"), sink), ExtractOutcome::Completed);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Out("a.map"))));
    EXPECT_EQ(ReadBytes(dir.Path() / "target"), "new-a");
}

}  // namespace
}  // namespace quarvo
