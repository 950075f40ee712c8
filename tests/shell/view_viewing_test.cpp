// Viewing an entry from the browser view: which viewer each filetype gets,
// the private copy a program or the desktop is given, the boxes for what
// fails, Enter and double click on the real tree, and the built-in viewer
// windows closing with their group.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop_launcher.h"
#include "viewers/entry_viewing.h"
#include "viewers/hex_viewer.h"
#include "viewers/palette_viewer.h"
#include "modal_answerer.h"
#include "extraction.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "view_test_fixture.h"
#include "viewers/viewer_settings.h"
#include "viewing_test_util.h"

namespace {

// What a viewer was handed, looked at while the request is made.
struct Handed {
    std::string program;  // empty: the desktop's default
    fs::path file;
    std::string bytes;
    unsigned fileMode = 0, folderMode = 0, ownFolderMode = 0, rootMode = 0;
};

Handed Look(const std::string& program, const wxString& file) {
    Handed h;
    h.program = program;
    h.file = fs::path(file.utf8_string());
    h.bytes = ReadFile(h.file);
    h.fileMode = Mode(h.file);
    h.folderMode = Mode(h.file.parent_path());
    h.ownFolderMode = Mode(h.file.parent_path().parent_path());
    h.rootMode = Mode(h.file.parent_path().parent_path().parent_path());
    return h;
}

// Records viewer programs and desktop requests instead of starting anything.
class ViewingTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        previousStarter_ = SetViewerStarter([this](const wxString& program, const wxString& file) {
            handed_.push_back(Look(program.utf8_string(), file));
            return ViewerStart{true, {}};
        });
        previousOpener_ = SetDesktopOpener([this](const wxString& target, int) {
            handed_.push_back(Look("", target));
            return wxString();
        });
    }
    void TearDown() override {
        SetViewerStarter(std::move(previousStarter_));
        SetDesktopOpener(std::move(previousOpener_));
        ViewTest::TearDown();
    }
    FiletypeViewers& Viewers() { return View().ViewerOptionsDialog().m_strViewers; }
    // The viewer windows open now, by title.
    static std::vector<std::string> ViewerTitles() {
        std::vector<std::string> titles;
        for (wxWindow* w : wxTopLevelWindows) {
            auto* window = dynamic_cast<wxTopLevelWindow*>(w);
            if (window && window->GetTitle().EndsWith(" - Quarvo Viewer") && !window->IsBeingDeleted())
                titles.push_back(window->GetTitle().utf8_string());
        }
        return titles;
    }

    std::vector<Handed> handed_;
    ViewerStarter previousStarter_;
    DesktopOpener previousOpener_;
};

const fs::path OwnCopies() { return fs::path(OwnViewerCopiesFolder()); }

// A program or the desktop gets a read-only copy of the entry, in a folder
// of this run under the runtime folder that only the user can enter, named
// by the entry's name made a plain file name; never a file next to the group.
TEST_F(ViewingTest, ProgramsAndTheDesktopGetAPrivateReadOnlyCopy) {
    const struct {
        const char* entry;
        const char* data;
        const char* key;
        const char* viewer;
        const char* copyPrefix;  // the copy's name, or its start and end around the serial
        const char* copySuffix;
    } cases[] = {
        {"E1L1.MAP", "map bytes", "MAP", "/opt/viewers/mapview", "E1L1.MAP", ""},
        {"GAME.DMO", "demo bytes", "DMO", "", "GAME.DMO", ""},
        {"../UP.MAP", "climbing", "MAP", "/opt/viewers/mapview", "entry-", ".MAP"},
        {"..", "dots", "Misc", "hexview", "entry-", ""},
        {"K\xC9.KVX", "sprite", "KVX", "", "K\xC3\x89.KVX", ""},
    };
    std::vector<FixtureEntry> entries;
    for (const auto& c : cases) entries.push_back({c.entry, c.data});
    const fs::path group = Write("VIEW.GRP", GroupBytes(entries));
    ASSERT_EQ(Open(group), CQuarvoDoc::OpenResult::Loaded);
    const auto groupFolder = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = groupFolder();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Viewers()[Row(c.key)] = c.viewer;
        handed_.clear();
        const GroupTreeNode item = FindEntry(Tree(), CGroupTree::DisplayText(c.entry));
        ASSERT_TRUE(item.IsOk());
        View().ViewEntry(item);
        ASSERT_EQ(handed_.size(), 1u);
        const Handed& h = handed_[0];
        EXPECT_EQ(h.program, c.viewer);
        EXPECT_EQ(h.bytes, c.data);
        EXPECT_EQ(h.fileMode, 0400u);
        EXPECT_EQ(h.folderMode, 0700u);
        EXPECT_EQ(h.ownFolderMode, 0700u);
        EXPECT_EQ(h.rootMode, 0700u);
        EXPECT_TRUE(h.file.is_absolute());
        EXPECT_EQ(h.file.parent_path().parent_path(), OwnCopies());
        EXPECT_EQ(OwnCopies().parent_path(), fs::path(TestHome()) / "runtime" / "quarvo-view");
        const std::string name = h.file.filename().string();
        const std::string prefix = c.copyPrefix, suffix = c.copySuffix;
        if (prefix == "entry-") {
            // A stand-in: "entry-", a serial, the filetype's extension.
            ASSERT_GT(name.size(), prefix.size() + suffix.size()) << name;
            EXPECT_EQ(name.substr(0, prefix.size()), prefix) << name;
            EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix) << name;
            const std::string serial = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            EXPECT_EQ(serial.find_first_not_of("0123456789"), std::string::npos) << name;
        } else {
            EXPECT_EQ(name, c.copyPrefix);
        }
    }
    EXPECT_EQ(groupFolder(), before);  // nothing written next to the group
}

// Viewing the same entry again hands over the copy made before, while it is
// there; another entry, a copy that went, or another group gets a new one.
TEST_F(ViewingTest, TheSameEntryViewedAgainReusesItsCopy) {
    const fs::path group = Write("AGAIN.GRP", GroupBytes({{"E1L1.MAP", "map bytes"}, {"E1L2.MAP", "other"}}));
    ASSERT_EQ(Open(group), CQuarvoDoc::OpenResult::Loaded);
    Viewers()[Row("MAP")] = "/opt/viewers/mapview";
    const auto view = [&](const char* name) {
        handed_.clear();
        View().ViewEntry(Node("Map Files (.MAP)", name));
        EXPECT_EQ(handed_.size(), 1u);
        return handed_.empty() ? Handed{} : handed_[0];
    };
    const auto copies = [] {
        std::size_t files = 0;
        if (fs::exists(OwnCopies()))
            for (const auto& e : fs::recursive_directory_iterator(OwnCopies())) files += e.is_regular_file();
        return files;
    };
    const std::size_t earlier = copies();  // of the tests before
    const Handed first = view("E1L1.MAP");
    EXPECT_EQ(view("E1L1.MAP").file, first.file);
    EXPECT_EQ(copies(), earlier + 1);
    const Handed other = view("E1L2.MAP");
    EXPECT_NE(other.file, first.file);
    EXPECT_EQ(other.bytes, "other");
    EXPECT_EQ(view("E1L1.MAP").file, first.file);
    EXPECT_EQ(copies(), earlier + 2);

    // The copy was deleted behind the program's back: a new one.
    fs::remove(first.file);
    const Handed again = view("E1L1.MAP");
    EXPECT_NE(again.file, first.file);
    EXPECT_EQ(again.bytes, "map bytes");
    EXPECT_EQ(again.fileMode, 0400u);

    // Another group at the same path may hold other bytes.
    fs::remove(group);
    ASSERT_EQ(Open(Write("AGAIN2.GRP", GroupBytes({{"B.MAP", "b"}}))), CQuarvoDoc::OpenResult::Loaded);
    WriteFile(group, GroupBytes({{"E1L1.MAP", "new bytes"}, {"E1L2.MAP", "other"}}));
    ASSERT_EQ(Open(group), CQuarvoDoc::OpenResult::Loaded);
    const Handed reloaded = view("E1L1.MAP");
    EXPECT_NE(reloaded.file, again.file);
    EXPECT_EQ(reloaded.bytes, "new bytes");
}

// A copy that fails with a file error (here the file size limit, as a full
// disk would) is removed with its folder, and the error is reported.
TEST_F(ViewingTest, ACopyThatFailsIsRemoved) {
    ASSERT_EQ(Open(Write("FULL.GRP", GroupBytes({{"BIG.MAP", std::string(200000, 'x')}, {"SMALL.MAP", "s"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    Viewers()[Row("MAP")] = "/opt/viewers/mapview";
    const auto files = [] {
        std::vector<std::string> found;
        if (fs::exists(OwnCopies()))
            for (const auto& e : fs::recursive_directory_iterator(OwnCopies()))
                found.push_back(fs::relative(e.path(), OwnCopies()).string());
        return found;
    };
    const std::vector<std::string> before = files();
    {
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 65536;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        View().ViewEntry(Node("Map Files (.MAP)", "BIG.MAP"));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
    }
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(files(), before);
    // The next copy is made as usual.
    View().ViewEntry(Node("Map Files (.MAP)", "SMALL.MAP"));
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].bytes, "s");
}

// Viewing with a program or the desktop extracts nothing: the extraction's
// progress bar stays where it was.
TEST_F(ViewingTest, ViewingLeavesTheExtractionProgressAlone) {
    ASSERT_EQ(Open(Write("BAR.GRP", GroupBytes({{"E1L1.MAP", std::string(50000, 'm')}}))),
              CQuarvoDoc::OpenResult::Loaded);
    for (const char* viewer : {"/opt/viewers/mapview", ""}) {
        SCOPED_TRACE(viewer);
        Viewers()[Row("MAP")] = viewer;
        View().Progress().SetValue(37);
        handed_.clear();
        View().ViewEntry(Node("Map Files (.MAP)", "E1L1.MAP"));
        ASSERT_EQ(handed_.size(), 1u);
        EXPECT_EQ(View().Progress().GetValue(), 37);
        ForgetViewerCopies();  // a new copy each time, so that each one is copied
    }
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The runtime folder holds the copies only when it is a real folder of the
// user that only the user can enter; otherwise the user's cache folder does.
TEST_F(ViewingTest, OnlyAPrivateRuntimeFolderHoldsTheCopies) {
    const fs::path cache = dir_ / "cache";
    fs::create_directories(cache);
    const ScopedEnv cacheHome("XDG_CACHE_HOME", cache.string());
    const fs::path own = dir_ / "own-runtime", open = dir_ / "open-runtime", linked = dir_ / "linked-runtime";
    fs::create_directories(own);
    fs::create_directories(open);
    fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    fs::create_directory_symlink(own, linked);
    const struct { fs::path runtime; fs::path root; } cases[] = {
        {own, own / "quarvo-view"},
        {open, cache / "quarvo-view"},
        {linked, cache / "quarvo-view"},
        {"/tmp", cache / "quarvo-view"},
        {dir_ / "missing", cache / "quarvo-view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime.string());
        const ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime.string());
        EXPECT_EQ(fs::path(ViewerCopiesRoot()), c.root);
    }
}

// Start-up and exit check the copies' root the same way: a link, a folder of
// another mode or one that is not a folder is left alone, and nothing is
// removed through it.
TEST_F(ViewingTest, StartAndExitLeaveARootThatIsNotPrivateAlone) {
    const fs::path runtime = dir_ / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const ScopedEnv env("XDG_RUNTIME_DIR", runtime.string());
    const fs::path root = runtime / "quarvo-view";
    ASSERT_EQ(fs::path(ViewerCopiesRoot()), root);
    const fs::path target = dir_ / "elsewhere";
    const std::string ownId = fs::path(OwnViewerCopiesFolder()).filename().string();
    const fs::path gone = target / "999999999";  // no process has that id
    const struct { const char* what; bool link; bool otherOwner; } cases[] = {
        {"a link to a folder of the user's", true, false},
        {"a folder of another user", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::remove_all(target);
        fs::create_directories(target / ownId / "1");
        fs::create_directories(gone / "1");
        WriteFile(target / ownId / "1" / "KEEP.TXT", "keep");
        WriteFile(gone / "1" / "OLD.TXT", "old");
        fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace);
        // Only the superuser can give a folder away; others skip this case.
        if (c.otherOwner && ::chown(target.c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) != 0) continue;
        const fs::path base = c.link ? target : root;
        if (c.link) fs::create_directory_symlink(target, root);
        else fs::rename(target, root);
        RemoveLeftoverViewerCopies();
        RemoveOwnViewerCopies();
        EXPECT_TRUE(fs::exists(base / ownId / "1" / "KEEP.TXT"));
        EXPECT_TRUE(fs::exists(base / "999999999" / "1" / "OLD.TXT"));
        EXPECT_TRUE(fs::exists(fs::symlink_status(root)));
        if (!c.link) fs::rename(root, target);
    }
    // A root of the user's own is made private (others could enter it) and
    // is swept and emptied.
    fs::remove_all(root);
    fs::rename(target, root);
    if (::chown(root.c_str(), ::getuid(), static_cast<gid_t>(-1)) != 0) ADD_FAILURE() << "chown";
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    RemoveLeftoverViewerCopies();
    EXPECT_FALSE(fs::exists(root / "999999999"));
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_FALSE(fs::exists(root / ownId));  // at start-up, an earlier run's
    fs::create_directories(root / ownId / "1");
    WriteFile(root / ownId / "1" / "COPY.TXT", "copy");
    RemoveOwnViewerCopies();
    EXPECT_FALSE(fs::exists(root));
}

// A program that cannot be started gives a box naming it and the reason;
// nothing is handed to anyone and the copy is gone again.
TEST_F(ViewingTest, AViewerThatCannotStartIsReported) {
    SetViewerStarter(nullptr);  // the real starter: none of these can start
    const fs::path notAProgram = Write("notes.txt", "plain text");
    fs::permissions(notAProgram, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const struct {
        std::string program;
        const char* reason;
    } cases[] = {
        {(dir_ / "missing" / "viewer").string(), "The program was not found."},
        {notAProgram.string(), "The file is not a program that can be run."},
        {dir_.string(), "It is a folder, not a program."},
        {"quarvo-no-such-viewer-program", "The program was not found."},
    };
    ASSERT_EQ(Open(Write("FAIL.GRP", GroupBytes({{"E1L1.MAP", "m"}}))), CQuarvoDoc::OpenResult::Loaded);
    const auto copies = [] {
        std::size_t files = 0;
        if (fs::exists(OwnCopies()))
            for (const auto& e : fs::recursive_directory_iterator(OwnCopies())) files += e.is_regular_file();
        return files;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Viewers()[Row("MAP")] = wxString::FromUTF8(c.program);
        const std::size_t copiesBefore = copies();
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        View().ViewEntry(Node("Map Files (.MAP)", "E1L1.MAP"));
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        const ModalAnswerer::Seen& box = answers.SeenDialogs()[0];
        EXPECT_EQ(box.title, "Quarvo");
        EXPECT_TRUE(box.message.Contains(wxString::FromUTF8(c.program))) << box.message;
        EXPECT_TRUE(box.message.Contains(c.reason)) << box.message;
        EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
        EXPECT_TRUE(handed_.empty());
        // The setting stays as it was; no copy is left behind.
        EXPECT_EQ(Viewers()[Row("MAP")], wxString::FromUTF8(c.program));
        EXPECT_EQ(copies(), copiesBefore);
    }
}

// An entry the group file cuts short gives the Error 002 box, whatever the
// viewer, and no viewer is started or opened.
TEST_F(ViewingTest, AnEntryCutShortGivesError002) {
    ASSERT_EQ(Open(Write("CUT.GRP", GroupBytes({{"A.MAP", "aa"}, {"CUT.TXT", "short", 5000}}))),
              CQuarvoDoc::OpenResult::Loaded);
    for (const char* viewer : {"/opt/viewers/textview", "", "(built-in)"}) {
        SCOPED_TRACE(viewer);
        Viewers()[Row("TXT")] = viewer;
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        View().ViewEntry(Node("Text Files (.TXT)", "CUT.TXT"));
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].message, kError002Box);
        EXPECT_EQ(answers.SeenDialogs()[0].title, kShortReadTitle);
        EXPECT_TRUE(handed_.empty());
        EXPECT_TRUE(ViewerTitles().empty());
    }
}

// "(built-in)" opens the program's own window; the group's palette file, in
// any letter case, does so while its filetype names no program. Opening
// another group closes them.
TEST_F(ViewingTest, BuiltInViewersOpenAndCloseWithTheGroup) {
    std::string palette;
    for (int i = 0; i < 768; ++i) palette += static_cast<char>(i % 64);
    ASSERT_EQ(Open(Write("OWN.GRP", GroupBytes({{"README.TXT", "hello"}, {"PALETTE.DAT", palette},
                                                {"palette.dat", palette}, {"OTHER.DAT", "other"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    View().ViewEntry(Node("Text Files (.TXT)", "README.TXT"));
    View().ViewEntry(Node("DAT Files (.DAT)", "PALETTE.DAT"));
    View().ViewEntry(Node("Miscellaneous Files", "palette.dat"));
    EXPECT_TRUE(handed_.empty());
    std::vector<std::string> titles = ViewerTitles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"PALETTE.DAT - Quarvo Viewer", "README.TXT - Quarvo Viewer",
                                                "palette.dat - Quarvo Viewer"}));
    EXPECT_EQ(View().ViewerWindows().size(), 3u);

    // With nothing named for DAT files, other DAT files go to the desktop
    // while the palette file keeps its own viewer; a program named for DAT
    // files takes the palette file too.
    Viewers()[Row("DAT")] = "";
    View().ViewEntry(Node("DAT Files (.DAT)", "OTHER.DAT"));
    Viewers()[Row("DAT")] = "/opt/viewers/datview";
    View().ViewEntry(Node("DAT Files (.DAT)", "PALETTE.DAT"));
    ASSERT_EQ(handed_.size(), 2u);
    EXPECT_EQ(handed_[0].program, "");
    EXPECT_EQ(handed_[0].bytes, "other");
    EXPECT_EQ(handed_[1].program, "/opt/viewers/datview");
    EXPECT_EQ(handed_[1].bytes, palette);
    EXPECT_EQ(ViewerTitles().size(), 3u);

    ASSERT_EQ(Open(Write("NEXT.GRP", GroupBytes({{"B.MAP", "b"}}))), CQuarvoDoc::OpenResult::Loaded);
    // Closed windows go at idle time, as in the program's own loop.
    EXPECT_TRUE(PumpUntil([] {
        wxTheApp->ProcessIdle();
        return ViewerTitles().empty();
    }));
    EXPECT_TRUE(View().ViewerWindows().empty());
}

// The palette viewer reads the 768 bytes it shows, however large the entry
// says it is, and takes the size in its note from the directory: a huge
// palette entry neither fills memory nor needs to be there in full.
TEST_F(ViewingTest, PaletteViewerReadsOnlyWhatItShows) {
    constexpr std::int32_t kClaimed = 512 * 1024 * 1024;
    std::string palette;
    for (int i = 0; i < 768; ++i) palette += static_cast<char>(i % 64);
    const struct { const char* what; bool holdsAll; } cases[] = {
        {"a sparse group holding all of it", true},
        {"a directory claiming more than the group holds", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = GroupBytes({{"HUGE.PAL", palette, kClaimed}});
        const fs::path group = Write(std::string(c.holdsAll ? "SPARSE" : "CLAIM") + ".GRP", bytes);
        // The entry's data starts where the palette's bytes were written.
        if (c.holdsAll) fs::resize_file(group, bytes.size() - palette.size() + kClaimed);
        ASSERT_EQ(Open(group), CQuarvoDoc::OpenResult::Loaded);
        rusage before {};
        ::getrusage(RUSAGE_SELF, &before);
        ModalAnswerer answers;  // no box may open
        View().ViewEntry(Node("Palette Files (.PAL)", "HUGE.PAL"));
        EXPECT_TRUE(answers.SeenDialogs().empty());
        ASSERT_EQ(View().ViewerWindows().size(), 1u);
        auto* viewer = dynamic_cast<CPaletteViewerFrame*>(View().ViewerWindows()[0]);
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(viewer->Swatches(), nullptr);
        ASSERT_NE(viewer->Note(), nullptr);
        EXPECT_EQ(viewer->Note()->GetLabel(), "The first 768 bytes of 536,870,912 are shown.");
        rusage after {};
        ::getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB more at the peak";
        View().CloseViewerWindows();
    }
}

// A demo of a gigabyte opens in the hex viewer at once and in little memory:
// only the rows shown are read, Go to shows the last row, and Find runs in
// steps between events to a mark near the end.
TEST_F(ViewingTest, HexViewerReadsAGigabyteEntryInPages) {
    constexpr std::int32_t kSize = 1024 * 1024 * 1024;
    const std::string head = "QDEMO\x01\x02\x80";
    const std::string bytes = GroupBytes({{"HUGE.DMO", head, kSize}});
    const fs::path group = Write("SPARSE.GRP", bytes);
    const std::int64_t dataStart = static_cast<std::int64_t>(bytes.size() - head.size());
    fs::resize_file(group, static_cast<std::uintmax_t>(dataStart + kSize));
    // A mark near the end, found only by reading the holes before it.
    const std::int64_t markAt = kSize - 100;
    {
        std::fstream out(group, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(dataStart + markAt);
        out << "needle";
    }
    ASSERT_EQ(Open(group), CQuarvoDoc::OpenResult::Loaded);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    ModalAnswerer answers;  // no box may open
    View().ViewEntry(Node("Demo Files (.DMO)", "HUGE.DMO"));
    EXPECT_TRUE(answers.SeenDialogs().empty());
    ASSERT_EQ(View().ViewerWindows().size(), 1u);
    auto* viewer = dynamic_cast<CHexViewerFrame*>(View().ViewerWindows()[0]);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), "HUGE.DMO - Quarvo Viewer");
    EXPECT_EQ(viewer->Note(), nullptr);
    EXPECT_EQ(viewer->Rows()->GetRowCount(), std::size_t(kSize / 16));
    EXPECT_EQ(viewer->Rows()->RowText(0),
              wxString::FromUTF8("00000000  51 44 45 4D 4F 01 02 80  00 00 00 00 00 00 00 00  QDEMO..\xE2\x82\xAC........"));

    ASSERT_TRUE(viewer->GoTo(kSize - 1));
    EXPECT_EQ(viewer->Rows()->MarkOffset(), kSize - 1);
    PumpUntil([] { return false; }, 50);
    EXPECT_GE(viewer->Rows()->GetVisibleRowsEnd(), std::size_t(kSize / 16 - 1));
    EXPECT_FALSE(viewer->GoTo(kSize));

    viewer->GoTo(0);
    viewer->Find({'n', 'e', 'e', 'd', 'l', 'e'});
    // The search gives the loop back between its steps.
    EXPECT_TRUE(viewer->Searching());
    EXPECT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return !viewer->Searching();
    }, 60000));
    EXPECT_EQ(viewer->Rows()->MarkOffset(), markAt);
    EXPECT_EQ(viewer->Rows()->MarkLength(), 6);
    EXPECT_EQ(viewer->GetStatusBar()->GetStatusText(), "Found at offset 3FFFFF9C.");

    EXPECT_LE(viewer->Pager().CachedBytes(), CHexPager::kPageBytes * CHexPager::kPagesKept);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB more at the peak";
    View().CloseViewerWindows();
}

// Enter and a double click on an entry view it; on a category they view
// nothing, and a double click still expands or collapses it; with the
// setting off an entry is not viewed either.
TEST_F(ViewingTest, EnterAndDoubleClickViewEntriesOnly) {
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ASSERT_EQ(Open(Write("KEYS.GRP", GroupBytes({{"E1L1.MAP", "level"}, {"README.TXT", "t"}}))),
              CQuarvoDoc::OpenResult::Loaded);
    Viewers()[Row("MAP")] = "/opt/viewers/mapview";
    const GroupTreeNode category = Node("Map Files (.MAP)");
    Tree().Expand(category.category);
    const GroupTreeNode entry = Node("Map Files (.MAP)", "E1L1.MAP");
    frame_->Raise();
    FocusTree();
    wxUIActionSimulator sim;

    const auto press = [&](GroupTreeNode node) {
        Select(node);
        sim.Char(WXK_RETURN);
    };
    const auto doubleClick = [&](GroupTreeNode node) {
        const wxRect rect = Tree().NodeScreenRect(node);
        ASSERT_FALSE(rect.IsEmpty());
        sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        sim.MouseDblClick();
    };
    // Input is handled in the order it came: once a Down key that follows
    // has moved the selection off the item acted on, what came before it has
    // been handled too.
    const auto handled = [&](GroupTreeNode node, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(PumpUntil([&] { return Tree().Current() == node; }, 2000));
        sim.Char(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return Tree().Current() != node; }, 2000));
    };
    const struct {
        const char* how;
        std::function<void(GroupTreeNode)> act;
        bool folds;  // what it does to a category
    } ways[] = {{"Enter", press, false}, {"double click", doubleClick, true}};

    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        View().ViewerOptionsDialog().m_bDoubleClickOpens = 1;
        handed_.clear();
        way.act(entry);
        EXPECT_TRUE(PumpUntil([&] { return handed_.size() == 1; }, 2000));
        ASSERT_EQ(handed_.size(), 1u);
        EXPECT_EQ(handed_[0].program, "/opt/viewers/mapview");
        EXPECT_EQ(handed_[0].bytes, "level");

        // A category: nothing is viewed; a double click folds it as before.
        ASSERT_TRUE(Tree().IsExpanded(category.category));
        way.act(category);
        handled(category, "category");
        EXPECT_EQ(Tree().IsExpanded(category.category), !way.folds);
        EXPECT_EQ(handed_.size(), 1u);

        // Setting off: the entry is not viewed.
        if (!Tree().IsExpanded(category.category)) Tree().Expand(category.category);
        View().ViewerOptionsDialog().m_bDoubleClickOpens = 0;
        way.act(entry);
        handled(entry, "setting off");
        EXPECT_EQ(handed_.size(), 1u);
    }
}

}  // namespace
