// Painting: the face from the classic painter (raised, or pressed while
// held), the picture centred on the button and moved with the face while
// pressed, the caption centred over it, and the focus rectangle. Picture and
// caption are clipped to the face inside the bevel. A disabled button shows
// its picture and caption greyed.

#include "button_request.h"
#include "disabled_picture.h"

#include "platform/classic_painter.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace threed {

namespace {

namespace classic = platform::gdi::classic;

bool IsPressed(const SSCommandData& data)
{
    return (data.input & INPUT_KEY_HELD) ||
           ((data.input & INPUT_MOUSE_HELD) && (data.input & INPUT_MOUSE_INSIDE));
}

void DrawPicture(HDC dc, const RECT& button, bool pressed, bool enabled, HPIC handle)
{
    HostPicture picture{};
    if (!handle || !HostPictureInfo(handle, &picture) || picture.type == HOST_PICTURE_NONE)
        return;
    const int shift = pressed ? 1 : 0;
    const int x = button.left + (button.right - button.left - picture.width) / 2 + shift;
    const int y = button.top + (button.bottom - button.top - picture.height) / 2 + shift;
    if (!enabled) {
        DrawDisabledPicture(dc, x, y, picture);
    } else if (picture.type == HOST_PICTURE_ICON) {
        DrawIcon(dc, x, y, picture.icon);
    } else if (picture.type == HOST_PICTURE_BITMAP) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.bitmap);
        BitBlt(dc, x, y, picture.width, picture.height, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
}

void DrawCaption(HDC dc, const RECT& content, const SSCommandData& data, bool enabled)
{
    const char* text = HostStringText(data.Caption);
    if (!text || !*text)
        return;
    HGDIOBJ oldFont = SelectObject(dc, data.fontHandle ? data.fontHandle : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    RECT area = content;
    if (!enabled) {
        RECT etched{area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(dc, text, lstrlen(text), &etched, format);
    }
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, text, lstrlen(text), &area, format);
    SelectObject(dc, oldFont);
}

} // namespace

void PaintButton(const Request& request)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(request.hwnd, &paint);
    const SSCommandData& data = request.Data();
    const bool pressed = IsPressed(data);
    const bool enabled = IsWindowEnabled(request.hwnd);
    RECT button;
    GetClientRect(request.hwnd, &button);
    // The face leaves its corner pixels out; they take the face colour, as
    // the tool bar behind the buttons has.
    FillRect(dc, &button, HBRUSH(COLOR_BTNFACE + 1));
    RECT content = classic::DrawPushButtonFace(dc, button, pressed ? classic::ButtonPressed : classic::ButtonNormal);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, content.left, content.top, content.right, content.bottom);
    DrawPicture(dc, button, pressed, enabled, data.Picture);
    DrawCaption(dc, content, data, enabled);
    RestoreDC(dc, saved);
    if (GetFocus() == request.hwnd)
        classic::DrawButtonFocus(dc, content);
    EndPaint(request.hwnd, &paint);
}

} // namespace threed
