/*
 * Turns SIGTERM and SIGHUP into a flag that ordinary code polls and clears. Installing saves the
 * former actions of both signals, and removing puts them back.
 */
#include "user/session_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_sessionEnd = 0;
// Read inside the handler: a plain function pointer set before it can run.
SignalWakeHook volatile g_wakeHook = nullptr;

struct sigaction g_oldTerm;
struct sigaction g_oldHup;
bool g_installed = false;

void OnSessionSignal(int)
{
    // Set before the hook runs, so whoever it wakes finds the request.
    g_sessionEnd = 1;
    if (SignalWakeHook hook = g_wakeHook)
        hook();
}

} // namespace

void SetSignalWakeHook(SignalWakeHook hook) { g_wakeHook = hook; }

namespace user {

void InstallSessionSignals()
{
    // A second install would save our own handler as the old action, and removal could then not
    // restore the real one.
    if (g_installed)
        return;
    struct sigaction action {};
    action.sa_handler = OnSessionSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_oldTerm);
    sigaction(SIGHUP, &action, &g_oldHup);
    g_sessionEnd = 0;
    g_installed = true;
}

void RemoveSessionSignals()
{
    if (!g_installed)
        return;
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    sigaction(SIGHUP, &g_oldHup, nullptr);
    g_installed = false;
    g_sessionEnd = 0;
}

bool TakeSessionEndRequest()
{
    if (!g_sessionEnd)
        return false;
    // Signals that arrive between two polls count as one request.
    g_sessionEnd = 0;
    return true;
}

} // namespace user

} // namespace platform
