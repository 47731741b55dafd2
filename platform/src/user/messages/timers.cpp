/*
 * Keeps the timers of windows, the timers of no window and the window manager's own in one list,
 * the last told apart by a nonzero systemId. Nothing fires by itself: the message queue looks
 * here, runs due actions through RunDueSystemTimers, takes a WM_TIMER from TakeDueTimer, and
 * sleeps for MillisecondsToNextTimer when there is nothing to do. When the message is dispatched,
 * TimerProcFor checks its procedure against the list again.
 */
#include "user/messages/timers.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/input/keyboard_state.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <vector>

namespace platform::user {

namespace {

// The shortest interval: a timer of 0 ms would be due on every look at the
// queue and starve everything that comes after it.
constexpr UINT MinimumIntervalMs = 10;

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    uint32_t due = 0;
    SystemTimerId systemId = 0; // nonzero for the window manager's own timers
    std::function<void()> action;
};

struct TimerState {
    std::vector<Timer> timers;
    UINT nextThreadId = 1;
    SystemTimerId nextSystemId = 1;
};

TimerState g_timers;

uint32_t Now() { return CurrentBackend().Now(); }

// The difference is read as signed so that it survives the clock's wrap: with due 5 and now
// 0xFFFFFFFB it is -10, not yet due; at now 5 it is 0, due. This holds while the two are less than
// 2^31 ms apart.
bool IsDue(const Timer& timer, uint32_t now) { return int32_t(now - timer.due) >= 0; }

bool ThreadIdInUse(UINT id)
{
    for (const Timer& t : g_timers.timers)
        if (!t.systemId && t.hwnd == 0 && t.id == id)
            return true;
    return false;
}

bool FilterTakes(HWND filter, HWND hwnd)
{
    if (!filter || filter == hwnd)
        return true;
    Window* ancestor = LiveWindow(filter);
    Window* window = LiveWindow(hwnd);
    return ancestor && window && IsDescendant(ancestor, window);
}

} // namespace

void KillTimersOf(HWND hwnd)
{
    auto& timers = g_timers.timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return !t.systemId && t.hwnd == hwnd; }),
                 timers.end());
}

void ShutdownTimers() { g_timers = TimerState{}; }

bool TakeDueTimer(MSG* msg, HWND filter, bool remove)
{
    uint32_t now = Now();
    Timer* chosen = nullptr;
    for (Timer& t : g_timers.timers) {
        if (t.systemId || !IsDue(t, now) || !FilterTakes(filter, t.hwnd))
            continue;
        // The timer longest overdue goes first, and of equals the one earlier in the list, so a
        // timer with a short interval cannot keep the others waiting for ever.
        if (!chosen || int32_t(t.due - chosen->due) < 0)
            chosen = &t;
    }
    if (!chosen)
        return false;
    *msg = MSG{chosen->hwnd, WM_TIMER, WPARAM(chosen->id), reinterpret_cast<LPARAM>(chosen->proc), now,
               CursorPosition()};
    // Counted from now, not from the old due time, so missed intervals are dropped: due at 100
    // with interval 50 and taken at 270, the next is due at 320. A peek without removal leaves the
    // timer due.
    if (remove)
        chosen->due = now + chosen->interval;
    return true;
}

bool RunDueSystemTimers()
{
    uint32_t now = Now();
    // Ids are gathered first because an action may start or stop timers, which moves the elements
    // of the list. Each id is looked up again before it runs, so a timer stopped by an earlier
    // action is skipped.
    std::vector<SystemTimerId> due;
    for (Timer& t : g_timers.timers)
        if (t.systemId && IsDue(t, now)) {
            due.push_back(t.systemId);
            t.due = now + t.interval;
        }
    for (SystemTimerId id : due) {
        // An action may stop its own timer or others.
        for (Timer& t : g_timers.timers)
            if (t.systemId == id) {
                // Run from a copy: stopping its own timer erases the entry, and the function in it
                // would be destroyed while running.
                std::function<void()> action = t.action;
                action();
                break;
            }
    }
    return !due.empty();
}

int MillisecondsToNextTimer()
{
    if (g_timers.timers.empty())
        return -1;
    uint32_t now = Now();
    int best = -1;
    for (const Timer& t : g_timers.timers) {
        // An overdue timer counts as 0, which keeps -1 free to mean that there is no timer at all.
        int wait = std::max(0, int(int32_t(t.due - now)));
        if (best < 0 || wait < best)
            best = wait;
    }
    return best;
}

// A message whose timer was killed or given another procedure in the meantime finds no match, and
// DispatchMessage then sends it to the window instead.
TIMERPROC TimerProcFor(HWND hwnd, UINT id, LPARAM lParam)
{
    for (const Timer& t : g_timers.timers)
        if (!t.systemId && t.hwnd == hwnd && t.id == id && t.proc &&
            reinterpret_cast<LPARAM>(t.proc) == lParam)
            return t.proc;
    return nullptr;
}

SystemTimerId StartSystemTimer(UINT intervalMs, std::function<void()> action)
{
    Timer t;
    t.interval = std::max(intervalMs, MinimumIntervalMs);
    t.due = Now() + t.interval;
    t.systemId = g_timers.nextSystemId++;
    t.action = std::move(action);
    g_timers.timers.push_back(std::move(t));
    return g_timers.timers.back().systemId;
}

void StopSystemTimer(SystemTimerId id)
{
    auto& timers = g_timers.timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.systemId == id; }),
                 timers.end());
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapseMs, TIMERPROC proc)
{
    if (!WindowTableReady())
        return 0;
    if (hwnd != 0 && !LiveWindow(hwnd))
        return 0;
    UINT interval = std::max(elapseMs, MinimumIntervalMs);
    if (hwnd != 0) {
        // Setting a timer with the same window and id again restarts it in place, so a window
        // never has two timers under one id.
        for (Timer& t : g_timers.timers)
            if (!t.systemId && t.hwnd == hwnd && t.id == idEvent) {
                t.interval = interval;
                t.proc = proc;
                t.due = Now() + interval;
                return idEvent ? idEvent : 1;
            }
    } else {
        // A timer of no window gets an id of its own.
        do {
            idEvent = g_timers.nextThreadId++;
            if (g_timers.nextThreadId == 0)
                g_timers.nextThreadId = 1;
        } while (idEvent == 0 || ThreadIdInUse(idEvent));
    }
    Timer t;
    t.hwnd = hwnd;
    t.id = idEvent;
    t.interval = interval;
    t.proc = proc;
    t.due = Now() + interval;
    g_timers.timers.push_back(std::move(t));
    // 0 would read as failure, so a window's timer with id 0 answers 1, though it is stored, and
    // found by KillTimer, under 0.
    return idEvent ? idEvent : 1;
}

BOOL KillTimer(HWND hwnd, UINT idEvent)
{
    auto& timers = g_timers.timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return !t.systemId && t.hwnd == hwnd && t.id == idEvent; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
