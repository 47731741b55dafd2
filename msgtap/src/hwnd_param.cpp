// Checking and installing a subclass. The check runs in every host mode (the
// host refuses to store a value it fails); the subclass is made only at run
// time, after the check has passed.

#include "hwnd_param.h"

#include "msgtap_data.h"
#include "subclass_table.h"
#include "window_proc.h"

#include "host/services.h"

#include "platform/user.h"

namespace msgtap {
namespace {

// The warning beep: MessageBeep(-1).
constexpr UINT WarningBeep = 0xFFFF;

// The error number comes back from the host's error-text service, in the
// low word of the answer.
LONG Refuse(ERR number, const char* text)
{
    MessageBeep(WarningBeep);
    return HostSetErrorText(number, text);
}

} // namespace

LONG CheckHwndParam(HWND hwnd)
{
    if (!HostAcceptWindow(hwnd))
        return Refuse(ErrInvalidWindow, InvalidWindowText);
    if (TableFull())
        return Refuse(ErrTableFull, TableFullText);
    if (IsSubclassed(hwnd))
        return Refuse(ErrAlreadySubclassed, AlreadySubclassedText);
    return 0;
}

void SubclassWindow(HCTL control, HWND hwnd)
{
    // A passed check guarantees a row; without one there is nowhere to keep
    // the old procedure, so the window is left as it is.
    const std::optional<WORD> row = ChooseFreeRow();
    if (!row)
        return;
    const LONG prevProc = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(&SUBCLASSWNDPROC));
    FillRow(*row, hwnd, prevProc, control);
}

} // namespace msgtap
