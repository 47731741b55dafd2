#pragma once
// The scroll bars of a window (WS_VSCROLL / WS_HSCROLL): their range and
// position, and the tracking of a click on one, which sends WM_VSCROLL or
// WM_HSCROLL to the window. While a bar is tracked the mouse belongs to it.

#include "user/windows/window.h"

namespace platform::user {

void BeginScrollTracking(Window* window, int bar, POINT screenPoint);
bool ScrollTrackingActive();
// The mouse while a bar is tracked: moves drag the thumb, the button's
// release ends the tracking.
void ScrollTrackMouse(POINT screenPoint, bool leftButtonUp);
void EndScrollTracking(HWND hwnd);
void ResetScrollTracking();
// For the frame painter: the part of the window's bar that the mouse holds
// (0 none, 1 line up, 2 line down, 3 page up, 4 page down, 5 the thumb) and,
// while the thumb is dragged, the position it stands for. False when that bar
// is not being tracked.
bool TrackedScrollBar(HWND hwnd, int bar, int* part, int* thumbPos);

} // namespace platform::user
