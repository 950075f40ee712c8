// Entry point of the tests that run the program's own application object:
// the parent only runs the tests; wx and GTK start in the child of each run.
#include "app_test_harness.h"

#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "group_fixture.h"
#include "group_tree_nodes.h"
#include "gui_test_support.h"
#include "main_frame.h"
#include "quarvo_app.h"
#include "quarvo_view.h"
#include "framework/resource_ids.h"

namespace {

// Runs one start of the program and ends the child process with the
// outcome of the checks made in it.
[[noreturn]] void RunInChild(const std::vector<std::string>& args,
                             const std::function<void(RunningApp&)>& body) {
    alarm(120);  // a hung run ends as a failure instead of stalling the suite
    std::vector<std::string> words{"quarvo"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    wxApp::SetInstance(new CQuarvoApp);
    if (!wxEntryStart(argc, argv.data())) {
        ADD_FAILURE() << "cannot start the window system (is DISPLAY set?)";
    } else {
        FailTestsOnWxAssert();
        // As the program runs: a start-up that carried out a command that
        // ends the program runs no event loop, but OnExit all the same.
        const bool initialised = wxTheApp->CallOnInit();
        RunningApp running(initialised && !static_cast<CQuarvoApp*>(wxTheApp)->EndsAtOnce());
        {
            wxEventLoop loop;
            wxEventLoopBase::SetActive(&loop);
            body(running);
            if (running.Started()) {
                // As the program ends: the frame closes, the loop ends, OnExit.
                if (CMainFrame* frame = running.Frame()) frame->Close();
                EXPECT_TRUE(running.WaitClosed()) << "the main frame did not close";
            }
            if (initialised) wxTheApp->OnExit();
            wxEventLoopBase::SetActive(nullptr);
        }
        wxEntryCleanup();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace

CQuarvoApp& RunningApp::App() { return *static_cast<CQuarvoApp*>(wxTheApp); }

CMainFrame* RunningApp::Frame() { return App().GetMainFrame(); }

void RunningApp::Settle() {
    for (int round = 0; round < 20; ++round) {
        // The window system's notices of what was asked of it so far (the
        // frame's map above all) are handled here, even when wx has nothing
        // pending: a map notice handled after a test hid the frame would
        // make wx take the frame for shown again, though GTK keeps it
        // unmapped.
        gdk_display_sync(gdk_display_get_default());
        if (auto* loop = wxEventLoopBase::GetActive())
            while (loop->Pending()) loop->Dispatch();
        PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
        wxTheApp->ProcessIdle();
        if (!wxTheApp->HasPendingEvents()) return;
    }
}

bool RunningApp::WaitClosed() {
    // A closed frame is deleted at idle time, as in the program's own loop.
    return PumpUntil([] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.empty();
    });
}

void RunningApp::Command(int resourceId) {
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    wxCommandEvent event(wxEVT_MENU, WxId(resourceId));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> RunningApp::RecentFiles() { return App().GetRecentFiles().Entries(); }

std::vector<std::string> RunningApp::TreeTexts() {
    if (!Frame()) return {};
    return AllEntryTexts(Frame()->GetView()->GroupTree());
}

wxString RunningApp::Title() { return Frame() ? Frame()->GetTitle() : wxString(); }

void AppTest::SetUp() {
    home_ = fs::path(TestHome()) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    for (const char* sub : {".config", ".local/share", ".cache", "runtime", "files"})
        fs::create_directories(home_ / sub);
    fs::permissions(home_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The child inherits these.
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home_ / "runtime").c_str(), 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
}

fs::path AppTest::WriteGroup(const std::string& name, const std::vector<std::string>& entries) {
    // One byte of data each.
    std::vector<quarvo::fixture::FixtureEntry> group;
    for (const std::string& entry : entries) group.push_back(quarvo::fixture::Entry(entry, "x"));
    const fs::path path = Path(name);
    quarvo::fixture::WriteBytes(path, quarvo::fixture::GroupBytes(group));
    return path;
}

void AppTest::WriteSettings(const std::string& text) {
    fs::create_directories(home_ / ".config/Quarvo");
    std::ofstream(home_ / ".config/Quarvo/Quarvo.conf", std::ios::trunc) << text;
}

// The file escapes spaces in names and some characters in values with "\\".
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

Settings AppTest::ReadSettings() const {
    Settings settings;
    std::ifstream in(home_ / ".config/Quarvo/Quarvo.conf");
    std::string raw, section;
    while (std::getline(in, raw)) {
        const std::string line = Unescape(raw);
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            settings[section];
            continue;
        }
        const auto eq = line.find('=');
        if (eq != std::string::npos) settings[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return settings;
}

void AppTest::RunApp(const std::vector<std::string>& args, const std::function<void(RunningApp&)>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) RunInChild(args, body);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "the program ended by signal " << WTERMSIG(status);
    else
        EXPECT_EQ(WEXITSTATUS(status), 0) << "checks inside the program failed (see above)";
}

wxString FileMessage(const char* text, const fs::path& path) {
    wxString message(text);
    message.Replace("%1", wxString::FromUTF8(path.string()));
    return message;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MakeTemporaryHome();
    const int result = RUN_ALL_TESTS();
    RemoveTemporaryHome();
    return result;
}
