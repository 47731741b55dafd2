// WinHelp as a forwarder: the viewer lives above the platform (in the form
// engine), so the platform keeps only the slot it installs itself in. The
// slot is process-wide and outlives a restart of the platform, as the
// installer's own lifetime decides when it goes.

#include "platform/user.h"

namespace {

WINHELPPROC g_handler = nullptr;

} // namespace

WINHELPPROC SetWinHelpHandler(WINHELPPROC handler)
{
    WINHELPPROC previous = g_handler;
    g_handler = handler;
    return previous;
}

BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD data)
{
    return g_handler ? g_handler(hwnd, helpFile, command, data) : FALSE;
}
