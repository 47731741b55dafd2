// TextBox: a superclass of the platform's Edit.
//
// Text, SelStart, SelLength and SelText go to the window; MultiLine and
// ScrollBars are fixed when the window is made (they set its style in
// WM_NCCREATE, before the Edit reads it). Change runs whenever the text has
// become different from what it was, whether the user typed or the program
// set it, at once and also re-entrantly: a Change handler that sets the
// text again gets its own Change for that before it returns. Setting the
// text it already holds changes nothing and raises nothing.

#include "controls/builtin.h"

#include "platform/user.h"

#include <cstddef>

namespace engine::builtin {

namespace {

// Holds only what the window does not keep for the program; the text and the selection live in the
// Edit. The property records address the fields by offsetof, so their widths must match the
// HOST_DT types.
struct TextBoxData {
    int16_t multiLine;
    int16_t scrollBars; // 0 none, 1 horizontal, 2 vertical, 3 both
    int32_t maxLength;  // 0: no limit
} __attribute__((packed));

// For values that live in the window: nothing is stored in the data, and each read or write comes
// to TextBoxProc as a message.
constexpr DWORD Msg = HOST_PROP_SETMSG | HOST_PROP_GETMSG;
// Without HOST_PROP_SETMSG a write sends no message, which is why SetProperty has no branch for
// MultiLine or ScrollBars. HOST_PROP_PREHWND matters because WM_NCCREATE already reads both.
constexpr DWORD Fixed = HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA | HOST_PROP_PREHWND |
                        HOST_PROP_NORUNWRITE;

const HostPropertyInfo PText{"Text", HOST_DT_STRING | Msg, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PSelStart{"SelStart", HOST_DT_LONG | Msg, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PSelLength{"SelLength", HOST_DT_LONG | Msg, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PSelText{"SelText", HOST_DT_STRING | Msg, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PMultiLine{"MultiLine", HOST_DT_BOOL | Fixed, offsetof(TextBoxData, multiLine), 0, 0,
                                  nullptr, 0};
// The enum values double as bits, 1 for horizontal and 2 for vertical, so 3 is both; StyleFor
// tests them that way.
const HostPropertyInfo PScrollBars{"ScrollBars", HOST_DT_ENUM | Fixed, offsetof(TextBoxData, scrollBars), 0, 0,
                                   "0 - None\0" "1 - Horizontal\0" "2 - Vertical\0" "3 - Both\0", 3};
// Both stored and sent as a message: the data keeps the limit for reading back, and the message
// lets SetProperty pass it to a living Edit.
const HostPropertyInfo PMaxLength{"MaxLength",
                                  HOST_DT_LONG | HOST_PROP_SETMSG | HOST_PROP_SETDATA | HOST_PROP_GETDATA |
                                      HOST_PROP_SAVEDATA,
                                  offsetof(TextBoxData, maxLength), 0, 0, nullptr, 0};
const HostPropertyInfo PHwnd{"hWnd", HOST_DT_SHORT | HOST_PROP_GETMSG | HOST_PROP_NOSHOW, 0, 0, 0, nullptr, 0};

const HostPropertyEntry Properties[] = {
    HostStandardProperty(HOST_STDPROP_NAME), HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_BACKCOLOR), HostStandardProperty(HOST_STDPROP_FORECOLOR),
    HostStandardProperty(HOST_STDPROP_LEFT), HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_WIDTH), HostStandardProperty(HOST_STDPROP_HEIGHT),
    HostStandardProperty(HOST_STDPROP_ENABLED), HostStandardProperty(HOST_STDPROP_VISIBLE),
    HostStandardProperty(HOST_STDPROP_MOUSEPOINTER), HostStandardProperty(HOST_STDPROP_FONTNAME),
    HostStandardProperty(HOST_STDPROP_FONTBOLD), HostStandardProperty(HOST_STDPROP_FONTITALIC),
    HostStandardProperty(HOST_STDPROP_FONTSTRIKE), HostStandardProperty(HOST_STDPROP_FONTUNDER),
    HostStandardProperty(HOST_STDPROP_FONTSIZE), HostStandardProperty(HOST_STDPROP_TABINDEX),
    HostStandardProperty(HOST_STDPROP_TABSTOP), HostStandardProperty(HOST_STDPROP_TAG),
    HostStandardProperty(HOST_STDPROP_PARENT), HostStandardProperty(HOST_STDPROP_DRAGMODE),
    HostStandardProperty(HOST_STDPROP_DRAGICON), HostOwnProperty(PText), HostOwnProperty(PSelStart),
    HostOwnProperty(PSelLength), HostOwnProperty(PSelText), HostOwnProperty(PMultiLine),
    HostOwnProperty(PScrollBars), HostOwnProperty(PMaxLength), HostOwnProperty(PHwnd), HostEndOfProperties(),
};

// RaiseChange finds this event by its name, so the two spellings must agree; with a name the model
// lacks, Raise does nothing.
const HostEventInfo EChange{"Change", 0, 0, nullptr, "", 0};

const HostEventEntry Events[] = {
    HostOwnEvent(EChange), HostStandardEvent(HOST_STDEVENT_CLICK), HostStandardEvent(HOST_STDEVENT_DBLCLICK),
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS), HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),
    HostStandardEvent(HOST_STDEVENT_KEYDOWN), HostStandardEvent(HOST_STDEVENT_KEYPRESS),
    HostStandardEvent(HOST_STDEVENT_KEYUP), HostStandardEvent(HOST_STDEVENT_MOUSEDOWN),
    HostStandardEvent(HOST_STDEVENT_MOUSEMOVE), HostStandardEvent(HOST_STDEVENT_MOUSEUP), HostEndOfEvents(),
};

// The Edit under a TextBox sends EN_CHANGE only when its text really
// changed (the same text set again, or the same bytes put over a selection,
// send nothing), so each one is a Change, whatever the length of the text.
void RaiseChange(HCTL control, HWND hwnd)
{
    if (hwnd)
        Raise(control, "Change");
}

// Works on the style the window was given, which starts as a single line with ES_AUTOHSCROLL.
// MultiLine with ScrollBars 2 loses that flag, so lines wrap at the edge and a vertical bar
// appears.
LONG StyleFor(const TextBoxData& data, LONG style)
{
    if (data.multiLine)
        style = (style | ES_MULTILINE | ES_AUTOVSCROLL) & ~ES_AUTOHSCROLL;
    // Has to come after the MultiLine step, which clears ES_AUTOHSCROLL: with ScrollBars 1 or 3
    // the flag is set again, so long lines scroll sideways instead of wrapping.
    if (data.scrollBars & 1)
        style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (data.scrollBars & 2)
        style |= WS_VSCROLL;
    return style;
}

// Byte positions of any size: a note can be longer than 64 KB, which the
// 16-bit halves of EM_GETSEL and EM_SETSEL cannot address.
std::pair<size_t, size_t> Selection(HWND hwnd)
{
    // Starts as an empty range at 0, which is the answer if the window does not fill it in.
    TextRange range{0, 0};
    SendMessage(hwnd, EM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(&range));
    return {range.start, range.end};
}

void Select(HWND hwnd, size_t start, size_t end)
{
    TextRange range{start, end};
    SendMessage(hwnd, EM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(&range));
}

// Answers 0 when it has filled the cell and -1 when the name is not handled here, which sends
// TextBoxProc on to Default. Without a window the text is empty and the selection is 0 to 0.
LONG GetProperty(HCTL control, HWND hwnd, const std::string& name, intptr_t* cell)
{
    if (name == "Text") {
        *cell = NewString(hwnd ? WindowText(hwnd) : "");
        return 0;
    }
    if (name == "SelText") {
        std::string text = hwnd ? WindowText(hwnd) : "";
        auto [start, end] = hwnd ? Selection(hwnd) : std::pair<size_t, size_t>{0, 0};
        // Text and selection come from separate calls, and substr throws when its start lies past
        // the end, so both are clipped. In "hello" the range 1 to 4 gives "ell", while 7 to 9
        // becomes 5 to 5 and gives an empty string.
        start = std::min(start, text.size());
        end = std::min(std::max(end, start), text.size());
        *cell = NewString(std::string_view(text).substr(start, end - start));
        return 0;
    }
    auto [start, end] = hwnd ? Selection(hwnd) : std::pair<size_t, size_t>{0, 0};
    if (name == "SelStart") {
        *cell = intptr_t(start);
        return 0;
    }
    if (name == "SelLength") {
        *cell = intptr_t(end >= start ? end - start : 0);
        return 0;
    }
    if (name == "hWnd") {
        *cell = hwnd;
        return 0;
    }
    return -1; // not ours
}

// Keeps GetProperty's convention: -1 means not handled here, and any answer from 0 up, error codes
// included, goes back to the host. The value is a text pointer or a number depending on the
// property, so the pointer is used only in the two text branches.
LONG SetProperty(HCTL control, HWND hwnd, WPARAM index, const std::string& name, LPARAM value)
{
    const char* text = reinterpret_cast<const char*>(value);
    if (name == "Text") {
        // An equal text returns without touching the window, so the caret and the selection stay
        // where they are. A null pointer counts as the empty text.
        if (hwnd && WindowText(hwnd) != (text ? text : ""))
            SetWindowText(hwnd, text ? text : "");
        return 0;
    }
    if (name == "SelText") {
        // With nothing selected this inserts at the caret, and an empty text deletes the
        // selection.
        if (hwnd)
            SendMessage(hwnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text ? text : ""));
        return 0;
    }
    if (name == "SelStart" || name == "SelLength") {
        LONG number = LONG(value);
        // Tested before the conversion to size_t, where -1 would become a huge number and be
        // clipped to the end of the text instead of refused.
        if (number < 0)
            return HOST_ERR_INVALID_VALUE;
        if (!hwnd)
            return 0;
        size_t length = size_t(GetWindowTextLength(hwnd));
        auto [start, end] = Selection(hwnd);
        // SelStart collapses the selection, so a program sets it before SelLength. In a text of 10
        // bytes, SelStart 8 gives 8 to 8, and SelLength 5 then gives 8 to 10, clipped at the end.
        if (name == "SelStart") {
            start = std::min(size_t(number), length);
            end = start;
        } else {
            end = std::min(start + size_t(number), length);
        }
        Select(hwnd, start, end);
        return 0;
    }
    if (name == "MaxLength") {
        // Refused before Default runs, so a negative limit never reaches the data.
        if (LONG(value) < 0)
            return HOST_ERR_INVALID_VALUE;
        // Default stores the number in the data; it needs the property's index, while this
        // function tells properties apart by name.
        LONG answer = Default(control, hwnd, CTLM_SETPROPERTY, index, value);
        if (hwnd)
            SendMessage(hwnd, EM_LIMITTEXT, WPARAM(std::min<LONG>(LONG(value), 0xFFFF)), 0);
        return answer;
    }
    return -1;
}

LONG TextBoxProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        if (const TextBoxData* data = Data<TextBoxData>(control)) {
            auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
            LONG style = StyleFor(*data, GetWindowLong(hwnd, GWL_STYLE));
            // The style is written to the window and to the creation record, so whichever of them
            // is read when the message goes on to Default shows the same flags.
            SetWindowLong(hwnd, GWL_STYLE, style);
            if (create)
                create->style = style;
        }
        break;
    case CTLM_CREATED:
        // A limit loaded before the window existed reaches the Edit here. For 0 nothing is sent,
        // and the Edit keeps the limit it starts with.
        if (const TextBoxData* data = Data<TextBoxData>(control); data && data->maxLength > 0 && hwnd)
            SendMessage(hwnd, EM_LIMITTEXT, WPARAM(std::min<LONG>(data->maxLength, 0xFFFF)), 0);
        break;
    case CTLM_GETPROPERTY: {
        LONG answer = GetProperty(control, hwnd, PropertyName(control, wParam), reinterpret_cast<intptr_t*>(lParam));
        // A negative answer is the helper's own sign for a name it does not handle, so it must not
        // leave this procedure as a result; Default answers instead.
        if (answer >= 0)
            return answer;
        break;
    }
    case CTLM_SETPROPERTY: {
        LONG answer = SetProperty(control, hwnd, wParam, PropertyName(control, wParam), lParam);
        if (answer >= 0)
            return answer;
        break;
    }
    case CTLN_COMMAND:
        // The notification code is in the high word of lParam. Other notifications end here as
        // well, without going to Default.
        if (HiWord(uint64_t(lParam)) == WORD(EN_CHANGE))
            RaiseChange(control, hwnd);
        return 0;
    default: break;
    }
    return Default(control, hwnd, msg, wParam, lParam);
}

} // namespace

const HostModel& TextBoxModel()
{
    // The style below describes a single-line box; StyleFor adapts it to each control in
    // WM_NCCREATE. The record is static because the host is given its address.
    static const HostModel model{HOST_VERSION_200,
                                 HOST_MODEL_FOCUS,
                                 &TextBoxProc,
                                 0,
                                 WS_BORDER | ES_LEFT | ES_AUTOHSCROLL,
                                 sizeof(TextBoxData),
                                 0,
                                 "Text",
                                 "TextBox",
                                 "Edit",
                                 Properties,
                                 Events,
                                 0,
                                 0,
                                 HOST_NO_VALUE_PROPERTY};
    return model;
}

} // namespace engine::builtin
