// TESTCTL.VBX: a control library of our own that drives the host through
// every service and control message. Three models:
//   TestCtl    its own window class; every property flag path, own events
//              with and without parameters, the standard events; a 1.00 or
//              a 2.00 record (with a value property) by the host's version
//   TestSuper  a superclass of TestBase, a class the library registers;
//              takes the focus and keeps the arrow keys; standard events
//   TestInvis  invisible at run time, cannot take the focus
//   TestList   a superclass of the system ListBox
// What it sees goes into its probe (testctl_probe.h).

#include "testctl_probe.h"

#include "host/library.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <cstring>

namespace {

// One record for the whole library, shared by its models and all their controls. Counters add up
// over controls, so a test compares against the number it expects from everything made so far.
TestCtlProbe g_probe;
HINSTANCE g_instance = 0;

// Instance data of one TestCtl. The property records below name these fields by byte offset, so
// the offsets beside them are part of the contract with the host. Packing is needed: without it
// the compiler would align preLoad to 4, while its record says 2.
struct TestCtlData {
    int16_t dataInt;     // 0
    int32_t preLoad;     // 2
    int16_t msgInt;      // 6
    int16_t checked;     // 8
    int16_t readOnly;    // 10
    HSZ noSet;           // 12
    HSZ strData;         // 16
    HSZ found;           // 20
    char strMsg[32];     // 24
    int16_t enumValue;   // 56
    int16_t boolValue;   // 58
    int32_t array[4];    // 60
    int16_t recreate;    // 76
    uint32_t color;      // 78
    int16_t writeOnly;   // 82
} __attribute__((packed));
// Only the total is checked. Swapping two fields of equal size still compiles, so a change of
// order needs the offsets in the records changed too.
static_assert(sizeof(TestCtlData) == 84);

// With these flags the host reads and writes the field at the record's offset itself, without
// asking the control.
constexpr DWORD Data = HOST_PROP_SETDATA | HOST_PROP_GETDATA;
// With these the value travels by CTLM_SETPROPERTY and CTLM_GETPROPERTY, handled in SetOwn and
// GetOwn.
constexpr DWORD Msg = HOST_PROP_SETMSG | HOST_PROP_GETMSG;

const HostPropertyInfo PDataInt{"DataInt", HOST_DT_SHORT | Data | HOST_PROP_SAVEDATA, 0, 0, 7, nullptr, 0};
// Loaded before the window exists, so its value is already in the instance data when WM_NCCREATE
// arrives and the probe copies it. The default 100000 does not fit in 16 bits, which would show a
// value cut short on the way.
const HostPropertyInfo PPreLoad{"PreLoad", HOST_DT_LONG | Data | HOST_PROP_SAVEDATA | HOST_PROP_PREHWND, 2, 0, 100000,
                                nullptr, 0};
const HostPropertyInfo PMsgInt{"MsgInt", HOST_DT_SHORT | Msg, 6, 0, 0, nullptr, 0};
// CheckOwn may refuse the value first. SetOwn has no case for it, so the set message falls through
// to the host's default procedure.
const HostPropertyInfo PChecked{"Checked", HOST_DT_SHORT | HOST_PROP_CHECKMSG | HOST_PROP_SETMSG | Data, 8, 0, 0,
                                nullptr, 0};
const HostPropertyInfo PReadOnly{"ReadOnly", HOST_DT_SHORT | Data | HOST_PROP_NORUNWRITE, 10, 0, 0, nullptr, 0};
// There is no set path, so the string read here is the one the control puts into noSet at
// WM_NCCREATE.
const HostPropertyInfo PNoSet{"NoSet", HOST_DT_STRING | HOST_PROP_GETDATA, 12, 0, 0, nullptr, 0};
const HostPropertyInfo PStrData{"StrData", HOST_DT_STRING | Data | HOST_PROP_SAVEDATA, 16, 0, 0, nullptr, 0};
// The two directions differ: the host reads the handle at offset 20 directly, but writing goes
// through SetOwn, which has to leave a valid handle in that field.
const HostPropertyInfo PFound{"Found", HOST_DT_STRING | HOST_PROP_GETDATA | HOST_PROP_NOSHOW | HOST_PROP_SETMSG, 20,
                              0, 0, nullptr, 0};
const HostPropertyInfo PStrMsg{"StrMsg", HOST_DT_STRING | Msg, 0, 0, 0, nullptr, 0};
// The choices are zero-terminated strings laid end to end. The terminator the compiler adds after
// the last literal makes the empty string that ends the list. The default 1 is Some, and 2 is the
// highest value.
const HostPropertyInfo PEnum{"Choice", HOST_DT_ENUM | Data | HOST_PROP_SAVEDATA, 56, 0, 1,
                             "0 - None\0" "1 - Some\0" "2 - All\0", 2};
const HostPropertyInfo PBool{"Flag", HOST_DT_BOOL | Data | HOST_PROP_SAVEDATA, 58, 0, -1, nullptr, 0};
// The offset is unused: index and value travel in a HostArrayRequest, and the control picks the
// element.
const HostPropertyInfo PArray{"Cells", HOST_DT_LONG | HOST_PROP_ARRAY | Msg | HOST_PROP_NOSHOW, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PRecreate{"Rebuild", HOST_DT_SHORT | HOST_PROP_SETMSG | HOST_PROP_GETDATA, 76, 0, 0, nullptr, 0};
const HostPropertyInfo PColor{"Tint", HOST_DT_COLOR | Data, 78, 0, 0, nullptr, 0};
const HostPropertyInfo PSum{"Sum", HOST_DT_SHORT | HOST_PROP_GETMSG, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PRelay{"Relay", HOST_DT_SHORT | HOST_PROP_SETMSG, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PWriteOnly{"WriteOnly", HOST_DT_SHORT | HOST_PROP_SETMSG, 0, 0, 0, nullptr, 0};

// The position in this table is the property's index, the number the host sends in wParam. It must
// follow the TP_ enumeration: 23 standard entries take 0 to 22, and DataInt is 23.
const HostPropertyEntry TestCtlProperties[] = {
    HostStandardProperty(HOST_STDPROP_NAME), HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_BACKCOLOR), HostStandardProperty(HOST_STDPROP_FORECOLOR),
    HostStandardProperty(HOST_STDPROP_LEFT), HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_WIDTH), HostStandardProperty(HOST_STDPROP_HEIGHT),
    HostStandardProperty(HOST_STDPROP_MOUSEPOINTER), HostStandardProperty(HOST_STDPROP_TABINDEX),
    HostStandardProperty(HOST_STDPROP_TABSTOP), HostStandardProperty(HOST_STDPROP_DRAGICON),
    HostStandardProperty(HOST_STDPROP_DRAGMODE), HostStandardProperty(HOST_STDPROP_ENABLED),
    HostStandardProperty(HOST_STDPROP_PARENT), HostStandardProperty(HOST_STDPROP_TAG),
    HostStandardProperty(HOST_STDPROP_VISIBLE), HostStandardProperty(HOST_STDPROP_FONTNAME),
    HostStandardProperty(HOST_STDPROP_FONTBOLD), HostStandardProperty(HOST_STDPROP_FONTITALIC),
    HostStandardProperty(HOST_STDPROP_FONTSTRIKE), HostStandardProperty(HOST_STDPROP_FONTUNDER),
    HostStandardProperty(HOST_STDPROP_FONTSIZE),
    HostOwnProperty(PDataInt), HostOwnProperty(PPreLoad), HostOwnProperty(PMsgInt), HostOwnProperty(PChecked),
    HostOwnProperty(PReadOnly), HostOwnProperty(PNoSet), HostOwnProperty(PStrData), HostOwnProperty(PFound),
    HostOwnProperty(PStrMsg), HostOwnProperty(PEnum), HostOwnProperty(PBool), HostOwnProperty(PArray),
    HostOwnProperty(PRecreate), HostOwnProperty(PColor), HostOwnProperty(PSum), HostOwnProperty(PRelay),
    HostOwnProperty(PWriteOnly), HostEndOfProperties(),
};
// 23 standard and 17 own entries make TP_Count 40, plus the end mark 41. An entry added on one
// side only stops the build; two exchanged entries do not.
static_assert(sizeof(TestCtlProperties) / sizeof(TestCtlProperties[0]) == TP_Count + 1);

const BYTE ReportTypes[] = {HOST_ET_INTEGER, HOST_ET_LONG, HOST_ET_INTEGER};
const HostEventInfo EPing{"Ping", 0, 0, nullptr, "", 0};
const HostEventInfo EReport{"Report", 3, 4, ReportTypes, "Code As Integer, Value As Long, Answer As Integer", 0};

// Position is again the number: Ping 0, Report 1 and Click 2 match the TE_ constants passed to
// HostRaiseEvent.
const HostEventEntry TestCtlEvents[] = {
    HostOwnEvent(EPing), HostOwnEvent(EReport),
    HostStandardEvent(HOST_STDEVENT_CLICK), HostStandardEvent(HOST_STDEVENT_DBLCLICK),
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS), HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),
    HostStandardEvent(HOST_STDEVENT_KEYDOWN), HostStandardEvent(HOST_STDEVENT_KEYPRESS),
    HostStandardEvent(HOST_STDEVENT_KEYUP), HostStandardEvent(HOST_STDEVENT_MOUSEDOWN),
    HostStandardEvent(HOST_STDEVENT_MOUSEMOVE), HostStandardEvent(HOST_STDEVENT_MOUSEUP),
    HostStandardEvent(HOST_STDEVENT_DRAGDROP), HostEndOfEvents(),
};

TestCtlData* DataOf(HCTL control) { return static_cast<TestCtlData*>(HostInstanceData(control)); }
// The high word of the control handle, which HostCreateString takes to say where the string is to
// be made.
WORD Segment(HCTL control) { return WORD(control >> 16); }

LONG PassOn(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

// Answers a property read. 0 means the value is in the cell lParam points to, a positive code is
// an error, and -1 means the property is not handled here, so TESTCTLPROC passes the message on.
LONG GetOwn(HCTL control, TestCtlData* data, WPARAM index, LPARAM lParam)
{
    intptr_t* cell = reinterpret_cast<intptr_t*>(lParam);
    switch (index) {
    case TP_MsgInt: *cell = data->msgInt; return 0;
    case TP_StrMsg: {
        // The text is kept in a plain buffer, so each read makes a new host string; the control
        // keeps no handle to it.
        HSZ copy = HostCreateString(Segment(control), data->strMsg);
        if (!copy)
            return HOST_ERR_OUT_OF_MEMORY;
        *cell = copy;
        return 0;
    }
    case TP_Cells: {
        // For an array lParam points to a request, not to a cell. Its header is recorded before
        // the range check, so it can be read back even when the index is refused.
        auto* request = reinterpret_cast<HostArrayRequest*>(lParam);
        g_probe.headerCount = request->indexCount;
        g_probe.headerType = request->indexType;
        if (request->index < 0 || request->index > 3)
            return HOST_ERR_INVALID_INDEX;
        request->value = data->array[request->index];
        return 0;
    }
    // Both parts are read through the host, though the fields are at hand, to exercise calls from
    // inside a message. MsgInt is itself read by message, so this procedure is entered again. With
    // DataInt 7 and MsgInt 5 the cell gets 12; an error from either read is returned unchanged.
    case TP_Sum: {
        intptr_t a = 0, b = 0;
        if (ERR error = HostGetProperty(control, TP_DataInt, &a))
            return error;
        if (ERR error = HostGetProperty(control, TP_MsgInt, &b))
            return error;
        *cell = int16_t(a) + int16_t(b);
        return 0;
    }
    default: return -1;
    }
}

// Takes a property write, with the same answers as GetOwn. Numbers come in lParam itself and are
// cut to the field's width; strings come as a pointer to text, which is copied here.
LONG SetOwn(HCTL control, HWND hwnd, TestCtlData* data, WPARAM index, LPARAM lParam)
{
    switch (index) {
    case TP_MsgInt: data->msgInt = int16_t(lParam); return 0;
    case TP_Found: {
        // The field owns its string, so the old one is released before the new handle replaces it.
        if (data->found)
            HostDestroyString(data->found);
        char text[80] = "found:";
        // The prefix takes 6 characters and the terminator 1, which leaves 73 of the 80 for the
        // text; anything longer is cut.
        std::strncat(text, reinterpret_cast<const char*>(lParam), sizeof text - 7);
        data->found = HostCreateString(Segment(control), text);
        return 0;
    }
    case TP_StrMsg:
        std::strncpy(data->strMsg, reinterpret_cast<const char*>(lParam), sizeof data->strMsg - 1);
        // strncpy writes no terminator when the text fills the 31 characters it may copy, so the
        // last byte is set by hand.
        data->strMsg[sizeof data->strMsg - 1] = 0;
        return 0;
    case TP_Cells: {
        auto* request = reinterpret_cast<HostArrayRequest*>(lParam);
        if (request->index < 0 || request->index > 3)
            return HOST_ERR_INVALID_INDEX;
        data->array[request->index] = int32_t(request->value);
        return 0;
    }
    case TP_Rebuild:
        // Stored before the window is rebuilt, so the property already reads as the new value
        // during the rebuild.
        data->recreate = int16_t(lParam);
        // Before the window exists there is nothing to recreate; the value is then only stored.
        if (IsWindow(hwnd))
            g_probe.recreateAnswer = HostRecreateWindow(control);
        return 0;
    // The write goes through the host and so through CheckOwn as well; an error answered for
    // Checked becomes the error of Relay.
    case TP_Relay: return HostSetProperty(control, TP_Checked, lParam);
    case TP_WriteOnly: data->writeOnly = int16_t(lParam); return 0;
    default: return -1;
    }
}

// Judges a value before it is stored: 5 answers 0 and is accepted, -4 gives the standard invalid
// value error, 13 gives error 31000 with its own text, and 99 gives 31001 with no text set. Other
// properties answer -1 and are left to the host.
LONG CheckOwn(WPARAM index, LPARAM lParam)
{
    if (index != TP_Checked)
        return -1;
    ++g_probe.checks;
    int16_t value = int16_t(lParam);
    if (value < 0)
        return HOST_ERR_INVALID_VALUE;
    if (value == 13)
        return HostSetErrorText(31000, "Thirteen is not allowed");
    if (value == 99)
        return 31001;
    return 0;
}

// Handles AddItem and RemoveItem and leaves other methods to the host. The arguments are an array
// whose first cell is a count that includes itself: text alone comes as 2, text; with an index it
// is 3, text, index.
LONG Method(WPARAM number, LPARAM lParam)
{
    const intptr_t* args = reinterpret_cast<const intptr_t*>(lParam);
    if (number == HOST_METHOD_ADDITEM) {
        g_probe.addCount = args[0];
        const char* text = HostLockString(HSZ(args[1]));
        // The probe's last byte is never written and stays zero, so the copy is terminated even
        // when the text is cut.
        std::strncpy(g_probe.addText, text ? text : "(null)", sizeof g_probe.addText - 1);
        HostUnlockString(HSZ(args[1]));
        // A missing index is recorded as -1. The record is made before the check below, so a
        // refused index above 10 can still be read back.
        g_probe.addIndex = args[0] == 2 ? -1 : args[2];
        return g_probe.addIndex > 10 ? HOST_ERR_INVALID_CALL : 0;
    }
    if (number == HOST_METHOD_REMOVEITEM) {
        g_probe.removeIndex = args[1];
        return args[1] < 0 ? HOST_ERR_INVALID_CALL : 0;
    }
    return -1;
}

// Lets a test make the control call a host service by sending its window a message; the service's
// answer comes back as the message's result. Messages not listed give -1 and go on to the host.
LONG WindowRequest(HCTL control, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case TESTCTL_RAISE_REPORT: {
        int16_t code = int16_t(wParam);
        intptr_t value = lParam;
        int16_t answer = 0;
        // The record holds pointers to the parameters, last one first, so Answer leads and Code
        // ends. The handler writes through them into these locals: sent with Code 5, and a handler
        // that sets Answer to 9, the message answers 9.
        HostEventRecord<3> record{{&answer, &value, &code}};
        g_probe.raiseAnswer = HostRaiseEvent(control, TE_Report, &record);
        g_probe.afterCode = code;
        g_probe.afterValue = value;
        g_probe.afterAnswer = answer;
        return answer;
    }
    case TESTCTL_RAISE_PING: return HostRaiseEvent(control, TE_Ping, nullptr);
    // The number is not checked here, so one outside the event table reaches the host as it is.
    case TESTCTL_RAISE_INDEX: return HostRaiseEvent(control, WORD(wParam), nullptr);
    case TESTCTL_STRINGS: {
        HSZ string = HostCreateString(Segment(control), "abc");
        char* text = HostLockString(string);
        // The locked pointer leads to the string itself, not a copy, so the later read should give
        // Xbc.
        text[0] = 'X';
        HostUnlockString(string);
        std::strncpy(g_probe.lockedText, HostStringText(string), sizeof g_probe.lockedText - 1);
        HostDestroyString(string);
        // Records what the service gives for a handle already destroyed. The handle returned below
        // is that same one, good only as a number.
        std::strncpy(g_probe.textAfterDestroy, HostStringText(string), sizeof g_probe.textAfterDestroy - 1);
        return string;
    }
    case TESTCTL_ACCEPT: return HostAcceptWindow(HWND(wParam));
    case TESTCTL_MODE: return HostMode();
    case TESTCTL_VERSION: return HostVersion();
    case TESTCTL_WINDOW: return HostControlWindow(control);
    // Goes out to the host and comes back into this procedure as TESTCTL_MODE, so the answer
    // should equal that of TESTCTL_MODE sent directly.
    case TESTCTL_SEND_MODE: return HostSendControlMessage(control, TESTCTL_MODE, 0, 0);
    default: return -1;
    }
}

} // namespace

// Control procedure of TestCtl. Window messages such as WM_NCCREATE and WM_SETFONT are only noted
// and then passed on, as the host still needs them; control messages go to the helpers above. A
// helper's -1 means not handled, and just that value leads to the default procedure.
HOST_EXPORT LONG TESTCTLPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TestCtlData* data = DataOf(control);
    LONG answer = -1;
    switch (msg) {
    case WM_NCCREATE:
        ++g_probe.ncCreates;
        g_probe.preLoadAtCreate = data->preLoad;
        g_probe.styleAtCreate = GetWindowLong(hwnd, GWL_STYLE);
        g_probe.dataAtCreate = data;
        // Made anew for each window, as WM_NCDESTROY below releases it.
        data->noSet = HostCreateString(Segment(control), "fixed");
        break;
    case WM_NCDESTROY:
        // Destroyed without clearing the field, as some controls do: the
        // host's own release at the instance's end must then do no harm.
        ++g_probe.ncDestroys;
        if (data->noSet)
            HostDestroyString(data->noSet);
        break;
    case WM_SETFONT: g_probe.lastFont = wParam; break;
    case CTLM_CREATED: ++g_probe.created; return 0;
    case CTLM_GETPROPERTY: answer = GetOwn(control, data, wParam, lParam); break;
    case CTLM_CHECKPROPERTY: answer = CheckOwn(wParam, lParam); break;
    case CTLM_SETPROPERTY:
        ++g_probe.sets;
        // Index 0 is the Name property, the first entry of the table. It is counted as a rename,
        // and SetOwn then leaves it to the host.
        if (wParam == 0)
            ++g_probe.renames;
        answer = SetOwn(control, hwnd, data, wParam, lParam);
        break;
    case CTLM_METHOD: answer = Method(wParam, lParam); break;
    case CTLM_PROPERTYPOPUP: answer = wParam == TP_NoSet ? 0x55 : -1; break;
    case CTLN_COMMAND:
        g_probe.lastCommandW = wParam;
        g_probe.lastCommandL = lParam;
        // The notification code is in the high word of lParam. Code 7 gets an answer of the
        // control's own; the others take the default way.
        answer = HiWord(uint64_t(lParam)) == 7 ? 0x77 : -1;
        break;
    default: answer = WindowRequest(control, msg, wParam, lParam); break;
    }
    return answer != -1 ? answer : PassOn(control, hwnd, msg, wParam, lParam);
}

// --- TestSuper over TestBase ----------------------------------------------------

namespace {

void Note(char who, UINT msg)
{
    // Only this one message is logged, as window traffic would fill the buffer. At most 15 letters
    // are written, so the last byte stays zero and the log can be read as a string. C before B
    // shows the control procedure ran ahead of its base class.
    if (msg == TESTCTL_BASE_ANSWER && g_probe.orderLength < int(sizeof g_probe.order) - 1)
        g_probe.order[g_probe.orderLength++] = who;
}

// Window procedure of the class beneath TestSuper. It counts the keys that get through to it and
// still hands them to DefWindowProc.
LRESULT TestBaseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Note('B', msg);
    if (msg == WM_CHAR) {
        ++g_probe.baseChars;
        g_probe.baseLastChar = wParam;
    }
    if (msg == WM_KEYDOWN)
        ++g_probe.baseKeyDowns;
    // Asks for characters only and not for the arrow keys; those come to TestSuper through
    // HOST_MODEL_ARROWS in its record.
    if (msg == WM_GETDLGCODE)
        return DLGC_WANTCHARS;
    if (msg == TESTCTL_BASE_ANSWER)
        return 0xBEEF;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

const HostPropertyEntry TestSuperProperties[] = {
    HostStandardProperty(HOST_STDPROP_NAME),    HostStandardProperty(HOST_STDPROP_LEFT),
    HostStandardProperty(HOST_STDPROP_TOP),     HostStandardProperty(HOST_STDPROP_WIDTH),
    HostStandardProperty(HOST_STDPROP_HEIGHT),  HostStandardProperty(HOST_STDPROP_VISIBLE),
    HostStandardProperty(HOST_STDPROP_ENABLED), HostStandardProperty(HOST_STDPROP_TABSTOP),
    HostEndOfProperties(),
};

const HostEventEntry TestSuperEvents[] = {
    HostStandardEvent(HOST_STDEVENT_CLICK),    HostStandardEvent(HOST_STDEVENT_DBLCLICK),
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS), HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),
    HostStandardEvent(HOST_STDEVENT_KEYDOWN),  HostStandardEvent(HOST_STDEVENT_KEYPRESS),
    HostStandardEvent(HOST_STDEVENT_KEYUP),    HostStandardEvent(HOST_STDEVENT_MOUSEDOWN),
    HostStandardEvent(HOST_STDEVENT_MOUSEMOVE), HostStandardEvent(HOST_STDEVENT_MOUSEUP),
    HostEndOfEvents(),
};

// Shared by TestInvis and TestList, so a change here alters both models.
const HostPropertyEntry TestInvisProperties[] = {
    HostStandardProperty(HOST_STDPROP_NAME), HostStandardProperty(HOST_STDPROP_VISIBLE), HostEndOfProperties(),
};
const HostEventEntry NoEvents[] = {HostEndOfEvents()};

const HostEventInfo EPicked{"Picked", 0, 0, nullptr, "", 0};
// Picked has to stay first, since TESTLISTPROC raises it by the number 0.
const HostEventEntry TestListEvents[] = {HostOwnEvent(EPicked), HostStandardEvent(HOST_STDEVENT_KEYDOWN),
                                         HostEndOfEvents()};

} // namespace

HOST_EXPORT LONG TESTSUPERPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Note('C', msg);
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

// TestList superclasses the system ListBox and turns a double click into its
// own event, as a list control does.
HOST_EXPORT LONG TESTLISTPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The list box reports a double click by notification, and only because the model's style has
    // LBS_NOTIFY. Answering 0 ends the matter here; other notifications go to the default
    // procedure.
    if (msg == CTLN_COMMAND && HiWord(uint64_t(lParam)) == LBN_DBLCLK) {
        HostRaiseEvent(control, 0, nullptr);
        return 0;
    }
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

// Adds nothing of its own: hiding at run time comes from the flag in the model record.
HOST_EXPORT LONG TESTINVISPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

namespace {

// Record for hosts before 2.00. It shares its names, tables and instance size with TestCtl200, so
// VBINITCC registers one of the two, never both.
HostModel100 TestCtl100{HOST_VERSION_100, HOST_MODEL_FOCUS, TESTCTLPROC, 0, 0, sizeof(TestCtlData), 8000,
                        "TestCtl", "TestCtl", nullptr, TestCtlProperties, TestCtlEvents, 0, 0};
// The longer record ends with the value property, here DataInt.
HostModel TestCtl200{HOST_VERSION_200, HOST_MODEL_FOCUS, TESTCTLPROC, 0, 0, sizeof(TestCtlData), 8000,
                     "TestCtl", "TestCtl", nullptr, TestCtlProperties, TestCtlEvents, 0, 0, TP_DataInt};
// TestBase, named as parent class, must be registered before this model is.
HostModel100 TestSuper{HOST_VERSION_100, HOST_MODEL_FOCUS | HOST_MODEL_ARROWS, TESTSUPERPROC, CS_HREDRAW,
                       WS_BORDER, 0, 8000, "Super", "TestSuper", "TestBase", TestSuperProperties, TestSuperEvents,
                       0, 0};
HostModel100 TestList{HOST_VERSION_100, HOST_MODEL_FOCUS | HOST_MODEL_ARROWS, TESTLISTPROC, 0,
                      WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 8000, "List", "TestList", "ListBox",
                      TestInvisProperties, TestListEvents, 0, 0};
// Has no HOST_MODEL_FOCUS, unlike the other models, which is why it cannot take the focus.
HostModel100 TestInvis{HOST_VERSION_100, HOST_MODEL_INVISIBLE_AT_RUN | 0x20, TESTINVISPROC, 0, 0, 2, 8000,
                       "Invis", "TestInvis", nullptr, TestInvisProperties, NoEvents, 0, 0};

} // namespace

HOST_EXPORT TestCtlProbe* TESTCTL_PROBE() { return &g_probe; }

// Keeps the instance handle, which the registrations in VBINITCC need later; 1 reports success.
HOST_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    g_instance = instance;
    return 1;
}

// Registers the window class first and the models after it, since TestSuper builds on TestBase.
// The version is recorded twice, as the host passed it and as HostVersion answers it, so the two
// can be compared.
HOST_EXPORT BOOL VBINITCC(WORD hostVersion, BOOL runtime)
{
    ++g_probe.inits;
    g_probe.initVersion = hostVersion;
    g_probe.initRuntime = runtime;
    g_probe.stubVersion = HostVersion();
    WNDCLASS base;
    // Without this style Windows sends no double click messages to the class, and TestSuper's
    // DblClick could not come from the mouse.
    base.style = CS_DBLCLKS;
    base.lpfnWndProc = TestBaseProc;
    base.hInstance = g_instance;
    base.lpszClassName = "TestBase";
    RegisterClass(&base); // fails harmlessly when it is there from an earlier load
    BOOL ctl = hostVersion >= HOST_VERSION_200 ? HostRegisterModel(g_instance, &TestCtl200)
                                               : HostRegisterModel(g_instance, &TestCtl100);
    // TestList needs the platform's ListBox; without it only TestList is missing.
    WNDCLASS listBox;
    if (GetClassInfo(0, "ListBox", &listBox))
        HostRegisterModel(g_instance, &TestList);
    // Stops at the first model that fails, and the answer is then FALSE. TestList has no part in
    // it.
    return ctl && HostRegisterModel(g_instance, &TestSuper) && HostRegisterModel(g_instance, &TestInvis);
}

// Undoes the class registration of VBINITCC, so that the next load can register TestBase with its
// own procedure.
HOST_EXPORT void VBTERMCC()
{
    ++g_probe.terms;
    UnregisterClass("TestBase", g_instance);
}

HOST_EXPORT int WEP(int) { return 1; }
