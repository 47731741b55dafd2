#pragma once
// Device contexts of windows and the presenting of painted pixels. Each
// top-level window owns a surface the size of its outer rectangle; children
// draw into it at their offset, clipped to themselves and their ancestors'
// client areas. Whatever a context drew is handed to the backend the next
// time the queue goes idle.

#include "user/windows/window.h"

namespace platform::user {

enum class DcArea { Client, Window };
// A context for the window clipped to its visible part and, when given, to
// `clipInClient` (client coordinates).
HDC MakeWindowDc(Window* window, DcArea area, const RECT* clipInClient);
// Frees the context and marks what it could reach as to be presented.
void FreeWindowDc(HDC hdc);
// The window's surface is being resized or dropped: its contexts go.
void ResizeSurface(Window* topLevel);
void DropSurface(Window* topLevel);
// Forgets the contexts of a destroyed window.
void ForgetDcsOf(HWND hwnd);
void MarkPresentDue(Window* topLevel, const RECT& surfaceRect);
void PresentPainted();
void ShutdownDeviceContexts();

} // namespace platform::user
