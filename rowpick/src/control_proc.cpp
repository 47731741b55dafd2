// ROWPICKPROC: one case per message, each calling one handler. The control
// answers WM_PAINT, WM_SETFONT, WM_GETFONT, WM_NCCREATE, the host's property
// and method messages and the list's reflected notifications; everything else
// (sizing, focus, keyboard, mouse, colours, erasing, destruction) goes to the
// host's default control procedure untouched.

#include "control_proc.h"

#include "list_requests.h"
#include "methods.h"
#include "properties.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace rowpick {

namespace {

// At design time the list has no items (List cannot be written then), so
// the control shows only its name, in its font, at the top-left corner on
// the window colour.
void PaintName(const Request& request)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(request.hwnd, &paint);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HGDIOBJ keptFont = SelectObject(dc, request.Data().fontHandle);
    intptr_t name = 0;
    HostGetProperty(request.control, PropName, &name);
    const char* text = HostStringText(static_cast<HSZ>(name));
    if (!text)
        text = "";
    TextOut(dc, 0, 0, text, lstrlen(text));
    SelectObject(dc, keptFont);
    EndPaint(request.hwnd, &paint);
    HostDestroyString(static_cast<HSZ>(name));
}

// At run time every item change has switched redrawing off and invalidated
// the list; it goes back on just before the list paints, so any number of
// changes in one handler of the program cost one repaint.
LONG OnPaint(const Request& request)
{
    if (HostMode() == HOST_MODE_DESIGN) {
        PaintName(request);
        return 0;
    }
    SendToList(request, WM_SETREDRAW, TRUE, 1);
    return request.PassOn();
}

// The font is kept for WM_GETFONT and the design-time paint; the list gets
// the same one (the system font when the message carried none).
LONG OnSetFont(const Request& request)
{
    WPARAM font = request.wParam ? request.wParam : GetStockObject(SYSTEM_FONT);
    request.Data().fontHandle = font;
    return request.PassOn(font);
}

LONG OnGetFont(const Request& request)
{
    return static_cast<LONG>(request.Data().fontHandle);
}

// The selection style and the sorting of a list are fixed when its window is
// made: Style adds its selection bit (any value but 1 and 2 leaves a
// single-selection list) and Sorted sets or clears LBS_SORT.
LONG OnNcCreate(const Request& request)
{
    const RowPickData& data = request.Data();
    LONG style = GetWindowLong(request.hwnd, GWL_STYLE);
    if (data.Style == StyleExtended)
        style |= LBS_EXTENDEDSEL;
    else if (data.Style == StyleMultiple)
        style |= LBS_MULTIPLESEL;
    if (data.Sorted)
        style |= LBS_SORT;
    else
        style &= ~LBS_SORT;
    SetWindowLong(request.hwnd, GWL_STYLE, style);
    return request.PassOn();
}

// The list's WM_COMMAND to its parent, handed back by the host. The event's
// handler runs inside the raise, and may re-enter the control; nothing is
// done after it but returning.
LONG OnCommandNotification(const Request& request)
{
    switch (SignedHiWord(request.lParam)) {
    case LBN_SELCHANGE:
        HostRaiseEvent(request.control, EventClick, nullptr);
        return 0;
    case LBN_DBLCLK:
        HostRaiseEvent(request.control, EventDblClick, nullptr);
        return 0;
    default:
        return request.PassOn();
    }
}

} // namespace

} // namespace rowpick

LONG ROWPICKPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    using namespace rowpick;
    const Request request{control, hwnd, msg, wParam, lParam};
    switch (msg) {
    case WM_PAINT:
        return OnPaint(request);
    case WM_SETFONT:
        return OnSetFont(request);
    case WM_GETFONT:
        return OnGetFont(request);
    case WM_NCCREATE:
        return OnNcCreate(request);
    case CTLM_GETPROPERTY:
        return GetProperty(request);
    case CTLM_SETPROPERTY:
        return SetProperty(request);
    case CTLM_METHOD:
        return RunMethod(request);
    case CTLN_COMMAND:
        return OnCommandNotification(request);
    default:
        return request.PassOn();
    }
}
