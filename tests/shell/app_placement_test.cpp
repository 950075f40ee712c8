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
#include "main_frame.h"
#include "framework/profile_sections.h"

namespace {

// A display of its own with openbox managing it. Xvfb picks a free display
// number and writes it once it accepts clients (-displayfd); openbox runs its
// start-up command once it manages windows.
class ManagedDisplay {
public:
    explicit ManagedDisplay(const fs::path& folder) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        xvfb_ = ::fork();
        if (xvfb_ == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], 3);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;

        const fs::path ready = folder / "openbox-ready";
        fs::remove(ready);
        openbox_ = ::fork();
        if (openbox_ == 0) {
            ::setenv("DISPLAY", name_.c_str(), 1);
            const std::string startup = "touch " + ready.string();
            ::execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // openbox says it is ready by making the file; it may also fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(openbox_, &status, WNOHANG) == openbox_) {
                openbox_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        managed_ = fs::exists(ready);
    }
    ~ManagedDisplay() {
        for (pid_t pid : {openbox_, xvfb_}) {
            if (pid <= 0) continue;
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    bool Managed() const { return managed_; }
    const std::string& Name() const { return name_; }

private:
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
    std::string name_;
    bool managed_ = false;
};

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
