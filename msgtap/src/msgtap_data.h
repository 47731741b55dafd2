#pragma once
// The MsgTapper control's per-instance record, the numbers of its property
// and event lists, the library's own error numbers with their texts, and the
// answer that means "not replaced".
//
// The host allocates one MsgTapData per instance (instanceSize bytes, zeroed)
// and hands it out through HostInstanceData; the property descriptors name
// its offsets, so the layout is part of the interface and fixed below.

#include "host/types.h"

#include <cstddef>
#include <cstdint>

namespace msgtap {

struct __attribute__((packed)) MsgTapData {
    HSZ aboutText;  // the "(About)" text at design time; 0 when there is none
    WORD HwndParam; // the window most recently set, stored and read by the host
};

static_assert(offsetof(MsgTapData, aboutText) == 0);
static_assert(offsetof(MsgTapData, HwndParam) == 4);
static_assert(sizeof(MsgTapData) == 6);

// Positions in the property list (the property indices of the control messages).
enum PropertyIndex : WORD {
    PropAbout = 6,
    PropHwndParam = 7,
};
constexpr int PropertyCount = 8;

// Positions in the event list.
enum EventIndex : WORD {
    EventAfterDefProcess = 0,
    EventMsgQueue = 1,
};
constexpr int EventCount = 2;

// The library's own errors and their texts, each answered after one warning beep.
constexpr ERR ErrInvalidWindow = 32000;
constexpr const char* InvalidWindowText = "Invalid window handle";
constexpr ERR ErrTableFull = 32001;
constexpr const char* TableFullText = "Maximum number (500) of windows subclassed exceeded";
constexpr ERR ErrAlreadySubclassed = 32002;
constexpr const char* AlreadySubclassedText = "Window already subclassed";

// The `retval` cell arrives holding this; any other 32-bit value replaces the
// window's answer.
constexpr LONG RetvalUnchanged = 0x00000FFF;

// The size of the picture the control draws for itself under a 1.00 host.
constexpr int PictureSize = 28;
constexpr const char* PictureResource = "#8003";

} // namespace msgtap
