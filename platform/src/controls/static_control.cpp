/*
 * Runs the window procedure of a static control. Each message builds a short-lived StaticControl
 * around the handle, so whatever must outlast one message sits in the window's StaticValues
 * record. WM_CREATE makes that record, and a control of kind SS_ICON loads its icon from the
 * window text then and again at each WM_SETTEXT. Painting splits by kind: rectangles use system
 * colours alone, while text and icons first get a brush from the parent. WM_NCDESTROY releases the
 * record and an icon the control still owns.
 */
#include "controls/static_control.h"

#include "controls/control_colours.h"
#include "controls/window_object.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <string>

namespace platform::controls {

namespace {

// The font, the icon and whether the control loaded that icon itself: kept
// in the window record's private slot, so no SetWindowWord of a library can
// make the control free an icon that is not its own.
struct StaticValues {
    HFONT font = 0;
    HICON icon = 0;
    // True only for an icon loaded from the window text; one given through STM_SETICON stays the
    // sender's to free.
    bool ownsIcon = false;
};
// The kinds are numbers, not flags, so they are compared whole after masking; flags such as
// SS_NOPREFIX lie above these bits.
constexpr LONG KindMask = 0x000F;

// Turns the style into DrawText flags. For example SS_CENTER | SS_NOPREFIX is 0x81: the mask
// leaves 1, which gives centred, word-broken text with tabs expanded, and bit 0x80 then adds
// DT_NOPREFIX.
UINT TextFormat(LONG style)
{
    UINT format = 0;
    switch (style & KindMask) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_EXPANDTABS; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

} // namespace

void RegisterStaticClass()
{
    WNDCLASS wc;
    wc.lpfnWndProc = StaticWndProc;
    wc.cbWndExtra = StaticControl::ExtraBytes;
    wc.lpszClassName = "Static";
    RegisterClass(&wc);
}

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StaticControl(hwnd).Dispatch(msg, wParam, lParam);
}

// One case per message: unpack, call the handler, answer.
LRESULT StaticControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_NCDESTROY:
        OnNcDestroy();
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills what it owns
    case WM_SETTEXT: {
        // The default handling runs first because OnSetText reads the icon's name back from the
        // stored window text.
        LRESULT answer = DefWindowProc(m_hwnd, msg, wParam, lParam);
        OnSetText();
        return answer;
    }
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        OnSetFont(HFONT(wParam), LoWord(uint64_t(lParam)) != 0);
        return 0;
    case WM_GETFONT:
        // Answers the font as it was set, 0 when none was; the font used for drawing comes from
        // Font() instead.
        return WindowValues<StaticValues>(m_hwnd).font;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON:
        return Kind() == SS_ICON ? SetIcon(HICON(wParam), false) : 0;
    case STM_GETICON:
        return Icon();
    default:
        break;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

LONG StaticControl::Kind() const
{
    return GetWindowLong(m_hwnd, GWL_STYLE) & KindMask;
}

bool StaticControl::IsText() const
{
    switch (Kind()) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;
    }
}

HFONT StaticControl::Font() const
{
    return ControlFont(WindowValues<StaticValues>(m_hwnd).font);
}

HICON StaticControl::Icon() const
{
    return WindowValues<StaticValues>(m_hwnd).icon;
}

// --- State ------------------------------------------------------------------------

LRESULT StaticControl::OnCreate(const CREATESTRUCT*)
{
    // Without a record no font or icon could be kept, so -1 refuses the window.
    if (!WindowObjectToChange<StaticValues>(m_hwnd))
        return -1;
    if (Kind() == SS_ICON)
        LoadIconFromText();
    return 0;
}

void StaticControl::OnNcDestroy()
{
    // Copied out first, since the icon is still needed after the record is freed.
    const StaticValues values = WindowValues<StaticValues>(m_hwnd);
    FreeWindowObject<StaticValues>(m_hwnd);
    if (values.icon && values.ownsIcon)
        DestroyIcon(values.icon);
}

void StaticControl::OnSetText()
{
    if (Kind() == SS_ICON)
        LoadIconFromText();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void StaticControl::OnSetFont(HFONT font, bool redraw)
{
    if (StaticValues* values = WindowObjectToChange<StaticValues>(m_hwnd))
        values->font = font;
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

HICON StaticControl::SetIcon(HICON icon, bool owned)
{
    HICON previous = Icon();
    if (StaticValues* values = WindowObjectToChange<StaticValues>(m_hwnd)) {
        values->icon = icon;
        values->ownsIcon = owned;
    }
    FitToIcon();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return previous;
}

// The window text names the icon among the program's resources ("#7" or a
// name); with no module, the standard icons answer to their numbers.
void StaticControl::LoadIconFromText()
{
    // Read before SetIcon, which overwrites the flag with the new icon's ownership.
    bool ownedPrevious = WindowValues<StaticValues>(m_hwnd).ownsIcon;
    std::string name = GetWindowTextString(m_hwnd);
    HICON icon = name.empty() ? 0 : LoadIcon(HINSTANCE(GetWindowWord(m_hwnd, GWW_HINSTANCE)), name.c_str());
    HICON previous = SetIcon(icon, icon != 0);
    // The old icon goes only after the record names the new one, and only if the control owned it.
    // The comparison spares an icon that loading answered a second time under the same handle.
    if (ownedPrevious && previous && previous != icon)
        DestroyIcon(previous);
}

void StaticControl::FitToIcon()
{
    SIZE size;
    HICON icon = Icon();
    if (!icon || !GetIconSize(icon, &size))
        return;
    // The zero position is ignored because of SWP_NOMOVE; only the size changes. With no icon, or
    // one of unknown size, the control keeps the size it has.
    SetWindowPos(m_hwnd, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Painting ---------------------------------------------------------------------

void StaticControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (dc)
        Paint(dc);
    // Painting calls out to the parent, whose handler may destroy this window, so the handle is
    // tested again before the paint is ended.
    if (IsWindow(m_hwnd))
        EndPaint(m_hwnd, &ps);
}

void StaticControl::Paint(HDC dc)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    LONG kind = Kind();
    // Relies on the six rectangle and frame kinds having consecutive values, from SS_BLACKRECT to
    // SS_WHITEFRAME.
    if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        PaintRectangle(dc, client, kind);
        return;
    }
    if (kind != SS_ICON && !IsText())
        return;
    HBRUSH background = ControlBrushFromParent(m_hwnd, dc, CTLCOLOR_STATIC);
    // The parent may have destroyed the control while choosing the brush; nothing may be drawn
    // then.
    if (!IsWindow(m_hwnd))
        return;
    if (kind == SS_ICON)
        PaintIcon(dc, client, background);
    else
        PaintText(dc, client, background);
}

void StaticControl::PaintText(HDC dc, const RECT& client, HBRUSH background)
{
    // WM_ERASEBKGND erases nothing, so the whole client area is filled here, even for empty text;
    // otherwise the old label would stay visible.
    FillRect(dc, &client, background);
    std::string text = GetWindowTextString(m_hwnd);
    if (text.empty())
        return;
    HGDIOBJ previousFont = SelectObject(dc, Font());
    int previousMode = SetBkMode(dc, TRANSPARENT);
    // Set after the parent was asked for its brush, so the grey of a disabled control wins over a
    // text colour the parent chose.
    if (!IsWindowEnabled(m_hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT area = client;
    DrawText(dc, text.c_str(), int(text.size()), &area, TextFormat(GetWindowLong(m_hwnd, GWL_STYLE)));
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void StaticControl::PaintIcon(HDC dc, const RECT& client, HBRUSH background)
{
    FillRect(dc, &client, background);
    if (HICON icon = Icon())
        DrawIcon(dc, 0, 0, icon);
}

void StaticControl::PaintRectangle(HDC dc, const RECT& client, LONG kind)
{
    int colour = COLOR_WINDOWFRAME;
    if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME)
        colour = COLOR_BACKGROUND;
    else if (kind == SS_WHITERECT || kind == SS_WHITEFRAME)
        colour = COLOR_WINDOW;
    // The three filled kinds come before the three frames in value, so one comparison separates
    // them.
    if (kind <= SS_WHITERECT)
        FillRect(dc, &client, GetSysColorBrush(colour));
    else
        FrameRect(dc, &client, GetSysColorBrush(colour));
}

} // namespace platform::controls
