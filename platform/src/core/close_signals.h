#pragma once
// The one path of the signals that end the session: SIGTERM, SIGHUP (the
// terminal or the session went away) and SIGINT. The handler only sets a flag
// and writes a byte to a pipe, which is all a handler may safely do. Two
// things are kept apart:
//  - the request, which stays until the outermost message loop takes it and
//    runs the close path (a signal that comes during a save, a load or a
//    message box waits for it to finish), and
//  - the wake, which ends whatever wait for input is running, once per
//    signal, so that the loop looks at the request; a wait nested inside a
//    handler is woken once and then waits on, and does not spin on a request
//    left for the loop outside it.
// Every backend's wait watches the wake: by the descriptor where it can poll
// one, else by looking at it between short slices of waiting.

#include <csignal>

namespace platform {

// Installs the handlers (counted: each Start needs its Stop; the last Stop
// puts the previous handlers back).
void StartCloseSignals();
void StopCloseSignals();

// Whether a close signal came that the outermost loop has not acted on yet;
// Take answers it and clears it.
bool CloseSignalPending();
bool TakeCloseSignal();

// Readable while a wake is unread (-1 when the handlers are not installed).
int CloseSignalWakeFd();
// Reads the wake: TRUE when a signal came since the last call.
bool TakeCloseSignalWake();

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

} // namespace platform
