#pragma once
// Calling window procedures. Every call of a procedure for a window goes
// through CallProcedure, which keeps the window's record valid until the
// procedure returns (a procedure may destroy its own window) and stops a
// runaway recursion before it overflows the stack.

#include "user/windows/window.h"

namespace platform::user {

LRESULT CallProcedure(Window* window, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam);
// The window's current procedure.
LRESULT SendTo(Window* window, UINT msg, WPARAM wParam, LPARAM lParam);

// How many calls of the program's code are running: window procedures and
// the timer procedures that DispatchMessage calls. 0 in the outermost loop.
int ProgramCallDepth();

// Counts a call of the program's code that is not a window procedure.
class ProgramCall {
public:
    ProgramCall();
    ~ProgramCall();
    ProgramCall(const ProgramCall&) = delete;
    ProgramCall& operator=(const ProgramCall&) = delete;
};

} // namespace platform::user
