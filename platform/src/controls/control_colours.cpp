/*
 * Picks a control's background brush, falling back from the parent's answer to its class brush and
 * then to button face, and its font, falling back to the system one.
 */
#include "controls/control_colours.h"

#include "platform/gdi.h"
#include "platform/user.h"

namespace platform::controls {

HBRUSH ControlBrushFromParent(HWND control, HDC dc, WORD ctlColorType)
{
    // These defaults go in before the message, so that colours the parent sets replace them.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(control);
    if (!parent)
        return GetSysColorBrush(COLOR_BTNFACE);
    auto brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, WPARAM(dc), MakeLParam(control, ctlColorType)));
    if (brush)
        return brush;
    // The class brush may be a system colour index + 1, which FillRect takes too.
    if (HBRUSH background = HBRUSH(GetClassWord(parent, GCW_HBRBACKGROUND)))
        return background;
    return GetSysColorBrush(COLOR_BTNFACE);
}

HFONT ControlFont(HFONT chosen)
{
    return chosen ? chosen : HFONT(GetStockObject(SYSTEM_FONT));
}

} // namespace platform::controls
