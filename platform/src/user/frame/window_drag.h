#pragma once
// What the user does to a window through its frame, carried out by the
// platform: moving it by its caption, sizing it by its borders (both within
// WM_GETMINMAXINFO's limits), the same from the keyboard after Move or Size
// in the control menu, and holding a caption box down. On a display whose
// window manager moves and sizes windows itself (SDL's hit-testing) the
// caption and border presses never reach the platform; the boxes still do.

#include "platform/types.h"

namespace platform::user {

// SC_MOVE and SC_SIZE. `hit` is the low four bits of the command: HTCAPTION
// (2) for a move by the mouse, 1 to 8 (left, right, top, top-left, top-right,
// bottom, bottom-left, bottom-right) for a size by the mouse, 0 for the
// keyboard. `screen` is where the mouse went down.
void MoveWindowByUser(HWND hwnd, int hit, POINT screen);
void SizeWindowByUser(HWND hwnd, int edge, POINT screen);

// A press on the minimise or maximise box (HTMINBUTTON, HTMAXBUTTON): the box
// shows pressed while the mouse is on it, and releasing it there sends the
// box's WM_SYSCOMMAND.
void TrackCaptionBox(HWND hwnd, LRESULT hit);
// The box shown pressed now (HTMINBUTTON, HTMAXBUTTON), else HTNOWHERE.
LRESULT PressedCaptionBox(HWND hwnd);

} // namespace platform::user
