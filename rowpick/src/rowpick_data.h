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
    PropName = 0,
    PropListCount = 23,
    PropSelCount = 24,
    PropListIndex = 25,
    PropTopIndex = 26,
    PropList = 27,
    PropEmpty = 28,
    PropSelList = 29,
    PropStyle = 30,
    PropText = 31,
    PropSorted = 32,
    PropSelected = 33,
    PropFindString = 34,
    PropFindIndex = 35,
    PropItemData = 36,
    PropHwnd = 37,
};
constexpr int PropertyCount = 38;

// Positions in the event list.
enum EventIndex : WORD {
    EventClick = 0,
    EventDblClick = 1,
};
constexpr int EventCount = 12;

// The control's own error number and its text.
constexpr ERR ErrSingleSelectionOnly = 30000;
constexpr const char* SingleSelectionOnlyText = "Property is only valid for single selection listboxes.";

// Selection styles as the Style property holds them.
constexpr int16_t StyleSingle = 0;
constexpr int16_t StyleExtended = 1;
constexpr int16_t StyleMultiple = 2;

} // namespace rowpick
