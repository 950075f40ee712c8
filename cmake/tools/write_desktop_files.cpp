// Build tool: writes the installed desktop entry and MIME package, made by the
// same code that registers them for the user at start-up.
#include <cstdio>
#include <fstream>

#include "desktop/shell_registration.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_desktop_files DESKTOP-ENTRY MIME-PACKAGE\n");
        return 2;
    }
    // Installed, the program is found on PATH.
    const DesktopRegistration reg =
        DesktopRegistrationFiles(DocTemplateStrings::Parse(kDocTemplateString), "quarvo");
    std::ofstream(argv[1], std::ios::binary) << reg.desktopEntry.contents.utf8_string();
    std::ofstream(argv[2], std::ios::binary) << reg.mimePackage.contents.utf8_string();
    return 0;
}
