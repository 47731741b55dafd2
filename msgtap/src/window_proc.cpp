// SUBCLASSWNDPROC: the procedure in front of every subclassed window. It
// reports each message below 0x1000 but WM_DESTROY to the owning instance as
// MsgQueue before the window's own procedure sees it.
//
// The procedure is re-entered whenever a handler, or the window's own
// procedure, sends a message to a subclassed window. Each call therefore
// works on its own copy of its row (the row may be freed, even reused, by a
// nested call) and its own wnd, msg, wp and lp cells and held answer; only
// `retval` and `doDef` are the library's single shared cells.

#include "window_proc.h"

#include "msgtap_data.h"
#include "subclass_table.h"

#include "host/services.h"

#include "platform/user.h"

namespace msgtap {
namespace {

// The first message number that passes straight through: the host's control
// messages and the registered messages are never reported.
constexpr UINT FirstUnreportedMessage = 0x1000;

// `prevProc` and `ownerCtl` are the row's, copied when the call began: a
// nested call may free the row, or give it to another window.
LRESULT ReportMessage(WNDPROC prevProc, HCTL ownerCtl, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SubclassState& shared = Subclasses();
    int16_t wndCell = static_cast<int16_t>(hwnd);
    int16_t msgCell = static_cast<int16_t>(msg);
    int16_t wpCell = static_cast<int16_t>(wParam);
    intptr_t lpCell = lParam;

    shared.sharedRetval = RetvalUnchanged;
    HostEventRecord<6> msgQueue{{&shared.sharedDoDef, &shared.sharedRetval, &lpCell, &wpCell, &msgCell, &wndCell}};
    HostRaiseEvent(ownerCtl, EventMsgQueue, &msgQueue);

    // An answer by retval is the whole answer: a doDef set with it is
    // dropped, or the next message that nobody answers would raise an
    // AfterDefProcess that its handler never asked for.
    const LONG retval = static_cast<LONG>(shared.sharedRetval);
    if (retval != RetvalUnchanged) {
        shared.sharedDoDef = 0;
        return retval;
    }

    auto callWindow = [&] {
        return CallWindowProc(prevProc, static_cast<HWND>(wndCell), static_cast<UINT>(msgCell),
                              static_cast<WPARAM>(wpCell), lpCell);
    };
    if (shared.sharedDoDef == 0)
        return callWindow();

    shared.sharedDoDef = 0;
    const LRESULT answer = callWindow();
    HostEventRecord<2> afterDefProcess{{&msgCell, &wndCell}};
    HostRaiseEvent(ownerCtl, EventAfterDefProcess, &afterDefProcess);
    return answer;
}

} // namespace
} // namespace msgtap

LRESULT SUBCLASSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    using namespace msgtap;
    SubclassEntry* row = FindRow(hwnd);
    // A window with no row in use (one another subclasser took over after
    // us, or already released) has no procedure of its own to reach here.
    if (!row)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // The row found is lastRow now.
    const WNDPROC prevProc = PreviousProcedure(Subclasses().lastRow);

    if (msg >= FirstUnreportedMessage)
        return CallWindowProc(prevProc, hwnd, msg, wParam, lParam);
    if (msg == WM_DESTROY) {
        // From here on the window's own procedure sees every message directly.
        SetWindowLong(hwnd, GWL_WNDPROC, row->prevProc);
        FreeRow(*row);
        return CallWindowProc(prevProc, hwnd, msg, wParam, lParam);
    }
    return ReportMessage(prevProc, row->ownerCtl, hwnd, msg, wParam, lParam);
}
