/*
 * Holds the message box's window procedure and the functions that record its answer. The procedure
 * works on the BoxState that AttachState tied to the window; before that, and after WM_NCDESTROY,
 * messages get default handling only. Answering merely marks the state: RunBox sees the mark and
 * returns, and MessageBox then destroys the window.
 */
#include "user/message_box/message_box_window.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "user/message_box/message_box.h"
#include "user/windows/control_slot.h"

#include <algorithm>

namespace platform::user::message_box {

namespace {

// The box's state lives on the stack of MessageBox; the window reaches it
// through the private slot of its record, out of reach of SetWindowLong.
const char g_boxStateKind = 0;

BoxState* StateOf(HWND box)
{
    return static_cast<BoxState*>(ControlObjectOf(box, &g_boxStateKind));
}

} // namespace

void AttachState(HWND box, BoxState* state)
{
    if (state)
        SetControlObject(box, &g_boxStateKind, state);
    else
        ClearControlObject(box, &g_boxStateKind);
}

void Answer(BoxState& state, int id)
{
    // The first answer stands: a click or Esc handled before the loop ends cannot change it.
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

namespace {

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
    // The same colour as the class background set in EnsureBoxClass, so the text does not stand on
    // a patch of its own.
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
        // The control's handle is in the low word and the notification code in the high word, as
        // Press packs them.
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
        // Not passed on, because DefWindowProc would destroy the window, even where the box
        // insists on one of its buttons.
        Cancel(*state);
        return 0;
    case WM_NCDESTROY:
        // This is the last message a window gets; dropping the pointer here keeps the window from
        // holding it longer than the box exists.
        AttachState(hwnd, nullptr);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void EnsureBoxClass()
{
    WNDCLASS wc;
    if (GetClassInfo(0, MessageBoxClassName, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = MessageBoxProc;
    // A system colour given as a class brush has 1 added, so that colour 0 differs from no brush.
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = MessageBoxClassName;
    RegisterClass(&wc);
}

} // namespace platform::user::message_box
