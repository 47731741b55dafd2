// The host's standard properties, kept in the control's StandardState and
// applied to its window: geometry moves it (twips, 15 to the pixel), Enabled
// and Visible enable and show it (a model invisible at run time never
// shows then), TabStop is the WS_TABSTOP bit, colours repaint it and reach it
// through CTLN_CTLCOLOR, the font properties make a new font that reaches
// the window as WM_SETFONT. The mouse pointer and the drag icon and mode are
// kept, not acted on. These run in the default control procedure, so a
// control sees each change as CTLM_SETPROPERTY first; before the window
// exists they only store.

#include "host_state.h"

#include "platform/user.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A name of exactly 40 characters is still accepted; 41 are refused.
constexpr size_t MaxNameLength = 40;

// The first character must be a letter; later ones may also be digits or underscores, so "List_1"
// passes and "_List" does not. The casts are needed because the character tests are undefined for
// negative char values.
bool IsName(const std::string& name)
{
    if (name.empty() || name.size() > MaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Takes the bits of a float from the low 32 bits of the cell, the form ToRaw gives a real;
// converting the integer would turn 0x3F800000 into about a billion instead of 1.0.
float RealOf(intptr_t value)
{
    uint32_t bits = uint32_t(value);
    float real;
    std::memcpy(&real, &bits, 4);
    return real;
}

intptr_t BitsOf(float real)
{
    uint32_t bits;
    std::memcpy(&bits, &real, 4);
    return intptr_t(bits);
}

// Null counts as empty text, which Tag accepts but Name and FontName refuse.
std::string TextOf(intptr_t value)
{
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

} // namespace

// Each case validates first, then stores, then touches the window, so a refused value leaves both
// the state and the window as they were.
ERR HostState::SetStandard(ControlRecord& control, WORD id, intptr_t value)
{
    StandardState& s = control.std;
    const HWND hwnd = control.hwnd;
    // Just the low 16 bits count for the short and yes-or-no properties: any nonzero low half is
    // true, and 65536 would be false.
    const int16_t number16 = int16_t(value);
    const bool truth = number16 != 0;
    // Sends all four numbers from the stored state, so the new value has to be stored before this
    // runs. A width of 1500 twips becomes 100 pixels.
    auto moveWindow = [&] {
        if (hwnd)
            MoveWindow(hwnd, ToPixels(s.left), ToPixels(s.top), ToPixels(s.width), ToPixels(s.height), TRUE);
    };
    auto fontChanged = [&] {
        if (hwnd)
            ApplyFont(control, TRUE);
    };
    switch (id) {
    case HOST_STDPROP_NAME: {
        std::string name = TextOf(value);
        if (!IsName(name))
            return HOST_ERR_INVALID_VALUE;
        // Two controls in a container may share a name only if both have an index and the indexes
        // differ: "Opt" 0 and "Opt" 1 can stand together, but neither can beside an "Opt" with no
        // index. The control itself is skipped, so setting its present name again succeeds.
        for (HCTL other : control.container->Controls()) {
            const ControlRecord* record = FindLive(other);
            if (record && record != &control && SameName(record->std.name, name) &&
                (!record->std.index || !s.index || *record->std.index == *s.index))
                return HOST_ERR_INVALID_VALUE;
        }
        s.name = name;
        return HOST_ERR_NONE;
    }
    case HOST_STDPROP_INDEX:
        if (number16 < 0)
            return HOST_ERR_INVALID_VALUE;
        s.index = number16;
        return HOST_ERR_NONE;
    case HOST_STDPROP_BACKCOLOR:
    case HOST_STDPROP_FORECOLOR:
        (id == HOST_STDPROP_BACKCOLOR ? s.backColor : s.foreColor) = COLORREF(uint32_t(value));
        if (hwnd)
            InvalidateRect(hwnd, nullptr, TRUE);
        return HOST_ERR_NONE;
    // Negative positions are allowed, unlike negative sizes, since a control may lie partly
    // outside its parent.
    case HOST_STDPROP_LEFT: s.left = LONG(value); moveWindow(); return HOST_ERR_NONE;
    case HOST_STDPROP_TOP: s.top = LONG(value); moveWindow(); return HOST_ERR_NONE;
    case HOST_STDPROP_WIDTH:
    case HOST_STDPROP_HEIGHT:
        if (LONG(value) < 0)
            return HOST_ERR_INVALID_VALUE;
        (id == HOST_STDPROP_WIDTH ? s.width : s.height) = LONG(value);
        moveWindow();
        return HOST_ERR_NONE;
    case HOST_STDPROP_ENABLED:
        s.enabled = truth;
        if (hwnd)
            EnableWindow(hwnd, truth);
        return HOST_ERR_NONE;
    case HOST_STDPROP_VISIBLE:
        s.visible = truth;
        // The wish is stored either way, but ShownInMode decides what the window does. SW_SHOWNA
        // shows it without activating it.
        if (hwnd)
            ShowWindow(hwnd, ShownInMode(control) ? SW_SHOWNA : SW_HIDE);
        return HOST_ERR_NONE;
    case HOST_STDPROP_MOUSEPOINTER:
        // Accepts 0 to 12 and, apart from that range, 99.
        if ((number16 < 0 || number16 > 12) && number16 != 99)
            return HOST_ERR_INVALID_VALUE;
        s.mousePointer = number16;
        return HOST_ERR_NONE;
    case HOST_STDPROP_FONTNAME: {
        std::string name = TextOf(value);
        if (name.empty())
            return HOST_ERR_INVALID_VALUE;
        s.font.name = name;
        fontChanged();
        return HOST_ERR_NONE;
    }
    case HOST_STDPROP_FONTBOLD: s.font.bold = truth; fontChanged(); return HOST_ERR_NONE;
    case HOST_STDPROP_FONTITALIC: s.font.italic = truth; fontChanged(); return HOST_ERR_NONE;
    case HOST_STDPROP_FONTSTRIKE: s.font.strikeOut = truth; fontChanged(); return HOST_ERR_NONE;
    case HOST_STDPROP_FONTUNDER: s.font.underline = truth; fontChanged(); return HOST_ERR_NONE;
    case HOST_STDPROP_FONTSIZE: {
        float size = RealOf(value);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused as
        // well.
        if (!(size > 0 && size <= 2048))
            return HOST_ERR_INVALID_VALUE;
        s.font.size = size;
        fontChanged();
        return HOST_ERR_NONE;
    }
    case HOST_STDPROP_TABINDEX:
        if (number16 < 0)
            return HOST_ERR_INVALID_VALUE;
        s.tabIndex = number16;
        return HOST_ERR_NONE;
    case HOST_STDPROP_DRAGMODE:
        if (number16 != 0 && number16 != 1)
            return HOST_ERR_INVALID_VALUE;
        s.dragMode = number16;
        return HOST_ERR_NONE;
    case HOST_STDPROP_DRAGICON: s.dragIcon = LONG(value); return HOST_ERR_NONE;
    case HOST_STDPROP_TABSTOP:
        s.tabStop = truth;
        if (hwnd) {
            // The style is read first and one bit changed, so the window's other style bits are
            // kept.
            LONG style = GetWindowLong(hwnd, GWL_STYLE);
            SetWindowLong(hwnd, GWL_STYLE, truth ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
        }
        return HOST_ERR_NONE;
    case HOST_STDPROP_TAG: s.tag = TextOf(value); return HOST_ERR_NONE;
    case HOST_STDPROP_PARENT: return HOST_ERR_READ_ONLY;
    default: return HOST_ERR_NOT_SUPPORTED;
    }
}

// Answers come from the stored state and not from the window, save for Parent, so they are the
// same before the window exists.
ERR HostState::GetStandard(ControlRecord& control, WORD id, intptr_t* cell)
{
    const StandardState& s = control.std;
    // Makes a new host string that the caller then owns. The cell is written only on success, so
    // after HOST_ERR_OUT_OF_MEMORY there is nothing to release.
    auto string = [&](const std::string& text) -> ERR {
        HSZ handle = m_strings.Create(text);
        if (!handle)
            return HOST_ERR_OUT_OF_MEMORY;
        *cell = handle;
        return HOST_ERR_NONE;
    };
    switch (id) {
    case HOST_STDPROP_NAME: return string(s.name);
    case HOST_STDPROP_INDEX:
        // Having no index is different from having index 0, so it is answered as an error and not
        // as a number.
        if (!s.index)
            return HOST_ERR_NOT_AN_ARRAY;
        *cell = *s.index;
        return HOST_ERR_NONE;
    case HOST_STDPROP_BACKCOLOR: *cell = intptr_t(s.backColor); return HOST_ERR_NONE;
    case HOST_STDPROP_FORECOLOR: *cell = intptr_t(s.foreColor); return HOST_ERR_NONE;
    case HOST_STDPROP_LEFT: *cell = s.left; return HOST_ERR_NONE;
    case HOST_STDPROP_TOP: *cell = s.top; return HOST_ERR_NONE;
    case HOST_STDPROP_WIDTH: *cell = s.width; return HOST_ERR_NONE;
    case HOST_STDPROP_HEIGHT: *cell = s.height; return HOST_ERR_NONE;
    // True is answered as -1, all bits set, although SetStandard takes any nonzero low half as
    // true.
    case HOST_STDPROP_ENABLED: *cell = s.enabled ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_VISIBLE: *cell = s.visible ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_MOUSEPOINTER: *cell = s.mousePointer; return HOST_ERR_NONE;
    case HOST_STDPROP_FONTNAME: return string(s.font.name);
    case HOST_STDPROP_FONTBOLD: *cell = s.font.bold ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_FONTITALIC: *cell = s.font.italic ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_FONTSTRIKE: *cell = s.font.strikeOut ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_FONTUNDER: *cell = s.font.underline ? -1 : 0; return HOST_ERR_NONE;
    // The cell gets the bits of a float, as RealOf expects when the size is set; a size of 1 reads
    // as 0x3F800000.
    case HOST_STDPROP_FONTSIZE: *cell = BitsOf(float(s.font.size)); return HOST_ERR_NONE;
    case HOST_STDPROP_TABINDEX: *cell = s.tabIndex; return HOST_ERR_NONE;
    // The answer is the container's window handle, or 0 for a control without a container.
    case HOST_STDPROP_PARENT: *cell = control.container ? control.container->Window() : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_DRAGMODE: *cell = s.dragMode; return HOST_ERR_NONE;
    case HOST_STDPROP_DRAGICON: *cell = s.dragIcon; return HOST_ERR_NONE;
    case HOST_STDPROP_TABSTOP: *cell = s.tabStop ? -1 : 0; return HOST_ERR_NONE;
    case HOST_STDPROP_TAG: return string(s.tag);
    default: return HOST_ERR_NOT_SUPPORTED;
    }
}

} // namespace engine
