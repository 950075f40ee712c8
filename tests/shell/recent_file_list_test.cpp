// The recent-file list: update rules, path comparison per platform, the menu
// texts, and how it is kept in the settings store.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "modal_answerer.h"
#include "framework/profile_sections.h"
#include "framework/recent_file_list.h"
#include "framework/settings_store.h"

namespace fs = std::filesystem;
using Rule = RecentFileList::PathRule;

namespace {

// Builds a list under the given rule, adds the paths in order and returns the entries, newest
// first.
std::vector<std::string> AfterAdding(Rule rule, std::initializer_list<const char*> paths) {
    RecentFileList list(rule);
    for (const char* p : paths) list.Add(p);
    return list.Entries();
}

}  // namespace

TEST(RecentFileList, UpdateRules) {
    struct Case {
        const char* what;
        Rule rule;
        std::initializer_list<const char*> added;
        std::vector<std::string> expected;
    };
    // With five adds the oldest, /g/1, drops off, since the list keeps four. A repeated /g/2
    // leaves its old place rather than appearing twice. Under the Windows rule the two spellings
    // compare equal, and the later spelling is the one kept.
    const Case cases[] = {
        {"newest first", Rule::Posix, {"/a/1.grp", "/a/2.grp"}, {"/a/2.grp", "/a/1.grp"}},
        {"five files keep the last four",
         Rule::Posix,
         {"/g/1", "/g/2", "/g/3", "/g/4", "/g/5"},
         {"/g/5", "/g/4", "/g/3", "/g/2"}},
        {"a listed file moves to the front",
         Rule::Posix,
         {"/g/1", "/g/2", "/g/3", "/g/2"},
         {"/g/2", "/g/3", "/g/1"}},
        {"letter case differs: two files on POSIX",
         Rule::Posix,
         {"/g/DUKE3D.GRP", "/g/duke3d.grp"},
         {"/g/duke3d.grp", "/g/DUKE3D.GRP"}},
        {"letter case differs: one file on Windows",
         Rule::Windows,
         {"C:\\Games\\DUKE3D.GRP", "c:\\games\\duke3d.grp"},
         {"c:\\games\\duke3d.grp"}},
        {"empty paths are ignored", Rule::Posix, {"/g/1", ""}, {"/g/1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterAdding(c.rule, c.added), c.expected) << c.what;
}

TEST(RecentFileList, PosixSeesTwoNamesOfOneFileAsOne) {
    const fs::path dir = fs::path(TestHome()) / "recent-links";
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "game.grp") << "x";
    // The link names the real folder, so real/game.grp and link/game.grp are two paths to one
    // file.
    fs::create_directory_symlink(dir / "real", dir / "link");

    RecentFileList list(Rule::Posix);
    list.Add((dir / "real" / "game.grp").string());
    list.Add((dir / "other.grp").string());
    list.Add((dir / "link" / "game.grp").string());
    // Three adds give two entries, and the one kept carries the spelling added last.
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Entries()[0], (dir / "link" / "game.grp").string());
    // Files that do not exist compare by text only.
    list.Add((dir / "missing" / ".." / "other.grp").string());
    // missing/.. is not folded away as text, so this path stays apart from other.grp and makes a
    // third entry.
    EXPECT_EQ(list.Size(), 3u);
}

TEST(RecentFileList, RemoveDropsOneEntry) {
    RecentFileList list(Rule::Posix);
    list.Assign({"/1", "/2", "/3"});
    // The revision is read before Remove, so the check below can see that it changed. Index 1 is
    // the second entry, "/2".
    const unsigned before = list.Revision();
    list.Remove(1);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/1", "/3"}));
    EXPECT_NE(list.Revision(), before);
    // Index 7 lies past the end. It is ignored and the size stays 2.
    list.Remove(7);
    EXPECT_EQ(list.Size(), 2u);
}

TEST(RecentFileList, DisplayNames) {
    struct Case {
        std::string path, currentDir, expected;
    };
    // The limit is 30 characters. The full "/home/ann/games/build/duke3d/DUKE3D.GRP" is 39, and
    // "/.../build/duke3d/DUKE3D.GRP" is 28, while keeping "/games" too would make 34. Likewise
    // "/home/zoë/spïële/ännä/DUKE.GRP" is exactly 30 and stays whole.
    const Case cases[] = {
        // In the current folder: the file title alone.
        {"/home/ann/games/DUKE3D.GRP", "/home/ann/games", "DUKE3D.GRP"},
        {"/home/ann/games/DUKE3D.GRP", "/home/ann/games/", "DUKE3D.GRP"},
        // Elsewhere: the path, shortened to 30 with "..." after the root.
        {"/home/ann/DUKE3D.GRP", "/tmp", "/home/ann/DUKE3D.GRP"},
        {"/home/ann/games/build/duke3d/DUKE3D.GRP", "/tmp", "/.../build/duke3d/DUKE3D.GRP"},
        {"/home/ann/games/build/duke3d/shareware/DUKE3D.GRP", "/", "/.../shareware/DUKE3D.GRP"},
        // A name too long for any folder: the name alone, kept whole.
        {"/home/ann/a-very-long-group-file-name-indeed.grp", "/tmp",
         "a-very-long-group-file-name-indeed.grp"},
        // "&" doubled so the menu shows it.
        {"/home/ann/R&D.grp", "/tmp", "/home/ann/R&&D.grp"},
        {"/games/B&W.GRP", "/games", "B&&W.GRP"},
        // The limit counts characters: 30 of them, though more than 30 bytes.
        {"/home/zoë/spïële/ännä/DUKE.GRP", "/tmp", "/home/zoë/spïële/ännä/DUKE.GRP"},
        {"/home/zoë/spïële/ännä/DUKE3D.GRP", "/tmp", "/.../spïële/ännä/DUKE3D.GRP"},
        // A subfolder of the current folder is not the current folder.
        {"/home/ann/games/sub/X.GRP", "/home/ann/games", "/home/ann/games/sub/X.GRP"},
    };
    for (const auto& c : cases) {
        const std::string shown = RecentFileList::DisplayName(c.path, c.currentDir);
        EXPECT_EQ(shown, c.expected) << c.path;
    }
    // Checks Abbreviate alone on every path. Counting bytes whose top two bits are not 10 skips
    // UTF-8 continuation bytes, so ë counts once. A result with no '/' is the name-only form,
    // which may pass 30.
    for (const auto& c : cases) {
        const std::string shortened = RecentFileList::Abbreviate(c.path, 30);
        const bool nameOnly = shortened.find('/') == std::string::npos;
        const auto chars = std::count_if(shortened.begin(), shortened.end(),
                                         [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
        EXPECT_TRUE(chars <= 30 || nameOnly) << shortened;
    }
}

TEST(RecentFileList, MenuTextsAreNumberedFromOne) {
    RecentFileList list(Rule::Posix);
    list.Assign({"/g/A.GRP", "/h/B.GRP"});
    // Each entry is numbered index+1 after "&", and its name is shown relative to the given
    // folder. An index past the end gives an empty string.
    EXPECT_EQ(list.MenuText(0, "/g"), "&1 A.GRP");
    EXPECT_EQ(list.MenuText(1, "/g"), "&2 /h/B.GRP");
    EXPECT_EQ(list.MenuText(2, "/g"), "");
}

class RecentFileStore : public testing::Test {
protected:
    void SetUp() override {
        // The file is removed first, so each test starts from an empty store.
        file_ = TestHome() + "/recent-store.conf";
        std::filesystem::remove(file_);
        store_ = std::make_unique<CSettingsStore>(std::make_unique<wxFileConfig>(
            "Quarvo", "Ostrevane", file_, wxString(), wxCONFIG_USE_LOCAL_FILE));
    }
    std::string file_;
    std::unique_ptr<CSettingsStore> store_;
};

// File2's empty value is skipped and File5 is not loaded, while one and three keep their order.
TEST_F(RecentFileStore, LoadSkipsEmptyEntriesAndKeepsOrder) {
    store_->WriteProfileString(kRecentFileSection, "File1", "/g/one.grp");
    store_->WriteProfileString(kRecentFileSection, "File2", "");
    store_->WriteProfileString(kRecentFileSection, "File3", "/g/three.grp");
    store_->WriteProfileString(kRecentFileSection, "File5", "/g/five.grp");
    RecentFileList list(Rule::Posix);
    LoadRecentFiles(*store_, list);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/g/one.grp", "/g/three.grp"}));
}

TEST_F(RecentFileStore, SaveRewritesTheWholeSection) {
    // A stale File4 and an unrelated Extra are written first. After the save neither is left, and
    // no File3 appears for a two-entry list.
    store_->WriteProfileString(kRecentFileSection, "File4", "/stale.grp");
    store_->WriteProfileString(kRecentFileSection, "Extra", "x");
    RecentFileList list(Rule::Posix);
    list.Assign({"/g/a.grp", "/g/b.grp"});
    SaveRecentFiles(*store_, list);
    EXPECT_EQ(store_->GetProfileString(kRecentFileSection, "File1"), "/g/a.grp");
    EXPECT_EQ(store_->GetProfileString(kRecentFileSection, "File2"), "/g/b.grp");
    EXPECT_FALSE(store_->HasEntry(kRecentFileSection, "File3"));
    EXPECT_FALSE(store_->HasEntry(kRecentFileSection, "File4"));
    EXPECT_FALSE(store_->HasEntry(kRecentFileSection, "Extra"));

    // Saving an empty list leaves no section at all, rather than an empty one.
    SaveRecentFiles(*store_, RecentFileList(Rule::Posix));
    EXPECT_FALSE(store_->HasSection(kRecentFileSection));
}
