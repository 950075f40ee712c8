#pragma once
// A display of the test's own (Xvfb) managed by openbox, as on a desktop:
// focus, activation, maximizing and restoring go through the window
// manager, which a bare Xvfb does not have.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app_test_harness.h"

// Xvfb picks a free display number and writes it once it accepts clients
// (-displayfd); openbox runs its start-up command once it manages windows.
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
            // openbox keeps a log and its sessions under the home folder: the
            // test's folder, never the user's.
            ::setenv("HOME", folder.c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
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

// An app test whose runs happen on a managed display of their own.
class ManagedAppTest : public AppTest {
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
