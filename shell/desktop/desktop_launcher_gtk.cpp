// Linux and other freedesktop systems: the desktop's own opener, xdg-open,
// run directly (no shell, the target one argument). wx's launchers are not
// used: they report a failure in a box of their own words, or not at all.
// Show commands have no meaning here.
#include "desktop/desktop_launcher.h"

#include <wx/translation.h>

#include <wx/process.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

constexpr const char* kOpener = "xdg-open";

// The opener's path on PATH; empty when it is not installed.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + kOpener;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// xdg-open's exit statuses, in the user's words.
wxString OpenerStatusText(int status) {
    switch (status) {
    case 2:
        return _("It does not exist.");
    case 3:
        return _("The desktop has no program for it.");
    case 4:
        return _("The program the desktop chose for it failed.");
    default:
        return wxString::Format(_("The desktop's opener, %s, ended with status %d."), kOpener, status);
    }
}

// Waits for the opener and reports a failure; deletes itself.
class OpenerProcess : public wxProcess {
public:
    explicit OpenerProcess(DesktopLateFailure late) : late_(std::move(late)) {}
    void OnTerminate(int, int status) override {
        if (status != 0 && late_) late_(OpenerStatusText(status));
        delete this;
    }

private:
    DesktopLateFailure late_;
};

}  // namespace

wxString PlatformOpenWithDesktop(const wxString& target, int, DesktopLateFailure late) {
    const std::string opener = FindOpener();
    if (opener.empty()) {
        return wxString::Format(
            _("The desktop's opener, %s, is not installed, so no program could be found for it "
              "(%s comes with the package xdg-utils)."),
            kOpener, kOpener);
    }
    const std::string argument = target.utf8_string();
    const char* argv[] = {opener.c_str(), argument.c_str(), nullptr};
    auto* process = new OpenerProcess(std::move(late));
    if (wxExecute(argv, wxEXEC_ASYNC, process) <= 0) {
        delete process;
        return wxString::Format(_("The desktop's opener, %s, could not be started."), kOpener);
    }
    return {};
}
