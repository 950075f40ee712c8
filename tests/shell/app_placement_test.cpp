// The main frame's placement under a window manager: the program runs on a
// display of its own (Xvfb) managed by openbox, as on a desktop, where
// maximizing and restoring go through the window manager.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app_test_harness.h"
#include "managed_display.h"
#include "main_frame.h"
#include "framework/profile_sections.h"

namespace {

class PlacementTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        display_.emplace(home_);
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
        ASSERT_TRUE(display_->Managed()) << "openbox did not start on " << display_->Name()
                                         << " (scripts/ensure-packages installs it)";
        if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
        ::setenv("DISPLAY", display_->Name().c_str(), 1);
    }
    void TearDown() override {
        if (oldDisplay_)
            ::setenv("DISPLAY", oldDisplay_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
        display_.reset();
    }

    std::optional<ManagedDisplay> display_;
    std::optional<std::string> oldDisplay_;
};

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
