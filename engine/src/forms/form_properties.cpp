// A form's properties by name, and Move and Refresh.

#include "forms/form_state.h"

#include "controls/builtin.h"
#include "platform/user.h"

namespace engine {

namespace {

// Maps property names to two stores: the live window, for caption, place, size and visibility, and
// FormState, for tag, colours, font and print position. Get, Set and Move call Load before they
// use the window handle; Refresh does not and does nothing without a loaded window. Callers see
// twips, the window takes pixels, so the conversion happens here on the way in and out. Set checks
// ranges before it stores anything, and sends a change of place or size through Move.
[[noreturn]] void NoSuchProperty(std::string_view property)
{
    throw RuntimeError(HOST_ERR_NOT_SUPPORTED,
                       std::string(StandardErrorText(HOST_ERR_NOT_SUPPORTED)) + ": " + std::string(property));
}

RECT OuterRect(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

LONG Twips(int pixels) { return LONG(pixels) * TwipsPerPixel; }

// For widths and heights. The sign is tested first, so -1 gives HOST_ERR_INVALID_VALUE, while
// 2147483648, one past INT32_MAX, gives HOST_ERR_OVERFLOW.
LONG NonNegative(const Value& value)
{
    int64_t number = value.AsInteger();
    if (number < 0)
        throw RuntimeError(HOST_ERR_INVALID_VALUE);
    if (number > INT32_MAX)
        throw RuntimeError(HOST_ERR_OVERFLOW);
    return LONG(number);
}

// For positions, where negative values are valid, as on a monitor left of the primary one. The
// range is tested on the 64-bit value, before the cast to a 32-bit LONG could cut it.
LONG Number(const Value& value)
{
    int64_t number = value.AsInteger();
    if (number < INT32_MIN || number > INT32_MAX)
        throw RuntimeError(HOST_ERR_OVERFLOW);
    return LONG(number);
}

} // namespace

Value Form::Get(std::string_view property)
{
    Load();
    FormState& s = *m_state;
    HWND hwnd = s.hwnd;
    RECT outer = OuterRect(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    auto is = [&](const char* name) { return SameName(property, name); };
    if (is("Caption"))
        return Value(builtin::WindowText(hwnd));
    if (is("Left"))
        return Value(int(Twips(outer.left)));
    if (is("Top"))
        return Value(int(Twips(outer.top)));
    if (is("Width"))
        return Value(int(Twips(outer.right - outer.left)));
    if (is("Height"))
        return Value(int(Twips(outer.bottom - outer.top)));
    // A client rectangle starts at 0,0, so its right and bottom edges are already the width and
    // height.
    if (is("ScaleWidth"))
        return Value(int(Twips(client.right)));
    if (is("ScaleHeight"))
        return Value(int(Twips(client.bottom)));
    // A hidden window can't show the state it was given, so the pending one is reported until it
    // is applied. Otherwise the window decides: 1 minimized, 2 maximized, 0 normal.
    if (is("WindowState")) {
        if (!IsWindowVisible(hwnd) && s.pendingState)
            return Value(int(*s.pendingState));
        return Value(IsIconic(hwnd) ? 1 : IsZoomed(hwnd) ? 2 : 0);
    }
    if (is("hWnd"))
        return Value(int(hwnd));
    if (is("Visible"))
        return Value(IsWindowVisible(hwnd) != FALSE);
    if (is("Enabled"))
        return Value(IsWindowEnabled(hwnd) != FALSE);
    if (is("Tag"))
        return Value(s.tag);
    // Colours are unsigned 32-bit values and go out as long long: 0xFFFFFFFF reads back as
    // 4294967295, which an int could not hold.
    if (is("BackColor"))
        return Value(static_cast<long long>(s.backColor));
    if (is("ForeColor"))
        return Value(static_cast<long long>(s.foreColor));
    if (is("FontName"))
        return Value(s.font.name);
    if (is("FontSize"))
        return Value(s.font.size);
    if (is("FontBold"))
        return Value(s.font.bold);
    if (is("FontItalic"))
        return Value(s.font.italic);
    if (is("FontUnderline"))
        return Value(s.font.underline);
    if (is("FontStrikethru"))
        return Value(s.font.strikeOut);
    if (is("CurrentX"))
        return Value(int(s.currentX));
    if (is("CurrentY"))
        return Value(int(s.currentY));
    if (is("Name"))
        return Value(Name());
    // Does not return, so no value is needed after it.
    NoSuchProperty(property);
}

void Form::Set(std::string_view property, const Value& value)
{
    Load();
    FormState& s = *m_state;
    HWND hwnd = s.hwnd;
    auto is = [&](const char* name) { return SameName(property, name); };
    if (is("Caption")) {
        SetWindowText(hwnd, value.AsString().c_str());
    } else if (is("Left") || is("Top") || is("Width") || is("Height")) {
        // Only one of the four values is assigned; the other three are read from the window now,
        // so that Move puts them back as they were.
        RECT outer = OuterRect(hwnd);
        LONG left = Twips(outer.left), top = Twips(outer.top);
        LONG width = Twips(outer.right - outer.left), height = Twips(outer.bottom - outer.top);
        if (is("Left"))
            left = Number(value);
        else if (is("Top"))
            top = Number(value);
        else if (is("Width"))
            width = NonNegative(value);
        else
            height = NonNegative(value);
        Move(left, top, width, height);
    } else if (is("WindowState")) {
        int64_t state = value.AsInteger();
        if (state < 0 || state > 2)
            throw RuntimeError(HOST_ERR_INVALID_VALUE);
        // Showing the window is left to Show: ShowWindow with any of these commands would make a
        // hidden form visible just because its state was set.
        if (!IsWindowVisible(hwnd)) {
            s.pendingState = FormWindowState(state);
        } else {
            // The window takes the state at once, so an older pending one must not linger and be
            // applied later.
            s.pendingState.reset();
            ShowWindow(hwnd, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
        }
    } else if (is("Visible")) {
        if (value.AsBool())
            Show();
        else
            Hide();
    } else if (is("Enabled")) {
        // Get answers Enabled from the window itself; this field keeps the assigned value apart
        // from it.
        s.enabled = value.AsBool();
        EnableWindow(hwnd, s.enabled);
    } else if (is("Tag")) {
        s.tag = value.AsString();
    } else if (is("BackColor") || is("ForeColor")) {
        // Negative numbers and anything above 32 bits are refused, so the cast to COLORREF loses
        // nothing.
        int64_t color = value.AsInteger();
        if (color < 0 || color > 0xFFFFFFFFll)
            throw RuntimeError(HOST_ERR_INVALID_VALUE);
        (is("BackColor") ? s.backColor : s.foreColor) = COLORREF(color);
        // Asks for an erase too: WM_ERASEBKGND fills with the new backColor, then WM_PAINT runs
        // the Paint handlers. Text printed outside Paint is wiped by this.
        InvalidateRect(hwnd, nullptr, TRUE);
    } else if (is("FontName")) {
        std::string name = value.AsString();
        if (name.empty())
            throw RuntimeError(HOST_ERR_INVALID_VALUE);
        // The font setters change only the description. PrintFont compares it with the one its
        // handle was made from and makes a new handle at the next print or measurement, so nothing
        // is repainted here.
        s.font.name = name;
    } else if (is("FontSize")) {
        double size = value.AsReal();
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(size > 0 && size <= 2048))
            throw RuntimeError(HOST_ERR_INVALID_VALUE);
        s.font.size = size;
    } else if (is("FontBold")) {
        s.font.bold = value.AsBool();
    } else if (is("FontItalic")) {
        s.font.italic = value.AsBool();
    } else if (is("FontUnderline")) {
        s.font.underline = value.AsBool();
    } else if (is("FontStrikethru")) {
        s.font.strikeOut = value.AsBool();
    } else if (is("CurrentX")) {
        s.currentX = Number(value);
    } else if (is("CurrentY")) {
        s.currentY = Number(value);
    } else if (is("ScaleWidth") || is("ScaleHeight") || is("hWnd") || is("Name")) {
        // These can be read through Get, so they get their own error, distinct from that of an
        // unknown name.
        throw RuntimeError(HOST_ERR_READ_ONLY);
    } else {
        NoSuchProperty(property);
    }
}

// Values left out are taken from the window in pixels, without a trip through twips. The size is
// that of the whole window, frame included; a change of it sends WM_SIZE, which places the aligned
// boxes again.
void Form::Move(LONG left, std::optional<LONG> top, std::optional<LONG> width, std::optional<LONG> height)
{
    Load();
    HWND hwnd = m_state->hwnd;
    RECT outer = OuterRect(hwnd);
    int x = ToPixels(left);
    int y = top ? ToPixels(*top) : outer.top;
    int cx = width ? ToPixels(*width) : outer.right - outer.left;
    int cy = height ? ToPixels(*height) : outer.bottom - outer.top;
    MoveWindow(hwnd, x, y, cx, cy, TRUE);
}

void Form::Refresh()
{
    if (!m_state->loaded || !m_state->hwnd)
        return;
    InvalidateRect(m_state->hwnd, nullptr, TRUE);
    // Sends WM_PAINT directly instead of waiting for the message loop, so a visible form's Paint
    // handlers have run when Refresh returns.
    UpdateWindow(m_state->hwnd);
}

} // namespace engine
