/*
 * Runs the "Button" window class. Each message gets a temporary Button around the handle, and
 * Dispatch routes it; what must last sits in the window's style and its ButtonValues record. Mouse
 * and Space handlers move state bits through ChangeState, which invalidates when a visible bit
 * changes, and WM_PAINT reads the bits back to draw. A completed press ends in Click, which
 * updates the auto kinds before it notifies the parent. Calls that run other windows' code can
 * destroy the button, so several steps test IsWindow before they go on.
 */
#include "controls/button.h"

#include "controls/control_colours.h"
#include "controls/window_object.h"
#include "gdi/classic_painter.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>
#include <string>

namespace platform::controls {

namespace {

namespace classic = platform::gdi::classic;

// What a button knows besides its style: kept in the window record's
// private slot, out of reach of SetWindowWord.
struct ButtonValues {
    // The check value in the low two bits, then the highlight, focus and held flags declared in
    // Button.
    WORD state = 0;
    // 0 until WM_SETFONT arrives; Font() then falls back to the system font.
    HFONT font = 0;
};
// The button type fills the low four bits of the style; the bits above belong to the window.
constexpr LONG TypeMask = 0x000F;
// The square of a check box and the circle of an option button, and the gap
// between it and the caption.
constexpr int MarkSize = 13;
// Captions of check boxes and option buttons so start 13 + 4 = 17 pixels from the left edge.
constexpr int MarkGap = 4;
// Where a group box's caption starts along its top line.
constexpr int GroupCaptionIndent = 8;
// Bit 30 of a WM_KEYDOWN lParam is set when the key was already down, which marks auto-repeat.
constexpr LPARAM RepeatBit = LPARAM(1) << 30;

POINT PointOf(LPARAM lParam)
{
    // The halves are read as signed because a captured mouse also reports points left of or above
    // the client area, with negative coordinates.
    return POINT{SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam))};
}

} // namespace

void RegisterButtonClass()
{
    WNDCLASS wc;
    wc.lpfnWndProc = ButtonWndProc;
    wc.cbWndExtra = Button::ExtraBytes;
    wc.lpszClassName = "Button";
    RegisterClass(&wc);
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Button(hwnd).Dispatch(msg, wParam, lParam);
}

// One case per message: unpack, call the handler, answer.
LRESULT Button::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_NCDESTROY:
        // Frees the record, then leaves the switch so that DefWindowProc still sees the message.
        FreeWindowObject<ButtonValues>(m_hwnd);
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers what it owns
    case WM_SETTEXT: {
        // DefWindowProc stores the text first, so the repaint asked for next finds the new
        // caption.
        LRESULT answer = DefWindowProc(m_hwnd, msg, wParam, lParam);
        OnSetText(reinterpret_cast<const char*>(lParam));
        return answer;
    }
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        OnSetFont(HFONT(wParam), LoWord(uint64_t(lParam)) != 0);
        return 0;
    case WM_GETFONT:
        // Answers the handle as it was set, 0 included, and not the system font that stands in for
        // it when drawing.
        return WindowValues<ButtonValues>(m_hwnd).font;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode();
    case WM_NCHITTEST:
        // A group box is a frame around other controls; clicks go through it.
        if (KindOf() == Kind::GroupBox)
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double-click; handled as a plain press, it
    // still leads to a click of its own.
    case WM_LBUTTONDBLCLK:
        OnButtonDown();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(PointOf(lParam));
        return 0;
    case WM_KEYDOWN:
        // Keys other than Space go on to DefWindowProc.
        if (wParam != VK_SPACE)
            break;
        OnKeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            break;
        OnKeyUp(wParam);
        return 0;
    case BM_GETCHECK:
        return KindOf() == Kind::CheckBox || KindOf() == Kind::Radio ? State() & CheckMask : 0;
    case BM_SETCHECK:
        return SetCheck(wParam);
    case BM_GETSTATE:
        // The two held flags are masked out, so callers see only check, highlight and focus.
        return State() & PublicState;
    case BM_SETSTATE:
        SetHighlight(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetStyle(LONG(wParam), LoWord(uint64_t(lParam)) != 0);
        return 0;
    default:
        break;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

// --- State ----------------------------------------------------------------------

LONG Button::Type() const
{
    return GetWindowLong(m_hwnd, GWL_STYLE) & TypeMask;
}

Button::Kind Button::KindOf() const
{
    switch (Type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::GroupBox;
    // Takes in BS_PUSHBUTTON, BS_DEFPUSHBUTTON and any type value not listed above.
    default:
        return Kind::Push;
    }
}

bool Button::IsAuto() const
{
    LONG type = Type();
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

WORD Button::State() const
{
    return WindowValues<ButtonValues>(m_hwnd).state;
}

void Button::ChangeState(WORD set, WORD clear)
{
    WORD old = State();
    // Clearing is applied last, so a bit named in both arguments ends up off. Going from check 1
    // to 2 passes set 2 and clear 1, and 0x0009 becomes 0x000A with the focus bit untouched.
    WORD now = WORD((old | set) & ~clear);
    if (now == old)
        return;
    if (ButtonValues* values = WindowObjectToChange<ButtonValues>(m_hwnd))
        values->state = now;
    // The exclusive or leaves just the bits that changed; a change in the held flags alone causes
    // no repaint.
    if ((now ^ old) & PublicState)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

HFONT Button::Font() const
{
    return ControlFont(WindowValues<ButtonValues>(m_hwnd).font);
}

// --- Messages -------------------------------------------------------------------

LRESULT Button::OnCreate()
{
    // Answering -1 to WM_CREATE makes the creation of the window fail, so a button without a
    // record does not come into being.
    return WindowObjectToChange<ButtonValues>(m_hwnd) ? 0 : -1;
}

void Button::OnSetFont(HFONT font, bool redraw)
{
    if (ButtonValues* values = WindowObjectToChange<ButtonValues>(m_hwnd))
        values->font = font;
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void Button::OnSetText(const char*)
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void Button::OnSetFocus()
{
    ChangeState(Focused, 0);
}

void Button::OnKillFocus()
{
    // A press in progress ends without a click when the focus goes.
    OnCancelMode();
    ChangeState(0, Focused);
}

void Button::OnCancelMode()
{
    WORD state = State();
    if (state & MouseHeld) {
        // Another window may have taken the capture since the press, and releasing it then would
        // break that window's drag.
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        ChangeState(0, MouseHeld | Highlighted);
    }
    if (state & SpaceHeld)
        ChangeState(0, SpaceHeld | Highlighted);
}

LRESULT Button::SetCheck(WPARAM check)
{
    Kind kind = KindOf();
    if (kind != Kind::CheckBox && kind != Kind::Radio)
        return 0;
    LONG type = Type();
    bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    // Three-state kinds clamp the value, so 5 becomes 2; the others reduce it to checked or not,
    // so 2 becomes 1.
    WORD value = threeState ? WORD(std::min<WPARAM>(check, 2)) : WORD(check != 0);
    // Sets the new value and clears the remaining check bits in one step: value 1 clears bit 2,
    // value 0 clears both.
    ChangeState(value, WORD(CheckMask & ~value));
    return 0;
}

void Button::SetHighlight(bool on)
{
    // Only the look changes. No held flag is set, so a highlight made this way does not lead to a
    // click on release.
    ChangeState(on ? Highlighted : 0, on ? 0 : Highlighted);
}

void Button::SetStyle(LONG type, bool redraw)
{
    LONG style = GetWindowLong(m_hwnd, GWL_STYLE);
    SetWindowLong(m_hwnd, GWL_STYLE, (style & ~TypeMask) | (type & TypeMask));
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

LRESULT Button::DialogCode() const
{
    switch (KindOf()) {
    case Kind::Push:
        // A dialog reads this to tell the current default button from the other push buttons.
        return DLGC_BUTTON | (Type() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::CheckBox:
        return DLGC_BUTTON;
    case Kind::GroupBox:
        return DLGC_STATIC;
    }
    return 0;
}

// --- Input ----------------------------------------------------------------------

bool Button::Inside(POINT client) const
{
    RECT r;
    GetClientRect(m_hwnd, &r);
    // PtInRect leaves out the right and bottom edges: in a client area 80 wide, x = 79 is inside
    // and x = 80 is not.
    return PtInRect(&r, client) != FALSE;
}

void Button::OnButtonDown()
{
    if (KindOf() == Kind::GroupBox || (State() & MouseHeld))
        return;
    // Moving the focus sends messages to the window that loses it as well, and their handlers may
    // destroy this button.
    SetFocus(m_hwnd);
    if (!IsWindow(m_hwnd))
        return;
    // With the capture, the release arrives here even when the pointer has left the button.
    SetCapture(m_hwnd);
    // The mouse takes over a Space press in progress. With SpaceHeld gone, letting go of the key
    // later does not click a second time.
    ChangeState(MouseHeld | Highlighted, SpaceHeld);
}

// Moving out releases the face, moving back in presses it again.
void Button::OnMouseMove(POINT client)
{
    if (!(State() & MouseHeld))
        return;
    if (Inside(client))
        ChangeState(Highlighted, 0);
    else
        ChangeState(0, Highlighted);
}

void Button::OnButtonUp(POINT client)
{
    // Ignores a release whose press began elsewhere or was cancelled in between.
    if (!(State() & MouseHeld))
        return;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    // The press is over before Click runs, because no state may be touched once the parent has
    // been told.
    ChangeState(0, MouseHeld | Highlighted);
    if (Inside(client))
        Click();
}

void Button::OnKeyDown(UINT, LPARAM lParam)
{
    // Auto-repeat, or a press already in progress by mouse or key, must not start another one.
    if (KindOf() == Kind::GroupBox || (lParam & RepeatBit) || (State() & (MouseHeld | SpaceHeld)))
        return;
    ChangeState(SpaceHeld | Highlighted, 0);
}

void Button::OnKeyUp(UINT)
{
    // The flag is gone if the focus was lost or the mouse took over, and then the key's release
    // does nothing.
    if (!(State() & SpaceHeld))
        return;
    ChangeState(0, SpaceHeld | Highlighted);
    Click();
}

void Button::Click()
{
    // A button disabled while it was held down drops its press without a click.
    if (!IsWindowEnabled(m_hwnd))
        return;
    if (IsAuto()) {
        WORD check = State() & CheckMask;
        switch (Type()) {
        case BS_AUTOCHECKBOX: SetCheck(check ? 0 : 1); break;
        // Steps 0 to 1, 1 to 2, and 2 back to 0, since (2 + 1) % 3 is 0.
        case BS_AUTO3STATE: SetCheck((check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            SetCheck(1);
            UncheckOtherAutoRadios();
            break;
        default: break;
        }
        // Unchecking the siblings sends them messages, whose handlers may have destroyed this
        // button.
        if (!IsWindow(m_hwnd))
            return;
    }
    HWND parent = GetParent(m_hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, WPARAM(GetWindowLong(m_hwnd, GWL_ID)), MakeLParam(m_hwnd, WORD(BN_CLICKED)));
}

// The group runs from the nearest sibling at or before this one that has
// WS_GROUP up to the next one that has it.
void Button::UncheckOtherAutoRadios()
{
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, unchecks A
    // and B where they are auto option buttons, skips C and stops at D.
    HWND first = m_hwnd;
    while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        // Without any WS_GROUP before it, the group starts at the first sibling.
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The first window is exempt, as its own WS_GROUP opens the group and does not end it.
        if (sibling != first && (GetWindowLong(sibling, GWL_STYLE) & WS_GROUP))
            break;
        if (sibling == m_hwnd)
            continue;
        bool autoRadio = (GetWindowLong(sibling, GWL_STYLE) & TypeMask) == BS_AUTORADIOBUTTON;
        // Another window class may use the same low style bits for something else, so the sibling
        // must also say it is an option button.
        if (autoRadio && (SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessage(sibling, BM_SETCHECK, 0, 0);
    }
}

// --- Painting -------------------------------------------------------------------

void Button::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (dc)
        Paint(dc);
    // The parent may have destroyed the button while choosing its colours, and then there is no
    // window left to end the paint for.
    if (IsWindow(m_hwnd))
        EndPaint(m_hwnd, &ps);
}

void Button::Paint(HDC dc)
{
    // The parent picks the colours of every kind; a push button uses only the
    // brush, for the corners its rounded outline leaves.
    HBRUSH background = ControlBrushFromParent(m_hwnd, dc, CTLCOLOR_BTN);
    if (!IsWindow(m_hwnd))
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    HGDIOBJ previousFont = SelectObject(dc, Font());
    // Captions are drawn without a background box of their own, so the brush filled beneath stays
    // visible.
    int previousMode = SetBkMode(dc, TRANSPARENT);

    WORD state = State();
    unsigned painterState = classic::ButtonNormal;
    if (state & Highlighted)
        painterState |= classic::ButtonPressed;
    if (state & Focused)
        painterState |= classic::ButtonFocused;
    if (!IsWindowEnabled(m_hwnd))
        painterState |= classic::ButtonDisabled;

    switch (KindOf()) {
    case Kind::Push:
        FillRect(dc, &client, background);
        if (Type() == BS_DEFPUSHBUTTON)
            painterState |= classic::ButtonDefault;
        PaintPush(dc, client, painterState);
        break;
    case Kind::CheckBox:
    case Kind::Radio:
        PaintCheckOrRadio(dc, client, background);
        break;
    case Kind::GroupBox:
        PaintGroupBox(dc, client, background);
        break;
    }
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void Button::PaintPush(HDC dc, const RECT& client, unsigned painterState)
{
    std::string text = GetWindowTextString(m_hwnd);
    classic::DrawPushButton(dc, client, text.c_str(), painterState);
}

void Button::PaintCheckOrRadio(HDC dc, const RECT& client, HBRUSH background)
{
    FillRect(dc, &client, background);
    bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    WORD state = State();
    WORD check = state & CheckMask;
    // Centres the mark vertically: in a client area 20 high, (20 - 13) / 2 puts its top at 3.
    int top = client.top + (client.bottom - client.top - MarkSize) / 2;
    RECT mark{client.left, top, client.left + MarkSize, top + MarkSize};
    // The third state of a three-state box shows checked on a grey face.
    bool pressed = (state & Highlighted) || check == 2;
    if (KindOf() == Kind::Radio)
        classic::DrawRadioButton(dc, mark, check != 0, pressed, enabled);
    else
        classic::DrawCheckBox(dc, mark, check != 0, pressed, enabled);

    std::string text = GetWindowTextString(m_hwnd);
    if (text.empty())
        return;
    RECT label{mark.right + MarkGap, client.top, client.right, client.bottom};
    // Set after the parent's choice of colours, so a disabled caption is grey whatever text colour
    // the parent picked.
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (state & Focused) {
        RECT extent = label;
        // DT_CALCRECT only measures, writing the text's size into the copy, so the label rectangle
        // stays whole.
        DrawText(dc, text.c_str(), int(text.size()), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int height = extent.bottom - extent.top;
        // The measured rectangle is not centred, so the position DT_VCENTER gave the text is
        // worked out again. A label 20 high with text 16 high gives 2, and the focus frame runs
        // from 1 to 19.
        int textTop = label.top + (label.bottom - label.top - height) / 2;
        RECT focus{label.left - 1, std::max(client.top, textTop - 1), std::min(client.right, extent.right + 1),
                   std::min(client.bottom, textTop + height + 1)};
        DrawFocusRect(dc, &focus);
    }
}

// A frame in the window frame colour from half the caption's height down,
// broken at the top where the caption sits. The inside is left alone: the
// controls the box groups show through it.
void Button::PaintGroupBox(HDC dc, const RECT& client, HBRUSH background)
{
    std::string text = GetWindowTextString(m_hwnd);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // With a font 16 high the top line sits at 8, level with the middle of the caption.
    RECT frame{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    if (text.empty())
        return;
    RECT label{client.left + GroupCaptionIndent, client.top, client.right - GroupCaptionIndent,
               client.top + metrics.tmHeight};
    RECT extent = label;
    DrawText(dc, text.c_str(), int(text.size()), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The gap reaches 2 pixels past the text on both sides. In a box 100 wide the label spans 8 to
    // 92, and a caption 40 wide clears 6 to 50; a longer one stops at 94.
    RECT behind{label.left - 2, label.top, std::min(label.right, extent.right) + 2, label.bottom};
    // Must follow FrameRect, whose top line it wipes out here, and come before the caption is
    // drawn.
    FillRect(dc, &behind, background);
    if (!IsWindowEnabled(m_hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_SINGLELINE);
}

} // namespace platform::controls
