// Linux and other freedesktop systems: xdg-open through wx. Show commands
// have no meaning there.
#include "desktop/desktop_launcher.h"

#include <wx/utils.h>

void PlatformOpenWithDesktop(const wxString& target, int) {
    if (target.StartsWith("mailto:") || target.Contains("://"))
        wxLaunchDefaultBrowser(target);
    else
        wxLaunchDefaultApplication(target);
}
