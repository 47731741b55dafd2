// MessageBox: a modal box with an icon, a text and a row of push buttons,
// answering the id of the button the user chose.
//
// The box is an owned popup with a caption and a control menu that holds
// only Close. It is sized to its text (words wrap at five eighths of the
// screen's width; the text's own line breaks stay) and centred over its
// owner, or on the screen when it has none. While it is open the owner and
// the windows the owner owns are disabled; afterwards they are enabled
// again and the focus goes back where it was. It runs its own message loop
// and reads the keys of its buttons itself: Tab and the arrows move between
// them (the default outline follows the focus), Enter presses the default
// button, an access key ("&Yes") presses its button, and Esc or Close answer
// the cancel answer where the box has one (IDCANCEL, or IDOK for a box with
// OK alone). A WM_QUIT ends the box with the answer that goes no further
// (IDCANCEL, IDNO, IDABORT or IDOK) and is posted again for the loop
// outside; so does the box being destroyed with its owner.
//
// Files: message_box_layout.cpp (button sets, icons, layout, placement),
// message_box_window.cpp (the box's window procedure), message_box_loop.cpp
// (its keys, disabling the owner, the loop), and this one: the box's
// children, its control menu and MessageBox itself.

#include "user/message_box/message_box.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "user/message_box/message_box_layout.h"
#include "user/message_box/message_box_loop.h"
#include "user/message_box/message_box_window.h"
#include "user/windows/window_table.h"

#include <vector>

namespace platform::user::message_box {

namespace {

void TrimControlMenu(HWND box, bool cancelable)
{
    HMENU menu = GetSystemMenu(box, FALSE);
    if (!menu)
        return;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (GetMenuItemID(menu, i) != SC_CLOSE)
            DeleteMenu(menu, UINT(i), MF_BYPOSITION);
    if (!cancelable)
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

HWND CreateBoxChildren(BoxState& state, const Layout& layout, const char* text, UINT type)
{
    HWND box = state.box;
    if (const char* iconName = IconNameFor(type)) {
        HWND icon = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, layout.icon.left, layout.icon.top,
                                 IconSize, IconSize, box, HMENU(MessageBoxIconId), 0, nullptr);
        if (icon)
            SendMessage(icon, STM_SETICON, WPARAM(LoadIcon(0, iconName)), 0);
    }
    const RECT& t = layout.text;
    if (!CreateWindow("Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, t.left, t.top,
                      t.right - t.left, t.bottom - t.top, box, HMENU(MessageBoxTextId), 0, nullptr))
        return 0;
    size_t defaultIndex = DefaultIndex(type, state.set.buttons.size());
    for (size_t i = 0; i < state.set.buttons.size(); ++i) {
        const ButtonSpec& entry = state.set.buttons[i];
        const RECT& r = layout.buttons[i];
        LONG style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                     (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindow("Button", entry.caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   box, HMENU(entry.id), 0, nullptr);
        if (!button)
            return 0;
        state.buttons.push_back(button);
        state.accessKeys.push_back(AccessKeyOf(entry.caption));
    }
    return state.buttons[defaultIndex];
}

} // namespace

} // namespace platform::user::message_box

using namespace platform;
using namespace platform::user;
using namespace platform::user::message_box;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!WindowTableReady())
        return 0;
    if (!text)
        text = "";
    if (!caption)
        caption = "Error";
    // A child window's box belongs to its top-level window.
    Window* ownerRecord = owner ? LiveWindow(owner) : nullptr;
    Window* ownerTop = ownerRecord ? TopLevelOf(ownerRecord) : nullptr;
    owner = ownerTop && ownerTop->hwnd != DesktopHwnd() ? ownerTop->hwnd : 0;

    EnsureBoxClass();
    BoxState state;
    state.set = ButtonsFor(type);
    const HWND savedFocus = GetFocus();
    const HWND savedActive = GetActiveWindow();

    Layout layout = LayOut(text, caption, state.set, IconNameFor(type) != nullptr);
    // A box over a window that stays on top of the others must stay above it.
    const bool topmost = (owner && IsWindowTopmost(owner)) || (type & MB_SYSTEMMODAL);
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (topmost ? WS_EX_TOPMOST : 0);
    RECT outer{0, 0, layout.client.cx, layout.client.cy};
    AdjustWindowRectEx(&outer, BoxStyle, FALSE, exStyle);
    SIZE outerSize{outer.right - outer.left, outer.bottom - outer.top};
    POINT at = PlaceBox(owner, outerSize);

    std::vector<HWND> disabled = DisableOthers(owner, type);
    state.box = CreateWindowEx(exStyle, MessageBoxClassName, caption, BoxStyle, at.x, at.y, outerSize.cx,
                               outerSize.cy, owner, 0, 0, nullptr);
    HWND defaultButton = 0;
    if (state.box) {
        AttachState(state.box, &state);
        defaultButton = CreateBoxChildren(state, layout, text, type);
    }
    if (!defaultButton) {
        if (IsWindow(state.box))
            DestroyWindow(state.box);
        EnableAgain(disabled);
        return 0;
    }
    if (topmost)
        SetWindowPos(state.box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TrimControlMenu(state.box, state.set.cancelable);
    state.lastFocus = defaultButton;

    // Whoever holds the mouse lets it go: the box must take the clicks.
    if (HWND capture = GetCapture())
        SendMessage(capture, WM_CANCELMODE, 0, 0);
    MessageBeep(type & MB_ICONMASK);
    ShowWindow(state.box, SW_SHOW);
    if (IsWindow(defaultButton))
        SetFocus(defaultButton);
    int answer = RunBox(state);

    // The owner is enabled before the box goes, so that it takes the activation back.
    EnableAgain(disabled);
    if (IsWindow(state.box))
        DestroyWindow(state.box);
    if (savedFocus && IsWindow(savedFocus) && IsWindowEnabled(savedFocus))
        SetFocus(savedFocus);
    else if (savedActive && IsWindow(savedActive))
        SetActiveWindow(savedActive);
    return answer;
}
