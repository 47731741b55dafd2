#pragma once
// The model record that a control library registers (HostRegisterModel), and
// the property and event descriptors it names.
//
// A property list and an event list are arrays of entries ended by an entry
// whose `standard` is 0 and whose `own` is null. An entry names either one of
// the host's standard properties or events (`standard` = its 0xFFxx
// identifier) or the control's own descriptor (`own`). The position of an
// entry is the property or event index used by the control messages, by the
// raise-event service, by saved form data and by the program.
//
// Texts and lists are real pointers; they must stay valid while the library
// is loaded (static data).

#include "host/types.h"

#include <cstddef>

// --- Model flags --------------------------------------------------------------
constexpr DWORD HOST_MODEL_FOCUS = 0x00000001;  // the control can take the input focus
constexpr DWORD HOST_MODEL_ARROWS = 0x00000002; // it keeps the arrow keys for itself
constexpr DWORD HOST_MODEL_INVISIBLE_AT_RUN = 0x00000080; // its window never shows at run time
// Other bits are kept in the model and mean nothing to this host.

// --- Interface versions -------------------------------------------------------
constexpr WORD HOST_VERSION_100 = 0x0100; // model record without the value property
constexpr WORD HOST_VERSION_200 = 0x0200; // model record with the value property
constexpr WORD HOST_VERSION_300 = 0x0300;

// --- Property flags -----------------------------------------------------------
// The low byte of a property's flags is its data type.
constexpr DWORD HOST_PROP_TYPE_MASK = 0x000000FF;
constexpr DWORD HOST_PROP_ARRAY = 0x00000100;     // an array: the messages carry a HostArrayRequest
constexpr DWORD HOST_PROP_SETDATA = 0x00000200;   // a write stores the value in the instance data
constexpr DWORD HOST_PROP_SETMSG = 0x00000400;    // a write sends CTLM_SETPROPERTY
constexpr DWORD HOST_PROP_NOSHOW = 0x00000800;    // left out of the design-time property list
constexpr DWORD HOST_PROP_NORUNWRITE = 0x00001000; // read-only at run time
constexpr DWORD HOST_PROP_GETDATA = 0x00002000;   // a read takes the value from the instance data
constexpr DWORD HOST_PROP_GETMSG = 0x00004000;    // a read sends CTLM_GETPROPERTY
constexpr DWORD HOST_PROP_CHECKMSG = 0x00008000;  // a write sends CTLM_CHECKPROPERTY first
constexpr DWORD HOST_PROP_SAVEDATA = 0x00010000;  // saved with the form from, and loaded into, the instance data
constexpr DWORD HOST_PROP_PREHWND = 0x00200000;   // loaded before the window is made
// A message path wins over a data path: with both GETMSG and GETDATA the read
// is a message, and the default control procedure then reads the data.

// --- Data types (low byte of the flags) ----------------------------------------
// Width in the instance data and in a value cell:
constexpr BYTE HOST_DT_STRING = 1; // instance data: a 32-bit HSZ; written as a pointer to text, read as a new HSZ
constexpr BYTE HOST_DT_SHORT = 2;  // 16-bit signed
constexpr BYTE HOST_DT_LONG = 3;   // 32-bit signed
constexpr BYTE HOST_DT_BOOL = 4;   // 16-bit; 0 is False, any other value True (the program's True is -1)
constexpr BYTE HOST_DT_COLOR = 5;  // 32-bit 0x00BBGGRR
constexpr BYTE HOST_DT_ENUM = 6;   // 16-bit, 0 to the descriptor's enumMax
constexpr BYTE HOST_DT_REAL = 7;   // 32-bit single-precision float, its bits in the low 32 bits of a cell
// A picture (host/picture.h): instance data holds a 32-bit HPIC on which the control
// holds a reference; the host takes one for the value it stores there and
// releases the one before, and every one when the instance ends. Written as an
// HPIC (the writer keeps its own reference); read as an HPIC with a new
// reference, which the reader owns.
constexpr BYTE HOST_DT_PICTURE = 8;

// --- Host standard properties (entries of a property list) ---------------------
constexpr WORD HOST_STDPROP_NAME = 0xFFFF;
constexpr WORD HOST_STDPROP_INDEX = 0xFFFE;
constexpr WORD HOST_STDPROP_BACKCOLOR = 0xFFFC;
constexpr WORD HOST_STDPROP_FORECOLOR = 0xFFFB;
constexpr WORD HOST_STDPROP_LEFT = 0xFFFA;
constexpr WORD HOST_STDPROP_TOP = 0xFFF9;
constexpr WORD HOST_STDPROP_WIDTH = 0xFFF8;
constexpr WORD HOST_STDPROP_HEIGHT = 0xFFF7;
constexpr WORD HOST_STDPROP_ENABLED = 0xFFF6;
constexpr WORD HOST_STDPROP_VISIBLE = 0xFFF5;
constexpr WORD HOST_STDPROP_MOUSEPOINTER = 0xFFF4;
constexpr WORD HOST_STDPROP_FONTNAME = 0xFFF2;
constexpr WORD HOST_STDPROP_FONTBOLD = 0xFFF1;
constexpr WORD HOST_STDPROP_FONTITALIC = 0xFFF0;
constexpr WORD HOST_STDPROP_FONTSTRIKE = 0xFFEF;
constexpr WORD HOST_STDPROP_FONTUNDER = 0xFFEE;
constexpr WORD HOST_STDPROP_FONTSIZE = 0xFFED;
constexpr WORD HOST_STDPROP_TABINDEX = 0xFFEC;
constexpr WORD HOST_STDPROP_PARENT = 0xFFEB;
constexpr WORD HOST_STDPROP_DRAGMODE = 0xFFEA;
constexpr WORD HOST_STDPROP_DRAGICON = 0xFFE9;
constexpr WORD HOST_STDPROP_TABSTOP = 0xFFE7;
constexpr WORD HOST_STDPROP_TAG = 0xFFE6;

// --- Host standard events (entries of an event list) ---------------------------
// The host raises these itself from the window's messages when the model lists
// them (they reach the host through the default control procedure), with
// these parameters:
constexpr WORD HOST_STDEVENT_CLICK = 0xFFFF;     // none: left button pressed and released on the window
constexpr WORD HOST_STDEVENT_DBLCLICK = 0xFFFE;  // none: WM_LBUTTONDBLCLK
constexpr WORD HOST_STDEVENT_DRAGDROP = 0xFFFD;  // Source As Long, X As Long, Y As Long (never raised: no dragging)
constexpr WORD HOST_STDEVENT_DRAGOVER = 0xFFFC;  // Source As Long, X As Long, Y As Long, State As Integer (likewise)
constexpr WORD HOST_STDEVENT_GOTFOCUS = 0xFFFB;  // none
constexpr WORD HOST_STDEVENT_KEYDOWN = 0xFFFA;   // KeyCode As Integer, Shift As Integer
constexpr WORD HOST_STDEVENT_KEYPRESS = 0xFFF9;  // KeyAscii As Integer (from WM_CHAR only)
constexpr WORD HOST_STDEVENT_KEYUP = 0xFFF8;     // KeyCode As Integer, Shift As Integer
constexpr WORD HOST_STDEVENT_LOSTFOCUS = 0xFFF7; // none
constexpr WORD HOST_STDEVENT_MOUSEDOWN = 0xFFF6; // Button As Integer, Shift As Integer, X As Long, Y As Long (twips)
constexpr WORD HOST_STDEVENT_MOUSEMOVE = 0xFFF5; // the same
constexpr WORD HOST_STDEVENT_MOUSEUP = 0xFFF4;   // the same
// Shift: 1 Shift, 2 Ctrl, 4 Alt, added. Button: 1 left, 2 right, 4 middle.

// --- Event parameter types ------------------------------------------------------
constexpr BYTE HOST_ET_INTEGER = 1; // a 16-bit signed cell
constexpr BYTE HOST_ET_LONG = 2;    // a pointer-wide cell (intptr_t), so a message's lParam passes whole

extern "C" {

// A control's own property.
struct HostPropertyInfo {
    const char* name;
    DWORD flags;          // data type in the low byte, HOST_PROP_ bits above it
    WORD dataOffset;      // where the value lives in the instance data (data flags)
    BYTE bitInfo;         // kept in the model; this host gives it no meaning
    LONG defaultValue;    // written into the instance data of a new control (numeric types)
    const char* enumList; // HOST_DT_ENUM: the texts, each ended by a NUL, the list by an empty text
    BYTE enumMax;         // HOST_DT_ENUM: the highest value
};

// A control's own event. Its parameters reach the host as an event parameter
// record: one pointer per parameter cell, last parameter first, then one
// pointer-wide field left to the host (HostEventRecord below).
struct HostEventInfo {
    const char* name;
    WORD paramCount;
    WORD paramWords;        // kept in the model (the parameters' size in 16-bit words)
    const BYTE* paramTypes; // HOST_ET_ codes, first parameter first
    const char* profile;    // the parameters as the program declares them, e.g. "Code As Integer"
    DWORD flags;            // kept in the model; no bit has a meaning to this host
};

struct HostPropertyEntry {
    WORD standard;               // a HOST_STDPROP_ identifier, or 0 for `own`
    const HostPropertyInfo* own; // the control's descriptor when `standard` is 0
};

struct HostEventEntry {
    WORD standard;
    const HostEventInfo* own;
};

// The model record of interface version 1.00.
struct HostModel100 {
    WORD version;               // HOST_VERSION_100
    DWORD flags;                // HOST_MODEL_ bits
    HostControlProc controlProc;
    WORD classStyle;            // CS_ bits of the window class
    LONG defaultStyle;          // WS_ and class bits of a new window (WS_CHILD is added)
    WORD instanceSize;          // bytes of instance data per control
    WORD toolboxBitmap;         // resource number of the toolbox picture (the others at +1, +3, +6, +7)
    const char* defaultName;    // new controls are named this and a number
    const char* className;      // the window class the host registers for the model
    const char* parentClass;    // a window class to superclass, or null
    const HostPropertyEntry* properties;
    const HostEventEntry* events;
    BYTE defaultProperty;
    BYTE defaultEvent;
};

// The model record of interface version 2.00 and later: the 1.00 record and
// the value property.
struct HostModel {
    WORD version;
    DWORD flags;
    HostControlProc controlProc;
    WORD classStyle;
    LONG defaultStyle;
    WORD instanceSize;
    WORD toolboxBitmap;
    const char* defaultName;
    const char* className;
    const char* parentClass;
    const HostPropertyEntry* properties;
    const HostEventEntry* events;
    BYTE defaultProperty;
    BYTE defaultEvent;
    BYTE valueProperty; // the property that stands for the control's value; HOST_NO_VALUE_PROPERTY for none
};

} // extern "C"

constexpr BYTE HOST_NO_VALUE_PROPERTY = 0xFF;

// The host reads a 1.00 record through the first fields of HostModel.
#define HOST_SAME_FIELD(f) static_assert(offsetof(HostModel100, f) == offsetof(HostModel, f))
HOST_SAME_FIELD(version);
HOST_SAME_FIELD(flags);
HOST_SAME_FIELD(controlProc);
HOST_SAME_FIELD(classStyle);
HOST_SAME_FIELD(defaultStyle);
HOST_SAME_FIELD(instanceSize);
HOST_SAME_FIELD(toolboxBitmap);
HOST_SAME_FIELD(defaultName);
HOST_SAME_FIELD(className);
HOST_SAME_FIELD(parentClass);
HOST_SAME_FIELD(properties);
HOST_SAME_FIELD(events);
HOST_SAME_FIELD(defaultProperty);
HOST_SAME_FIELD(defaultEvent);
#undef HOST_SAME_FIELD

// --- Helpers for writing lists in C++ -------------------------------------------
constexpr HostPropertyEntry HostStandardProperty(WORD id) { return {id, nullptr}; }
constexpr HostPropertyEntry HostOwnProperty(const HostPropertyInfo& info) { return {0, &info}; }
constexpr HostPropertyEntry HostEndOfProperties() { return {0, nullptr}; }
constexpr HostEventEntry HostStandardEvent(WORD id) { return {id, nullptr}; }
constexpr HostEventEntry HostOwnEvent(const HostEventInfo& info) { return {0, &info}; }
constexpr HostEventEntry HostEndOfEvents() { return {0, nullptr}; }

// An event parameter record of N cells, for HostRaiseEvent. Put the cells in
// last parameter first: for "a As Integer, b As Long", cells[0] = &b and
// cells[1] = &a, where a is an int16_t and b an intptr_t.
template <size_t N>
struct HostEventRecord {
    void* cells[N];
    intptr_t hostReserved = 0;
};
