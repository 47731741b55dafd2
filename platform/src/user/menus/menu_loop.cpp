// The menu loop: starting it from a window's frame or from TrackPopupMenu,
// opening, selecting and closing its popups, and ending it. Input is
// menu_input.cpp's.
//
// Sections: the running loop and its queries; placing popups; the
// messages to the owner; opening, selecting and closing; running and
// ending; the entry points; TrackPopupMenu.

#include "user/menus/menu_loop.h"

#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/input/modal_tracking.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_loop_state.h"
#include "user/menus/menu_popup.h"
#include "user/menus/system_menu.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cctype>

namespace platform::user {

// --- The running loop and its queries ----------------------------------------------

namespace {

// Points to a local variable of the entry point that started the loop. Begin sets it and Finish
// clears it; no second loop is set up while it is set.
MenuLoopState* g_loop = nullptr;

Window* FrameWindow(MenuLoopState& loop) { return loop.frame ? LiveWindow(loop.frame) : nullptr; }

void ShowFrameChange(MenuLoopState& loop)
{
    if (Window* frame = FrameWindow(loop))
        MarkFrameDue(frame);
}

// The control-menu box in the frame window's coordinates; a minimised
// window is all box.
RECT SystemBoxOf(Window* frame)
{
    if (frame->style & WS_MINIMIZE)
        return {0, 0, Width(frame->windowRect), Height(frame->windowRect)};
    return SystemMenuBoxRect(frame);
}

// Bar and box rectangles are relative to the window, while popups are placed on the screen, so the
// window's origin is added.
RECT EntryScreenRect(MenuLoopState& loop, int entry)
{
    Window* frame = FrameWindow(loop);
    if (!frame)
        return {};
    POINT origin = WindowScreenOrigin(frame);
    RECT r = entry == SystemEntry ? SystemBoxOf(frame) : MenuBarItemRect(frame, entry);
    return Offset(r, origin.x, origin.y);
}

} // namespace

// Ask this again after each message sent to the owner, because its handler may cancel the loop or
// destroy a window. It is also false once a command is chosen. A TrackPopupMenu loop has no frame,
// so only its owner is checked.
bool Alive(MenuLoopState& loop)
{
    return g_loop == &loop && !loop.done && IsWindow(loop.owner) && (!loop.frame || IsWindow(loop.frame));
}

// The pointer leads into the menu's item list, so it must not be kept across a sent message that
// may change the items.
const MenuItem* BarItem(MenuLoopState& loop, int entry)
{
    Window* frame = FrameWindow(loop);
    Menu* bar = frame ? MenuBarOf(frame) : nullptr;
    if (!bar || entry < 0 || size_t(entry) >= bar->items.size())
        return nullptr;
    return &bar->items[size_t(entry)];
}

// Answers 0 for a plain command on the bar and for a popup item whose menu no longer exists.
HMENU EntryMenu(MenuLoopState& loop, int entry)
{
    if (entry == SystemEntry)
        return loop.hasSystemBox && FindMenu(loop.systemMenu) ? loop.systemMenu : 0;
    const MenuItem* item = BarItem(loop, entry);
    return item && (item->flags & MF_POPUP) && FindMenu(item->popup) ? item->popup : 0;
}

// The control-menu box comes first and hidden items are left out: a box and items 0 and 1 give
// SystemEntry, 0, 1. The arrow keys walk this order and wrap round.
std::vector<int> BarEntries(MenuLoopState& loop)
{
    std::vector<int> entries;
    Window* frame = FrameWindow(loop);
    if (!frame)
        return entries;
    if (loop.hasSystemBox)
        entries.push_back(SystemEntry);
    if (Menu* bar = MenuBarOf(frame))
        for (size_t i = 0; i < bar->items.size(); ++i)
            if (!Empty(MenuBarItemRect(frame, int(i))))
                entries.push_back(int(i));
    return entries;
}

Menu* LevelMenu(MenuLoopState& loop, size_t level)
{
    // Also nullptr when the level is open but its menu was destroyed meanwhile.
    return level < loop.popups.size() ? FindMenu(loop.popups[level].menu) : nullptr;
}

bool InSystemMenu(MenuLoopState& loop)
{
    // In a frame's loop the selected entry decides for every level, so submenus of the control
    // menu count too; otherwise the outermost popup's menu decides.
    if (loop.FromFrame())
        return loop.barSelected == SystemEntry;
    Menu* root = LevelMenu(loop, 0);
    return root && root->system;
}

MenuHit HitAt(MenuLoopState& loop, POINT screen)
{
    // Inner popups may overlap outer ones, so the innermost is tested first. A point on a popup
    // but on no item still answers Popup, so a press there does not count as outside the menus.
    for (size_t k = loop.popups.size(); k-- > 0;) {
        Window* window = LiveWindow(loop.popups[k].window);
        Menu* menu = FindMenu(loop.popups[k].menu);
        if (!window || !menu || !Contains(window->windowRect, screen))
            continue;
        POINT local{screen.x - window->windowRect.left, screen.y - window->windowRect.top};
        return {MenuHit::Kind::Popup, k, PopupItemAt(menu, local)};
    }
    if (Window* frame = FrameWindow(loop)) {
        POINT origin = WindowScreenOrigin(frame);
        POINT p{screen.x - origin.x, screen.y - origin.y};
        if (loop.hasSystemBox && Contains(SystemBoxOf(frame), p))
            return {MenuHit::Kind::Bar, 0, SystemEntry};
        int item = MenuBarItemAt(frame, p);
        if (item >= 0)
            return {MenuHit::Kind::Bar, 0, item};
    }
    return {};
}

// Only separators are passed over; a grayed item can be selected, though not chosen.
int FirstSelectable(const Menu* menu)
{
    if (!menu)
        return -1;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (!(menu->items[i].flags & MF_SEPARATOR))
            return int(i);
    return -1;
}

// --- Placing popups -------------------------------------------------------------------

namespace {

// Below serves the entries of the bar, Beside the submenus, and At the point given to
// TrackPopupMenu.
enum class Placement { Below, Beside, At };

// A popup of `size` next to `anchor` (screen coordinates), kept on the
// screen: below it (or above when there is no room below), beside it (or on
// its other side), or with its top-left at the anchor's, aligned as `align`
// says (TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN).
RECT PlacePopup(SIZE size, const RECT& anchor, Placement placement, UINT align = TPM_LEFTALIGN)
{
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int w = size.cx, h = size.cy;
    int x = anchor.left, y = anchor.top;
    switch (placement) {
    case Placement::Below:
        y = anchor.bottom;
        // On a screen 600 high, a popup of 100 under an entry from 570 to 590 would end at 690, so
        // it goes above, at 470. With no room above either, it stays below and is clamped.
        if (y + h > screenH && anchor.top - h >= 0)
            y = anchor.top - h;
        break;
    case Placement::Beside:
        x = anchor.right;
        if (x + w > screenW && anchor.left - w >= 0)
            x = anchor.left - w;
        break;
    case Placement::At:
        // TrackPopupMenu passes its whole flag word here, so single bits are tested instead of
        // comparing the value.
        if (align & TPM_RIGHTALIGN)
            x -= w;
        else if (align & TPM_CENTERALIGN)
            x -= w / 2;
        if (y + h > screenH && y - h >= 0)
            y -= h;
        break;
    }
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow. A popup larger than the screen starts at 0 and runs past the far edge.
    x = std::clamp(x, 0, std::max(0, screenW - w));
    y = std::clamp(y, 0, std::max(0, screenH - h));
    return {x, y, x + w, y + h};
}

// --- The messages to the owner -----------------------------------------------------------

void SendMenuSelect(MenuLoopState& loop, HMENU handle, int index, bool mouse)
{
    Menu* menu = FindMenu(handle);
    if (!menu || index < 0 || size_t(index) >= menu->items.size())
        return;
    const MenuItem& item = menu->items[size_t(index)];
    UINT flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) | MF_HILITE;
    if (mouse)
        flags |= MF_MOUSESELECT;
    if (InSystemMenu(loop))
        flags |= MF_SYSMENU;
    // A popup item is named by its menu's handle, a command by its id.
    WPARAM which = (item.flags & MF_POPUP) ? WPARAM(item.popup) : WPARAM(item.id);
    SendMessage(loop.owner, WM_MENUSELECT, which, MakeLParam(WORD(flags), handle));
}

void SendBarSelect(MenuLoopState& loop, int entry, bool mouse)
{
    const WORD mouseFlag = mouse ? MF_MOUSESELECT : 0;
    if (entry == SystemEntry) {
        // The control-menu box has no item in the bar, so the control menu's handle stands both
        // for the item and for the menu.
        SendMessage(loop.owner, WM_MENUSELECT, loop.systemMenu,
                    MakeLParam(WORD(MF_POPUP | MF_HILITE | MF_SYSMENU | mouseFlag), loop.systemMenu));
        return;
    }
    if (Window* frame = FrameWindow(loop))
        SendMenuSelect(loop, frame->menu, entry, mouse);
}

// WM_INITMENUPOPUP, then the popup measured (as the handler left it),
// placed and shown as the next level.
bool OpenPopup(MenuLoopState& loop, HMENU handle, int parentIndex, const RECT& anchor, Placement placement,
               bool selectFirst, UINT align = TPM_LEFTALIGN)
{
    Menu* menu = FindMenu(handle);
    if (!menu)
        return false;
    // Read before the message is sent, because the menu may be gone afterwards. The control menu
    // is updated first too, so the owner's handler can still change the result.
    const bool system = menu->system;
    if (system)
        if (Window* window = LiveWindow(loop.frame ? loop.frame : loop.owner))
            UpdateSystemMenu(handle, window);
    SendMessage(loop.owner, WM_INITMENUPOPUP, handle, MakeLParam(WORD(parentIndex), system ? TRUE : FALSE));
    // The handler may have destroyed the menu, leaving the old pointer dangling, so it is looked
    // up again. A menu left empty opens no popup.
    menu = FindMenu(handle);
    if (!Alive(loop) || !menu || menu->items.empty())
        return false;
    RECT r = PlacePopup(LayoutPopupMenu(menu), anchor, placement, align);
    HWND window = CreatePopupMenuWindow(loop.owner, r);
    if (!window)
        return false;
    // The revision is the one just measured, so FollowMenuChanges measures again only after a
    // later change. Starting from -1 makes the first selection count as a change and be reported
    // to the owner.
    loop.popups.push_back({handle, window, -1, menu->revision});
    if (selectFirst)
        SelectInPopup(loop, loop.popups.size() - 1, FirstSelectable(menu), false, false);
    // True says that the popup was shown, not that the loop still runs: the selection's message
    // may have ended it.
    return true;
}

} // namespace

// --- Opening, selecting and closing ---------------------------------------------------------

void CloseFrom(MenuLoopState& loop, size_t level)
{
    while (loop.popups.size() > level) {
        HWND window = loop.popups.back().window;
        // The level leaves the list before its window is destroyed, so a message sent meanwhile
        // cannot find it or close it twice.
        loop.popups.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
    // Only barOpen is cleared. The entry stays selected, so after Esc the bar keeps its highlight
    // and an arrow key can open the menu again.
    if (level == 0 && loop.FromFrame()) {
        loop.barOpen = false;
        ShowFrameChange(loop);
    }
}

void SelectInPopup(MenuLoopState& loop, size_t level, int index, bool mouse, bool openSubmenu)
{
    Menu* menu = LevelMenu(loop, level);
    if (!menu)
        return;
    if (index >= int(menu->items.size()))
        index = -1;
    // Selecting the same item again sends nothing and leaves its submenu open, so small mouse
    // moves within an item do not make the submenu flicker.
    if (loop.popups[level].selected != index) {
        CloseFrom(loop, level + 1);
        loop.popups[level].selected = index;
        InvalidateRect(loop.popups[level].window, nullptr, FALSE);
        if (index >= 0)
            SendMenuSelect(loop, loop.popups[level].menu, index, mouse);
        if (!Alive(loop))
            return;
    }
    // The size check skips an item whose submenu is already showing: at level 0 that makes two
    // popups, not one.
    if (openSubmenu && index >= 0 && loop.popups.size() == level + 1)
        OpenSubmenu(loop, level, false);
}

void OpenSubmenu(MenuLoopState& loop, size_t level, bool selectFirst)
{
    Menu* menu = LevelMenu(loop, level);
    if (!menu)
        return;
    // The level and its item are copied, because closing and opening change the list of popups and
    // the owner's handler may change the items.
    const MenuLevel parent = loop.popups[level];
    if (parent.selected < 0 || size_t(parent.selected) >= menu->items.size())
        return;
    const MenuItem item = menu->items[size_t(parent.selected)];
    if (!(item.flags & MF_POPUP) || !IsChoosable(item))
        return;
    CloseFrom(loop, level + 1);
    Window* window = LiveWindow(parent.window);
    if (!window)
        return;
    const RECT& outer = window->windowRect;
    // Beside the parent popup, with its first item level with the item.
    RECT anchor{outer.left, outer.top + item.rect.top - 1, outer.right, outer.top + item.rect.bottom};
    // For a parent popup from x 100 to 250 with top 50 and an item at 21, the submenu starts at
    // 250, 70. Without room on the right, its right edge goes to 100.
    OpenPopup(loop, item.popup, parent.selected, anchor, Placement::Beside, selectFirst);
}

void OpenBarEntry(MenuLoopState& loop, bool selectFirst)
{
    if (!loop.popups.empty())
        return;
    const int entry = loop.barSelected;
    HMENU popup = EntryMenu(loop, entry);
    if (!popup)
        return;
    if (entry != SystemEntry) {
        const MenuItem* item = BarItem(loop, entry);
        if (!item || !IsChoosable(*item))
            return;
    }
    // barOpen stays false when no popup was shown, for instance because the owner emptied the
    // menu, so a later request can try again.
    loop.barOpen = OpenPopup(loop, popup, entry == SystemEntry ? 0 : entry, EntryScreenRect(loop, entry),
                             Placement::Below, selectFirst);
    ShowFrameChange(loop);
}

void SelectBarEntry(MenuLoopState& loop, int entry, bool open, bool selectFirst, bool mouse)
{
    if (entry != loop.barSelected) {
        // The old entry's popups close while it is still selected. The new entry is stored before
        // the owner is told, because InSystemMenu reads barSelected for the flags of that message.
        CloseFrom(loop, 0);
        loop.barSelected = entry;
        ShowFrameChange(loop);
        SendBarSelect(loop, entry, mouse);
        if (!Alive(loop))
            return;
    }
    // An entry that is selected but closed opens here without being reported a second time.
    if (open && !loop.barOpen)
        OpenBarEntry(loop, selectFirst);
}

void Choose(MenuLoopState& loop, UINT command)
{
    // The command is only noted here, and Finish posts it. Whether it is a system command must be
    // settled now, since Finish resets barSelected first.
    loop.chosen = true;
    loop.command = command;
    loop.systemCommand = InSystemMenu(loop);
    loop.done = true;
}

void Cancel(MenuLoopState& loop)
{
    // Only flags change, so this may be called from inside a message handler; the popups close in
    // Finish. A cancel after a choice drops the chosen command.
    loop.chosen = false;
    loop.done = true;
}

// --- Running and ending ------------------------------------------------------------------------

namespace {

// Follows changes a handler made to open menus: a menu that went closes
// with everything beyond it; one whose items changed is measured again.
void FollowMenuChanges(MenuLoopState& loop)
{
    for (size_t k = 0; k < loop.popups.size(); ++k) {
        Menu* menu = LevelMenu(loop, k);
        if (!menu || menu->items.empty()) {
            CloseFrom(loop, k);
            // A frame's loop can go on with the bar alone, but a TrackPopupMenu loop has nothing
            // left to show.
            if (k == 0 && !loop.FromFrame())
                Cancel(loop);
            return;
        }
        MenuLevel& level = loop.popups[k];
        if (menu->revision == level.revision)
            continue;
        level.revision = menu->revision;
        // A selection past the new end is dropped, so no index points outside the items.
        if (level.selected >= int(menu->items.size()))
            level.selected = -1;
        SIZE size = LayoutPopupMenu(menu);
        // Only the size is set; the popup keeps its place and is not fitted to the screen again.
        SetWindowPos(level.window, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(level.window, nullptr, FALSE);
    }
}

bool Begin(MenuLoopState& loop, HMENU initMenu)
{
    // Set before the first message, because Alive compares against it and a handler must be able
    // to cancel the loop already.
    g_loop = &loop;
    GetCursorPos(&loop.pointer);
    SendMessage(loop.owner, WM_ENTERMENULOOP, loop.FromFrame() ? FALSE : TRUE, 0);
    if (Alive(loop))
        SendMessage(loop.owner, WM_INITMENU, initMenu, 0);
    return Alive(loop);
}

void Run(MenuLoopState& loop)
{
    TrackingHandlers handlers;
    // Runs before each message, so menus changed by a handler are followed before the next input
    // is matched against them. Alive is asked again because following the changes may cancel the
    // loop.
    handlers.wanted = [&] {
        if (Alive(loop))
            FollowMenuChanges(loop);
        return Alive(loop);
    };
    handlers.idle = [&] {
        // The window is 0 while only the bar is selected and no popup is open.
        HWND deepest = loop.popups.empty() ? 0 : loop.popups.back().window;
        SendMessage(loop.owner, WM_ENTERIDLE, MSGF_MENU, LPARAM(deepest));
        return Alive(loop);
    };
    handlers.input = [&](const MSG& msg) { return HandleMenuInput(loop, msg) && Alive(loop); };
    // The reason for the end is not needed: loop.chosen alone tells Finish whether there is a
    // command to post.
    RunTrackingLoop(loop.capture, handlers);
}

void Finish(MenuLoopState& loop)
{
    CloseFrom(loop, 0);
    loop.barSelected = NoEntry;
    ShowFrameChange(loop);
    // Cleared before the closing messages, so that their handlers can start another menu.
    if (g_loop == &loop)
        g_loop = nullptr;
    if (GetCapture() == loop.capture)
        ReleaseCapture();
    // The owner is checked before each message, as the handler of the first may destroy it. 0xFFFF
    // with no menu tells the owner that the menu has closed.
    if (IsWindow(loop.owner))
        SendMessage(loop.owner, WM_MENUSELECT, 0, MakeLParam(0xFFFF, 0));
    if (IsWindow(loop.owner))
        SendMessage(loop.owner, WM_EXITMENULOOP, loop.FromFrame() ? FALSE : TRUE, 0);
    if (loop.temporarySystemMenu)
        DestroyMenuTree(loop.systemMenu);
    if (loop.chosen) {
        // The command is posted, not sent, so its handler runs from the message queue after the
        // menu code has returned. System commands go to the frame, or to the owner when
        // TrackPopupMenu showed a control menu.
        HWND target = loop.systemCommand && loop.frame ? loop.frame : loop.owner;
        if (IsWindow(target))
            PostMessage(target, loop.systemCommand ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(loop.command), 0);
    }
}

// A loop for a window's frame: false when the window has neither a bar nor
// a control-menu box.
bool SetUpFrameLoop(MenuLoopState& loop, HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    if (g_loop || !window || window->IsChild() || hwnd == DesktopHwnd())
        return false;
    loop.owner = loop.frame = loop.capture = hwnd;
    loop.hasSystemBox = HasSystemMenuBox(window);
    if (!loop.hasSystemBox && !MenuBarOf(window))
        return false;
    // From here on the caller must end with RunFrameLoop or AbandonSetUp, or a temporary control
    // menu would never be destroyed.
    if (loop.hasSystemBox)
        loop.systemMenu = SystemMenuToShow(window, &loop.temporarySystemMenu);
    return true;
}

// A loop set up and not run: only its temporary control menu is to go.
void AbandonSetUp(MenuLoopState& loop)
{
    if (loop.temporarySystemMenu)
        DestroyMenuTree(loop.systemMenu);
}

HMENU InitMenuOf(MenuLoopState& loop)
{
    // A window without a bar, or a minimised one, reports its control menu in WM_INITMENU instead.
    Window* frame = FrameWindow(loop);
    return frame && MenuBarOf(frame) ? frame->menu : loop.systemMenu;
}

void RunFrameLoop(MenuLoopState& loop, int entry, bool open, bool selectFirst, bool mouse)
{
    if (Begin(loop, InitMenuOf(loop))) {
        SelectBarEntry(loop, entry, open, selectFirst, mouse);
        // A command on the bar named by its access key is chosen at once.
        if (Alive(loop) && !mouse && open && entry >= 0)
            if (const MenuItem* item = BarItem(loop, entry); item && !(item->flags & MF_POPUP) && IsChoosable(*item))
                Choose(loop, item->id);
        if (Alive(loop))
            Run(loop);
    }
    // Needed even when Begin fails: the owner has already been told that a loop began, and g_loop
    // still points to the caller's local variable.
    Finish(loop);
}

// The key must be in lower case, as TrackMenuFromKey passes it.
int BarItemWithAccessKey(MenuLoopState& loop, char key)
{
    Window* frame = FrameWindow(loop);
    Menu* bar = frame ? MenuBarOf(frame) : nullptr;
    if (!bar)
        return -1;
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (!Empty(MenuBarItemRect(frame, int(i))) && AccessKeyOf(bar->items[i].text) == key)
            return int(i);
    return -1;
}

} // namespace

// --- The entry points ---------------------------------------------------------------------------

void TrackMenuFromMouse(HWND hwnd, LRESULT hit, POINT screen)
{
    MenuLoopState loop;
    if (!SetUpFrameLoop(loop, hwnd))
        return;
    Window* frame = FrameWindow(loop);
    int entry = NoEntry;
    if (hit == HTSYSMENU && loop.hasSystemBox) {
        entry = SystemEntry;
    } else if (hit == HTMENU) {
        POINT origin = WindowScreenOrigin(frame);
        // A press on the bar beside its items finds no entry and starts no loop.
        entry = MenuBarItemAt(frame, POINT{screen.x - origin.x, screen.y - origin.y});
        if (entry < 0)
            entry = NoEntry;
    }
    if (entry == NoEntry) {
        AbandonSetUp(loop);
        return;
    }
    // OnButtonDown compares the next press with this time: after opening the box at 10000, a press
    // on it at 10400 closes the window, while one at 10600 is past the 500 ms.
    loop.openedAt = GetMessageTime();
    loop.openedOnSystemBox = entry == SystemEntry;
    RunFrameLoop(loop, entry, true, false, true);
}

void TrackMenuFromKey(HWND hwnd, char key)
{
    MenuLoopState loop;
    if (!SetUpFrameLoop(loop, hwnd)) {
        // A key that names no menu beeps, while a lone Alt or F10, passed as 0, stays silent.
        if (key && IsWindow(hwnd))
            MessageBeep(0);
        return;
    }
    Window* frame = FrameWindow(loop);
    const char lower = char(std::tolower(static_cast<unsigned char>(key)));
    int entry = NoEntry;
    bool open = true;
    if (frame->style & WS_MINIMIZE) {
        // A minimised window shows no bar, so whatever the key, the control menu is the only
        // choice.
        entry = loop.hasSystemBox ? SystemEntry : NoEntry;
    } else if (key == 0) {
        // F10 or a lone Alt: the bar's first menu, or the control-menu box
        // of a window without a bar, selected and not yet open.
        std::vector<int> entries = BarEntries(loop);
        auto firstItem = std::find_if(entries.begin(), entries.end(), [](int e) { return e >= 0; });
        entry = firstItem != entries.end() ? *firstItem : (entries.empty() ? NoEntry : entries.front());
        open = false;
    } else if (key == ' ') {
        entry = loop.hasSystemBox ? SystemEntry : NoEntry;
    } else {
        entry = BarItemWithAccessKey(loop, lower);
        if (entry < 0)
            entry = NoEntry;
    }
    if (entry == NoEntry) {
        AbandonSetUp(loop);
        if (key)
            MessageBeep(0);
        return;
    }
    // The first item is selected because there is no pointer to do it, so Enter works at once.
    RunFrameLoop(loop, entry, open, true, false);
}

void TrackSystemMenuOfIcon(HWND hwnd)
{
    MenuLoopState loop;
    if (!SetUpFrameLoop(loop, hwnd))
        return;
    if (!loop.hasSystemBox) {
        AbandonSetUp(loop);
        return;
    }
    RunFrameLoop(loop, SystemEntry, true, false, true);
}

int MenuLoopBarHighlight(HWND hwnd)
{
    // The test of hwnd matters: a TrackPopupMenu loop has no frame, and a zero handle would match
    // it. The control-menu box answers -1 here and has its own query below.
    return g_loop && hwnd && g_loop->frame == hwnd && g_loop->barSelected >= 0 ? g_loop->barSelected : -1;
}

bool MenuLoopSystemBoxPressed(HWND hwnd)
{
    return g_loop && hwnd && g_loop->frame == hwnd && g_loop->barSelected == SystemEntry;
}

bool MenuLoopPopupState(HWND popupWindow, HMENU* menu, int* selected)
{
    if (!g_loop)
        return false;
    // The outputs are written only when the window is found; on false they keep their old values.
    for (const MenuLevel& level : g_loop->popups)
        if (level.window == popupWindow) {
            *menu = level.menu;
            *selected = level.selected;
            return true;
        }
    return false;
}

void EndMenuLoopOf(HWND hwnd)
{
    // All three are compared because under TrackPopupMenu the capture may be on the owner's
    // top-level window and not on the owner itself.
    if (g_loop && hwnd && (g_loop->owner == hwnd || g_loop->frame == hwnd || g_loop->capture == hwnd))
        Cancel(*g_loop);
}

void EndMenuLoop()
{
    if (g_loop)
        Cancel(*g_loop);
}

bool MenuLoopActive() { return g_loop != nullptr; }

} // namespace platform::user

// --- TrackPopupMenu ----------------------------------------------------------------------------

using namespace platform;
using namespace platform::user;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect)
{
    Window* ownerWindow = LiveWindow(owner);
    // Refusals come before Begin, so the owner gets no menu messages for them.
    if (MenuLoopActive() || !FindMenu(menu) || !ownerWindow || owner == DesktopHwnd())
        return FALSE;
    MenuLoopState loop;
    loop.owner = owner;
    loop.capture = TopLevelOf(ownerWindow)->hwnd;
    loop.rightButtonChooses = (flags & TPM_RIGHTBUTTON) != 0;
    if (rect) {
        // A press inside this rectangle does not close the menu, although it lies outside every
        // popup.
        loop.hasExclusion = true;
        loop.exclusion = *rect;
    }
    bool shown = false;
    if (Begin(loop, menu)) {
        // The point is passed as an anchor without width or height. No item is selected at first.
        shown = OpenPopup(loop, menu, 0, RECT{x, y, x, y}, Placement::At, false, flags);
        if (shown && Alive(loop))
            Run(loop);
    }
    Finish(loop);
    // TRUE means that the popup was shown, even if it was cancelled; a chosen command reaches the
    // owner as a posted message.
    return shown ? TRUE : FALSE;
}
