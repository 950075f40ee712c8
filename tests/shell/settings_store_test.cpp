// The settings store: where it lives, the reading rules of its entries, and
// the contact settings built on it.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/app_settings.h"
#include "modal_answerer.h"
#include "framework/profile_sections.h"
#include "framework/settings_store.h"

namespace {

// A store file written by hand, as another program or an older run left it.
std::unique_ptr<CSettingsStore> StoreWith(const std::string& name, const std::string& text) {
    const std::string path = TestHome() + "/" + name;
    std::ofstream(path, std::ios::trunc) << text;
    return std::make_unique<CSettingsStore>(
        std::make_unique<wxFileConfig>("Quarvo", "Ostrevane", path, wxString(), wxCONFIG_USE_LOCAL_FILE));
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What happened to the names in one folder, as inotify reports it.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, folder.c_str(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { ::close(fd_); }
    bool Ok() const { return fd_ >= 0; }
    // Events since the last call: mask and name.
    std::vector<std::pair<uint32_t, std::string>> Take() {
        std::vector<std::pair<uint32_t, std::string>> events;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                events.emplace_back(e->mask, e->len ? std::string(e->name) : std::string());
                p += sizeof(inotify_event) + e->len;
            }
        }
        return events;
    }

private:
    int fd_;
};

// Counts every message that reaches wx's log, where the program's own
// target would show it in a box.
class LogRecorder : public wxLog {
public:
    int count = 0;
    wxString last;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
        ++count;
        last = msg;
    }
};

// Makes this process the user and group nobody, for whom permission bits count.
bool DropRootRights() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace

TEST(SettingsStore, IntegersReadAsFourByteValuesOrTheDefault) {
    auto store = StoreWith("ints.conf",
                           "[Settings]\n"
                           "One=1\nTwo=2\nMinusOne=-1\nAllBits=4294967295\nTooBig=4294967296\n"
                           "Word=abc\nEmpty=\nSpaced= 7 \nHalf=3.5\n");
    struct Case {
        const char* entry;
        int expected;
    };
    const Case cases[] = {{"One", 1},         {"Two", 2},       {"MinusOne", -1}, {"AllBits", -1},
                          {"TooBig", 99},     {"Word", 99},     {"Empty", 99},    {"Spaced", 7},
                          {"Half", 99},       {"Missing", 99}};
    for (const auto& c : cases) EXPECT_EQ(store->GetProfileInt("Settings", c.entry, 99), c.expected) << c.entry;
    EXPECT_EQ(store->GetProfileInt("No Such Section", "One", 5), 5);
}

TEST(SettingsStore, OnlyExactlyOneIsOn) {
    for (int value : {0, 2, -1, 257}) EXPECT_FALSE(IsOn(value)) << value;
    EXPECT_TRUE(IsOn(1));
}

TEST(SettingsStore, WritesRoundTripAndSurviveReopening) {
    const std::string path = TestHome() + "/roundtrip.conf";
    std::filesystem::remove(path);
    auto open = [&] {
        return std::make_unique<CSettingsStore>(
            std::make_unique<wxFileConfig>("Quarvo", "Ostrevane", path, wxString(), wxCONFIG_USE_LOCAL_FILE));
    };
    {
        auto store = open();
        EXPECT_TRUE(store->WriteProfileString("Settings", "Default Extract Dir", "/home/$USER/a=b;#c"));
        EXPECT_TRUE(store->WriteProfileInt("Frame", "Left", -7));
        EXPECT_TRUE(store->WriteProfileString("Recent File List", "File1", "/x.grp"));
        EXPECT_TRUE(store->DeleteSection("Recent File List"));
    }
    auto store = open();
    EXPECT_EQ(store->GetProfileString("Settings", "Default Extract Dir"), "/home/$USER/a=b;#c");
    EXPECT_EQ(store->GetProfileInt("Frame", "Left", 0), -7);
    EXPECT_FALSE(store->HasSection("Recent File List"));
    EXPECT_EQ(store->GetProfileString("Settings", "Missing", "fallback"), "fallback");
}

TEST(SettingsStore, ProgramStoreLivesUnderXdgConfigHome) {
    const wxString expected = wxString(TestHome()) + "/.config/Quarvo/Quarvo.conf";
    EXPECT_EQ(CSettingsStore::FilePath("Quarvo"), expected);
    SetProfile(CSettingsStore::Open("Ostrevane", "Quarvo"));
    Profile().WriteProfileInt("Frame", "Status", 3);
    SetProfile(nullptr);
    wxTextFile file(expected);
    ASSERT_TRUE(file.Open());
    bool found = false;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        found = found || line == "Status=3";
    EXPECT_TRUE(found);
    std::filesystem::remove(expected.utf8_string());
}

TEST(AppSettings, ContactAddressesHaveDefaultsAndCanBeChanged) {
    SetProfile(StoreWith("contact.conf", ""));
    EXPECT_EQ(MaintainersMailAddress(), kDefaultMaintainersMail);
    EXPECT_EQ(ProgramWebAddress(), kDefaultWebAddress);

    Profile().WriteProfileString(kContactSection, kMaintainersMailEntry, "bugs@quarvo.test");
    Profile().WriteProfileString(kContactSection, kWebAddressEntry, "https://quarvo.test/");
    EXPECT_EQ(MaintainersMailAddress(), "bugs@quarvo.test");
    EXPECT_EQ(ProgramWebAddress(), "https://quarvo.test/");

    // An entry left blank would break the link: the default stands in.
    Profile().WriteProfileString(kContactSection, kMaintainersMailEntry, "  ");
    EXPECT_EQ(MaintainersMailAddress(), kDefaultMaintainersMail);
    SetProfile(nullptr);
}

TEST(FramePlacementStore, AnyAbsentEntryMeansNoPlacement) {
    const char* names[] = {"Status", "Top", "Left", "Bottom", "Right"};
    auto store = StoreWith("placement.conf", "");
    SaveFramePlacement(*store, FramePlacement{3, 10, 20, 410, 620});
    const auto read = LoadFramePlacement(*store);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 3);
    EXPECT_EQ(read->top, 10);
    EXPECT_EQ(read->left, 20);
    EXPECT_EQ(read->bottom, 410);
    EXPECT_EQ(read->right, 620);
    for (const char* name : names) {
        SaveFramePlacement(*store, FramePlacement{1, 10, 20, 410, 620});
        store->WriteProfileInt(kFrameSection, name, -1);
        EXPECT_FALSE(LoadFramePlacement(*store)) << name;
    }
}

TEST(FramePlacementStore, RestoredRectangleIsClampedOnlyRightAndBottom) {
    const wxRect workArea(0, 30, 1280, 994);  // a panel along the top
    const wxSize screen(1280, 1024), icon(32, 32);
    struct Case {
        FramePlacement stored;
        wxRect expected;
    };
    const Case cases[] = {
        {{1, 10, 20, 410, 620}, wxRect(20, 40, 600, 400)},
        {{1, 5000, 6000, 5300, 6500}, wxRect(1248, 992, 500, 300)},
        {{1, -50, -80, 250, 320}, wxRect(-80, -20, 400, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoredFrameRect(c.stored, workArea, screen, icon), c.expected) << c.stored.left;
}

TEST(FramePlacementStore, AbsurdPlacementIsClampedWhenReadAndRestored) {
    const wxRect workArea(0, 30, 1280, 994);
    const wxSize screen(1280, 1024), icon(32, 32);
    constexpr int L = kPlacementLimit;
    struct Case {
        const char* frame;  // the "Frame" section as a damaged store holds it
        FramePlacement read;
        wxRect restored;
    };
    const Case cases[] = {
        {"Top=0\nLeft=-2147483648\nBottom=400\nRight=2147483647\n", {1, 0, -L, 400, L},
         wxRect(-L, 30, L, 400)},
        {"Top=-2147483648\nLeft=0\nBottom=2147483647\nRight=600\n", {1, -L, 0, L, 600},
         wxRect(0, -L + 30, 600, L)},
        // Edges the wrong way round: no negative size.
        {"Top=2147483647\nLeft=2147483647\nBottom=-2147483647\nRight=-2147483647\n", {1, L, L, -L, -L},
         wxRect(1248, 992, 0, 0)},
        // Written as unsigned, read back as negative 32-bit values.
        {"Top=2147483648\nLeft=4294967294\nBottom=100\nRight=200\n", {1, -L, -2, 100, 200},
         wxRect(-2, -L + 30, 202, L)},
    };
    for (const auto& c : cases) {
        auto store = StoreWith("absurd.conf", std::string("[Frame]\nStatus=1\n") + c.frame);
        const auto read = LoadFramePlacement(*store);
        ASSERT_TRUE(read) << c.frame;
        EXPECT_EQ(std::tie(read->status, read->top, read->left, read->bottom, read->right),
                  std::tie(c.read.status, c.read.top, c.read.left, c.read.bottom, c.read.right))
            << c.frame;
        EXPECT_EQ(RestoredFrameRect(*read, workArea, screen, icon), c.restored) << c.frame;
    }
    // Unclamped values handed in directly are computed without overflow too.
    const FramePlacement extreme{1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const wxRect rect = RestoredFrameRect(extreme, wxRect(100, 100, 800, 600), screen, icon);
    EXPECT_EQ(rect.x, static_cast<int>(std::int64_t{INT32_MIN} + 100));
    EXPECT_EQ(rect.GetSize(), wxSize(L, L));
}

TEST(SettingsStore, FileIsReplacedOnceAtTheEndNeverRemovedFirst) {
    const std::string path = CSettingsStore::FilePath("Quarvo").utf8_string();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::filesystem::create_directories(folder);
    const std::string before = "[Settings]\nOpen Last Group Check=1\n";
    std::ofstream(path, std::ios::trunc) << before;
    FolderWatch watch(folder);
    ASSERT_TRUE(watch.Ok());

    auto store = CSettingsStore::Open("Ostrevane", "Quarvo");
    // What the program writes on its way out: the placement and the recent files.
    SaveFramePlacement(*store, FramePlacement{kShowMaximized, 10, 20, 410, 620});
    RecentFileList recent;
    recent.Assign({"/groups/one.grp", "/groups/two.grp"});
    SaveRecentFiles(*store, recent);
    EXPECT_TRUE(watch.Take().empty()) << "written before the end";
    EXPECT_EQ(FileText(path), before);

    store.reset();
    int renamedOnto = 0;
    for (const auto& [mask, name] : watch.Take()) {
        if (name != "Quarvo.conf") continue;
        EXPECT_FALSE(mask & (IN_DELETE | IN_MOVED_FROM)) << "the old file was removed first";
        EXPECT_FALSE(mask & (IN_MODIFY | IN_CLOSE_WRITE)) << "the file was written in place";
        if (mask & IN_MOVED_TO) ++renamedOnto;
    }
    EXPECT_EQ(renamedOnto, 1);
    // Nothing left over beside it.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Quarvo.conf"});

    store = CSettingsStore::Open("Ostrevane", "Quarvo");
    EXPECT_EQ(store->GetProfileInt("Settings", "Open Last Group Check", 0), 1);
    EXPECT_EQ(store->GetProfileInt("Frame", "Right", 0), 620);
    EXPECT_EQ(store->GetProfileString("Recent File List", "File2"), "/groups/two.grp");
    // Nothing changed: nothing is written.
    store.reset();
    EXPECT_TRUE(watch.Take().empty());
    std::filesystem::remove(path);
}

// A settings folder that cannot be written: reads work, writes are lost
// without a word, and the file stays as it was.
TEST(SettingsStore, UnwritableFolderFailsSilently) {
    const bool root = ::geteuid() == 0;
    // nobody must reach the folders below the temporary HOME.
    if (root) {
        for (const std::string& dir : {TestHome(), TestHome() + "/.config"})
            ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    }
    const std::string config = TestHome() + "/.config";
    struct Case {
        const char* application;
        bool fileExists;  // else its folder is missing and cannot be made
    };
    const Case cases[] = {{"QuarvoReadOnly", true}, {"QuarvoNoFolder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        const std::string folder = config + "/" + c.application;
        const std::string path = CSettingsStore::FilePath(c.application).utf8_string();
        const std::string text = "[Frame]\nStatus=3\n";
        if (c.fileExists) {
            std::filesystem::create_directories(folder);
            std::ofstream(path, std::ios::trunc) << text;
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        } else {
            ASSERT_EQ(::chmod(config.c_str(), 0555), 0);
        }
        std::fflush(stderr);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (root && !DropRootRights()) ::_exit(2);
            LogRecorder recorder;
            wxLog* previous = wxLog::SetActiveTarget(&recorder);
            int failures = 0;
            auto check = [&](bool ok, const char* what) {
                if (!ok) std::fprintf(stderr, "%s: %s\n", c.application, what), ++failures;
            };
            {
                auto store = CSettingsStore::Open("Ostrevane", c.application);
                check(store->GetProfileInt("Frame", "Status", -1) == (c.fileExists ? 3 : -1), "read");
                SaveFramePlacement(*store, FramePlacement{kShowNormal, 1, 2, 3, 4});
                store->WriteProfileString("Settings", "Default Extract Dir", "/x");
                store->DeleteSection("Recent File List");
            }
            wxLog::FlushActive();
            check(recorder.count == 0, recorder.last.utf8_string().c_str());
            check(c.fileExists ? FileText(path) == text : !std::filesystem::exists(folder), "file changed");
            wxLog::SetActiveTarget(previous);
            std::fflush(stderr);
            ::_exit(failures ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::chmod(c.fileExists ? folder.c_str() : config.c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "root's rights cannot be dropped here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "see the lines above";
    }
}

namespace {

// A folder of its own under the temporary HOME for each test.
std::string FreshFolder(const std::string& name) {
    const std::string folder = TestHome() + "/stores/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Two instances of the program share one file: each one's save keeps what
// the other stored and changes only what it changed itself.
TEST(SettingsStore, TwoStoresOnOneFileKeepEachOthersValues) {
    const std::string path = FreshFolder("two") + "/Quarvo.conf";
    std::ofstream(path) << "[Settings]\nOpen Last Group Check=1\n[Recent File List]\nFile1=/g/old.grp\n";
    auto a = CSettingsStore::OpenFile(path);
    auto b = CSettingsStore::OpenFile(path);

    a->WriteProfileString("File Viewers", "MAP", "/opt/mapview");
    a->Save();
    b->WriteProfileString("File Viewers", "ART", "/opt/artview");
    b->WriteProfileInt("Frame", "Status", 3);
    b->Save();
    // b had read the file before a stored MAP; its save keeps it.
    auto check = CSettingsStore::OpenFile(path);
    EXPECT_EQ(check->GetProfileString("File Viewers", "MAP"), "/opt/mapview");
    EXPECT_EQ(check->GetProfileString("File Viewers", "ART"), "/opt/artview");
    EXPECT_EQ(check->GetProfileInt("Frame", "Status", 0), 3);
    EXPECT_EQ(check->GetProfileInt("Settings", "Open Last Group Check", 0), 1);

    // a sees b's values once it reads the file again; a change a has not
    // saved yet stays on top of them.
    EXPECT_EQ(a->GetProfileString("File Viewers", "ART", "none"), "none");
    a->WriteProfileString("File Viewers", "ART", "/a/own");
    a->Refresh();
    EXPECT_EQ(a->GetProfileInt("Frame", "Status", 0), 3);
    EXPECT_EQ(a->GetProfileString("File Viewers", "ART"), "/a/own");

    // A value written to be kept when stored does not replace one that the
    // other stored meanwhile, and is written where nothing is stored.
    b->WriteProfileString("File Viewers", "MAP", "", CSettingsStore::WriteRule::KeepStored);
    b->WriteProfileString("File Viewers", "KVX", "/b/kvx", CSettingsStore::WriteRule::KeepStored);
    // Removing a section removes it from the file, other sections stay.
    b->DeleteSection("Recent File List");
    b->Save();
    a->Save();
    check = CSettingsStore::OpenFile(path);
    EXPECT_EQ(check->GetProfileString("File Viewers", "MAP"), "/opt/mapview");
    EXPECT_EQ(check->GetProfileString("File Viewers", "KVX"), "/b/kvx");
    EXPECT_EQ(check->GetProfileString("File Viewers", "ART"), "/a/own");
    EXPECT_FALSE(check->HasSection("Recent File List"));
    EXPECT_EQ(check->GetProfileInt("Settings", "Open Last Group Check", 0), 1);
}

// A settings file that exists but cannot be read is left as it is for the
// whole run: the defaults are used and nothing is written over it.
TEST(SettingsStore, FileThatCannotBeReadIsNeverWrittenOver) {
    if (::geteuid() == 0) {
        for (const std::string& dir : {TestHome(), TestHome() + "/stores"}) {
            std::filesystem::create_directories(dir);
            ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        }
    }
    const std::string folder = FreshFolder("unreadable");
    const std::string path = folder + "/Quarvo.conf";
    const std::string text = "[Settings]\nDefault Extract Dir=/keep/me\n[Frame]\nStatus=3\n";
    std::ofstream(path) << text;
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The user nobody owns the folder and the file, and cannot read the file.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && !DropRootRights()) ::_exit(2);
        if (::access(path.c_str(), R_OK) == 0) ::_exit(2);  // the file must be unreadable here
        int failures = 0;
        {
            auto store = CSettingsStore::OpenFile(path);
            if (store->GetProfileInt("Frame", "Status", -1) != -1) ++failures;
            SaveFramePlacement(*store, FramePlacement{kShowNormal, 1, 2, 3, 4});
            store->WriteProfileString("Settings", "Open Last Group Check", "1");
            store->Save();
            // Readable again later in the run: still not written over.
            ::chmod(path.c_str(), 0600);
            store->WriteProfileInt("Frame", "Status", 1);
            store->Save();
            ::chmod(path.c_str(), 0);
        }
        ::_exit(failures ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user here for whom the file is unreadable";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store read something";
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(FileText(path), text);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Quarvo.conf"});
}

// Each line is decoded on its own: a line that is not valid UTF-8 is read as
// Latin-1, and every other value stays as written.
TEST(SettingsStore, EachLineIsDecodedOnItsOwn) {
    const std::string folder = FreshFolder("decode");
    struct Case {
        const char* what;
        std::string bad;       // a line that is not valid UTF-8, or valid
        wxString badValue;     // how its value reads
    };
    const Case cases[] = {
        {"Latin-1", "Bad=/x/\xDC" "ber\n", wxString::FromUTF8("/x/\xC3\x9C" "ber")},
        {"cut short", "Bad=a\xC3\n", wxString::FromUTF8("a\xC3\x83")},
        {"overlong", "Bad=\xC0\xAF\n", wxString::FromUTF8("\xC3\x80\xC2\xAF")},
        {"surrogate", "Bad=\xED\xA0\x80\n", wxString::FromUTF8("\xC3\xAD\xC2\xA0\xC2\x80")},
        {"beyond U+10FFFF", "Bad=\xF4\x90\x80\x80\n", wxString::FromUTF8("\xC3\xB4\xC2\x90\xC2\x80\xC2\x80")},
        {"valid four bytes", "Bad=\xF0\x9F\x99\x82\n", wxString::FromUTF8("\xF0\x9F\x99\x82")},
    };
    for (const bool bom : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (bom ? " after a byte order mark" : ""));
            const std::string path = folder + "/Quarvo.conf";
            std::ofstream(path, std::ios::trunc | std::ios::binary)
                << (bom ? "\xEF\xBB\xBF" : "") << "[Settings]\nDefault Extract Dir=/home/me/\xC3\x9C" "ber\n"
                << "[Other]\n" << c.bad << "Next=\xE2\x82\xAC\n";
            auto store = CSettingsStore::OpenFile(path);
            EXPECT_EQ(store->GetProfileString("Settings", "Default Extract Dir"),
                      wxString::FromUTF8("/home/me/\xC3\x9C" "ber"));
            EXPECT_EQ(store->GetProfileString("Other", "Bad"), c.badValue);
            EXPECT_EQ(store->GetProfileString("Other", "Next"), wxString::FromUTF8("\xE2\x82\xAC"));
            // Written back, every value reads the same.
            store->WriteProfileInt("Frame", "Status", 1);
            store.reset();
            store = CSettingsStore::OpenFile(path);
            EXPECT_EQ(store->GetProfileString("Settings", "Default Extract Dir"),
                      wxString::FromUTF8("/home/me/\xC3\x9C" "ber"));
            EXPECT_EQ(store->GetProfileString("Other", "Bad"), c.badValue);
            EXPECT_EQ(store->GetProfileInt("Frame", "Status", 0), 1);
        }
    }
}

// A settings file that is a symbolic link (kept with other dotfiles) is
// written through to its target; the link stays, and so do the target's
// permissions. A link to a missing file makes that file.
TEST(SettingsStore, SymbolicLinkIsWrittenThroughToItsTarget) {
    const std::string folder = FreshFolder("link");
    const std::string path = folder + "/Quarvo.conf";
    struct Case {
        const char* target;  // as the link holds it
        bool exists;
    };
    const Case cases[] = {{"dotfiles/quarvo.conf", true}, {"dotfiles/missing.conf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string target = folder + "/" + c.target;
        std::filesystem::remove(path);
        std::filesystem::remove_all(folder + "/dotfiles");
        std::filesystem::create_directories(folder + "/dotfiles");
        if (c.exists) {
            std::ofstream(target) << "[Settings]\nOpen Last Group Check=1\n";
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        }
        std::filesystem::create_symlink(c.target, path);
        {
            auto store = CSettingsStore::OpenFile(path);
            EXPECT_EQ(store->GetProfileInt("Settings", "Open Last Group Check", 0), c.exists ? 1 : 0);
            store->WriteProfileInt("Frame", "Status", 3);
        }
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(std::filesystem::read_symlink(path), c.target);
        const std::string text = FileText(target);
        EXPECT_NE(text.find("Status=3"), std::string::npos) << text;
        EXPECT_EQ(text.find("Open Last Group Check=1") != std::string::npos, c.exists) << text;
        if (c.exists) {
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0640u);
        }
        EXPECT_EQ(NamesIn(folder + "/dotfiles").size(), 1u);
    }
}

// A write cut short by a kill leaves its temporary file; the next start
// removes it, and nothing else.
TEST(SettingsStore, LeftoverTemporaryFilesGoAtTheNextStart) {
    const std::string folder = FreshFolder("leftover");
    const std::string path = folder + "/Quarvo.conf";
    std::ofstream(path) << "[Frame]\nStatus=3\n";
    // A real leftover: a write stopped between making its file and renaming it.
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);  // the first byte written ends the process
        auto store = CSettingsStore::OpenFile(path);
        store->WriteProfileInt("Frame", "Status", 1);
        store->Save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short";
    std::vector<std::string> left = NamesIn(folder);
    ASSERT_EQ(left.size(), 2u) << "no temporary file was left";
    EXPECT_EQ(FileText(path), "[Frame]\nStatus=3\n");
    // Names that only look alike are someone else's.
    for (const char* other : {"Quarvo.conf.backup", "Quarvo.conf.tmp-toolong1", "Other.conf.tmp-Ab12Cd"})
        std::ofstream(folder + "/" + other) << "keep";

    auto store = CSettingsStore::OpenFile(path);
    EXPECT_EQ(store->GetProfileInt("Frame", "Status", 0), 3);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Other.conf.tmp-Ab12Cd", "Quarvo.conf",
                                                        "Quarvo.conf.backup", "Quarvo.conf.tmp-toolong1"}));
}
