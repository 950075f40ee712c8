// Windows: the shell's "open" verb, with the show command passed through.
// The shell is asked not to show boxes of its own; a failure comes back in
// the program's words with the system's own text.
#include "desktop/desktop_launcher.h"

#include <wx/translation.h>

#include <wx/log.h>

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

// The shell's own result codes, in the user's words.
wxString ShellResultText(INT_PTR code) {
    switch (code) {
    case SE_ERR_FNF:
        return _("It does not exist.");
    case SE_ERR_PNF:
        return _("Its folder does not exist.");
    case SE_ERR_ACCESSDENIED:
        return _("Access to it was denied.");
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        return _("No program is set to open it.");
    case SE_ERR_DDEBUSY:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDETIMEOUT:
        return _("The program for it did not take the request.");
    default:
        return {};
    }
}

}  // namespace

wxString PlatformOpenWithDesktop(const wxString& target, int showCommand, DesktopLateFailure) {
    const std::wstring file = target.ToStdWstring();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = showCommand;
    if (::ShellExecuteExW(&info)) return {};
    const DWORD error = ::GetLastError();
    wxString system = wxSysErrorMsgStr(error);
    system.Replace("%1", target);
    system.Trim();
    wxString reason = ShellResultText(reinterpret_cast<INT_PTR>(info.hInstApp));
    if (!system.empty()) reason += (reason.empty() ? "" : " ") + wxString::Format(_("The system says: %s"), system);
    if (reason.empty()) reason = wxString::Format(_("The system gave error %lu."), static_cast<unsigned long>(error));
    return reason;
}
