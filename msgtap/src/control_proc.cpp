// SUBCLASSCTLPROC: the control procedure of every MsgTapper instance. One
// thin switch; each message it does not finish goes to the host's default
// control procedure, whose answer it gives.

#include "control_proc.h"

#include "design_time.h"
#include "hwnd_param.h"
#include "module_instance.h"
#include "msgtap_data.h"
#include "subclass_table.h"

#include "host/services.h"

#include "platform/user.h"

LONG SUBCLASSCTLPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    using namespace msgtap;
    switch (msg) {
    case WM_DESTROY:
        // Windows this instance subclassed get their old procedures back while the control still
        // exists; otherwise their rows would go on naming a dead owner.
        ReleaseOwner(control);
        break;
    case CTLM_CHECKPROPERTY:
        if (wParam == PropHwndParam)
            return CheckHwndParam(LoWord(lParam));
        break;
    case CTLM_SETPROPERTY:
        // Only run mode subclasses the window; in every mode the message still goes on to the
        // host's default procedure.
        if (wParam == PropHwndParam && HostMode() == HOST_MODE_RUN)
            SubclassWindow(control, LoWord(lParam));
        break;
    case CTLM_CREATED:
        if (HostMode() != HOST_MODE_DESIGN)
            return 0;
        break;
    case CTLM_PROPERTYPOPUP:
        if (wParam == PropAbout)
            return ShowAboutBox(ModuleInstance());
        break;
    case WM_NCCREATE:
        if (HostMode() == HOST_MODE_DESIGN)
            CreateAboutText(control);
        break;
    // No mode test is needed here, since DestroyAboutText does nothing when aboutText is 0.
    case WM_NCDESTROY:
        DestroyAboutText(control);
        break;
    case WM_SIZE:
        if (DrawsOwnPicture())
            KeepPictureSize(hwnd, lParam);
        break;
    case WM_PAINT:
        // PaintPicture draws through GetDC, which does not validate the update region, so WM_PAINT
        // must still reach the default procedure.
        if (DrawsOwnPicture())
            PaintPicture(hwnd, ModuleInstance());
        break;
    case WM_ERASEBKGND:
        if (DrawsOwnPicture())
            return 0;
        break;
    }
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}
