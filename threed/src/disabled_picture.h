#pragma once
// A picture drawn greyed, as on a button that cannot be pressed: its dark
// parts etched into the face (a highlight below and to the right, the shadow
// colour on top) and its light parts and transparent pixels left out, so a
// disabled picture keeps its shape but none of its colours.

#include "host/picture.h"
#include "platform/types.h"

namespace threed {

void DrawDisabledPicture(HDC dc, int x, int y, const HostPicture& picture);

} // namespace threed
