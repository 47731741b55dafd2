/*
 * Builds the standard control menu, greys its items to match a window's state, and routes system
 * commands to the menu loop or to moving and sizing by the user. A window either keeps its own
 * copy in systemMenu or gets a temporary menu for one opening. The stored handle is looked up with
 * FindMenu before use, so a menu already destroyed counts as none.
 */
#include "user/menus/system_menu.h"

#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/frame/window_drag.h"
#include "user/menus/menu_loop.h"
#include "user/menus/menu_table.h"
#include "user/windows/default_hooks.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

struct StandardItem {
    UINT command;
    const char* text;
};

constexpr StandardItem StandardItems[] = {
    {SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"},     {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"},
};

HMENU MakeStandardMenu()
{
    HMENU handle = NewMenu(true);
    Menu* menu = FindMenu(handle);
    if (!menu)
        return 0;
    menu->system = true;
    for (const StandardItem& item : StandardItems)
        AppendMenu(handle, MF_STRING, item.command, item.text);
    AppendMenu(handle, MF_SEPARATOR, 0, nullptr);
    AppendMenu(handle, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return handle;
}

void Allow(HMENU menu, UINT command, bool allowed)
{
    EnableMenuItem(menu, command, MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED));
}

// The words are read as signed because a point may lie left of or above the screen's origin: a low
// word of 0xFFFF means x = -1.
POINT PointOf(LPARAM lParam) { return {SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam))}; }

LRESULT HandleSystemCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    // The low four bits carry a detail of the command and are split off before the switch: 0xF002
    // is SC_SIZE with detail 2.
    const int low = int(command & 0x000F);
    switch (command & 0xFFF0) {
    case SC_KEYMENU: TrackMenuFromKey(hwnd, char(lParam & 0xFF)); return 0;
    case SC_MOUSEMENU: TrackMenuFromMouse(hwnd, LRESULT(low), PointOf(lParam)); return 0;
    case SC_MOVE: MoveWindowByUser(hwnd, low, PointOf(lParam)); return 0;
    case SC_SIZE: SizeWindowByUser(hwnd, low, PointOf(lParam)); return 0;
    default: return 0; // commands of the program's own (appended items) do nothing here
    }
}

} // namespace

bool HasSystemMenuBox(const Window* window)
{
    if (window->IsChild() || !(window->style & WS_SYSMENU))
        return false;
    return HasCaption(window->style) || (window->style & WS_MINIMIZE);
}

HMENU SystemMenuToShow(Window* window, bool* temporary)
{
    if (FindMenu(window->systemMenu)) {
        *temporary = false;
        return window->systemMenu;
    }
    *temporary = true;
    // Not stored in the window, so ForgetMenusOf will not destroy it. Its items are not greyed yet
    // either; that takes a call of UpdateSystemMenu.
    return MakeStandardMenu();
}

void UpdateSystemMenu(HMENU menu, const Window* window)
{
    const LONG style = window->style;
    const bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    // Maximized, a window with both boxes can choose Restore and Minimize; minimized, it can
    // choose Restore, Move and Maximize.
    Allow(menu, SC_RESTORE, minimized || maximized);
    Allow(menu, SC_MOVE, !maximized);
    Allow(menu, SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized);
    Allow(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
    Allow(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
}

void ForgetMenusOf(Window* window)
{
    // The loop ends first, while the menus it may be showing still exist.
    EndMenuLoopOf(window->hwnd);
    // A child window's menu argument is its control id, which must not be taken for a menu handle
    // and destroyed.
    if (window->IsChild())
        return;
    if (FindMenu(window->menu))
        DestroyMenuTree(window->menu);
    if (FindMenu(window->systemMenu))
        DestroyMenuTree(window->systemMenu);
    window->menu = 0;
    window->systemMenu = 0;
}

void InstallSystemCommands() { SetSystemCommandHandler(HandleSystemCommand); }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* window = LiveWindow(hwnd);
    if (!window || window->IsChild() || hwnd == DesktopHwnd())
        return 0;
    if (revert) {
        if (FindMenu(window->systemMenu))
            DestroyMenuTree(window->systemMenu);
        window->systemMenu = 0;
        return 0;
    }
    if (!FindMenu(window->systemMenu)) {
        window->systemMenu = MakeStandardMenu();
        // Greyed here only when the copy is made; later calls return the menu as it stands.
        UpdateSystemMenu(window->systemMenu, window);
    }
    return window->systemMenu;
}
