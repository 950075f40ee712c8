/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call on the event loop's thread through a pipe. The
 * handler stores the signal number in g_pending and writes one byte to a nonblocking pipe. The
 * event loop watches the pipe's reading end, drains it and passes the stored number to the
 * callback. All state lives at file level, so only one instance at a time can set it up. The
 * destructor restores the earlier dispositions before it closes the pipe. On Windows both members
 * do nothing.
 */
#include "framework/exit_signals.h"

#if defined(__WXMSW__)

CExitSignals::CExitSignals(std::function<void(int)>) {}
CExitSignals::~CExitSignals() = default;

#else

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <cerrno>
#include <iterator>
#include <memory>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only touch these: a pipe whose reading end the event loop
// watches, and the signal noted but not yet handled.
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_pending = 0;

// Runs in signal context, so it touches only a sig_atomic_t flag and the pipe, calls only
// async-signal-safe functions, and leaves errno as the interrupted code had it.
extern "C" void NoteExitSignal(int signal) {
    if (g_pending != 0) {
        // The loop has not got round to the first one: end as by default.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_pending = signal;
    // errno is saved because write may change it in the middle of whatever call the signal
    // interrupted.
    const int saved = errno;
    const char byte = 1;
    if (::write(g_pipe[1], &byte, 1) < 0) {
        // The pipe is full, so the loop has a wake-up waiting already.
    }
    errno = saved;
}

class PipeReader : public wxEventLoopSourceHandler {
public:
    explicit PipeReader(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {}
    // Reads until the nonblocking pipe is empty, so the loop is not woken again for signals
    // already noted; clearing g_pending lets the handler note a later signal instead of ending the
    // program.
    void OnReadWaiting() override {
        char buffer[64];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        const int signal = g_pending;
        g_pending = 0;
        if (signal != 0) onSignal_(signal);
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    std::function<void(int)> onSignal_;
};

std::unique_ptr<PipeReader> g_reader;
std::unique_ptr<wxEventLoopSource> g_source;
struct sigaction g_previous[std::size(kSignals)];
bool g_installed[std::size(kSignals)] = {};

}  // namespace

CExitSignals::CExitSignals(std::function<void(int)> onSignal) {
    // A second instance while the first is active, or a failed pipe, leaves active_ false and sets
    // no handler. O_NONBLOCK keeps both the handler's write and the drain loop from blocking;
    // O_CLOEXEC keeps the pipe out of child programs.
    if (g_source || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_reader = std::make_unique<PipeReader>(std::move(onSignal));
    g_source.reset(wxEventLoopBase::AddSourceForFD(g_pipe[0], g_reader.get(), wxEVENT_SOURCE_INPUT));
    if (!g_source) {
        g_reader.reset();
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    g_pending = 0;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        // A signal whose disposition cannot be read, or that is ignored, stays as it is and is not
        // marked installed.
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = NoteExitSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes slow system calls interrupted by the signal resume instead of failing
        // with EINTR.
        action.sa_flags = SA_RESTART;
        g_installed[i] = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0;
    }
    active_ = true;
}

CExitSignals::~CExitSignals() {
    if (!active_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        // Only signals whose handler was actually set get their saved action back.
        if (g_installed[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    g_source.reset();
    g_reader.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_pending = 0;
}

#endif
