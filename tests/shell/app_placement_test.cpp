// The main frame's placement under a window manager: the program runs on a
// display of its own (Xvfb) managed by openbox, as on a desktop, where
// maximizing and restoring go through the window manager.
#include <wx/display.h>

#include "layout_checks.h"
#include "managed_display.h"
#include "main_frame.h"
#include "quarvo_view.h"
#include "framework/profile_sections.h"

namespace {

using PlacementTest = ManagedAppTest;

std::string FrameSection(int status, const wxRect& r) {
    return "[Frame]\nStatus=" + std::to_string(status) + "\nTop=" + std::to_string(r.y) +
           "\nLeft=" + std::to_string(r.x) + "\nBottom=" + std::to_string(r.GetBottom() + 1) +
           "\nRight=" + std::to_string(r.GetRight() + 1) + "\n";
}

}  // namespace

// Closed maximized: the next start is maximized, restoring it returns to the
// size of the last normal rectangle, and that size (not the maximized one,
// nor the toolkit's tiny default) is what is saved again, start after start.
// Where the window lands is the window manager's choice here (openbox places
// it), so only the sizes are compared.
TEST_F(PlacementTest, MaximizedComesBackMaximizedAndRestoresToTheNormalSize) {
    const wxRect normal(100, 80, 640, 480);  // relative to the work area
    WriteSettings(FrameSection(kShowMaximized, normal));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        RunApp({}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            CMainFrame* frame = app.Frame();
            EXPECT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen() && frame->IsMaximized(); }))
                << "not maximized";
            app.Settle();

            frame->Maximize(false);
            EXPECT_TRUE(PumpUntil([&] { return !frame->IsMaximized() && frame->GetSize() == normal.GetSize(); }))
                << "restored to " << frame->GetSize().x << "x" << frame->GetSize().y;
            app.Settle();

            frame->Maximize(true);
            EXPECT_TRUE(PumpUntil([&] { return frame->IsMaximized(); }));
            app.Settle();
        });
        const Settings saved = ReadSettings();
        ASSERT_TRUE(saved.count("Frame"));
        const auto& f = saved.at("Frame");
        EXPECT_EQ(f.at("Status"), "3");
        EXPECT_EQ(std::stoi(f.at("Right")) - std::stoi(f.at("Left")), normal.width);
        EXPECT_EQ(std::stoi(f.at("Bottom")) - std::stoi(f.at("Top")), normal.height);
    }
}

namespace {

struct PlacementCase {
    const char* what;
    int status;   // stored
    bool restore; // un-minimize or un-maximize before exit
};

}  // namespace

// Restoring a window that started minimized or maximized brings it back to
// exactly the stored normal rectangle, and a start and exit without touching
// the window saves back exactly what was read. Several starts of each, as
// the window manager's timing varies from one to the next.
TEST_F(PlacementTest, StoredNormalRectangleComesBackExactly) {
    const wxRect normal(100, 80, 820, 620);  // relative to the work area
    const PlacementCase cases[] = {
        {"normal, untouched", kShowNormal, false},
        {"minimized, untouched", kShowMinimized, false},
        {"maximized, untouched", kShowMaximized, false},
        {"minimized, restored", kShowMinimized, true},
        {"maximized, restored", kShowMaximized, true},
    };
    for (const PlacementCase& c : cases) {
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(std::string(c.what) + ", start " + std::to_string(run));
            WriteSettings(FrameSection(c.status, normal));
            RunApp({}, [&](RunningApp& app) {
                ASSERT_TRUE(app.Started());
                CMainFrame* frame = app.Frame();
                const wxRect area = wxDisplay(0u).GetClientArea();
                const wxRect expected(normal.GetPosition() + area.GetPosition(), normal.GetSize());
                const auto inState = [&] {
                    if (c.status == kShowMinimized) return frame->IsIconized();
                    if (c.status == kShowMaximized) return frame->IsMaximized();
                    return frame->IsShownOnScreen();
                };
                EXPECT_TRUE(PumpUntil([&] { return frame->IsShown() && inState(); })) << "not in its state";
                PumpUntil([] { return false; }, 300);  // what the window manager does next
                app.Settle();
                if (!c.restore) return;
                if (c.status == kShowMinimized)
                    frame->Iconize(false);
                else
                    frame->Maximize(false);
                EXPECT_TRUE(PumpUntil([&] {
                    return !frame->IsIconized() && !frame->IsMaximized() && frame->GetRect() == expected;
                })) << "restored to " << frame->GetRect().x << "," << frame->GetRect().y << " "
                    << frame->GetRect().width << "x" << frame->GetRect().height;
                PumpUntil([] { return false; }, 300);
                app.Settle();
                EXPECT_EQ(frame->GetRect(), expected);
            });
            const Settings saved = ReadSettings();
            ASSERT_TRUE(saved.count("Frame"));
            const auto& f = saved.at("Frame");
            EXPECT_EQ(f.at("Status"), std::to_string(c.restore ? kShowNormal : c.status));
            EXPECT_EQ(f.at("Left"), std::to_string(normal.x));
            EXPECT_EQ(f.at("Top"), std::to_string(normal.y));
            EXPECT_EQ(f.at("Right"), std::to_string(normal.GetRight() + 1));
            EXPECT_EQ(f.at("Bottom"), std::to_string(normal.GetBottom() + 1));
        }
    }
}

// Maximized by the window manager, the form fills the window: the tree takes
// all the room the boxes on the right leave, down to the bottom, and all
// that the view gains or loses goes to the tree.
TEST_F(PlacementTest, MaximizedFormFillsTheWindow) {
    using namespace layout_checks;
    const wxRect normal(40, 30, 800, 600);
    WriteSettings(FrameSection(kShowNormal, normal));
    const fs::path group = WriteGroup("FILL.GRP", {"E1L1.MAP", "E1L2.MAP", "TILES000.ART"});
    RunApp({group.string()}, [&](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        CMainFrame* frame = app.Frame();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen() && frame->GetSize() == normal.GetSize(); }));
        app.Settle();
        CQuarvoView& view = *frame->GetView();
        wxWindow* tree = view.FindWindow(WxId(IDC_GROUP_TREE));
        const wxSize besideTree = view.GetSize() - tree->GetSize();
        CheckFormFillsView(&view);

        frame->Maximize(true);
        const wxRect area = wxDisplay(0u).GetClientArea();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsMaximized() && frame->GetSize().x >= area.width - 8; }));
        app.Settle();
        EXPECT_GE(view.GetSize().x, area.width - 16);
        EXPECT_GE(view.GetSize().y, area.height - 160);  // title, menu, toolbar and status bar
        EXPECT_EQ(view.GetSize() - tree->GetSize(), besideTree);
        CheckFormFillsView(&view);
        CheckRelations(&view, FormRelations());
        EXPECT_EQ(ClippedControls(&view), std::vector<std::string>());

        frame->Maximize(false);
        ASSERT_TRUE(PumpUntil([&] { return !frame->IsMaximized() && frame->GetSize() == normal.GetSize(); }));
        app.Settle();
        EXPECT_EQ(view.GetSize() - tree->GetSize(), besideTree);
        CheckFormFillsView(&view);
    });
}
