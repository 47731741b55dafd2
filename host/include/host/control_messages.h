#pragma once
// The messages that the host sends to a control procedure besides the
// window's own, and the blocks some of them point to.
//
// The host calls the control procedure with these directly (also before the
// control's window exists, when the window handle is 0). A control passes
// every one it does not finish to the host's default control procedure
// (HostDefControlProc), which answers them as described here.

#include "host/types.h"

// The instance exists: its data is allocated, its saved values are loaded
// and its window is made. Default answer 0.
constexpr UINT CTLM_CREATED = 0x1000;
// Read a property: wParam the property index; lParam points to the value
// cell (intptr_t) for an ordinary property, or to a HostArrayRequest for an
// array. A string is answered as a new host string, which the caller owns.
// Answer 0 or an error number.
constexpr UINT CTLM_GETPROPERTY = 0x1003;
// May this value be set? wParam the index; lParam the value (or request).
// Answer 0 to accept, else an error number; nothing is set on an error.
constexpr UINT CTLM_CHECKPROPERTY = 0x1004;
// Set a property: wParam the index; lParam the value (a string as a pointer to
// its NUL-terminated text) or a HostArrayRequest. Answer 0 or an error number.
constexpr UINT CTLM_SETPROPERTY = 0x1005;
// The pop-up button of a property was clicked at design time; wParam the index.
constexpr UINT CTLM_PROPERTYPOPUP = 0x1009;
// Run a method: wParam the method number; lParam points to the argument block.
// Answer 0 or an error number; by default HOST_ERR_NOT_SUPPORTED.
constexpr UINT CTLM_METHOD = 0x1011;
// A WM_COMMAND that the control's window sent to its parent, handed back to
// the control with the same wParam and lParam. Default answer 0.
constexpr UINT CTLN_COMMAND = 0x2111;
// A WM_CTLCOLOR that the control's window sent to its parent, handed back to
// the control with the same wParam (device context) and lParam. By default the
// host sets the context's colours to the control's ForeColor and BackColor and
// answers a brush of BackColor.
constexpr UINT CTLN_CTLCOLOR = 0x2019;

// Method numbers.
constexpr WPARAM HOST_METHOD_ADDITEM = 1;    // args[1] host string of the text, args[2] the index
constexpr WPARAM HOST_METHOD_REMOVEITEM = 2; // args[1] the index

// The method argument block is an array of pointer-wide entries. Entry 0 is
// 1 + the number of arguments given (add-item with only a text: 2; with an
// index: 3); the arguments follow from entry 1.
using HostMethodArgs = intptr_t;

// The property-array request: what lParam of the property messages points to
// for an array property. The host fills the two header words (one index, of
// type HOST_DT_LONG); controls neither read nor write them. A control that
// builds a request itself for HostGetProperty / HostSetProperty fills only
// value and index.
extern "C" {
struct HostArrayRequest {
    intptr_t value;  // the value to set, or receives the value read
    WORD indexCount; // header
    WORD indexType;  // header
    LONG index;      // the element index, signed
};
}
