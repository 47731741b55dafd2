#pragma once
// The scroll bars of a window (WS_VSCROLL / WS_HSCROLL): their range and
// position, and the tracking of a click on one, which sends WM_VSCROLL or
// WM_HSCROLL to the window. While a bar is tracked the mouse belongs to it.

#include "user/window.h"

namespace platform::user {

void BeginScrollTracking(Window* window, int bar, POINT screenPoint);
bool ScrollTrackingActive();
// The mouse while a bar is tracked: moves drag the thumb, the button's
// release ends the tracking.
void ScrollTrackMouse(POINT screenPoint, bool leftButtonUp);
void EndScrollTracking(HWND hwnd);
void ResetScrollTracking();

} // namespace platform::user
