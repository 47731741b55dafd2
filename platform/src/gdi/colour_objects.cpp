/*
 * Maps a colour to a shared pen or brush handle through two lists held in one function-local
 * static. Both getters run the same search-or-create helper, each with its own list and maker. The
 * reset empties both lists, without which later calls would return handles into a table that is
 * gone.
 */
#include "gdi/colour_objects.h"

#include "gdi/objects.h"

#include <vector>

namespace platform::gdi {

namespace {

struct Kept {
    COLORREF color;
    HGDIOBJ handle;
};

struct ColourObjects {
    std::vector<Kept> pens;
    std::vector<Kept> brushes;
};

ColourObjects& Objects()
{
    static ColourObjects objects;
    return objects;
}

// A linear search: the painter uses a few system colours, and the list is
// bounded by ColourObjectLimit.
template <typename Make>
HGDIOBJ Find(std::vector<Kept>& kept, COLORREF color, Make make)
{
    // Drops the top byte, so 0x02123456 and 0x00123456 share one entry.
    color &= 0xFFFFFF;
    for (const Kept& entry : kept)
        if (entry.color == color)
            return entry.handle;
    if (kept.size() >= size_t(ColourObjectLimit))
        return 0;
    GdiObject object = make(color);
    object.stock = true;
    HGDIOBJ handle = AddObject(std::move(object));
    // A failed add is not remembered, so the next call tries again.
    if (handle)
        kept.push_back(Kept{color, handle});
    return handle;
}

} // namespace

HPEN ColourPen(COLORREF color)
{
    return Find(Objects().pens, color, [](COLORREF c) { return GdiObject{Pen{PS_SOLID, 1, c}}; });
}

HBRUSH ColourBrush(COLORREF color)
{
    return Find(Objects().brushes, color, [](COLORREF c) { return GdiObject{Brush{c, false}}; });
}

void ResetColourObjects()
{
    Objects() = ColourObjects{};
}

} // namespace platform::gdi
