#pragma once
// The SSCommand control's per-instance record and the numbers of its
// property and event lists.
//
// The host allocates one SSCommandData per instance (HostInstanceData); the
// button keeps no other state per instance. The host reads and writes
// Caption and Picture itself at the offsets their descriptors name, so that
// part of the layout is part of the interface and fixed below. The rest is
// the button's own: what the mouse and the keyboard hold down, and the font.

#include "host/types.h"

#include <cstddef>
#include <cstdint>

namespace threed {

// Bits of SSCommandData::input.
enum InputState : WORD {
    INPUT_MOUSE_HELD = 0x0001, // the left button went down on the button; the mouse is captured
    INPUT_MOUSE_INSIDE = 0x0002, // ... and is over the button now: the face shows pressed
    INPUT_KEY_HELD = 0x0004,   // the Space key went down while the button had the focus
};

struct __attribute__((packed)) SSCommandData {
    HSZ Caption;      // host string of the caption; 0 for none
    HPIC Picture;     // the picture on the face (the host holds a reference for it); 0 for none
    WORD input;       // InputState bits
    HFONT fontHandle; // the font of the last WM_SETFONT; 0 for the system font
};

static_assert(offsetof(SSCommandData, Caption) == 0);
static_assert(offsetof(SSCommandData, Picture) == 4);
static_assert(offsetof(SSCommandData, input) == 8);
static_assert(offsetof(SSCommandData, fontHandle) == 10);
static_assert(sizeof(SSCommandData) == 12);

// Positions in the property list.
enum PropertyIndex : WORD {
    PROP_NAME = 0,
    PROP_CAPTION = 18,
    PROP_PICTURE = 19,
    PropertyCount = 20,
};

// Positions in the event list.
enum EventIndex : WORD {
    EVENT_CLICK = 0,
    EventCount = 9,
};

} // namespace threed
