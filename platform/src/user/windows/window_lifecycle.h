#pragma once
// What creation and destruction share: the WM_PARENTNOTIFY chain and the
// last step of a window's destruction.

#include "user/windows/window.h"

namespace platform::user {

// WM_PARENTNOTIFY(event) from a child to its parent and on up the chain of
// ancestors, stopping at a window marked WS_EX_NOPARENTNOTIFY.
void NotifyParents(Window* child, WPARAM event, LPARAM lParam);
// The window is gone: its timers, queued messages, caret, native window and
// surface go, it leaves the tree, and its record is retired.
void FinalizeWindow(Window* window);

} // namespace platform::user
