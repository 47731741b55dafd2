// Window procedures as 32-bit handles. A procedure that travels in a 32-bit
// field (GWL_WNDPROC, a saved previous procedure) is a handle into this table,
// never a pointer cut to 32 bits. The same function always gives the same
// handle, for the life of the process, so a library that saved a handle before
// a restart of the platform still names the same procedure.

#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/windows/window_table.h"

#include <unordered_map>
#include <vector>

namespace {

// Handles start well away from small numbers, so that a stray small value
// (an id, a count) in a procedure field names no procedure.
constexpr LONG FirstHandle = 0x57500001;

// The procedures by handle, read by every CallWindowProc: constant-initialised,
// so reading it needs no test that it was made. The way back from procedure
// to handle is only needed when a handle is given out.
constinit std::vector<WNDPROC> g_procs;

std::unordered_map<WNDPROC, LONG>& Handles()
{
    static std::unordered_map<WNDPROC, LONG> handles;
    return handles;
}

} // namespace

LONG WndProcHandle(WNDPROC proc)
{
    if (!proc)
        return 0;
    auto& handles = Handles();
    auto found = handles.find(proc);
    if (found != handles.end())
        return found->second;
    LONG handle = FirstHandle + static_cast<LONG>(g_procs.size());
    g_procs.push_back(proc);
    handles.emplace(proc, handle);
    return handle;
}

WNDPROC WndProcFromHandle(LONG handle)
{
    if (handle < FirstHandle || handle - FirstHandle >= static_cast<LONG>(g_procs.size()))
        return nullptr;
    return g_procs[size_t(handle - FirstHandle)];
}

LRESULT CallWindowProc(LONG prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(WndProcFromHandle(prevProc), hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    using namespace platform::user;
    Window* window = LiveWindow(hwnd);
    if (!prevProc || !window)
        return 0;
    return CallProcedure(window, prevProc, msg, wParam, lParam);
}
