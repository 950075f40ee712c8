// Failures of the file layer: the cause and the text that a FileException
// carries, from the message table and from real failing files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "extraction.h"
#include "file_error.h"
#include "file_layer.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;

using fixture::GroupBytes;
using fixture::PatternEntry;
using fixture::ReadBytes;
using fixture::TempDir;
using test::RecordingSink;

// ---------------------------------------------------------------- the message table

struct TextCase {
    const char* label;
    FileErrorCause cause;
    std::string templ;  // the user's text
};

class FileErrorTextTest : public ::testing::TestWithParam<TextCase> {};

std::string Replace(std::string text, const std::string& by) {
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, by);
    return text;
}

TEST_P(FileErrorTextTest, TemplateAndText) {
    const auto& c = GetParam();
    EXPECT_EQ(FileErrorTemplate(c.cause), c.templ);
    EXPECT_EQ(FileErrorText(c.cause, "/grp/DUKE3D.GRP"), Replace(c.templ, "/grp/DUKE3D.GRP"));
    EXPECT_EQ(FileErrorText(c.cause, ""), Replace(c.templ, "an unnamed file"));
    // A path that holds "%1" itself is put in once, as it is.
    EXPECT_EQ(FileErrorText(c.cause, "/a%1b"), Replace(c.templ, "/a%1b"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileErrorTextTest,
    ::testing::Values(
        TextCase{"None", FileErrorCause::None, "No error occurred."},
        TextCase{"Generic", FileErrorCause::Generic, "An unknown error occurred while accessing %1."},
        TextCase{"FileNotFound", FileErrorCause::FileNotFound, "%1 was not found."},
        TextCase{"BadPath", FileErrorCause::BadPath, "%1 contains an invalid path."},
        TextCase{"TooManyOpenFiles", FileErrorCause::TooManyOpenFiles,
                 "%1 could not be opened because there are too many open files."},
        TextCase{"AccessDenied", FileErrorCause::AccessDenied, "Access to %1 was denied."},
        TextCase{"InvalidFile", FileErrorCause::InvalidFile, "An invalid file handle was associated with %1."},
        TextCase{"RemoveCurrentDir", FileErrorCause::RemoveCurrentDir,
                 "%1 could not be removed because it is the current directory."},
        TextCase{"DirectoryFull", FileErrorCause::DirectoryFull,
                 "%1 could not be created because the directory is full."},
        TextCase{"BadSeek", FileErrorCause::BadSeek, "Seek failed on %1"},
        TextCase{"HardIO", FileErrorCause::HardIO, "A hardware I/O error was reported while accessing %1."},
        TextCase{"SharingViolation", FileErrorCause::SharingViolation,
                 "A sharing violation occurred while accessing %1."},
        TextCase{"LockViolation", FileErrorCause::LockViolation, "A locking violation occurred while accessing %1."},
        TextCase{"DiskFull", FileErrorCause::DiskFull, "Disk full while accessing %1."},
        TextCase{"EndOfFile", FileErrorCause::EndOfFile, "An attempt was made to access %1 past its end."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FileException, CarriesCausePathAndText) {
    const FileException e(FileErrorCause::DiskFull, "/dev/full", ENOSPC);
    EXPECT_EQ(e.Cause(), FileErrorCause::DiskFull);
    EXPECT_EQ(e.Path(), "/dev/full");
    EXPECT_EQ(e.OsError(), ENOSPC);
    EXPECT_STREQ(e.what(), "Disk full while accessing /dev/full.");
    EXPECT_EQ(kUnnamedFile, "an unnamed file");
}

// ---------------------------------------------------------------- real failures

// Runs f, which must throw a FileException; checks its cause and text.
template <typename F>
void ExpectFileError(F&& f, FileErrorCause cause, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no FileException; expected \"" << text << "\"";
    } catch (const FileException& e) {
        EXPECT_EQ(e.Cause(), cause) << e.what() << " (errno " << e.OsError() << ")";
        EXPECT_EQ(std::string(e.what()), text);
    }
}

class FileErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = {PatternEntry("E1L1.MAP", 100, 1), PatternEntry("BIG.DAT", 3'000'000, 2)};
        groupPath = dir.Write("TEST.GRP", GroupBytes(entries));
        groupBytes = ReadBytes(groupPath);
    }
    EntryLocation Small() const { return {100, 48}; }
    EntryLocation Big() const { return {3'000'000, 148}; }

    TempDir dir;
    std::vector<fixture::FixtureEntry> entries;
    std::string groupPath;
    std::string groupBytes;
};

TEST_F(FileErrorTest, MissingFolderIsBadPath) {
    const std::string out = dir / "missing/E1L1.MAP";
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::BadPath,
                    out + " contains an invalid path.");
    EXPECT_TRUE(sink.progress.empty());
    ExpectFileError([&] { OutputFile file(dir / "a/b/c/OUT"); }, FileErrorCause::BadPath,
                    dir / "a/b/c/OUT" + " contains an invalid path.");
}

TEST_F(FileErrorTest, MissingFolderInABatch) {
    GroupFile group(groupPath);
    RecordingSink sink;
    const std::vector<CategoryEntry> category = {{"E1L1.MAP", Small()}};
    const std::string folder = dir / "missing";
    ExpectFileError([&] { ExtractFiletype(group, category, folder, 100, sink); }, FileErrorCause::BadPath,
                    folder + "/E1L1.MAP contains an invalid path.");
}

TEST_F(FileErrorTest, FileInPlaceOfAFolderIsBadPath) {
    const std::string out = dir / "TEST.GRP/E1L1.MAP";  // ENOTDIR
    ExpectFileError([&] { OutputFile file(out); }, FileErrorCause::BadPath, out + " contains an invalid path.");
}

TEST_F(FileErrorTest, NameTooLongIsBadPath) {
    const std::string out = dir / std::string(300, 'N');
    ExpectFileError([&] { OutputFile file(out); }, FileErrorCause::BadPath, out + " contains an invalid path.");
}

TEST_F(FileErrorTest, MissingGroupFile) {
    ExpectFileError([&] { GroupFile g(dir / "NONE.GRP"); }, FileErrorCause::FileNotFound,
                    dir / "NONE.GRP" + " was not found.");
    ExpectFileError([&] { GroupFile g(dir / "none/NONE.GRP"); }, FileErrorCause::BadPath,
                    dir / "none/NONE.GRP" + " contains an invalid path.");
}

TEST_F(FileErrorTest, FolderOfTheNameIsAccessDenied) {
    const std::string folder = dir / "E1L1.MAP";
    std::filesystem::create_directory(folder);
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), folder, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + folder + " was denied.");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ExpectFileError([&] { GroupFile g(folder); }, FileErrorCause::AccessDenied, "Access to " + folder + " was denied.");
}

// True when files can be created in the folder despite its permission bits
// (root, or a process with CAP_DAC_OVERRIDE).
bool CanCreateIn(const std::string& folder) {
    const std::string probe = folder + "/.probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

TEST_F(FileErrorTest, ReadOnlyFolderIsAccessDenied) {
    const std::string folder = dir / "readonly";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    if (CanCreateIn(folder)) GTEST_SKIP() << "permission bits do not stop writes here (running as root)";
    GroupFile group(groupPath);
    RecordingSink sink;
    const std::string out = folder + "/E1L1.MAP";
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + out + " was denied.");
}

TEST_F(FileErrorTest, ReadOnlyFileIsAccessDenied) {
    const std::string out = dir.Write("E1L1.MAP", "old");
    ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
    if (::access(out.c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not stop writes here (running as root)";
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + out + " was denied.");
    EXPECT_EQ(ReadBytes(out), "old");
}

// A folder in which no file can be made whoever asks: sysfs on Linux refuses
// to create files even for root, which permission bits do not stop.
TEST_F(FileErrorTest, FolderThatRefusesNewFilesIsAccessDenied) {
    const std::string folder = "/sys";
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) GTEST_SKIP() << "no /sys here";
    const std::string out = folder + "/quarvo-test-E1L1.MAP";
    if (CanCreateIn(folder)) GTEST_SKIP() << "/sys accepts new files here";
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + out + " was denied.");
}

struct DiskFullCase {
    const char* label;
    bool big;
};

class DiskFullTest : public FileErrorTest, public ::testing::WithParamInterface<DiskFullCase> {};

// /dev/full refuses every write with ENOSPC, whichever way the bytes move.
TEST_P(DiskFullTest, DevFull) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, GetParam().big ? Big() : Small(), "/dev/full", sink); },
                    FileErrorCause::DiskFull, "Disk full while accessing /dev/full.");
    EXPECT_TRUE(sink.progress.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DiskFullTest,
                         ::testing::Values(DiskFullCase{"SmallEntry", false}, DiskFullCase{"LargeEntry", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileErrorTest, NegativeOffsetIsBadSeekOnUnnamedFile) {
    for (const std::int32_t size : {100, 0}) {
        SCOPED_TRACE("size " + std::to_string(size));
        GroupFile group(groupPath);
        RecordingSink sink;
        const std::string out = dir / "E1L1.MAP";
        try {
            ExtractEntry(group, {size, -1}, out, sink);
            ADD_FAILURE() << "no FileException";
        } catch (const FileException& e) {
            EXPECT_EQ(e.Cause(), FileErrorCause::BadSeek);
            EXPECT_EQ(std::string(e.what()), "Seek failed on an unnamed file");
            EXPECT_EQ(e.Path(), "");
        }
        EXPECT_TRUE(sink.progress.empty());
        EXPECT_TRUE(sink.warnings.empty());
        // The output was made before the seek; it keeps what was written: nothing.
        ASSERT_TRUE(std::filesystem::exists(out));
        EXPECT_EQ(std::filesystem::file_size(out), 0u);
    }
    GroupFile group(groupPath);
    ExpectFileError([&] { group.Seek(std::numeric_limits<std::int64_t>::min()); }, FileErrorCause::BadSeek,
                    "Seek failed on an unnamed file");
}

// ---------------------------------------------------------------- the open group file itself

class OpenGroupTest : public FileErrorTest {
protected:
    void ExpectSharingViolation(const std::string& target, GroupFile& group) {
        RecordingSink sink;
        ExpectFileError([&] { ExtractEntry(group, Small(), target, sink); }, FileErrorCause::SharingViolation,
                        "A sharing violation occurred while accessing " + target + ".");
        EXPECT_TRUE(sink.progress.empty());
        EXPECT_TRUE(ReadBytes(groupPath) == groupBytes) << "the group file was changed";
    }
};

TEST_F(OpenGroupTest, ExtractingOntoTheOpenGroupIsRefused) {
    GroupFile group(groupPath);
    ExpectSharingViolation(groupPath, group);
    // The handle still reads the group.
    group.Seek(0);
    char signature[12];
    ASSERT_EQ(group.Read(signature, 12), 12u);
    EXPECT_EQ(std::string(signature, 12), "Quillobranth");
}

TEST_F(OpenGroupTest, AnotherPathToTheSameFileIsRefused) {
    GroupFile group(groupPath);
    ExpectSharingViolation(dir / "./TEST.GRP", group);
    std::filesystem::create_hard_link(groupPath, dir / "LINK.GRP");
    ExpectSharingViolation(dir / "LINK.GRP", group);
}

TEST_F(OpenGroupTest, TheDuplicateHandleAloneStillHoldsIt) {
    GroupFile duplicate = [&] {
        GroupFile original(groupPath);
        return original.Duplicate();
    }();
    ExpectSharingViolation(groupPath, duplicate);
}

TEST_F(OpenGroupTest, AMovedHandleStillHoldsIt) {
    GroupFile first(groupPath);
    GroupFile moved(std::move(first));
    ExpectSharingViolation(groupPath, moved);
}

TEST_F(OpenGroupTest, InABatchIntoTheGroupsFolder) {
    GroupFile group(groupPath);
    RecordingSink sink({OverwriteAnswer::YesToAll});
    const std::vector<CategoryEntry> category = {{"TEST.GRP", Small()}};
    ExpectFileError([&] { ExtractFiletype(group, category, dir.Path().string(), 100, sink); },
                    FileErrorCause::SharingViolation,
                    "A sharing violation occurred while accessing " + (dir / "TEST.GRP") + ".");
    EXPECT_EQ(sink.questions.size(), 1u);
    EXPECT_TRUE(ReadBytes(groupPath) == groupBytes) << "the group file was changed";
}

TEST_F(OpenGroupTest, ClosedGroupCanBeWrittenAgain) {
    {
        GroupFile group(groupPath);
        GroupFile second(groupPath);
    }
    OutputFile out(groupPath);
    EXPECT_EQ(std::filesystem::file_size(groupPath), 0u);
}

TEST_F(OpenGroupTest, OneOfTwoHandlesClosedStillHoldsIt) {
    GroupFile group(groupPath);
    { GroupFile second(groupPath); }
    ExpectSharingViolation(groupPath, group);
}

}  // namespace
}  // namespace quarvo
