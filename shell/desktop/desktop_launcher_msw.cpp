// Windows: the shell's "open" verb, with the show command passed through.
#include "desktop/desktop_launcher.h"

#include <windows.h>
#include <shellapi.h>

void PlatformOpenWithDesktop(const wxString& target, int showCommand) {
    ::ShellExecuteW(nullptr, L"open", target.wc_str(), nullptr, nullptr, showCommand);
}
