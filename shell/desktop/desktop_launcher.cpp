#include "desktop/desktop_launcher.h"

namespace {

DesktopOpener& Current() {
    static DesktopOpener opener;
    return opener;
}

}  // namespace

void OpenWithDesktop(const wxString& target, int showCommand) {
    if (auto& opener = Current()) {
        opener(target, showCommand);
        return;
    }
    PlatformOpenWithDesktop(target, showCommand);
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = std::move(Current());
    Current() = std::move(opener);
    return previous;
}
