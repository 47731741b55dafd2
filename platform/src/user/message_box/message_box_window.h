#pragma once
// The message box's window and the state it shares with MessageBox's loop:
// the buttons, their access keys, and the answer once one is chosen. A
// button's click answers its id; Close, WM_CLOSE and Esc answer the cancel
// answer where the box has one. Coming back to the box puts the focus on the
// button that last had it.

#include "user/message_box/message_box_layout.h"

#include "platform/types.h"

#include <vector>

namespace platform::user::message_box {

struct BoxState {
    HWND box = 0;
    std::vector<HWND> buttons;
    std::vector<char> accessKeys; // lower case, 0 for none
    ButtonSet set;
    HWND lastFocus = 0; // the button that had the focus when the box was last active
    bool answered = false;
    int answer = 0;
};

// The box's window reaches its state through the private slot of its
// record; nullptr detaches it.
void AttachState(HWND box, BoxState* state);
// The first answer stays: a later click or Esc changes nothing.
void Answer(BoxState& state, int id);
void Cancel(BoxState& state);
bool IsBoxButton(const BoxState& state, HWND hwnd);
// Registers the box's window class the first time it is needed.
void EnsureBoxClass();

} // namespace platform::user::message_box
