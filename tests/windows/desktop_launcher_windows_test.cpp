// The shell's "open" verb as the program uses it for help, mail links and the
// desktop's default viewer: a failure comes back with the system's reason
// (for the program's own box), and the shell shows nothing of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "desktop/desktop_launcher.h"
#include "framework/profile_sections.h"

namespace fs = std::filesystem;

namespace {

TEST(DesktopLauncherWindows, FailuresComeBackWithTheSystemsReason) {
    wchar_t temp[MAX_PATH + 1];
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
    const fs::path folder = fs::path(temp) / "quarvo-launcher-test";
    fs::create_directories(folder);
    // A file of a type nothing on the system opens.
    const fs::path orphan = folder / "orphan.qvonothing";
    std::ofstream(orphan) << "x";
    const struct {
        const char* what;
        fs::path target;
    } cases[] = {
        {"missing file", folder / "missing.htm"},
        {"no program for the type", orphan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool late = false;
        const wxString reason = PlatformOpenWithDesktop(wxString(c.target.wstring()), kShowNormal,
                                                        [&](const wxString&) { late = true; });
        EXPECT_FALSE(reason.empty()) << "the failure was not reported";
        EXPECT_FALSE(late);
    }
    const wxString text = DesktopOpenFailedText("The help document", "C:\\h\\qvoindex.htm", "Not there.");
    EXPECT_EQ(text, "The help document\n\nC:\\h\\qvoindex.htm\n\ncould not be opened. Not there.");
    fs::remove_all(folder);
}

}  // namespace
