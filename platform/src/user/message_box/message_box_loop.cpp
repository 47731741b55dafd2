/*
 * Runs the modal part of a message box: shuts out other windows, handles messages until an answer
 * is set, and enables those windows again. HandleBoxKey sees each message first, and only what it
 * does not use up is dispatched. Pressing a button by key sends the box the same WM_COMMAND as a
 * click, and its window procedure records the answer in the shared BoxState, where RunBox finds
 * it. Which button is the default is not stored there but read from the buttons' styles.
 */
#include "user/message_box/message_box_loop.h"

#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cctype>

namespace platform::user::message_box {

char AccessKeyOf(const char* caption)
{
    for (const char* p = caption; *p; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        // A lone '&' at the end yields the terminating zero, which means no key. The cast matters
        // because tolower is undefined for most negative values.
        return char(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

namespace {

void Press(BoxState& state, size_t index)
{
    HWND button = state.buttons[index];
    // Sent, not posted, so the answer is recorded before the loop tests for it.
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
    // In C++ the remainder keeps the sign, hence the added count: from button 0 of 3 with step -1,
    // -1 + 3 = 2, the last button.
    index = ((index + step) % count + count) % count;
    SetFocus(state.buttons[size_t(index)]);
    MoveDefaultTo(state, GetFocus());
}

bool PressAccessKey(BoxState& state, WPARAM character)
{
    // Captions without an access key are stored as 0, so character 0 would press the first of
    // them, such as OK.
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
    // A key not taken above goes on to TranslateMessage and comes back here as a character;
    // WM_SYSCHAR is the form it has with Alt held.
    case WM_SYSCHAR:
        return PressAccessKey(state, msg.wParam);
    default:
        return false;
    }
}

} // namespace

// A window disabled before the box stays so.
std::vector<HWND> DisableOthers(HWND owner, UINT type)
{
    std::vector<HWND> candidates;
    if (owner) {
        candidates.push_back(owner);
        if (Window* record = LiveWindow(owner))
            for (HWND owned : OwnedWindows(record))
                candidates.push_back(owned);
    } else if (type & MB_TASKMODAL) {
        // The box itself is not in this list, because MessageBox calls this before creating it.
        candidates = TopLevelList();
    }
    std::vector<HWND> disabled;
    // Each window is tested at its turn, since disabling one runs its window procedure, which may
    // destroy or disable another.
    for (HWND hwnd : candidates)
        if (IsWindow(hwnd) && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            disabled.push_back(hwnd);
        }
    return disabled;
}

void EnableAgain(const std::vector<HWND>& disabled)
{
    // Backwards, so that an owner, which was listed first, is enabled last.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
}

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
        // A dispatched click may have moved the focus, so the outline is brought along.
        MoveDefaultTo(state, GetFocus());
    }
    return state.answer;
}

} // namespace platform::user::message_box
