#pragma once
#pragma GCC visibility push(default)
// The classic 3-D look, drawn in one place. The platform's own controls, the
// window manager's frames and menus and the form engine ask this painter for
// "a pressed button face" or "an inactive caption" and never pick colours of
// their own: every colour comes from the system colour table, so
// SetSysColors changes them all at once.
//
// Every function leaves the context's state (objects, colours, modes) as it
// found it. Rectangles are in the context's logical coordinates, right and
// bottom exclusive. Text passed here is drawn with "&" marking the access
// key, unless said otherwise.

#include "platform/gdi.h"

namespace platform::gdi::classic {

// --- Edges and frames --------------------------------------------------------

enum class Edge {
    Raised,     // 2 pixels: button face and window frame outside, highlight and shadow inside
    Sunken,     // 2 pixels: shadow and highlight outside, window frame and button face inside
    ThinRaised, // 1 pixel: highlight at top and left, shadow at bottom and right
    ThinSunken, // 1 pixel: shadow at top and left, highlight at bottom and right
};
// Draws the edge inside `r` and answers what is left inside it.
RECT DrawEdge(HDC hdc, const RECT& r, Edge edge);

enum class Frame { Sizable, Dialog, Border };
// The width of a window frame of that kind, in pixels.
int FrameThickness(Frame frame);
// Draws the frame inside the window's outer rectangle and answers the
// rectangle inside it. A sizable frame carries the marks where dragging
// starts to size from a corner.
RECT DrawWindowFrame(HDC hdc, const RECT& outer, Frame frame, bool active);

// --- Buttons -----------------------------------------------------------------

enum ButtonState : unsigned {
    ButtonNormal = 0,
    ButtonPressed = 1,
    ButtonDefault = 2,  // the button Enter presses: a heavier black outline
    ButtonFocused = 4,  // a dotted focus rectangle inside the face
    ButtonDisabled = 8, // greyed text
};
// Draws a push button's face and answers the rectangle its content (text or
// picture) goes into: moved down and right by a pixel while pressed.
RECT DrawPushButtonFace(HDC hdc, const RECT& r, unsigned state);
// A whole push button: face, centred text (in the context's font), and the
// focus rectangle around the text when focused.
void DrawPushButton(HDC hdc, const RECT& r, const char* text, unsigned state);
// Marks the focus on a button whose content the caller draws itself.
void DrawButtonFocus(HDC hdc, const RECT& content);

// A check mark in the middle of `r`, in button text colour (grey when disabled).
void DrawCheckMark(HDC hdc, const RECT& r, bool enabled);
// A check box square (13 x 13 in the original look) in `box`, with a cross
// when checked; pressed shows it grey, as while the mouse holds it.
void DrawCheckBox(HDC hdc, const RECT& box, bool checked, bool pressed, bool enabled);
// A round option button in `box`, with a dot when selected.
void DrawRadioButton(HDC hdc, const RECT& box, bool selected, bool pressed, bool enabled);

// --- Arrows and scroll bars --------------------------------------------------

enum class Direction { Up, Down, Left, Right };
// A filled triangle centred in `r`; greyed and etched when not enabled.
void DrawArrow(HDC hdc, const RECT& r, Direction direction, bool enabled);

enum class Orientation { Vertical, Horizontal };
enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int page = 0;                         // 0: a square thumb, as in the original
    ScrollPart pressed = ScrollPart::None; // the part the mouse holds down
    bool enabled = true;
    // While the thumb is dragged, where it is drawn (in pixels from the
    // track's start); -1 when not dragging.
    int dragOffset = -1;
};
struct ScrollBarLayout {
    RECT lineUp;   // the arrow box at the top or left
    RECT lineDown; // the arrow box at the bottom or right
    RECT track;    // between the two
    RECT thumb;    // inside the track; empty when the range is empty or there is no room
};
ScrollBarLayout LayoutScrollBar(const RECT& bar, Orientation orientation, const ScrollBarState& state);
void DrawScrollBar(HDC hdc, const RECT& bar, Orientation orientation, const ScrollBarState& state);
// Which part lies under a point (logical coordinates).
ScrollPart HitTestScrollBar(const RECT& bar, Orientation orientation, const ScrollBarState& state, POINT point);
// The position that a thumb dragged to `offset` pixels from the track's
// start stands for.
int ScrollPosFromThumbOffset(const RECT& bar, Orientation orientation, const ScrollBarState& state, int offset);

// --- Captions and caption buttons --------------------------------------------

// The caption bar: filled in the active or inactive caption colour with a
// line in the window frame colour along its bottom, and the text centred in
// `textArea` (the caption less its buttons) in the system font.
void DrawCaption(HDC hdc, const RECT& caption, const RECT& textArea, const char* text, bool active);
// The control-menu box: a bar in a box, inverted while its menu is open.
void DrawControlMenuBox(HDC hdc, const RECT& box, bool pressed);
enum class CaptionButton { Minimize, Maximize, Restore };
void DrawCaptionButton(HDC hdc, const RECT& box, CaptionButton button, bool pressed);

// --- Menus -------------------------------------------------------------------

enum MenuItemState : unsigned {
    MenuItemNormal = 0,
    MenuItemHighlighted = 1,
    MenuItemGrayed = 2,
    MenuItemChecked = 4,
    MenuItemSeparator = 8,
    MenuItemSubmenu = 16, // a popup item: an arrow at the right says it opens a menu
};
// The room an item needs in the system font: for a popup item the text, its
// tab-separated accelerator and the check mark margin; for a separator a
// thin row.
SIZE MeasureMenuBarItem(HDC hdc, const char* text);
SIZE MeasurePopupMenuItem(HDC hdc, const char* text, unsigned state);
void DrawMenuBarItem(HDC hdc, const RECT& r, const char* text, unsigned state);
// Text after a tab is drawn right-aligned (the accelerator).
void DrawPopupMenuItem(HDC hdc, const RECT& r, const char* text, unsigned state);
// The border and background of a popup menu; answers the inside.
RECT DrawPopupMenuFrame(HDC hdc, const RECT& r);

} // namespace platform::gdi::classic

#pragma GCC visibility pop
