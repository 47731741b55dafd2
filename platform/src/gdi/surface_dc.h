#pragma once
// The meeting point of the window manager and GDI: the window manager makes a
// device context for a window by naming the surface it draws into, where the
// window's (client or whole-window) origin lies in it, and the clip
// rectangle in surface coordinates (the window's visible part, intersected
// with the update region while painting). GDI owns the context from then on.

#include "platform/types.h" // first: the surface header needs size_t

#include "core/surface.h"

namespace platform::gdi {

HDC CreateSurfaceDc(Surface* surface, POINT origin, RECT clip, HWND window);
void DeleteSurfaceDc(HDC hdc);
// The window whose surface the context draws into (0 for a memory context).
HWND WindowOfDc(HDC hdc);
// Drops every context that draws into `surface` (its window is going away or
// its surface is being reallocated): later drawing through them does nothing.
void ForgetSurface(Surface* surface);
// A surface's pixels written as a PNG file; FALSE with nothing written when
// the file cannot be made.
bool WriteSurfacePng(const Surface& surface, const char* path);
// The bitmap's pixels (for icons handed to a backend and for tests).
const Surface* SurfaceOfBitmap(HBITMAP bitmap);
// An icon's or cursor's pixels, with straight alpha (0 = transparent).
const Surface* SurfaceOfIcon(HICON icon);

} // namespace platform::gdi
