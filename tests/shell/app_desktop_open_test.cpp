// Help, the mail links and the desktop's default viewer in the running
// program, with the platform's own opener: when the desktop has no opener,
// or its opener fails, a box says what could not be opened and why, in the
// program's words, and wx shows no box of its own. The opener is a script of
// the test on PATH, so no browser or mail program ever starts.
#include <wx/log.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_test_harness.h"
#include "group_tree_nodes.h"
#include "main_frame.h"
#include "quarvo_view.h"
#include "resource.h"

namespace {

std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Views the entry of that name in the desktop's default program.
void ViewEntry(RunningApp& app, const wxString& name) {
    CQuarvoView* view = app.Frame()->GetView();
    view->ViewEntry(FindEntry(view->GroupTree(), name));
}

// What each request hands over, by the end of its target, and what its box
// calls it.
const struct {
    const char* target;
    const char* what;
} kTargets[] = {
    {"/qvoindex.htm", "The help document"},
    {"/qvoerror.htm", "The help document"},
    {"mailto:quarvo-maintainers@example.org?subject=Quarvo Bug Report", "The mail link"},
    {"/SONG.MID", "The copy of the entry"},
};

TEST_F(AppTest, HelpMailAndViewerSayWhenTheDesktopCannotOpenThem) {
    const fs::path group = WriteGroup("SOUNDS.GRP", {"SONG.MID"});
    // Music has a viewer of the program's own by default; set to nothing it
    // goes to the desktop's default application.
    WriteSettings("[File Viewers]\nMID=\n");
    const fs::path record = home_ / "files" / "opened.txt";
    const struct {
        const char* what;
        const char* opener;  // the script standing for xdg-open; nullptr: none on PATH
        const char* reason;  // in every box; nullptr: no box
        bool late;           // the box comes when the opener has ended
    } cases[] = {
        {"no opener", nullptr, "The desktop's opener, xdg-open, is not installed", false},
        {"opener fails", "exit 3", "The desktop has no program for it.", true},
        {"opener works", "exit 0", nullptr, false},
    };
    const char* const savedPath = std::getenv("PATH");
    const std::string oldPath = savedPath ? savedPath : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bin = home_ / "bin" / c.what;
        fs::create_directories(bin);
        fs::remove(record);
        if (c.opener) {
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n"
                                            << c.opener << "\n";
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        ::setenv("PATH", bin.c_str(), 1);  // the program's child inherits it
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            app.Settle();
            ModalAnswerer answers;
            const int expected = c.reason ? 4 : 0;
            for (int i = 0; i < expected; ++i) answers.Return(wxID_OK);
            for (int command : {ID_HELP_CONTENTS, ID_HELP_ERRORS, ID_REPORT_BUG}) app.Command(command);
            ViewEntry(app, "SONG.MID");
            if (c.late) {
                EXPECT_TRUE(PumpUntil([&] { return answers.SeenDialogs().size() >= 4; }, 20000));
            }
            if (c.opener) {
                EXPECT_TRUE(PumpUntil([&] { return Lines(record).size() >= 4; }, 20000));
            }
            app.Settle();
            wxLog::FlushActive();  // a box wx would show of its own comes now
            app.Settle();

            EXPECT_EQ(answers.Unexpected(), 0) << "a box nobody expected";
            ASSERT_EQ(answers.SeenDialogs().size(), static_cast<size_t>(expected));
            // The late ones come in the order the openers end.
            for (size_t i = 0; i < std::size(kTargets); ++i) {
                if (!expected) break;
                SCOPED_TRACE(kTargets[i].target);
                int found = 0;
                for (const auto& seen : answers.SeenDialogs()) {
                    if (!seen.message.Contains(kTargets[i].target)) continue;
                    ++found;
                    EXPECT_EQ(seen.title, "Quarvo");
                    EXPECT_TRUE(seen.message.StartsWith(wxString(kTargets[i].what) + "\n\n")) << seen.message;
                    EXPECT_TRUE(seen.message.Contains("\n\ncould not be opened. " + wxString(c.reason)))
                        << seen.message;
                    EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
                }
                EXPECT_EQ(found, 1);
            }
        });
        if (c.opener) {
            // Each handed over once, as one argument, as it is.
            const std::vector<std::string> opened = Lines(record);
            EXPECT_EQ(opened.size(), std::size(kTargets));
            for (const auto& t : kTargets)
                EXPECT_EQ(std::count_if(opened.begin(), opened.end(),
                                        [&](const std::string& line) { return line.ends_with(t.target); }),
                          1)
                    << t.target;
        }
    }
    ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
