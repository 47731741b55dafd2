#pragma once
// Calling window procedures. Every call of a procedure for a window goes
// through CallProcedure, which keeps the window's record valid until the
// procedure returns (a procedure may destroy its own window) and stops a
// runaway recursion before it overflows the stack.

#include "user/window.h"

namespace platform::user {

LRESULT CallProcedure(Window* window, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam);
// The window's current procedure.
LRESULT SendTo(Window* window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
