#pragma once
// Update regions and the WM_PAINT cycle. Each window has an update rectangle
// (a bounding box) and an erase flag, and a flag that its frame needs
// WM_NCPAINT. Painting only ever happens when the queue is idle or when
// UpdateWindow asks, so many changes cost one repaint.

#include "user/windows/window.h"

namespace platform::user {

// Adds to the update region (client coordinates; nullptr = the whole client
// area) and to the children the rectangle covers.
enum class Children { Include, Leave };
void InvalidateClient(Window* window, const RECT* rect, bool erase, Children children = Children::Include);
// The whole window, its frame and all its children.
void InvalidateEverything(Window* window);
// A rectangle of the parent's client area (or, for a top-level window's
// former place, nothing: the desktop is not ours to repaint).
void InvalidateParentArea(Window* window, const RECT& rectInParent);
void MarkFrameDue(Window* window);
void ValidateClient(Window* window, const RECT* rect);
bool NeedsPaint(const Window* window);
// Not hidden and not minimised, nor any ancestor.
bool CanPaint(const Window* window);
// WM_SETREDRAW's switch, which CanPaint follows.
void SetRedraw(Window* window, bool on);
// The first window that needs painting, parents before children, among the
// window `filter` and its descendants (0 = every window).
Window* FindWindowToPaint(HWND filter);
// Whether a shown top-level window's first frame has not reached the screen
// yet: painting is due in it or a child, or what was painted waits to be
// presented.
bool FirstFramePending();
// Sends what is due now: WM_NCPAINT and WM_PAINT (UpdateWindow).
void PaintNow(Window* window, bool withChildren);
// Sends WM_NCPAINT to a window whose frame alone needs it.
void PaintFrameOnly(Window* window);

} // namespace platform::user
