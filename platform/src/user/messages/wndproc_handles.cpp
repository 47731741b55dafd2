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

struct ProcTable {
    std::vector<WNDPROC> procs;
    std::unordered_map<WNDPROC, LONG> handles;
};

ProcTable& Table()
{
    static ProcTable table;
    return table;
}

} // namespace

LONG WndProcHandle(WNDPROC proc)
{
    if (!proc)
        return 0;
    auto& table = Table();
    auto found = table.handles.find(proc);
    if (found != table.handles.end())
        return found->second;
    LONG handle = FirstHandle + static_cast<LONG>(table.procs.size());
    table.procs.push_back(proc);
    table.handles.emplace(proc, handle);
    return handle;
}

WNDPROC WndProcFromHandle(LONG handle)
{
    auto& procs = Table().procs;
    if (handle < FirstHandle || handle - FirstHandle >= static_cast<LONG>(procs.size()))
        return nullptr;
    return procs[size_t(handle - FirstHandle)];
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
