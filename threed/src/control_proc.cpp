// SSCOMMANDPROC: one case per message, each calling one handler.
//
// A button is pressed by the left mouse button or by Space. The mouse
// captures the button from the press on: the face shows pressed while the
// mouse is over the button, and a release over it clicks. Space shows the
// face pressed while it is held, and its release clicks. Losing the focus,
// being disabled or hidden, or the system cancelling the mode lets go of
// either without a click. Click is raised last, after the host's own
// MouseUp or KeyUp, and nothing of the button is touched after it: the
// program's handler may hide, move, disable or destroy the button.
//
// State changes only invalidate; WM_PAINT draws (button_face.cpp). The rest
// goes to the host's default control procedure, which raises the standard
// focus, key and mouse events.

#include "control_proc.h"

#include "button_request.h"

#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/user.h"

namespace threed {

namespace {

void Redraw(const Request& request)
{
    if (request.hwnd)
        InvalidateRect(request.hwnd, nullptr, FALSE);
}

bool IsOverButton(const Request& request)
{
    RECT client;
    GetClientRect(request.hwnd, &client);
    return PtInRect(&client, POINT{SignedLoWord(uint64_t(request.lParam)), SignedHiWord(uint64_t(request.lParam))});
}

// Lets go of a press of either kind, without a click.
void CancelPress(const Request& request)
{
    SSCommandData& data = request.Data();
    if (!data.input)
        return;
    const bool captured = data.input & INPUT_MOUSE_HELD;
    data.input = 0;
    if (captured && GetCapture() == request.hwnd)
        ReleaseCapture();
    Redraw(request);
}

LONG OnLeftButtonDown(const Request& request)
{
    if (!IsWindowEnabled(request.hwnd))
        return request.PassOn();
    if (GetFocus() != request.hwnd) {
        SetFocus(request.hwnd); // GotFocus runs here, and may take the button away
        if (!IsWindow(request.hwnd) || !IsWindowEnabled(request.hwnd) || !IsWindowVisible(request.hwnd))
            return 0;
    }
    SSCommandData& data = request.Data();
    data.input = WORD((data.input & ~INPUT_KEY_HELD) | INPUT_MOUSE_HELD | INPUT_MOUSE_INSIDE);
    SetCapture(request.hwnd);
    Redraw(request);
    return request.PassOn();
}

LONG OnMouseMove(const Request& request)
{
    SSCommandData& data = request.Data();
    if (data.input & INPUT_MOUSE_HELD) {
        WORD inside = IsOverButton(request) ? INPUT_MOUSE_INSIDE : 0;
        if ((data.input & INPUT_MOUSE_INSIDE) != inside) {
            data.input = WORD((data.input & ~INPUT_MOUSE_INSIDE) | inside);
            Redraw(request);
        }
    }
    return request.PassOn();
}

LONG OnLeftButtonUp(const Request& request)
{
    SSCommandData& data = request.Data();
    bool click = false;
    if (data.input & INPUT_MOUSE_HELD) {
        click = IsOverButton(request);
        data.input = WORD(data.input & ~(INPUT_MOUSE_HELD | INPUT_MOUSE_INSIDE));
        if (GetCapture() == request.hwnd)
            ReleaseCapture();
        Redraw(request);
    }
    LONG answer = request.PassOn(); // MouseUp
    if (click && IsWindow(request.hwnd) && IsWindowEnabled(request.hwnd))
        HostRaiseEvent(request.control, EVENT_CLICK, nullptr);
    return answer;
}

LONG OnKeyDown(const Request& request)
{
    SSCommandData& data = request.Data();
    if (request.wParam == VK_SPACE && !(data.input & INPUT_MOUSE_HELD) && IsWindowEnabled(request.hwnd) &&
        !(data.input & INPUT_KEY_HELD)) {
        data.input = WORD(data.input | INPUT_KEY_HELD);
        Redraw(request);
    }
    return request.PassOn();
}

LONG OnKeyUp(const Request& request)
{
    SSCommandData& data = request.Data();
    if (request.wParam != VK_SPACE || !(data.input & INPUT_KEY_HELD))
        return request.PassOn();
    data.input = WORD(data.input & ~INPUT_KEY_HELD);
    Redraw(request);
    LONG answer = request.PassOn(); // KeyUp
    if (IsWindow(request.hwnd) && IsWindowEnabled(request.hwnd))
        HostRaiseEvent(request.control, EVENT_CLICK, nullptr);
    return answer;
}

// Focus changes redraw the focus rectangle; losing the focus, being
// disabled or hidden, or a cancelled mode also ends a press.
LONG OnFocusOrMode(const Request& request)
{
    const bool ends = request.msg == WM_KILLFOCUS || request.msg == WM_CANCELMODE ||
                      (request.msg == WM_ENABLE && !request.wParam) ||
                      (request.msg == WM_SHOWWINDOW && !request.wParam);
    if (ends)
        CancelPress(request);
    if (request.msg != WM_SHOWWINDOW && request.msg != WM_CANCELMODE)
        Redraw(request);
    return request.PassOn();
}

LONG OnSetFont(const Request& request)
{
    request.Data().fontHandle = HFONT(request.wParam);
    if (LoWord(uint64_t(request.lParam)))
        Redraw(request);
    return 0;
}

// Caption and Picture are stored by the host's default procedure; the face
// shows the new one.
LONG OnSetProperty(const Request& request)
{
    LONG answer = request.PassOn();
    if (request.wParam == PROP_CAPTION || request.wParam == PROP_PICTURE)
        Redraw(request);
    return answer;
}

LONG OnPaint(const Request& request)
{
    PaintButton(request);
    return 0;
}

} // namespace

} // namespace threed

LONG SSCOMMANDPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    using namespace threed;
    const Request request{control, hwnd, msg, wParam, lParam};
    switch (msg) {
    case WM_PAINT: return OnPaint(request);
    case WM_ERASEBKGND: return 1; // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnLeftButtonDown(request);
    case WM_MOUSEMOVE: return OnMouseMove(request);
    case WM_LBUTTONUP: return OnLeftButtonUp(request);
    case WM_KEYDOWN: return OnKeyDown(request);
    case WM_KEYUP: return OnKeyUp(request);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SHOWWINDOW:
    case WM_CANCELMODE: return OnFocusOrMode(request);
    case WM_SETFONT: return OnSetFont(request);
    case WM_GETFONT: return LONG(request.Data().fontHandle);
    case CTLM_SETPROPERTY: return OnSetProperty(request);
    default: return request.PassOn();
    }
}
