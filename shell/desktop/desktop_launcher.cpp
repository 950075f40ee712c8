#include "desktop/desktop_launcher.h"

#include <wx/translation.h>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

DesktopOpener& Current() {
    static DesktopOpener opener;
    return opener;
}

void ShowFailure(wxWindow* owner, const wxString& what, const wxString& target, const wxString& reason) {
    wxMessageBox(DesktopOpenFailedText(what, target, reason), "Quarvo", wxOK | wxICON_EXCLAMATION, owner);
}

}  // namespace

wxString DesktopOpenFailedText(const wxString& what, const wxString& target, const wxString& reason) {
    // TRANSLATORS: what is opened (e.g. "The help document"), its path or address, and why it failed.
    return wxString::Format(_("%s\n\n%s\n\ncould not be opened. %s"), what, target, reason);
}

bool OpenWithDesktop(wxWindow* owner, const wxString& what, const wxString& target, int showCommand) {
    wxString reason;
    if (auto& opener = Current()) {
        reason = opener(target, showCommand);
    } else {
        // The owner may be gone by the time the opener reports.
        wxWeakRef<wxWindow> later(owner);
        reason = PlatformOpenWithDesktop(target, showCommand, [later, what, target](const wxString& why) {
            ShowFailure(later.get(), what, target, why);
        });
    }
    if (reason.empty()) return true;
    ShowFailure(owner, what, target, reason);
    return false;
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = std::move(Current());
    Current() = std::move(opener);
    return previous;
}
