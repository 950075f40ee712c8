#pragma once
// The desktop benchmarks' start: wx on the display without the program's own
// application object, and settings in memory only, so that nothing of the
// user's is read or written.
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

#include "framework/settings_store.h"

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// False (with a message) when there is no window system to start.
inline bool StartBenchDesktop(char** argv) {
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the window system (is DISPLAY set?)\n");
        return false;
    }
    SetProfile(std::make_unique<CSettingsStore>(
        std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0)));
    return true;
}
