// The mouse and the keyboard while a menu is open.
//
// Mouse: moving over a popup selects its item and opens the item's menu;
// moving across the bar switches menus while one is open or the button is
// held; releasing the button on a command that can be chosen chooses it;
// pressing outside every menu closes them all without a command. Keyboard:
// the arrows move (left and right along the bar, or out of and into
// sub-menus), Enter chooses or opens, Esc closes one level, Alt or F10 closes
// everything, and a character chooses the item whose access key it is.

#include "platform/user.h"
#include "user/input/modal_tracking.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_loop_state.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <cctype>

namespace platform::user {

namespace {

// The same span as the window manager counts a double click in.
constexpr DWORD DoubleClickMs = 500;

constexpr LPARAM RepeatBit = LPARAM(1) << 30;

// --- Acting on items ---------------------------------------------------------------------

void ActOnPopupItem(MenuLoopState& loop, size_t level, int index)
{
    SelectInPopup(loop, level, index, false, false);
    Menu* menu = LevelMenu(loop, level);
    if (!Alive(loop) || !menu || index < 0 || size_t(index) >= menu->items.size())
        return;
    const MenuItem& item = menu->items[size_t(index)];
    if (item.flags & MF_POPUP)
        OpenSubmenu(loop, level, true);
    else if (IsChoosable(item))
        Choose(loop, item.id);
}

void ActOnBarEntry(MenuLoopState& loop, int entry)
{
    SelectBarEntry(loop, entry, true, true, false);
    if (!Alive(loop))
        return;
    if (const MenuItem* item = BarItem(loop, entry); item && !(item->flags & MF_POPUP) && IsChoosable(*item))
        Choose(loop, item->id);
}

// Enter: the selected item of the innermost popup, or the selected bar entry.
void Activate(MenuLoopState& loop)
{
    if (!loop.popups.empty()) {
        size_t level = loop.popups.size() - 1;
        int selected = loop.popups[level].selected;
        if (selected >= 0)
            ActOnPopupItem(loop, level, selected);
        return;
    }
    if (loop.FromFrame() && loop.barSelected != NoEntry) {
        if (EntryMenu(loop, loop.barSelected))
            OpenBarEntry(loop, true);
        else
            ActOnBarEntry(loop, loop.barSelected);
    }
}

// --- The keyboard ------------------------------------------------------------------------

void MoveAlongBar(MenuLoopState& loop, int direction)
{
    std::vector<int> entries = BarEntries(loop);
    if (entries.empty())
        return;
    int count = int(entries.size()), at = -1;
    for (int i = 0; i < count; ++i)
        if (entries[size_t(i)] == loop.barSelected)
            at = i;
    int next = at < 0 ? (direction > 0 ? 0 : count - 1) : ((at + direction) % count + count) % count;
    SelectBarEntry(loop, entries[size_t(next)], loop.barOpen, true, false);
}

void MoveInPopup(MenuLoopState& loop, size_t level, int direction)
{
    Menu* menu = LevelMenu(loop, level);
    if (!menu || menu->items.empty())
        return;
    const int count = int(menu->items.size());
    const int start = loop.popups[level].selected;
    for (int step = 1; step <= count; ++step) {
        int i = start < 0 ? (direction > 0 ? step - 1 : count - step) : ((start + direction * step) % count + count) % count;
        if (!(menu->items[size_t(i)].flags & MF_SEPARATOR)) {
            SelectInPopup(loop, level, i, false, false);
            return;
        }
    }
}

bool SelectedOpensMenu(MenuLoopState& loop, size_t level)
{
    Menu* menu = LevelMenu(loop, level);
    int selected = level < loop.popups.size() ? loop.popups[level].selected : -1;
    return menu && selected >= 0 && size_t(selected) < menu->items.size() &&
           (menu->items[size_t(selected)].flags & MF_POPUP) && IsChoosable(menu->items[size_t(selected)]);
}

// No item has the character as its access key: the owner may name one
// (WM_MENUCHAR answers 2 and the position), close the menu (1) or let it
// beep (0, the default).
void AskOwnerForCharacter(MenuLoopState& loop, char ch, HMENU menu, bool inPopup)
{
    WORD flags = WORD((inPopup ? MF_POPUP : 0) | (InSystemMenu(loop) ? MF_SYSMENU : 0));
    LRESULT answer = SendMessage(loop.owner, WM_MENUCHAR, WPARAM(static_cast<unsigned char>(ch)), MakeLParam(flags, menu));
    if (!Alive(loop))
        return;
    switch (HiWord(uint32_t(answer))) {
    case 2:
        if (inPopup)
            ActOnPopupItem(loop, loop.popups.size() - 1, LoWord(uint32_t(answer)));
        else
            ActOnBarEntry(loop, LoWord(uint32_t(answer)));
        break;
    case 1: Cancel(loop); break;
    default: MessageBeep(0); break;
    }
}

void OnCharacter(MenuLoopState& loop, char ch)
{
    if (!ch)
        return;
    const char key = char(std::tolower(static_cast<unsigned char>(ch)));
    if (!loop.popups.empty()) {
        size_t level = loop.popups.size() - 1;
        Menu* menu = LevelMenu(loop, level);
        if (!menu)
            return;
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (!(menu->items[i].flags & MF_SEPARATOR) && AccessKeyOf(menu->items[i].text) == key) {
                ActOnPopupItem(loop, level, int(i));
                return;
            }
        AskOwnerForCharacter(loop, ch, menu->handle, true);
        return;
    }
    if (!loop.FromFrame())
        return;
    if (key == ' ' && loop.hasSystemBox) {
        SelectBarEntry(loop, SystemEntry, true, true, false);
        return;
    }
    for (int entry : BarEntries(loop))
        if (const MenuItem* item = BarItem(loop, entry); item && AccessKeyOf(item->text) == key) {
            ActOnBarEntry(loop, entry);
            return;
        }
    Window* frame = LiveWindow(loop.frame);
    AskOwnerForCharacter(loop, ch, frame && MenuBarOf(frame) ? frame->menu : 0, false);
}

void OnKeyDown(MenuLoopState& loop, const MSG& msg)
{
    const UINT key = msg.wParam;
    const size_t open = loop.popups.size();
    switch (key) {
    case VK_MENU:
    case VK_F10:
        if (!(msg.lParam & RepeatBit))
            Cancel(loop);
        return;
    case VK_ESCAPE: {
        Window* frame = LiveWindow(loop.frame);
        // The last popup of TrackPopupMenu, or of a minimised window (which
        // shows no bar to go back to), ends the loop.
        if (open == 0 || (open == 1 && (!loop.FromFrame() || !frame || (frame->style & WS_MINIMIZE)))) {
            Cancel(loop);
            return;
        }
        CloseFrom(loop, open - 1);
        return;
    }
    case VK_LEFT:
        if (open >= 2)
            CloseFrom(loop, open - 1);
        else if (loop.FromFrame())
            MoveAlongBar(loop, -1);
        return;
    case VK_RIGHT:
        if (open > 0 && SelectedOpensMenu(loop, open - 1))
            OpenSubmenu(loop, open - 1, true);
        else if (loop.FromFrame())
            MoveAlongBar(loop, 1);
        return;
    case VK_UP:
    case VK_DOWN:
        if (open > 0)
            MoveInPopup(loop, open - 1, key == VK_DOWN ? 1 : -1);
        else if (loop.FromFrame())
            OpenBarEntry(loop, true);
        return;
    case VK_RETURN: Activate(loop); return;
    default:
        // With Alt held a letter makes no typed character: the key is the
        // character.
        if (msg.message == WM_SYSKEYDOWN && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
            OnCharacter(loop, char(std::tolower(int(key))));
        return;
    }
}

// --- The mouse ---------------------------------------------------------------------------

void OnMouseMove(MenuLoopState& loop, POINT screen)
{
    // Only a pointer that really moved takes the highlight. A menu shown
    // under a pointer that stands still makes the desktop report it again,
    // and a menu opened from the keyboard must keep its first item for Enter.
    if (screen.x == loop.pointer.x && screen.y == loop.pointer.y)
        return;
    loop.pointer = screen;
    const bool held = GetKeyState(VK_LBUTTON) < 0;
    MenuHit hit = HitAt(loop, screen);
    switch (hit.kind) {
    case MenuHit::Kind::Popup:
        if (hit.index >= 0)
            SelectInPopup(loop, hit.level, hit.index, true, true);
        else if (loop.popups.size() == hit.level + 1)
            SelectInPopup(loop, hit.level, -1, true, false);
        break;
    case MenuHit::Kind::Bar:
        if ((loop.barOpen || held) && hit.index != loop.barSelected)
            SelectBarEntry(loop, hit.index, true, false, true);
        break;
    case MenuHit::Kind::None:
        // Off every menu, the innermost popup shows nothing selected.
        if (!loop.popups.empty() && loop.popups.back().selected >= 0)
            SelectInPopup(loop, loop.popups.size() - 1, -1, true, false);
        break;
    }
}

void OnButtonDown(MenuLoopState& loop, const MouseEvent& mouse, bool choosingButton)
{
    MenuHit hit = HitAt(loop, mouse.screen);
    if (hit.kind == MenuHit::Kind::None) {
        if (!(loop.hasExclusion && Contains(loop.exclusion, mouse.screen)))
            Cancel(loop);
        return;
    }
    if (!choosingButton)
        return;
    if (hit.kind == MenuHit::Kind::Bar) {
        // The second press of a double click on the control-menu box closes
        // the window.
        if (hit.index == SystemEntry && loop.openedOnSystemBox && mouse.time - loop.openedAt <= DoubleClickMs) {
            loop.barSelected = SystemEntry;
            Choose(loop, SC_CLOSE);
            return;
        }
        if (hit.index == loop.barSelected && loop.barOpen)
            Cancel(loop);
        else
            SelectBarEntry(loop, hit.index, true, false, true);
        return;
    }
    if (hit.index >= 0)
        SelectInPopup(loop, hit.level, hit.index, true, true);
}

void OnButtonUp(MenuLoopState& loop, POINT screen)
{
    MenuHit hit = HitAt(loop, screen);
    if (hit.kind == MenuHit::Kind::Popup && hit.index >= 0) {
        Menu* menu = LevelMenu(loop, hit.level);
        if (!menu || size_t(hit.index) >= menu->items.size())
            return;
        const MenuItem& item = menu->items[size_t(hit.index)];
        if (!(item.flags & MF_POPUP) && IsChoosable(item))
            Choose(loop, item.id);
        return;
    }
    if (hit.kind == MenuHit::Kind::Bar && hit.index >= 0)
        if (const MenuItem* item = BarItem(loop, hit.index); item && !(item->flags & MF_POPUP) && IsChoosable(*item))
            Choose(loop, item->id);
}

} // namespace

bool HandleMenuInput(MenuLoopState& loop, const MSG& msg)
{
    if (IsMouseMessage(msg.message)) {
        MouseEvent mouse = DescribeMouse(msg);
        bool choosingButton = mouse.button == 0 || (mouse.button == 1 && loop.rightButtonChooses);
        switch (mouse.action) {
        case MouseAction::Move: OnMouseMove(loop, mouse.screen); break;
        case MouseAction::Down: OnButtonDown(loop, mouse, choosingButton); break;
        case MouseAction::Up:
            if (choosingButton)
                OnButtonUp(loop, mouse.screen);
            break;
        }
    } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        OnCharacter(loop, char(msg.wParam));
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        OnKeyDown(loop, msg);
    }
    return !loop.done;
}

} // namespace platform::user
