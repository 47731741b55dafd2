#include "user/messages/message_queue.h"

#include "backends/backend.h"
#include "core/close_signals.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/input/input_router.h"
#include "user/input/keyboard_state.h"
#include "user/messages/send_message.h"
#include "user/messages/timers.h"
#include "user/painting/device_contexts.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <deque>

namespace platform::user {

namespace {

// A queue that holds this many messages has a runaway poster behind it;
// further posts fail rather than eat the memory.
constexpr size_t MaxPosted = 1 << 16;

// A first frame is painted before the display's events are read for at most
// this many looks in a row: a window that never validates what it paints
// must not keep the input away for ever.
constexpr int MaxLooksBeforeEvents = 256;

struct QueueState {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    DWORD lastTime = 0;
    int looksWithoutEvents = 0;
};

QueueState g_queue;

DWORD Now() { return WindowTableReady() ? CurrentBackend().Now() : 0; }

bool FilterTakes(HWND filter, HWND hwnd)
{
    if (!filter)
        return true;
    if (hwnd == filter)
        return true;
    Window* ancestor = LiveWindow(filter);
    Window* window = LiveWindow(hwnd);
    return ancestor && window && IsDescendant(ancestor, window);
}

bool TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    for (auto it = g_queue.posted.begin(); it != g_queue.posted.end(); ++it) {
        if (!MessageMatches(*it, filter, filterMin, filterMax))
            continue;
        *msg = *it;
        if (remove)
            g_queue.posted.erase(it);
        return true;
    }
    return false;
}

// A close signal ends the session from the outermost loop only, the
// GetMessage that no code of the program is running under: one that comes
// while the program's code runs (a save, a load, a message box's own loop, a
// DoEvents that peeks at the queue) waits until that has returned, so nothing
// is cut short. With no window left to close, the loop itself is asked to
// end.
void ActOnCloseSignal()
{
    if (ProgramCallDepth() > 0 || !TakeCloseSignal())
        return;
    if (TopLevelList().empty())
        PostQuitMessage(0);
    else
        WindowManagerSink().OnCloseRequest(0);
}

// One pass over the sources of messages in their order.
bool FindMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    if (!WindowTableReady())
        return false;
    // A window just shown is painted and put on the screen before the
    // display's events are read: nothing can have been done to it yet, and
    // what they bring (the focus coming, where the desktop put it) is acted
    // on once its first frame is there. Only a look that would take that
    // painting waits so.
    bool polled = false;
    if (filter == 0 && InRange(WM_PAINT, filterMin, filterMax) && g_queue.looksWithoutEvents < MaxLooksBeforeEvents &&
        FirstFramePending()) {
        ++g_queue.looksWithoutEvents;
    } else {
        g_queue.looksWithoutEvents = 0;
        CurrentBackend().PollEvents(WindowManagerSink());
        polled = true;
    }
    for (;;) {
        if (TakePosted(msg, filter, filterMin, filterMax, remove))
            return true;
        if (TakeInputMessage(msg, filter, filterMin, filterMax, remove))
            return true;
        if (g_queue.quitPending && filter == 0 && InRange(WM_QUIT, filterMin, filterMax)) {
            *msg = MSG{0, WM_QUIT, WPARAM(g_queue.quitCode), 0, Now(), CursorPosition()};
            if (remove)
                g_queue.quitPending = false;
            return true;
        }
        if (InRange(WM_PAINT, filterMin, filterMax)) {
            if (Window* window = FindWindowToPaint(filter)) {
                if (Empty(window->updateRect) && !window->internalPaint) {
                    // Only the frame is due: that needs no WM_PAINT.
                    PaintFrameOnly(window);
                    continue;
                }
                *msg = MSG{window->hwnd, WM_PAINT, 0, 0, Now(), CursorPosition()};
                return true;
            }
        }
        if (!polled) {
            // The first frame is painted: it goes to the screen, then the
            // display's events are read.
            PresentPainted();
            g_queue.looksWithoutEvents = 0;
            CurrentBackend().PollEvents(WindowManagerSink());
            polled = true;
            continue;
        }
        if (RunDueSystemTimers())
            continue;
        if (InRange(WM_TIMER, filterMin, filterMax) && TakeDueTimer(msg, filter, remove))
            return true;
        return false;
    }
}

} // namespace

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool MessageMatches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax)
{
    return InRange(msg.message, filterMin, filterMax) && FilterTakes(filter, msg.hwnd);
}

void DropQueuedMessagesFor(HWND hwnd)
{
    auto& posted = g_queue.posted;
    for (auto it = posted.begin(); it != posted.end();)
        it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
    DropInputFor(hwnd);
}

void ResetMessageQueue() { g_queue = QueueState{}; }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!WindowTableReady())
        return FALSE;
    if (hwnd != 0 && !LiveWindow(hwnd))
        return FALSE;
    if (g_queue.posted.size() >= MaxPosted)
        return FALSE;
    g_queue.posted.push_back(MSG{hwnd, msg, wParam, lParam, Now(), CursorPosition()});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    g_queue.quitPending = true;
    g_queue.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    MSG local;
    MSG* out = msg ? msg : &local;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (FindMessage(out, hwnd, filterMin, filterMax, remove)) {
        if (remove)
            g_queue.lastTime = out->time;
        return TRUE;
    }
    PresentPainted();
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    MSG local;
    MSG* out = msg ? msg : &local;
    if (!WindowTableReady()) {
        *out = MSG{0, WM_QUIT, 0, 0, 0, {}};
        return FALSE;
    }
    ActOnCloseSignal();
    while (!FindMessage(out, hwnd, filterMin, filterMax, true)) {
        PresentPainted();
        CurrentBackend().WaitEvents(WindowManagerSink(), MillisecondsToNextTimer());
        ActOnCloseSignal();
    }
    g_queue.lastTime = out->time;
    return out->message != WM_QUIT;
}

BOOL WaitMessage()
{
    if (!WindowTableReady())
        return FALSE;
    MSG msg;
    while (!FindMessage(&msg, 0, 0, 0, false)) {
        PresentPainted();
        CurrentBackend().WaitEvents(WindowManagerSink(), MillisecondsToNextTimer());
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam)
        if (TIMERPROC proc = TimerProcFor(msg->hwnd, msg->wParam, msg->lParam)) {
            ProgramCall call;
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    Window* window = LiveWindow(msg->hwnd);
    return window ? SendTo(window, msg->message, msg->wParam, msg->lParam) : 0;
}

DWORD GetMessageTime() { return g_queue.lastTime; }

DWORD GetTickCount() { return Now(); }
