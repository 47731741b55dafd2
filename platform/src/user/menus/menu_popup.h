#pragma once
// Popup menus on the screen. Each open popup is a top-level WS_POPUP window
// of its own (a native window on a real display) that never takes the
// activation: the window whose menu it is stays active while it is open. It
// paints the menu that the menu loop says it shows, with the classic painter.

#include "platform/types.h"
#include "user/menus/menu_table.h"

namespace platform::user {

// Lays the items out in columns (MF_MENUBREAK and MF_MENUBARBREAK start a
// new one) and answers the size of the popup window, its frame included.
SIZE LayoutPopupMenu(Menu* menu);
// The item under a point in the popup window's coordinates; -1 for none
// (the frame, a separator, outside).
int PopupItemAt(Menu* menu, POINT point);

// A shown popup window at `screenRect`, owned by `owner`'s top-level window.
HWND CreatePopupMenuWindow(HWND owner, const RECT& screenRect);
bool IsMenuPopupWindow(HWND hwnd);
void RegisterMenuPopupClass();

} // namespace platform::user
