#pragma once
// Calling window procedures. Every call of a procedure for a window goes
// through CallProcedure, which keeps the window's record valid until the
// procedure returns (a procedure may destroy its own window) and stops a
// runaway recursion before it overflows the stack.
//
// The call is inline, because every sent message makes one: a depth test,
// the two counts up and down, and the procedure itself. Only the refusal of
// a call nested too deep is out of line.

#include "user/windows/window.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace detail {

// Far more nesting than any real chain of sent messages needs, and far less
// than the stack holds.
constexpr int MaxSendDepth = 2000;
extern int g_sendDepth;

// Tells once that a message was dropped for nesting too deep; answers 0.
LRESULT RefuseTooDeep(const Window* window, UINT msg);

} // namespace detail

// How many calls of the program's code are running: window procedures and
// the timer procedures that DispatchMessage calls. 0 in the outermost loop.
inline int ProgramCallDepth() { return detail::g_sendDepth; }

// Counts a call of the program's code that is not a window procedure.
class ProgramCall {
public:
    ProgramCall() { ++detail::g_sendDepth; }
    ~ProgramCall() { --detail::g_sendDepth; }
    ProgramCall(const ProgramCall&) = delete;
    ProgramCall& operator=(const ProgramCall&) = delete;
};

inline LRESULT CallProcedure(Window* window, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    if (detail::g_sendDepth >= detail::MaxSendDepth) [[unlikely]]
        return detail::RefuseTooDeep(window, msg);
    ProgramCall depth;
    WindowHold hold(window);
    return proc(window->hwnd, msg, wParam, lParam);
}

// The window's current procedure.
inline LRESULT SendTo(Window* window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallProcedure(window, window->proc, msg, wParam, lParam);
}

} // namespace platform::user
