// TranslateMessage: the characters that come from keys rather than from
// typed text. Printable characters arrive as text from the backend; only the
// control characters (Backspace, Tab, Enter, Esc, Ctrl+letter) and, with Alt,
// the WM_SYSCHAR of a letter, a digit or the space bar are made here.

#include "platform/user.h"
#include "user/input/keyboard_state.h"

namespace {

int ControlCharacter(UINT key, bool ctrl)
{
    switch (key) {
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    case VK_TAB: return ctrl ? 0 : 0x09;
    case VK_RETURN: return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: break;
    }
    if (ctrl && key >= 'A' && key <= 'Z')
        return int(key - 'A' + 1);
    return 0;
}

} // namespace

BOOL TranslateMessage(const MSG* msg)
{
    using namespace platform::user;
    if (!msg)
        return FALSE;
    const UINT key = msg->wParam;
    if (msg->message == WM_KEYDOWN) {
        int ch = ControlCharacter(key, QueueKeyDown(VK_CONTROL));
        return ch ? PostMessage(msg->hwnd, WM_CHAR, WPARAM(ch), msg->lParam) : FALSE;
    }
    if (msg->message == WM_SYSKEYDOWN) {
        int ch = 0;
        if (key >= '0' && key <= '9')
            ch = int(key);
        else if (key >= 'A' && key <= 'Z')
            ch = QueueKeyDown(VK_SHIFT) ? int(key) : int(key - 'A' + 'a');
        else if (key == VK_SPACE)
            ch = ' '; // Alt+Space opens the control menu
        return ch ? PostMessage(msg->hwnd, WM_SYSCHAR, WPARAM(ch), msg->lParam) : FALSE;
    }
    return FALSE;
}
