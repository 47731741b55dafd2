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
// Sections: button sets and icons; layout; the box's window procedure;
// its keys; disabling the owner; the loop; MessageBox itself.

#include "user/message_box/message_box.h"
#include "user/messages/send_message.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "user/windows/control_slot.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The control menu is trimmed where the menus are linked into the platform.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) __attribute__((weak));
int GetMenuItemCount(HMENU menu) __attribute__((weak));
UINT GetMenuItemID(HMENU menu, int position) __attribute__((weak));
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) __attribute__((weak));
BOOL EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags) __attribute__((weak));

namespace platform::user {

namespace {

// --- Button sets and icons ---------------------------------------------------------

struct ButtonSpec {
    int id;
    const char* caption;
};

struct ButtonSet {
    std::vector<ButtonSpec> buttons;
    // What Esc and Close answer, when they may answer at all.
    bool cancelable = true;
    // What the box answers when it ends without a choice (WM_QUIT, or the
    // box destroyed with its owner): the answer that goes no further.
    int cancelAnswer = IDOK;
};

ButtonSet ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {{{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, false, IDABORT};
    case MB_YESNOCANCEL: return {{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    case MB_YESNO: return {{{IDYES, "&Yes"}, {IDNO, "&No"}}, false, IDNO};
    case MB_RETRYCANCEL: return {{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    default: return {{{IDOK, "OK"}}, true, IDOK};
    }
}

const char* IconNameFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

size_t DefaultIndex(UINT type, size_t count)
{
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

// --- Layout ------------------------------------------------------------------------

constexpr int IconSize = 32;
constexpr LONG BoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct Layout {
    RECT icon{};   // empty when the box shows none
    RECT text{};
    std::vector<RECT> buttons;
    SIZE client{};
};

int TextWidth(HDC dc, const char* text, UINT format)
{
    RECT r{0, 0, 0, 0};
    DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_CALCRECT);
    return r.right;
}

// Everything in the system font, in units of its average character width
// and height, so that the box keeps its proportions with any font.
Layout LayOut(const char* text, const char* caption, const ButtonSet& set, bool hasIcon)
{
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const int cx = std::max(metrics.tmAveCharWidth, 1);
    const int cy = std::max(metrics.tmHeight, 1);
    const int marginX = 2 * cx;
    const int marginY = cy * 3 / 4;
    const int iconGap = 2 * cx;
    const int buttonGap = 2 * cx;
    const int buttonHeight = cy * 7 / 4;

    int widestCaption = 0;
    for (const ButtonSpec& b : set.buttons)
        widestCaption = std::max(widestCaption, TextWidth(dc, b.caption, 0));
    const int buttonWidth = std::max(10 * cx, widestCaption + 4 * cx);
    const int buttonCount = int(set.buttons.size());
    const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;

    const int iconRoom = hasIcon ? IconSize + iconGap : 0;
    const int maxTextWidth = std::max(20 * cx, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * marginX - iconRoom);
    RECT measured{0, 0, maxTextWidth, 0};
    DrawText(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int textWidth = measured.right - measured.left;
    const int textHeight = measured.bottom - measured.top;

    // The caption needs room beside the control-menu box.
    const int captionWidth = TextWidth(dc, caption, DT_NOPREFIX) + GetSystemMetrics(SM_CXSIZE) + 2 * cx;
    SelectObject(dc, previous);
    ReleaseDC(0, dc);

    Layout layout;
    const int contentHeight = std::max(hasIcon ? IconSize : 0, textHeight);
    const int textLeft = marginX + iconRoom;
    layout.client.cx = std::max({textLeft + textWidth + marginX, buttonsWidth + 2 * marginX, captionWidth});
    if (hasIcon) {
        int top = marginY + (contentHeight - IconSize) / 2;
        layout.icon = RECT{marginX, top, marginX + IconSize, top + IconSize};
    }
    int textTop = marginY + (contentHeight - textHeight) / 2;
    layout.text = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    const int buttonsTop = marginY + contentHeight + marginY;
    int x = (layout.client.cx - buttonsWidth) / 2;
    for (int i = 0; i < buttonCount; ++i, x += buttonWidth + buttonGap)
        layout.buttons.push_back(RECT{x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight});
    layout.client.cy = buttonsTop + buttonHeight + marginY;
    return layout;
}

// Centred over the owner when it is on the screen, else on the screen; kept
// inside the screen either way.
POINT PlaceBox(HWND owner, SIZE outer)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    int x = area.left + (area.right - area.left - outer.cx) / 2;
    int y = area.top + (area.bottom - area.top - outer.cy) / 2;
    x = std::max(0, std::min(x, screenWidth - outer.cx));
    y = std::max(0, std::min(y, screenHeight - outer.cy));
    return POINT{x, y};
}

// --- The box's window procedure -------------------------------------------------------

struct BoxState {
    HWND box = 0;
    std::vector<HWND> buttons;
    std::vector<char> accessKeys; // lower case, 0 for none
    ButtonSet set;
    HWND lastFocus = 0; // the button that had the focus when the box was last active
    bool answered = false;
    int answer = 0;
};

// The box's state lives on the stack of MessageBox; the window reaches it
// through the private slot of its record, out of reach of SetWindowLong.
const char g_boxStateKind = 0;

BoxState* StateOf(HWND box)
{
    return static_cast<BoxState*>(ControlObjectOf(box, &g_boxStateKind));
}

void AttachState(HWND box, BoxState* state)
{
    if (state)
        SetControlObject(box, &g_boxStateKind, state);
    else
        ClearControlObject(box, &g_boxStateKind);
}

void Answer(BoxState& state, int id)
{
    if (state.answered)
        return;
    state.answered = true;
    state.answer = id;
}

void Cancel(BoxState& state)
{
    if (state.set.cancelable)
        Answer(state, state.set.cancelAnswer);
}

bool IsBoxButton(const BoxState& state, HWND hwnd)
{
    return hwnd && std::find(state.buttons.begin(), state.buttons.end(), hwnd) != state.buttons.end();
}

void OnCommand(BoxState& state, int id, HWND control, int code)
{
    if (code == BN_CLICKED && IsBoxButton(state, control))
        Answer(state, id);
}

// Coming back to the box puts the focus on the button that last had it,
// rather than on the box itself.
void OnActivate(BoxState& state, bool active)
{
    if (!active) {
        HWND focus = GetFocus();
        if (IsBoxButton(state, focus))
            state.lastFocus = focus;
        return;
    }
    HWND target = IsWindow(state.lastFocus) ? state.lastFocus : 0;
    if (!target && !state.buttons.empty())
        target = state.buttons.front();
    if (target)
        SetFocus(target);
}

LRESULT OnCtlColor(HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    BoxState* state = StateOf(hwnd);
    if (!state)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND:
        OnCommand(*state, int(wParam), HWND(LoWord(uint64_t(lParam))), int(SignedHiWord(uint64_t(lParam))));
        return 0;
    case WM_CTLCOLOR:
        return OnCtlColor(HDC(wParam));
    case WM_ACTIVATE:
        OnActivate(*state, wParam != WA_INACTIVE);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_CLOSE)
            break;
        Cancel(*state);
        return 0;
    case WM_CLOSE:
        Cancel(*state);
        return 0;
    case WM_NCDESTROY:
        AttachState(hwnd, nullptr);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void EnsureBoxClass()
{
    WNDCLASS wc;
    if (GetClassInfo(0, MessageBoxClassName, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = MessageBoxProc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = MessageBoxClassName;
    RegisterClass(&wc);
}

// --- The box's keys -------------------------------------------------------------------

char AccessKeyOf(const char* caption)
{
    for (const char* p = caption; *p; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return char(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

void Press(BoxState& state, size_t index)
{
    HWND button = state.buttons[index];
    SendMessage(state.box, WM_COMMAND, WPARAM(state.set.buttons[index].id), MakeLParam(button, WORD(BN_CLICKED)));
}

// The default outline goes to the push button that has the focus, so that
// Enter presses the button the user moved to.
void MoveDefaultTo(BoxState& state, HWND focus)
{
    if (!IsBoxButton(state, focus))
        return;
    for (HWND button : state.buttons) {
        LONG wanted = button == focus ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLong(button, GWL_STYLE) & 0x0F) != wanted)
            SendMessage(button, BM_SETSTYLE, WPARAM(wanted), TRUE);
    }
}

size_t DefaultButtonIndex(const BoxState& state)
{
    for (size_t i = 0; i < state.buttons.size(); ++i)
        if ((GetWindowLong(state.buttons[i], GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return i;
    return 0;
}

void MoveFocus(BoxState& state, int step)
{
    const int count = int(state.buttons.size());
    auto at = std::find(state.buttons.begin(), state.buttons.end(), GetFocus());
    int index = at != state.buttons.end() ? int(at - state.buttons.begin()) : int(DefaultButtonIndex(state));
    index = ((index + step) % count + count) % count;
    SetFocus(state.buttons[size_t(index)]);
    MoveDefaultTo(state, GetFocus());
}

bool PressAccessKey(BoxState& state, WPARAM character)
{
    if (character == 0 || character > 0x7F)
        return false;
    char key = char(std::tolower(int(character)));
    for (size_t i = 0; i < state.accessKeys.size(); ++i)
        if (state.accessKeys[i] == key) {
            Press(state, i);
            return true;
        }
    return false;
}

// The keys the box takes before its buttons see them; answers whether the
// message was used up.
bool HandleBoxKey(BoxState& state, const MSG& msg)
{
    if (!msg.hwnd || (msg.hwnd != state.box && !IsChild(state.box, msg.hwnd)))
        return false;
    switch (msg.message) {
    case WM_KEYDOWN:
        switch (msg.wParam) {
        case VK_TAB: MoveFocus(state, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return true;
        case VK_LEFT:
        case VK_UP: MoveFocus(state, -1); return true;
        case VK_RIGHT:
        case VK_DOWN: MoveFocus(state, 1); return true;
        case VK_RETURN: Press(state, DefaultButtonIndex(state)); return true;
        case VK_ESCAPE: Cancel(state); return true;
        default: return false;
        }
    case WM_CHAR:
    case WM_SYSCHAR:
        return PressAccessKey(state, msg.wParam);
    default:
        return false;
    }
}

// --- Disabling the owner ------------------------------------------------------------------

// Disables the windows the box shuts out and answers those it disabled, so
// that exactly those are enabled again (a window disabled before stays so).
std::vector<HWND> DisableOthers(HWND owner, UINT type)
{
    std::vector<HWND> candidates;
    if (owner) {
        candidates.push_back(owner);
        if (Window* record = LiveWindow(owner))
            for (HWND owned : OwnedWindows(record))
                candidates.push_back(owned);
    } else if (type & MB_TASKMODAL) {
        candidates = TopLevelList();
    }
    std::vector<HWND> disabled;
    for (HWND hwnd : candidates)
        if (IsWindow(hwnd) && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            disabled.push_back(hwnd);
        }
    return disabled;
}

void EnableAgain(const std::vector<HWND>& disabled)
{
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
}

void TrimControlMenu(HWND box, bool cancelable)
{
    if (!GetSystemMenu || !GetMenuItemCount || !GetMenuItemID || !DeleteMenu)
        return;
    HMENU menu = GetSystemMenu(box, FALSE);
    if (!menu)
        return;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (GetMenuItemID(menu, i) != SC_CLOSE)
            DeleteMenu(menu, UINT(i), MF_BYPOSITION);
    if (!cancelable && EnableMenuItem)
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

// --- The loop --------------------------------------------------------------------------------

int RunBox(BoxState& state)
{
    // The box's loop is part of the call that opened it: a close signal waits
    // for the answer.
    ProgramCall call;
    MSG msg;
    while (!state.answered) {
        // Destroyed under the loop (with its owner, say): nothing was chosen.
        if (!IsWindow(state.box))
            return state.set.cancelAnswer;
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            return state.set.cancelAnswer;
        }
        if (HandleBoxKey(state, msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        MoveDefaultTo(state, GetFocus());
    }
    return state.answer;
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

} // namespace platform::user

using namespace platform;
using namespace platform::user;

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
