#include "user/messages/send_message.h"

#include "platform/user.h"
#include "user/windows/window_table.h"

#include <cstdio>

namespace platform::user {

namespace {

// Far more nesting than any real chain of sent messages needs, and far less
// than the stack holds.
constexpr int MaxSendDepth = 2000;
int g_sendDepth = 0;

} // namespace

int ProgramCallDepth() { return g_sendDepth; }

ProgramCall::ProgramCall() { ++g_sendDepth; }
ProgramCall::~ProgramCall() { --g_sendDepth; }

LRESULT CallProcedure(Window* window, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    if (g_sendDepth >= MaxSendDepth) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "platform: messages nested %d deep; message 0x%04X to window %u dropped\n",
                         MaxSendDepth, msg, window->hwnd);
        told = true;
        return 0;
    }
    ProgramCall depth;
    WindowHold hold(window);
    return proc(window->hwnd, msg, wParam, lParam);
}

LRESULT SendTo(Window* window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallProcedure(window, WndProcFromHandle(window->wndProc), msg, wParam, lParam);
}

} // namespace platform::user

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    platform::user::Window* window = platform::user::LiveWindow(hwnd);
    return window ? platform::user::SendTo(window, msg, wParam, lParam) : 0;
}

BOOL InSendMessage()
{
    // One task, one thread: no message ever comes from another task.
    return FALSE;
}

LRESULT SendDlgItemMessage(HWND parent, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(parent, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}
