#pragma once
// Timers on the backend's clock. A timer's expirations coalesce: however late
// the queue looks, one WM_TIMER is made and the next is due one interval
// after it was taken. The window manager's own timers (the caret's blink)
// run a function instead of making a message.

#include "platform/types.h"

#include <functional>

namespace platform::user {

void KillTimersOf(HWND hwnd);
void ShutdownTimers();
// A due timer of the window `filter` (or its descendants, or any when 0).
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);
// Runs the window manager's own due timers; answers whether any ran.
bool RunDueSystemTimers();
// Milliseconds until the next timer is due (0 if one is), -1 when none runs.
int MillisecondsToNextTimer();
// The procedure a WM_TIMER message names, if it really is that timer's.
TIMERPROC TimerProcFor(HWND hwnd, UINT id, LPARAM lParam);

using SystemTimerId = unsigned;
SystemTimerId StartSystemTimer(UINT intervalMs, std::function<void()> action);
void StopSystemTimer(SystemTimerId id);

} // namespace platform::user
