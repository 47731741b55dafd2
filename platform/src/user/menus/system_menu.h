#pragma once
// The control (system) menu of a top-level window. Until the program asks
// for it with GetSystemMenu(hwnd, FALSE) a window has none of its own: each
// opening shows a fresh standard menu. The first call makes the window's own
// copy, which the program may change; GetSystemMenu(hwnd, TRUE) throws it
// away and the standard menu is back.
//
// Standard items: Restore, Move, Size, Minimize, Maximize, a separator and
// Close. Before the menu opens, the first five are greyed where the window's
// style and state do not allow them; Close is left as the program set it.

#include "platform/types.h"
#include "user/windows/window.h"

namespace platform::user {

// Whether the window has a control-menu box to click (or, minimised, an
// icon that opens the control menu).
bool HasSystemMenuBox(const Window* window);
// The menu the box opens: the window's own copy, or a new standard menu
// that the caller destroys when it closes (`temporary` says which).
HMENU SystemMenuToShow(Window* window, bool* temporary);
void UpdateSystemMenu(HMENU menu, const Window* window);
// The window is gone: its menu bar and its control menu go with it.
void ForgetMenusOf(Window* window);
// Installs the handler of SC_KEYMENU, SC_MOUSEMENU, SC_MOVE and SC_SIZE.
void InstallSystemCommands();

} // namespace platform::user
