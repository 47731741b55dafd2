#pragma once
// SIGTERM and SIGHUP end the session: the handler only sets a flag (it must
// be async-signal-safe), and the queue turns the flag into a close request
// for every top-level window the next time it looks for input.

namespace platform::user {

void InstallSessionSignals();
void RemoveSessionSignals();
// Answers (and clears) whether a session-ending signal arrived.
bool TakeSessionEndRequest();

} // namespace platform::user

namespace platform {

// A backend that waits in a call of its own may need waking when the signal
// comes: the hook runs inside the signal handler, so it may do only what is
// async-signal-safe (write to a pipe, push an event the library allows from
// a handler).
using SignalWakeHook = void (*)();
void SetSignalWakeHook(SignalWakeHook hook);

} // namespace platform
