/*
 * Sends messages straight to a window's procedure, past the queue, and holds the nesting count
 * that CallProcedure tests and raises; a handle with no live window answers 0.
 */
#include "user/messages/send_message.h"

#include "platform/user.h"
#include "user/windows/window_table.h"

#include <cstdio>

namespace platform::user::detail {

int g_sendDepth = 0;

LRESULT RefuseTooDeep(const Window* window, UINT msg)
{
    // Stays set for the life of the process, so a runaway recursion prints one line and not one
    // for each refused call.
    static bool told = false;
    if (!told)
        std::fprintf(stderr, "platform: messages nested %d deep; message 0x%04X to window %u dropped\n", MaxSendDepth,
                     msg, window->hwnd);
    told = true;
    return 0;
}

} // namespace platform::user::detail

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
