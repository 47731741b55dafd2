// The model records and the descriptor tables. Everything here is static
// data that the host keeps pointers to for as long as the library is loaded.
// The property and event positions are the indices that saved forms, the
// program and the control messages use, so the lists never change order.

#include "model_tables.h"

#include "control_proc.h"
#include "msgtap_data.h"

#include <cstddef>

namespace msgtap {
namespace {

// Flags of the two model records: hosts from 2.00 on keep the control's
// window hidden at run time; older hosts receive the bit they knew.
constexpr DWORD ModelFlags200 = HOST_MODEL_INVISIBLE_AT_RUN;
constexpr DWORD ModelFlags100 = 0x00000020;

constexpr WORD ToolboxBitmap = 8000;
constexpr WORD InstanceSize = sizeof(MsgTapData);

// "(About)": a string read from the instance data; never written or saved.
const HostPropertyInfo AboutProperty = {
    "(About)",
    HOST_DT_STRING | HOST_PROP_GETDATA, // 0x00002001
    offsetof(MsgTapData, aboutText),
    0,
    0,
    nullptr,
    0,
};

// HwndParam: checked by message, then stored in and read from the instance
// data with the set message sent as well; hidden from the design-time list
// and not saved with the form.
const HostPropertyInfo HwndParamProperty = {
    "HwndParam",
    HOST_DT_SHORT | HOST_PROP_SETDATA | HOST_PROP_SETMSG | HOST_PROP_NOSHOW | HOST_PROP_GETDATA |
        HOST_PROP_CHECKMSG, // 0x0000AE02
    offsetof(MsgTapData, HwndParam),
    0,
    0,
    nullptr,
    0,
};

const HostPropertyEntry Properties[PropertyCount + 1] = {
    HostStandardProperty(HOST_STDPROP_NAME),
    HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_LEFT),
    HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_PARENT),
    HostStandardProperty(HOST_STDPROP_TAG),
    HostOwnProperty(AboutProperty),
    HostOwnProperty(HwndParamProperty),
    HostEndOfProperties(),
};

const BYTE AfterDefProcessTypes[] = {HOST_ET_INTEGER, HOST_ET_INTEGER};
const HostEventInfo AfterDefProcessEvent = {
    "AfterDefProcess", 2, 4, AfterDefProcessTypes, "wnd As Integer, msg As integer", 0,
};

const BYTE MsgQueueTypes[] = {HOST_ET_INTEGER, HOST_ET_INTEGER, HOST_ET_INTEGER,
                              HOST_ET_LONG,    HOST_ET_LONG,    HOST_ET_INTEGER};
const HostEventInfo MsgQueueEvent = {
    "MsgQueue",
    6,
    12,
    MsgQueueTypes,
    "wnd As Integer, msg As Integer, wp As Integer, lp As Long, retval As Long, doDef As Integer",
    0,
};

const HostEventEntry Events[EventCount + 1] = {
    HostOwnEvent(AfterDefProcessEvent),
    HostOwnEvent(MsgQueueEvent),
    HostEndOfEvents(),
};

const HostModel Model = {
    HOST_VERSION_200, ModelFlags200, &SUBCLASSCTLPROC, 0, 0, InstanceSize, ToolboxBitmap, "SubClass",
    "MsgTapper", nullptr, Properties, Events, 0, EventMsgQueue, HOST_NO_VALUE_PROPERTY,
};

const HostModel100 Model100 = {
    HOST_VERSION_100, ModelFlags100, &SUBCLASSCTLPROC, 0, 0, InstanceSize, ToolboxBitmap, "SubClass",
    "MsgTapper", nullptr, Properties, Events, 0, EventMsgQueue,
};

} // namespace

const HostModel& MsgTapperModel() { return Model; }

const HostModel100& MsgTapperModel100() { return Model100; }

} // namespace msgtap
