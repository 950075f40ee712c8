// The Windows file layer's failures as a user meets them, on real files:
// each Windows error becomes the cause and text the program shows, and paths
// with drive letters and backslashes work as typed.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "extraction.h"
#include "file_error.h"
#include "file_layer.h"
#include "group_fixture.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using fixture::GroupBytes;
using fixture::PatternEntry;
using fixture::ReadBytes;
using fixture::TempDir;
using test::ExpectFileError;
using test::RecordingSink;

class WindowsFileLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = {PatternEntry("E1L1.MAP", 100, 1), PatternEntry("BIG.DAT", 300'000, 2)};
        groupPath = dir.Write("TEST.GRP", GroupBytes(entries));
    }
    EntryLocation Small() const { return {100, 48}; }

    TempDir dir;
    std::vector<fixture::FixtureEntry> entries;
    std::string groupPath;
};

TEST_F(WindowsFileLayerTest, TheTemporaryFolderHasADriveLetterAndBackslashes) {
    // The other tests rely on it: every path they build is a Windows one.
    ASSERT_GE(groupPath.size(), 3u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(groupPath[0])) && groupPath[1] == ':' && groupPath[2] == '\\')
        << groupPath;
    EXPECT_EQ(kPathSeparator, '\\');
    EXPECT_EQ(JoinExtractPath("C:\\out", "E1L1.MAP"), "C:\\out\\E1L1.MAP");
    EXPECT_EQ(JoinExtractPath("C:\\", "E1L1.MAP"), "C:\\E1L1.MAP");
}

TEST_F(WindowsFileLayerTest, MissingFileAndFolder) {
    ExpectFileError([&] { GroupFile g(dir / "NONE.GRP"); }, FileErrorCause::FileNotFound,
                    dir / "NONE.GRP" + " was not found.");
    const std::string inMissing = dir / "none\\NONE.GRP";
    ExpectFileError([&] { GroupFile g(inMissing); }, FileErrorCause::BadPath, inMissing + " contains an invalid path.");
    const std::string out = dir / "missing\\E1L1.MAP";
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::BadPath,
                    out + " contains an invalid path.");
    EXPECT_TRUE(sink.progress.empty());
}

// True when the read-only attribute stops a write here. Wine keeps it as the
// Unix permission bits, which do not stop root.
bool ReadOnlyAttributeHolds(const std::string& probe) {
    ::SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE h = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool holds = h == INVALID_HANDLE_VALUE;
    if (!holds) ::CloseHandle(h);
    ::SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
    return holds;
}

TEST_F(WindowsFileLayerTest, ReadOnlyFileIsAccessDeniedAndKept) {
    if (!ReadOnlyAttributeHolds(dir.Write("PROBE", "")))
        GTEST_SKIP() << "the read-only attribute does not stop writes here (Wine run by root)";
    const std::string out = dir.Write("E1L1.MAP", "old");
    ASSERT_TRUE(::SetFileAttributesA(out.c_str(), FILE_ATTRIBUTE_READONLY));
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + out + " was denied.");
    ::SetFileAttributesA(out.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(out), "old");
}

// The open group denies writing to others: an output on the group's own path
// is refused and the group stays whole.
TEST_F(WindowsFileLayerTest, OutputOnTheOpenGroupIsASharingViolation) {
    const std::string before = ReadBytes(groupPath);
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), groupPath, sink); }, FileErrorCause::SharingViolation,
                    "A sharing violation occurred while accessing " + groupPath + ".");
    EXPECT_TRUE(ReadBytes(groupPath) == before);
    // Another program's writer that shares everything is refused as well.
    HANDLE writer = ::CreateFileA(groupPath.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = ::GetLastError();
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
}

// An output being written is not shared: a second output on it is refused too.
TEST_F(WindowsFileLayerTest, OutputOpenTwiceIsASharingViolation) {
    const std::string out = dir / "OUT.DAT";
    OutputFile first(out);
    ExpectFileError([&] { OutputFile second(out); }, FileErrorCause::SharingViolation,
                    "A sharing violation occurred while accessing " + out + ".");
}

TEST_F(WindowsFileLayerTest, FolderOfTheNameIsAccessDenied) {
    const std::string folder = dir / "E1L1.MAP";
    std::filesystem::create_directory(folder);
    GroupFile group(groupPath);
    RecordingSink sink;
    ExpectFileError([&] { ExtractEntry(group, Small(), folder, sink); }, FileErrorCause::AccessDenied,
                    "Access to " + folder + " was denied.");
}

struct PathCase {
    const char* label;
    char from, to;  // the separator replaced in the temporary folder's path
};

class PathFormTest : public WindowsFileLayerTest, public ::testing::WithParamInterface<PathCase> {};

// The group opens and an entry extracts through a path with a drive letter,
// with backslashes or with forward slashes as a user may type them.
TEST_P(PathFormTest, OpenAndExtract) {
    std::string group = groupPath, out = dir / "OUT.MAP";
    for (std::string* p : {&group, &out})
        for (char& c : *p)
            if (c == GetParam().from) c = GetParam().to;
    GroupFile file(group);
    EXPECT_EQ(file.Length(), static_cast<std::int64_t>(ReadBytes(groupPath).size()));
    RecordingSink sink;
    EXPECT_EQ(ExtractEntry(file, Small(), out, sink), ExtractOutcome::Completed);
    EXPECT_TRUE(ReadBytes(dir / "OUT.MAP") == entries[0].data);
    EXPECT_TRUE(PathExists(out));
    EXPECT_FALSE(PathExists(out + "X"));
}

INSTANTIATE_TEST_SUITE_P(Table, PathFormTest,
                         ::testing::Values(PathCase{"Backslashes", '/', '\\'}, PathCase{"ForwardSlashes", '\\', '/'}),
                         [](const auto& info) { return std::string(info.param.label); });

// Names reach the file system as UTF-8 widened, not in the ANSI code page.
TEST_F(WindowsFileLayerTest, Utf8NamesAreWidened) {
    // The temporary folder's path is ASCII; the name is ÉTÉ.MAP in UTF-8.
    const std::string out = dir.Path().string() + "\\\xC3\x89T\xC3\x89.MAP";
    GroupFile group(groupPath);
    RecordingSink sink;
    EXPECT_EQ(ExtractEntry(group, Small(), out, sink), ExtractOutcome::Completed);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / L"\u00C9T\u00C9.MAP"));
    EXPECT_TRUE(PathExists(out));
}

}  // namespace
}  // namespace quarvo
