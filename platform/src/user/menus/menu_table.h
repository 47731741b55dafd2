#pragma once
// The process's menus: one table of menu objects reached by 16-bit handles
// (0 = none), each an ordered list of items. An item is a command, a
// separator or a popup item that leads to another menu. Everything that
// looks items up goes through FindItem, so MF_BYCOMMAND (which searches
// sub-menus too) and MF_BYPOSITION mean the same everywhere.
//
// A menu never contains itself, directly or through its sub-menus: the calls
// that link a popup refuse a cycle, so every walk of the tree ends.

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::user {

struct MenuItem {
    // The MF_ bits kept for the item: its kind (MF_SEPARATOR, MF_POPUP), its
    // state (MF_GRAYED, MF_DISABLED, MF_CHECKED) and its layout
    // (MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP).
    UINT flags = 0;
    UINT id = 0;     // the command number (a popup item has none)
    HMENU popup = 0; // the menu a popup item opens
    std::string text; // as given, with '&' marking the access key
    // Where the last layout put the item: relative to the bar's top-left for
    // an item of a menu bar, to the popup window's top-left in a popup.
    RECT rect;
};

struct Menu {
    HMENU handle = 0;
    bool popup = false;  // made by CreatePopupMenu
    bool system = false; // a window's control menu
    std::vector<MenuItem> items;
    // Bumped by every change of the items, so a cached layout knows it is
    // old, and a menu on the screen is laid out and painted again.
    unsigned revision = 0;
    // The cached layout as a bar: for which width, and its height.
    unsigned barRevision = ~0u;
    int barWidth = -1;
    int barHeight = 0;
    // The cached layout as a popup: its window's size.
    unsigned popupRevision = ~0u;
    SIZE popupSize;
};

// The MF_ bits an item keeps.
constexpr UINT StoredItemFlags = 0x0001 | 0x0002 | 0x0008 | 0x0010 | 0x0020 | 0x0040 | 0x0800 | 0x4000;

Menu* FindMenu(HMENU handle);
HMENU NewMenu(bool popup);
// Destroys the menu and, with it, every menu its popup items lead to.
bool DestroyMenuTree(HMENU handle);
// Whether `inner` is `outer` or is reached from it through popup items.
bool MenuContains(HMENU outer, HMENU inner);
void ShutdownMenus();

// The item that idOrPosition names: by position in `menu`, or by command in
// `menu` and its sub-menus (depth first, in item order). Only commands match
// by command: separators and popup items have no command of their own.
struct ItemRef {
    Menu* menu = nullptr;
    int index = -1;
    explicit operator bool() const { return menu != nullptr; }
    MenuItem& Item() const { return menu->items[size_t(index)]; }
};
ItemRef FindItem(HMENU menu, UINT idOrPosition, UINT flags);

// The items changed: layouts are made again, and a menu shown at this
// moment follows.
inline void MenuChanged(Menu* menu) { ++menu->revision; }

// The access key of a caption: the character after the first single '&'
// ("&&" stands for one '&'), lower case; 0 when there is none.
char AccessKeyOf(const std::string& text);
// Whether the item can be chosen: not a separator, not greyed, not disabled.
bool IsChoosable(const MenuItem& item);

} // namespace platform::user
