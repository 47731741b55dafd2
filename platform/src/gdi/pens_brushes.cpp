// Pens and solid brushes.

#include "gdi/objects.h"

#include <algorithm>

using namespace platform::gdi;

// A width of 0 draws one pixel wide, as does every width below that.
HPEN CreatePen(int style, int width, COLORREF color)
{
    constexpr int InsideFrame = 6; // drawn as solid: our frames always lie inside
    if (style < PS_SOLID || style > InsideFrame)
        return 0;
    return AddObject({Pen{style, std::max(1, width), color & 0xFFFFFF}});
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return AddObject({Brush{color & 0xFFFFFF, false}});
}
