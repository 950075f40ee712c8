// Windows: the shell's "open" verb, with the show command passed through.
// The shell is asked not to show boxes of its own; a failure comes back with
// the system's reason.
#include "desktop/desktop_launcher.h"

#include <wx/log.h>

#include <windows.h>
#include <shellapi.h>

#include <string>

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
    wxString reason = wxSysErrorMsgStr(error);
    reason.Trim();
    if (reason.empty()) reason = wxString::Format("The system's error %lu.", static_cast<unsigned long>(error));
    return reason;
}
