// Failures of the file layer: the cause and the text that a FileException
// carries, from the message table and from real failing files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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
using test::ExpectFileError;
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
        TextCase{"EndOfFile", FileErrorCause::EndOfFile, "An attempt was made to access %1 past its end."},
        TextCase{"PathTooLong", FileErrorCause::PathTooLong, "%1 is longer than the system accepts for a path."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FileException, CarriesCausePathAndText) {
    const FileException e(FileErrorCause::DiskFull, "/dev/full", ENOSPC);
    EXPECT_EQ(e.Cause(), FileErrorCause::DiskFull);
    EXPECT_EQ(e.Path(), "/dev/full");
    EXPECT_EQ(e.OsError(), ENOSPC);
    EXPECT_STREQ(e.what(), "Disk full while accessing /dev/full.");
    // Without a path the text names "an unnamed file".
    EXPECT_STREQ(FileException(FileErrorCause::DiskFull, "", ENOSPC).what(),
                 "Disk full while accessing an unnamed file.");
}

// ---------------------------------------------------------------- real failures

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

// A socket bound at path in a folder of its own (sockets have a short path
// limit); -1 when none can be made.
int BindSocketAt(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A group that is not a regular file is refused at once as access denied,
// before anything is read or waited for: a FIFO without a writer (whose open
// would wait for good), one with a writer, a socket, a device, a folder.
TEST_F(FileErrorTest, GroupThatIsNotARegularFileIsAccessDenied) {
    const std::string fifo = dir / "FIFO.GRP", fifoWithWriter = dir / "WRITER.GRP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(fifoWithWriter.c_str(), 0600), 0);
    const int writer = ::open(fifoWithWriter.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    char socketFolder[] = "/tmp/quarvo-sock-XXXXXX";
    ASSERT_NE(::mkdtemp(socketFolder), nullptr);
    const std::string socketPath = std::string(socketFolder) + "/S.GRP";
    const int socketFd = BindSocketAt(socketPath);
    ASSERT_GE(socketFd, 0);
    const std::string folder = dir / "FOLDER.GRP";
    std::filesystem::create_directory(folder);
    // Through a link, too: what it leads to counts.
    std::filesystem::create_symlink(fifo, dir / "LINK.GRP");

    for (const std::string& path : {fifoWithWriter, socketPath, std::string("/dev/null"), folder, dir / "LINK.GRP", fifo}) {
        SCOPED_TRACE(path);
        ExpectFileError([&] { GroupFile g(path); }, FileErrorCause::AccessDenied, "Access to " + path + " was denied.");
    }
    // A regular file behind a link opens, and reads without waiting.
    std::filesystem::create_symlink(groupPath, dir / "GOOD.GRP");
    GroupFile group(dir / "GOOD.GRP");
    char signature[12];
    EXPECT_EQ(group.Read(signature, sizeof signature), sizeof signature);
    EXPECT_EQ(std::string(signature, 12), "Quillobranth");

    ::close(writer);
    ::close(socketFd);
    std::filesystem::remove_all(socketFolder);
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

// Makes this process the user and group nobody (65534), for whom permission
// bits count; false when the system does not allow it.
bool DropRootRights() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// True when a child of this process can drop root's rights.
bool CanDropRootRights() {
    if (::geteuid() != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(DropRootRights() ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The body of a child process: f must throw that FileException. Exits 0 when
// it does; otherwise says on standard error what happened and exits 1.
template <typename F>
[[noreturn]] void ChildExpectsFileError(F& f, FileErrorCause cause, const std::string& text) {
    try {
        f();
        std::fputs("no FileException", stderr);
    } catch (const FileException& e) {
        if (e.Cause() == cause && e.what() == text) ::_exit(0);
        std::fprintf(stderr, "cause %d, \"%s\"", static_cast<int>(e.Cause()), e.what());
    }
    ::_exit(1);
}

template <typename F>
[[noreturn]] void AsNobodyExpectFileError(F& f, FileErrorCause cause, const std::string& text) {
    if (!DropRootRights()) {
        std::fputs("cannot drop root's rights", stderr);
        ::_exit(2);
    }
    ChildExpectsFileError(f, cause, text);
}

// Expects f to throw that FileException as an ordinary user meets it. Where
// permission bits already stop this process, f runs here; under root (as CI
// runs) it runs in a child process that first becomes the user nobody, so that
// the test runs there too instead of being skipped.
template <typename F>
void ExpectFileErrorAsOrdinaryUser(const TempDir& dir, bool bitsIgnored, F f, FileErrorCause cause,
                                   const std::string& text) {
    if (!bitsIgnored) {
        ExpectFileError(f, cause, text);
        return;
    }
    if (!CanDropRootRights()) GTEST_SKIP() << "permission bits do not stop writes here, and root's rights cannot be dropped";
    // nobody has to reach the files: the temporary folder is its owner's alone.
    namespace fs = std::filesystem;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EXIT(AsNobodyExpectFileError(f, cause, text), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileErrorTest, ReadOnlyFolderIsAccessDenied) {
    const std::string folder = dir / "readonly";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    GroupFile group(groupPath);
    const std::string out = folder + "/E1L1.MAP";
    ExpectFileErrorAsOrdinaryUser(
        dir, CanCreateIn(folder),
        [&] {
            RecordingSink sink;
            ExtractEntry(group, Small(), out, sink);
        },
        FileErrorCause::AccessDenied, "Access to " + out + " was denied.");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(FileErrorTest, ReadOnlyFolderInABatch) {
    const std::string folder = dir / "readonly";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    GroupFile group(groupPath);
    const std::vector<CategoryEntry> category = {{"E1L1.MAP", Small()}, {"BIG.DAT", Big()}};
    ExpectFileErrorAsOrdinaryUser(
        dir, CanCreateIn(folder),
        [&] {
            RecordingSink sink;
            ExtractFiletype(group, category, folder, 3'000'100, sink);
        },
        FileErrorCause::AccessDenied, "Access to " + folder + "/E1L1.MAP was denied.");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(FileErrorTest, ReadOnlyFileIsAccessDenied) {
    const std::string out = dir.Write("E1L1.MAP", "old");
    ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
    GroupFile group(groupPath);
    ExpectFileErrorAsOrdinaryUser(
        dir, ::access(out.c_str(), W_OK) == 0,
        [&] {
            RecordingSink sink;
            ExtractEntry(group, Small(), out, sink);
        },
        FileErrorCause::AccessDenied, "Access to " + out + " was denied.");
    EXPECT_EQ(ReadBytes(out), "old");
}

// In a child process under a file-size limit of `limit` bytes: extracting
// `location` to `out` must fail generically on the output (EFBIG is neither a
// full disk nor a bad path), after reporting exactly `progress`.
[[noreturn]] void ExtractUnderFileSizeLimit(GroupFile& group, const EntryLocation& location, const std::string& out,
                                            rlim_t limit, const std::vector<int>& progress) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
    const rlimit fileSize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
        std::fputs("cannot set RLIMIT_FSIZE", stderr);
        ::_exit(2);
    }
    RecordingSink sink;
    auto extract = [&] {
        try {
            ExtractEntry(group, location, out, sink);
        } catch (...) {
            if (sink.progress != progress) {
                std::fputs("progress:", stderr);
                for (int p : sink.progress) std::fprintf(stderr, " %d", p);
                ::_exit(1);
            }
            throw;
        }
    };
    ChildExpectsFileError(extract, FileErrorCause::Generic, "An unknown error occurred while accessing " + out + ".");
}

// A write that fails part way through an entry: every 16384-byte chunk that
// reached the file before it was reported, as the chunk loop reports them,
// and the file keeps what reached it.
TEST_F(FileErrorTest, WriteFailingPartWayReportsTheWholeChunksBeforeIt) {
    GroupFile group(groupPath);
    const std::string out = dir / "BIG.DAT";
    // 100,000 bytes reach the file: six whole chunks of 16384 of 3,000,000.
    EXPECT_EXIT(ExtractUnderFileSizeLimit(group, Big(), out, 100'000, {0, 1, 1, 2, 2, 3}),
                ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(std::filesystem::file_size(out), 100'000u);
    EXPECT_TRUE(ReadBytes(out) == entries[1].data.substr(0, 100'000));
}

// In a child process under a file-size limit: a write of n bytes fails, and
// the output's position counts the bytes that reached the file before it.
[[noreturn]] void WriteUnderFileSizeLimit(const std::string& out, rlim_t limit, std::size_t n) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(2);
    OutputFile file(out);
    const std::string bytes(n, 'x');
    try {
        file.Write(bytes.data(), bytes.size());
        std::fputs("no FileException", stderr);
    } catch (const FileException&) {
        if (file.Position() == static_cast<std::int64_t>(limit)) ::_exit(0);
        std::fprintf(stderr, "position %lld", static_cast<long long>(file.Position()));
    }
    ::_exit(1);
}

TEST_F(FileErrorTest, PositionCountsWhatReachedTheFileBeforeAFailedWrite) {
    EXPECT_EXIT(WriteUnderFileSizeLimit(dir / "OUT", 20'000, 50'000), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(std::filesystem::file_size(dir / "OUT"), 20'000u);
}

TEST_F(FileErrorTest, WriteFailingInTheFirstChunkReportsNothing) {
    GroupFile group(groupPath);
    const std::string out = dir / "SMALL.DAT";
    EXPECT_EXIT(ExtractUnderFileSizeLimit(group, Big(), out, 10'000, {}), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(std::filesystem::file_size(out), 10'000u);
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

// Failures on the group itself name the group, through a duplicate or a
// moved handle too.
TEST_F(FileErrorTest, NegativeOffsetIsBadSeekOnTheGroup) {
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
            EXPECT_EQ(std::string(e.what()), "Seek failed on " + groupPath);
            EXPECT_EQ(e.Path(), groupPath);
        }
        EXPECT_TRUE(sink.progress.empty());
        EXPECT_TRUE(sink.warnings.empty());
        // The output was made before the seek; it keeps what was written: nothing.
        ASSERT_TRUE(std::filesystem::exists(out));
        EXPECT_EQ(std::filesystem::file_size(out), 0u);
    }
    GroupFile group(groupPath);
    ExpectFileError([&] { group.Seek(std::numeric_limits<std::int64_t>::min()); }, FileErrorCause::BadSeek,
                    "Seek failed on " + groupPath);
    GroupFile duplicate = group.Duplicate();
    EXPECT_EQ(duplicate.Path(), groupPath);
    ExpectFileError([&] { duplicate.Seek(-1); }, FileErrorCause::BadSeek, "Seek failed on " + groupPath);
    GroupFile moved(std::move(duplicate));
    ExpectFileError([&] { moved.Seek(-1); }, FileErrorCause::BadSeek, "Seek failed on " + groupPath);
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
