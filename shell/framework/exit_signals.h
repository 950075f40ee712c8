#pragma once
// SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl+C in the terminal) are
// noted when they arrive and handed to the event loop, so that the program
// can end as File > Exit ends it, settings saved. A signal the program was
// started with ignored (nohup) stays ignored. A second signal that arrives
// before the first was handled (the program is busy) ends the program at
// once, as without a handler. Nothing of this exists on Windows, where a
// desktop program gets no such signals.

#include <functional>

class CExitSignals {
public:
    // `onSignal` runs from the event loop with the signal's number.
    explicit CExitSignals(std::function<void(int)> onSignal);
    // The signals' previous handling comes back.
    ~CExitSignals();
    CExitSignals(const CExitSignals&) = delete;
    CExitSignals& operator=(const CExitSignals&) = delete;

    // Whether the signals are handled (false on Windows and when no pipe
    // could be made).
    bool Active() const { return active_; }

private:
    bool active_ = false;
};
