#pragma once
// The instance record of a MsgTapper control and the numbers the library
// shares with the host and the program: property and event indices, the
// library's own error numbers and the answer that means "not replaced".
//
// The host allocates the record (instanceSize bytes, zeroed) and hands it out
// through its instance-data service; the property descriptors name its
// offsets, so the layout is part of the interface and is fixed here.

#include "host/types.h"

#include <cstddef>

#pragma pack(push, 1)
struct MsgTapData {
    HSZ aboutText;  // the "(About)" text at design time; 0 when there is none
    WORD HwndParam; // the window most recently set, stored and read by the host
};
#pragma pack(pop)

static_assert(offsetof(MsgTapData, aboutText) == 0);
static_assert(offsetof(MsgTapData, HwndParam) == 4);
static_assert(sizeof(MsgTapData) == 6);

namespace msgtap {

// Property indices (positions in the property list).
constexpr WPARAM PropAbout = 6;
constexpr WPARAM PropHwndParam = 7;

// Event indices (positions in the event list).
constexpr WORD EventAfterDefProcess = 0;
constexpr WORD EventMsgQueue = 1;

// The library's own errors, each answered after one warning beep.
constexpr ERR ErrInvalidWindow = 32000;
constexpr ERR ErrTableFull = 32001;
constexpr ERR ErrAlreadySubclassed = 32002;

// The `retval` cell arrives holding this; any other 32-bit value replaces the
// window's answer.
constexpr LONG RetvalUnchanged = 0x00000FFF;

// The size of the picture the control draws for itself under a 1.00 host.
constexpr int PictureSize = 28;
constexpr const char* PictureResource = "#8003";

} // namespace msgtap
