// Where the built-in viewers open under a window manager: the program runs on
// a display of its own managed by openbox, which may place a new window as it
// likes; each viewer must come up over the main window, run after run.
#include <wx/display.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app_test_harness.h"
#include "group_tree_nodes.h"
#include "main_frame.h"
#include "managed_display.h"
#include "quarvo_view.h"
#include "viewers/viewer_frame.h"
#include "viewers/viewer_settings.h"
#include "viewing_test_util.h"

namespace {

using ViewerPlacementTest = ManagedAppTest;

// Text, palette and art viewers, opened one after another in several runs,
// each come up centred over the main window, wherever that stands.
TEST_F(ViewerPlacementTest, ViewersOpenOverTheMainWindow) {
    const fs::path group = WriteGroup("PLACE.GRP", {"README.TXT", "BONUS.PAL", "TILES.ART"});
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all(home_ / ".config/Quarvo");  // each run placed afresh by the window manager
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            CMainFrame* frame = app.Frame();
            ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
            app.Settle();
            // Where the window manager put the main window, once it stays there.
            wxPoint last = frame->GetScreenPosition();
            for (int still = 0, rounds = 0; still < 5 && rounds < 50; ++rounds) {
                PumpUntil([] { return false; }, 100);
                app.Settle();
                still = frame->GetScreenPosition() == last ? still + 1 : 0;
                last = frame->GetScreenPosition();
            }
            CQuarvoView* view = frame->GetView();
            for (const char* name : {"README.TXT", "BONUS.PAL", "TILES.ART"}) {
                SCOPED_TRACE(name);
                const GroupTreeNode item = FindEntry(view->GroupTree(), name);
                ASSERT_TRUE(item.IsOk());
                view->ViewEntry(item);
                ASSERT_FALSE(view->ViewerWindows().empty());
                wxFrame* viewer = view->ViewerWindows().back();
                ASSERT_TRUE(PumpUntil([&] { return viewer->IsShownOnScreen(); }));
                app.Settle();
                PumpUntil([] { return false; }, 300);  // the window manager's last word
                app.Settle();
                // Centred over the main window, or as near as the display allows.
                const wxRect owner = frame->GetScreenRect();
                const wxRect area = wxDisplay(0u).GetClientArea();
                const wxSize size = viewer->GetSize();
                wxPoint expected = owner.GetPosition() + (owner.GetSize() - size) / 2;
                expected.x = std::max(area.x, std::min(expected.x, area.GetRight() - size.x));
                expected.y = std::max(area.y, std::min(expected.y, area.GetBottom() - size.y));
                auto* placed = dynamic_cast<CViewerFrame*>(viewer);
                ASSERT_NE(placed, nullptr);
                EXPECT_LE(std::abs(placed->IntendedPosition().x - expected.x), 2) << expected.x;
                EXPECT_LE(std::abs(placed->IntendedPosition().y - expected.y), 2) << expected.y;
                // A loaded machine may tell wx of the window manager's placement late.
                PumpUntil([&] { return viewer->GetPosition() == placed->IntendedPosition(); }, 3000);
                const wxPoint at = viewer->GetPosition();
                EXPECT_EQ(at, placed->IntendedPosition()) << "at " << at.x << "," << at.y;
                viewer->Close();
                app.Settle();
            }
        });
    }
}

}  // namespace
