#pragma once
// The menu bar of a top-level window: its layout in rows (wrapping when the
// items do not fit the window's width), what lies under a point, and its
// painting. The window manager learns the bar's height through the provider
// installed here, so WM_NCCALCSIZE, hit-testing and painting all use the one
// layout.
//
// A row is SM_CYMENU - 1 pixels high and the bar ends in a one-pixel line, so
// a one-row bar is SM_CYMENU high, as AdjustWindowRect counts it. A bar with
// no item to show takes no room at all.

#include "platform/types.h"
#include "user/menus/menu_table.h"
#include "user/windows/window.h"

namespace platform::user {

// Lays the items out for a bar `width` pixels wide; answers its height.
int LayoutMenuBar(Menu* menu, int width);
// The window's bar menu laid out for its present width; nullptr when none.
Menu* MenuBarOf(Window* window);
// The item under a point in the window's coordinates (0, 0 = its outer
// top-left), -1 when none.
int MenuBarItemAt(Window* window, POINT windowPoint);
// An item's rectangle in the window's coordinates; empty when not shown.
RECT MenuBarItemRect(Window* window, int index);
// Paints the bar into a context of the whole window; `highlighted` is the
// item shown selected (-1 for none).
void PaintMenuBar(Window* window, HDC windowDc, int highlighted);
// Every window whose bar `menu` is loses it (the menu is being destroyed).
void DetachMenuBar(HMENU menu);
void InstallMenuBar();

} // namespace platform::user
