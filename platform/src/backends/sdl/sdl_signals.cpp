/*
 * Turns a hang-up signal into a flag that ordinary code polls and a byte in a pipe that ends a
 * wait. The handler sets both; the waiting side watches the read end, drains it and takes the
 * flag. Separately, a scoped holder blocks the close signals in the calling thread until a wait
 * lets them through.
 */
#include "backends/sdl/sdl_signals.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

volatile std::sig_atomic_t g_hangup = 0;
int g_pipe[2] = {-1, -1};
bool g_hangupInstalled = false;
struct sigaction g_previousHangup;

void OnHangup(int)
{
    // The flag is set before the byte is written, so a thread woken by the pipe already sees it.
    g_hangup = 1;
    WakeFromSignal();
}

sigset_t CloseSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void StartSignalHandling()
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction current;
    // Anything but the default action is left alone, including an ignored SIGHUP, as under nohup.
    if (g_hangupInstalled || sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO))
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGHUP, &action, &g_previousHangup) == 0) {
        g_hangupInstalled = true;
        g_hangup = 0;
    }
}

void StopSignalHandling()
{
    if (g_hangupInstalled) {
        // Only if it is still ours: a later handler stays where it is.
        struct sigaction current;
        if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == OnHangup)
            sigaction(SIGHUP, &g_previousHangup, nullptr);
        g_hangupInstalled = false;
    }
    g_hangup = 0;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

bool TakeHangup()
{
    if (!g_hangup)
        return false;
    // Several hang-ups before this call count as one.
    g_hangup = 0;
    return true;
}

bool HangupPending() { return g_hangup != 0; }

void WakeFromSignal()
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        // The result can be ignored: the pipe does not block, and a full one is readable already.
        ssize_t ignored = write(g_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

int SignalWakeFd() { return g_pipe[0]; }

void DrainSignalWake()
{
    char buffer[64];
    while (g_pipe[0] >= 0 && read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

CloseSignalsHeld::CloseSignalsHeld()
{
    sigset_t held = CloseSignals();
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

// Restores the whole earlier mask, so a signal that was blocked before stays blocked.
CloseSignalsHeld::~CloseSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

} // namespace platform::sdl
