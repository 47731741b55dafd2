#pragma once
// The modal menu loop: a window's menu bar and control menu in use, and
// TrackPopupMenu. One loop runs at a time. While it runs it owns the mouse
// and the keyboard; the window it works for stays active and receives, in
// order: WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP before each popup is
// measured and shown (so a handler can enable and check its items; TRUE in
// lParam's high word for the control menu), WM_MENUSELECT as the selection
// moves, WM_ENTERIDLE (MSGF_MENU) whenever the queue is empty, and at the
// end WM_MENUSELECT(0, 0xFFFF, 0) and WM_EXITMENULOOP. A chosen command is
// posted once every popup is gone: WM_COMMAND(id, 0), or WM_SYSCOMMAND(id,
// 0) for an item of the control menu.

#include "platform/types.h"

namespace platform::user {

// WM_ENTERIDLE's wParam while a menu is open.
constexpr WPARAM MSGF_MENU = 2;

// From the frame, with the mouse button down: hit is HTMENU (the bar item
// under `screen` opens) or HTSYSMENU (the control menu opens).
void TrackMenuFromMouse(HWND hwnd, LRESULT hit, POINT screen);
// From the keyboard (SC_KEYMENU): 0 selects the bar (F10, a lone Alt), ' '
// opens the control menu, any other character opens the bar menu whose
// access key it is (or beeps).
void TrackMenuFromKey(HWND hwnd, char key);
// The control menu of a minimised window, opened by a click on it.
void TrackSystemMenuOfIcon(HWND hwnd);

// What the painters need to know.
int MenuLoopBarHighlight(HWND hwnd); // the bar item shown selected, -1 for none
bool MenuLoopSystemBoxPressed(HWND hwnd);
bool MenuLoopPopupState(HWND popupWindow, HMENU* menu, int* selected);

// A loop that works for this window (or whose bar or control menu it is)
// ends without a command.
void EndMenuLoopOf(HWND hwnd);
// Any loop ends without a command (WM_CANCELMODE).
void EndMenuLoop();
bool MenuLoopActive();

} // namespace platform::user
