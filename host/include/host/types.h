#pragma once
// The handles and small types that cross the custom-control host interface.
//
// A control handle and a host string handle are 32-bit numbers into the
// host's tables, never pointers. An error number is 16 bits: 0 is success.
// Where the interface passes a value that may be a pointer (a property value,
// an event parameter cell, a field of a request block) the value is
// pointer-wide (intptr_t), as LPARAM is.

#include "platform/types.h"

#include <cstdint>

using HCTL = uint32_t; // one control instance; 0 = none
using HSZ = uint32_t;  // one host string; 0 = none (reads as "")
using ERR = uint16_t;  // 0 = success, otherwise an error number (host/errors.h)
using HPIC = uint32_t; // one picture of the host's picture table (host/picture.h); 0 = none

// A control procedure: the model's answer to every message of its windows and
// to the host's control messages (host/control_messages.h).
extern "C" {
typedef LONG (*HostControlProc)(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
}

// Marks a library's exported entries (VBINITCC, its control procedure, ...):
// C linkage and default visibility, while every other symbol stays hidden.
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
