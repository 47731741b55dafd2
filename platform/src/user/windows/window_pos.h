#pragma once
// Placing windows: position, size, z-order, showing and hiding, all through
// one function so that every change sends WM_WINDOWPOSCHANGING/CHANGED, tells
// the backend and repaints in the same way, and a change to the place and
// state a window already has does nothing at all.

#include "user/windows/window.h"

namespace platform::user {

// Flags of our own, above the public SWP_ ones. The first two travel in
// WM_WINDOWPOSCHANGED so that its default knows whether WM_MOVE and WM_SIZE
// are due; the last marks a change the desktop has already made to the
// native window, which must not be sent back to it.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;
constexpr UINT SWP_FROMNATIVE = 0x2000;

BOOL PlaceWindow(Window* window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// WM_NCCALCSIZE for an outer rectangle in the parent's coordinates.
RECT CalcClientRect(Window* window, const RECT& windowRect);
// Native window and surface of a new top-level window.
void CreateNativeFor(Window* window);
void DestroyNativeFor(Window* window);

} // namespace platform::user
