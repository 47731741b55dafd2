#pragma once
// The message box's own loop, which runs until an answer is chosen, and what
// goes with it: the windows the box shuts out while it is open, and the keys
// the box reads before its buttons see them (Tab and the arrows move the
// focus and the default outline with it, Enter presses the default button,
// an access key presses its button, Esc cancels).

#include "user/message_box/message_box_window.h"

#include "platform/types.h"

#include <vector>

namespace platform::user::message_box {

// The access key of a caption ("&Yes" gives 'y'), lower case, 0 for none.
char AccessKeyOf(const char* caption);

// Disables the windows the box shuts out (the owner and the windows it owns,
// or every top-level window for a task-modal box without an owner) and
// answers those it disabled, so that exactly those are enabled again.
std::vector<HWND> DisableOthers(HWND owner, UINT type);
void EnableAgain(const std::vector<HWND>& disabled);

// Runs the box's loop and answers what was chosen. A WM_QUIT, or the box
// destroyed under the loop, ends it with the answer that goes no further;
// WM_QUIT is posted again for the loop outside.
int RunBox(BoxState& state);

} // namespace platform::user::message_box
