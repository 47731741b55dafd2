#pragma once
// The state of the running menu loop and the steps it is made of, shared by
// the loop itself (menu_loop.cpp) and its mouse and keyboard handling
// (menu_input.cpp).
//
// In a loop started from a window's frame, level 0 is the bar: its entries
// are the control-menu box (SystemEntry) and the bar's items; `popups` are
// the menus open below it, outermost first. In TrackPopupMenu's loop there
// is no bar and popups[0] is the menu tracked. Every step that sends a
// message re-checks Alive() afterwards: a handler may end the loop, destroy
// the window or the menus, or change the items.

#include "platform/types.h"
#include "user/menus/menu_table.h"

#include <vector>

namespace platform::user {

constexpr int NoEntry = -2;
constexpr int SystemEntry = -1;

struct MenuLevel {
    HMENU menu = 0;
    HWND window = 0;   // its popup window
    int selected = -1; // the highlighted item, -1 for none
    unsigned revision = 0; // of the menu as last laid out
};

struct MenuLoopState {
    HWND owner = 0;  // receives the loop's messages and the command
    HWND frame = 0;  // the window whose bar is level 0 (0 in TrackPopupMenu)
    HWND capture = 0;
    bool hasSystemBox = false;
    HMENU systemMenu = 0;
    bool temporarySystemMenu = false;
    int barSelected = NoEntry;
    bool barOpen = false; // the selected entry's popup is shown
    std::vector<MenuLevel> popups;
    bool rightButtonChooses = false;
    bool hasExclusion = false;
    RECT exclusion;   // TrackPopupMenu's rectangle, screen coordinates
    // When and where the loop opened, for the second click of a double
    // click on the control-menu box (which closes the window).
    DWORD openedAt = 0;
    bool openedOnSystemBox = false;
    // Where the pointer was last seen: only a move away from it is the
    // user's (see OnMouseMove).
    POINT pointer{};

    bool done = false;
    bool chosen = false;
    UINT command = 0;
    bool systemCommand = false;

    bool FromFrame() const { return frame != 0; }
};

// What lies under a screen point.
struct MenuHit {
    enum class Kind { None, Popup, Bar } kind = Kind::None;
    size_t level = 0; // the popup's level
    int index = -1;   // its item (-1 for its frame or a separator), or the bar entry
};

bool Alive(MenuLoopState& loop);
MenuHit HitAt(MenuLoopState& loop, POINT screen);
// The bar's entries in order: the control-menu box first (if any), then
// every item shown.
std::vector<int> BarEntries(MenuLoopState& loop);
const MenuItem* BarItem(MenuLoopState& loop, int entry);
// The menu an entry opens (0 for a command on the bar).
HMENU EntryMenu(MenuLoopState& loop, int entry);
Menu* LevelMenu(MenuLoopState& loop, size_t level);
// Whether the open menus are the control menu and what opens from it.
bool InSystemMenu(MenuLoopState& loop);

// Selects an item of an open popup (-1 deselects); `openSubmenu` opens the
// menu of a popup item at once.
void SelectInPopup(MenuLoopState& loop, size_t level, int index, bool mouse, bool openSubmenu);
// Opens the menu of the selected popup item of `level`.
void OpenSubmenu(MenuLoopState& loop, size_t level, bool selectFirst);
// Selects a bar entry; `open` shows its menu as well.
void SelectBarEntry(MenuLoopState& loop, int entry, bool open, bool selectFirst, bool mouse);
void OpenBarEntry(MenuLoopState& loop, bool selectFirst);
// Closes popups[level] and everything beyond it.
void CloseFrom(MenuLoopState& loop, size_t level);
void Choose(MenuLoopState& loop, UINT command);
void Cancel(MenuLoopState& loop);
// The first item of the menu that is not a separator, -1 for none.
int FirstSelectable(const Menu* menu);

// A mouse or key message of the loop; answers whether the loop goes on.
bool HandleMenuInput(MenuLoopState& loop, const MSG& msg);

} // namespace platform::user
