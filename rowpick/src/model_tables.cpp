// The model record and the descriptor tables. Everything here is static data
// that the host keeps pointers to for as long as the library is loaded.

#include "model_tables.h"

#include "control_proc.h"
#include "rowpick_data.h"

#include <cstddef>

#include "platform/styles.h"

namespace rowpick {

namespace {

// Own descriptors carry bit information 0 and default value 0 throughout, so
// a new control starts as a single-selection, unsorted list.
constexpr HostPropertyInfo Own(const char* name, DWORD flags, WORD offset = 0, const char* enumList = nullptr,
                               BYTE enumMax = 0)
{
    return {name, flags, offset, 0, 0, enumList, enumMax};
}

// Each text ends with a NUL; the literal's own NUL then ends the list with an
// empty text. The spelling of "Entended" is the one forms of this control
// have always shown.
constexpr const char StyleTexts[] = "0 - Single Selection\0"
                                    "1 - Entended Selection\0"
                                    "2 - Multiple Selection\0";

// The run-time properties are hidden from the design-time list and go through
// the control's messages; Style and Sorted are kept in the instance data,
// saved with the form and loaded before the window is made.
constexpr DWORD ByMessage = HOST_PROP_GETMSG | HOST_PROP_SETMSG | HOST_PROP_NOSHOW;
constexpr DWORD ReadOnlyByMessage = HOST_PROP_GETMSG | HOST_PROP_NORUNWRITE | HOST_PROP_NOSHOW;
constexpr DWORD SavedBeforeWindow = HOST_PROP_GETDATA | HOST_PROP_SETMSG | HOST_PROP_SAVEDATA | HOST_PROP_PREHWND;

const HostPropertyInfo ListCountInfo = Own("ListCount", HOST_DT_SHORT | ReadOnlyByMessage); // 0x00005802
const HostPropertyInfo SelCountInfo = Own("SelCount", HOST_DT_SHORT | ReadOnlyByMessage);   // 0x00005802
const HostPropertyInfo ListIndexInfo = Own("ListIndex", HOST_DT_SHORT | ByMessage);         // 0x00004C02
const HostPropertyInfo TopIndexInfo = Own("TopIndex", HOST_DT_SHORT | ByMessage);           // 0x00004C02
const HostPropertyInfo ListInfo = Own("List", HOST_DT_STRING | HOST_PROP_ARRAY | ByMessage); // 0x00004D01
const HostPropertyInfo EmptyInfo = Own("Empty", HOST_DT_BOOL | ByMessage);                  // 0x00004C04
const HostPropertyInfo SelListInfo =
    Own("SelList", HOST_DT_SHORT | HOST_PROP_ARRAY | ReadOnlyByMessage); // 0x00005902
const HostPropertyInfo StyleInfo =
    Own("Style", HOST_DT_ENUM | SavedBeforeWindow, offsetof(RowPickData, Style), StyleTexts, 2); // 0x00212406
const HostPropertyInfo TextInfo = Own("Text", HOST_DT_STRING | ByMessage); // 0x00004C01
const HostPropertyInfo SortedInfo =
    Own("Sorted", HOST_DT_BOOL | SavedBeforeWindow, offsetof(RowPickData, Sorted)); // 0x00212404
const HostPropertyInfo SelectedInfo = Own("Selected", HOST_DT_BOOL | HOST_PROP_ARRAY | ByMessage); // 0x00004D04
// The host keeps the last search's text and index in the instance data; a
// write of FindString is the search.
const HostPropertyInfo FindStringInfo =
    Own("FindString", HOST_DT_STRING | HOST_PROP_GETDATA | HOST_PROP_SETMSG | HOST_PROP_NOSHOW,
        offsetof(RowPickData, FindString)); // 0x00002C01
const HostPropertyInfo FindIndexInfo =
    Own("FindIndex", HOST_DT_SHORT | HOST_PROP_GETDATA | HOST_PROP_NORUNWRITE | HOST_PROP_NOSHOW,
        offsetof(RowPickData, FindIndex)); // 0x00003802
const HostPropertyInfo ItemDataInfo = Own("ItemData", HOST_DT_LONG | HOST_PROP_ARRAY | ByMessage); // 0x00004D03
const HostPropertyInfo HwndInfo = Own("hWnd", HOST_DT_SHORT | ReadOnlyByMessage);                  // 0x00005802

const HostPropertyEntry Properties[PropertyCount + 1] = {
    HostStandardProperty(HOST_STDPROP_NAME),
    HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_BACKCOLOR),
    HostStandardProperty(HOST_STDPROP_FORECOLOR),
    HostStandardProperty(HOST_STDPROP_LEFT),
    HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_WIDTH),
    HostStandardProperty(HOST_STDPROP_HEIGHT),
    HostStandardProperty(HOST_STDPROP_MOUSEPOINTER),
    HostStandardProperty(HOST_STDPROP_TABINDEX),
    HostStandardProperty(HOST_STDPROP_TABSTOP),
    HostStandardProperty(HOST_STDPROP_DRAGICON),
    HostStandardProperty(HOST_STDPROP_DRAGMODE),
    HostStandardProperty(HOST_STDPROP_ENABLED),
    HostStandardProperty(HOST_STDPROP_PARENT),
    HostStandardProperty(HOST_STDPROP_TAG),
    HostStandardProperty(HOST_STDPROP_VISIBLE),
    HostStandardProperty(HOST_STDPROP_FONTNAME),
    HostStandardProperty(HOST_STDPROP_FONTBOLD),
    HostStandardProperty(HOST_STDPROP_FONTITALIC),
    HostStandardProperty(HOST_STDPROP_FONTSTRIKE),
    HostStandardProperty(HOST_STDPROP_FONTUNDER),
    HostStandardProperty(HOST_STDPROP_FONTSIZE),
    HostOwnProperty(ListCountInfo),
    HostOwnProperty(SelCountInfo),
    HostOwnProperty(ListIndexInfo),
    HostOwnProperty(TopIndexInfo),
    HostOwnProperty(ListInfo),
    HostOwnProperty(EmptyInfo),
    HostOwnProperty(SelListInfo),
    HostOwnProperty(StyleInfo),
    HostOwnProperty(TextInfo),
    HostOwnProperty(SortedInfo),
    HostOwnProperty(SelectedInfo),
    HostOwnProperty(FindStringInfo),
    HostOwnProperty(FindIndexInfo),
    HostOwnProperty(ItemDataInfo),
    HostOwnProperty(HwndInfo),
    HostEndOfProperties(),
};

// Click and DblClick have no parameters; the control raises them itself from
// the list's notifications, so they report selection changes made with the
// keyboard as well as the mouse.
const HostEventInfo ClickInfo = {"Click", 0, 0, nullptr, "", 0};
const HostEventInfo DblClickInfo = {"DblClick", 0, 0, nullptr, "", 0};

const HostEventEntry Events[EventCount + 1] = {
    HostOwnEvent(ClickInfo),
    HostOwnEvent(DblClickInfo),
    HostStandardEvent(HOST_STDEVENT_DRAGDROP),
    HostStandardEvent(HOST_STDEVENT_DRAGOVER),
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS),
    HostStandardEvent(HOST_STDEVENT_KEYDOWN),
    HostStandardEvent(HOST_STDEVENT_KEYPRESS),
    HostStandardEvent(HOST_STDEVENT_KEYUP),
    HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),
    HostStandardEvent(HOST_STDEVENT_MOUSEDOWN),
    HostStandardEvent(HOST_STDEVENT_MOUSEMOVE),
    HostStandardEvent(HOST_STDEVENT_MOUSEUP),
    HostEndOfEvents(),
};

constexpr LONG DefaultListStyle = WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_USETABSTOPS | LBS_NOTIFY;
static_assert(DefaultListStyle == 0x40A00081);

const HostModel100 Model = {
    HOST_VERSION_100,
    HOST_MODEL_FOCUS | HOST_MODEL_ARROWS,
    ROWPICKPROC,
    CS_VREDRAW | CS_HREDRAW,
    DefaultListStyle,
    sizeof(RowPickData),
    8000,
    "RowPick",
    "RowPick",
    "ListBox",
    Properties,
    Events,
    0,
    0,
};

} // namespace

const HostModel100& RowPickModel()
{
    return Model;
}

} // namespace rowpick
