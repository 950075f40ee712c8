// The Windows file layer's failures as a user meets them, on real files:
// each Windows error becomes the cause and text the program shows, and paths
// with drive letters and backslashes work as typed.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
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

// ---------------------------------------------------------------- long paths

std::wstring WideOf(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

// The test's own file calls on long paths go through the \\?\ form, so that
// they do not depend on what is tested.
std::wstring Literal(const std::string& path) { return L"\\\\?\\" + WideOf(path); }

void WriteLong(const std::string& path, const std::string& bytes) {
    HANDLE h = ::CreateFileW(Literal(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path.size();
    DWORD put = 0;
    ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr);
    ::CloseHandle(h);
}

std::string ReadLong(const std::string& path) {
    HANDLE h = ::CreateFileW(Literal(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "(missing)";
    std::string bytes(1 << 20, '\0');
    DWORD got = 0;
    ::ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr);
    ::CloseHandle(h);
    bytes.resize(got);
    return bytes;
}

// A folder whose full path is at least `length` characters, made of nested
// folders inside a temporary one; removed with everything in it.
class LongFolder {
public:
    LongFolder(const TempDir& base, std::size_t length) {
        path_ = base.Path().string();
        while (path_.size() < length) {
            path_ += '\\';
            path_.append(std::min<std::size_t>(120, std::max<std::size_t>(length - path_.size(), 8)), 'f');
            folders_.push_back(path_);
            ::CreateDirectoryW(Literal(path_).c_str(), nullptr);
        }
    }
    ~LongFolder() {
        for (const std::string& file : files_) ::DeleteFileW(Literal(file).c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::RemoveDirectoryW(Literal(*it).c_str());
    }
    const std::string& Path() const { return path_; }
    // A file in the folder, remembered for removal.
    std::string operator/(const std::string& name) {
        files_.push_back(path_ + "\\" + name);
        return files_.back();
    }

private:
    std::string path_;
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

class LongPathTest : public WindowsFileLayerTest, public ::testing::WithParamInterface<std::size_t> {};

// Folders past 260 characters and past 1,000: the group opens, an existing
// file is seen as existing (and asked about, never replaced unasked), new
// files are written, and a single entry extracts to a long path.
TEST_P(LongPathTest, EverythingWorksInALongFolder) {
    LongFolder folder(dir, GetParam());
    ASSERT_GE(folder.Path().size(), GetParam());
    const std::string existing = folder / "E1L1.MAP";
    WriteLong(existing, "old");
    ASSERT_EQ(ReadLong(existing), "old");
    EXPECT_TRUE(PathExists(existing));
    EXPECT_TRUE(PathExists(folder.Path()));
    EXPECT_FALSE(PathExists(folder.Path() + "\\NONE.MAP"));

    const std::string group = folder / "TEST.GRP";
    WriteLong(group, ReadBytes(groupPath));
    GroupFile file(group);
    EXPECT_EQ(file.Length(), static_cast<std::int64_t>(ReadBytes(groupPath).size()));

    const std::vector<CategoryEntry> category = {{"E1L1.MAP", Small()}, {"BIG.DAT", {300'000, 148}}};
    const std::string big = folder / "BIG.DAT";
    RecordingSink keep({OverwriteAnswer::No});
    EXPECT_EQ(ExtractFiletype(file, category, folder.Path(), 300'100, keep), ExtractOutcome::Completed);
    EXPECT_EQ(keep.questions, (std::vector<std::string>{existing}));
    EXPECT_EQ(ReadLong(existing), "old");
    EXPECT_TRUE(ReadLong(big) == entries[1].data);

    RecordingSink replace({OverwriteAnswer::Yes, OverwriteAnswer::Yes});
    EXPECT_EQ(ExtractFiletype(file, category, folder.Path(), 300'100, replace), ExtractOutcome::Completed);
    EXPECT_TRUE(ReadLong(existing) == entries[0].data);

    const std::string single = folder / "ONE.MAP";
    RecordingSink sink;
    EXPECT_EQ(ExtractEntry(file, Small(), single, sink), ExtractOutcome::Completed);
    EXPECT_TRUE(ReadLong(single) == entries[0].data);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPathTest, ::testing::Values(std::size_t{300}, std::size_t{1100}),
                         [](const auto& info) { return "Over" + std::to_string(info.param); });

// Where even the long form is refused (past 32,767 characters), the message
// says that the path is too long.
TEST_F(WindowsFileLayerTest, PathTheSystemRefusesAsTooLongSaysSo) {
    std::string out = dir.Path().string();
    while (out.size() < 33'000) {
        out += '\\';
        out.append(200, 'x');
    }
    out += "\\A.MAP";
    GroupFile group(groupPath);
    RecordingSink sink;
    EXPECT_FALSE(PathExists(out));
    ExpectFileError([&] { ExtractEntry(group, Small(), out, sink); }, FileErrorCause::PathTooLong,
                    out + " is longer than the system accepts for a path.");
}

// Device names are refused before anything is opened; a device reached all
// the same (the check after opening) ends the batch as access denied.
TEST_F(WindowsFileLayerTest, DeviceReachedAfterAllIsRefusedAfterOpening) {
    ExpectFileError([&] { OutputFile output(dir / "NUL", OutputPlace::InFolder); }, FileErrorCause::AccessDenied,
                    "Access to " + (dir / "NUL") + " was denied.");
}

}  // namespace
}  // namespace quarvo
