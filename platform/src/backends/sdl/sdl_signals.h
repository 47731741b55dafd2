#pragma once
// Signals that end the session, as close requests. SDL turns SIGINT and
// SIGTERM into its quit event; SIGHUP (the terminal or the session went
// away) gets the same treatment here. A signal handler may only set a flag
// and write a byte to a pipe: the pipe wakes a wait for input from whichever
// thread took the signal, and the window manager's own handler (which
// replaces these once the platform runs) writes to it through its wake hook.

#include <csignal>

namespace platform::sdl {

// Makes the wake pipe and installs the SIGHUP handler, unless the program
// has its own for SIGHUP; Stop undoes both.
void StartSignalHandling();
void StopSignalHandling();

// TRUE once per hang-up since the last call; Pending only looks.
bool TakeHangup();
bool HangupPending();

// Async-signal-safe: makes the wake descriptor readable.
void WakeFromSignal();
// The descriptor to wait on (-1 if none), and emptying it.
int SignalWakeFd();
void DrainSignalWake();

// The close signals are held back between looking for input and starting to
// wait, so that one arriving in between interrupts the wait instead of being
// missed. The holder blocks them for its lifetime; WaitMask is the mask to
// wait with (the one from before, which lets them through).
class CloseSignalsHeld {
public:
    CloseSignalsHeld();
    ~CloseSignalsHeld();
    CloseSignalsHeld(const CloseSignalsHeld&) = delete;
    CloseSignalsHeld& operator=(const CloseSignalsHeld&) = delete;
    const sigset_t* WaitMask() const { return &m_previous; }

private:
    sigset_t m_previous;
};

} // namespace platform::sdl
