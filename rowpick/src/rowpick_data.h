#pragma once
// The RowPick control's per-instance record and the numbers of its property
// and event lists.
//
// The host allocates one RowPickData per instance and hands it out through
// HostInstanceData; the control keeps no other state per instance. The host
// itself reads Style, Sorted, FindString and FindIndex straight from the
// record at the offsets the property descriptors name, so the layout is part
// of the interface and fixed below.

#include "host/types.h"

#include <cstddef>
#include <cstdint>

namespace rowpick {

struct __attribute__((packed)) RowPickData {
    int16_t Style;      // 0 single, 1 extended, 2 multiple selection
    HFONT fontHandle;   // the font of the last WM_SETFONT (the stock system font when it carried none)
    WORD Sorted;        // 0 unsorted, any other value sorted
    HSZ FindString;     // host string with the text of the item the last search found; 0 before any search
    int16_t FindIndex;  // index of the item the last search found; -1 when it found none
};

static_assert(offsetof(RowPickData, Style) == 0);
static_assert(offsetof(RowPickData, fontHandle) == 2);
static_assert(offsetof(RowPickData, Sorted) == 4);
static_assert(offsetof(RowPickData, FindString) == 6);
static_assert(offsetof(RowPickData, FindIndex) == 10);
static_assert(sizeof(RowPickData) == 12);

// Positions in the property list (the property indices of the control messages).
enum PropertyIndex : WORD {
    PROP_NAME = 0,
    PROP_LISTCOUNT = 23,
    PROP_SELCOUNT = 24,
    PROP_LISTINDEX = 25,
    PROP_TOPINDEX = 26,
    PROP_LIST = 27,
    PROP_EMPTY = 28,
    PROP_SELLIST = 29,
    PROP_STYLE = 30,
    PROP_TEXT = 31,
    PROP_SORTED = 32,
    PROP_SELECTED = 33,
    PROP_FINDSTRING = 34,
    PROP_FINDINDEX = 35,
    PROP_ITEMDATA = 36,
    PROP_HWND = 37,
};
constexpr int PropertyCount = 38;

// Positions in the event list.
enum EventIndex : WORD {
    EVENT_CLICK = 0,
    EVENT_DBLCLICK = 1,
};
constexpr int EventCount = 12;

// The control's own error number and its text.
constexpr ERR ERR_SINGLE_SELECTION_ONLY = 30000;
constexpr const char* SingleSelectionOnlyText = "Property is only valid for single selection listboxes.";

// Selection styles as the Style property holds them.
constexpr int16_t STYLE_SINGLE = 0;
constexpr int16_t STYLE_EXTENDED = 1;
constexpr int16_t STYLE_MULTIPLE = 2;

} // namespace rowpick
