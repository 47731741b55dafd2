#pragma once
// Solid one-pixel pens and solid brushes of one colour, made on first use and
// kept as stock objects until GDI shuts down, so that the painter, which draws
// in a handful of colours, makes and deletes no object on each draw. Past
// ColourObjectLimit colours of a kind the answer is 0 and the caller makes an
// object of its own for the one draw.

#include "platform/types.h"

namespace platform::gdi {

constexpr int ColourObjectLimit = 64;

HPEN ColourPen(COLORREF color);
HBRUSH ColourBrush(COLORREF color);
// Forgets the kept objects (the object table they lived in is gone).
void ResetColourObjects();

} // namespace platform::gdi
