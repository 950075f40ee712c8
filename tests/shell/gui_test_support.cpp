#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "modal_answerer.h"

namespace {

std::string g_home;

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion failed in " << func << ": " << cond << " " << msg;
}

}  // namespace

std::string TestHome() { return g_home; }

void MakeTemporaryHome() {
    char pattern[] = "/tmp/quarvo-gui-test-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) std::abort();
    g_home = dir;
    namespace fs = std::filesystem;
    for (const char* sub : {".config", ".local/share", ".cache", "runtime"})
        fs::create_directories(fs::path(g_home) / sub);
    fs::permissions(fs::path(g_home) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("HOME", g_home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (g_home + "/runtime").c_str(), 1);
    // Keep GTK from reaching a desktop session of the user.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("GTK_A11Y", "none", 1);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    // GTK's folder chooser keeps its settings through GSettings: in memory.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    // Sounds never reach a sound card: SDL's silent driver, unless a test
    // picks the disk driver to hear what was played.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void RemoveTemporaryHome() {
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

void FailTestsOnWxAssert() { wxSetAssertHandler(FailOnAssert); }

int ModalAnswerer::Enter(wxDialog* dialog) {
    Seen seen{dialog, dialog->GetTitle(), {}, 0};
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.message = box->GetMessage();
        seen.style = box->GetMessageDialogStyle();
    }
    seen_.push_back(seen);
    if (steps_.empty()) {
        // Nobody expected this dialog: close it rather than hang the test.
        ++unexpected_;
        return wxID_CANCEL;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.answer) return step.answer(dialog);
    dialog->CallAfter([dialog, act = std::move(step.act)] { act(dialog); });
    return wxID_NONE;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->ProcessPendingEvents();
        if (auto* loop = wxEventLoopBase::GetActive()) {
            while (loop->Pending()) loop->Dispatch();
        } else {
            wxYield();
        }
        // Idle time is when wx deletes the windows that were destroyed.
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
