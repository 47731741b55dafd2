/*
 * Turns three signals into two things ordinary code can look at: a flag for the request and bytes
 * in a pipe for the wake. Each is taken separately, so draining the pipe leaves the request
 * pending.
 */
#include "core/close_signals.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int SignalCount = sizeof Signals / sizeof Signals[0];

volatile std::sig_atomic_t g_request = 0;
// Written before the handlers are installed and after they are gone.
int g_pipe[2] = {-1, -1};
int g_starts = 0;
struct sigaction g_previous[SignalCount];

void OnCloseSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    g_request = 1;
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        ssize_t ignored = write(g_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

sigset_t CloseSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : Signals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

void StartCloseSignals()
{
    if (g_starts++ > 0)
        return;
    // Non-blocking at both ends: a full pipe cannot stall the handler, and draining stops once it
    // is empty. If no pipe can be made, the flag still works.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    g_request = 0;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    // Every signal of the set is held while one is handled, and calls that
    // the signal interrupts (a write of a save) go on rather than fail.
    action.sa_mask = CloseSignalSet();
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &action, &g_previous[i]);
}

void StopCloseSignals()
{
    if (g_starts == 0 || --g_starts > 0)
        return;
    // The handlers go before the descriptors close, so none writes to a closed or reused one.
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &g_previous[i], nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    g_request = 0;
}

bool CloseSignalPending() { return g_request != 0; }

bool TakeCloseSignal()
{
    if (!g_request)
        return false;
    g_request = 0;
    return true;
}

int CloseSignalWakeFd() { return g_pipe[0]; }

bool TakeCloseSignalWake()
{
    bool woken = false;
    char buffer[64];
    // Reads until empty, so several signals count as one wake.
    while (g_pipe[0] >= 0 && read(g_pipe[0], buffer, sizeof buffer) > 0)
        woken = true;
    return woken;
}

CloseSignalsHeld::CloseSignalsHeld()
{
    sigset_t held = CloseSignalSet();
    // Keeps the calling thread's earlier mask, which the destructor restores.
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

CloseSignalsHeld::~CloseSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

} // namespace platform
