#pragma once
// A display of the test's own, managed by openbox, for tests of what a window
// manager decides (placement, maximizing).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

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

