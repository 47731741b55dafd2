#pragma once
// The one table of GDI objects. Pens, brushes, fonts, bitmaps, palettes,
// icons, cursors and device contexts all live here under 16-bit handles, so a
// handle names exactly one kind of object and SelectObject and DeleteObject
// can tell what they were given.
//
// Handles 1 to 32 are never given to an object: window classes name their
// background as a system colour index + 1 in place of a brush, and FillRect
// must be able to tell the two apart.

#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/dc_state.h"
#include "platform/gdi.h"

#include <variant>
#include <vector>

namespace platform::gdi {

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush {
    COLORREF color = 0;
    bool hollow = false;
};

class SizedFont;
struct Font {
    LOGFONT logFont;
    // The face at its size, found on first use and kept until shutdown (the
    // font cache outlives every font object).
    SizedFont* resolved = nullptr;
};

// Pixels are kept as 32-bit colour whatever the depth they were made from. A
// monochrome bitmap holds only black and white pixels; blitted into a colour
// context its black becomes the text colour and its white the background
// colour, as code that draws masks relies on.
struct Bitmap {
    Surface surface;
    bool monochrome = false;
};

struct Palette {};

// An icon or cursor: straight (not premultiplied) alpha in the image, and the
// pixels that invert the destination instead of covering it, where the mask
// says so (empty when none do).
struct Icon {
    Surface image;
    std::vector<bool> invert;
    POINT hotspot;
    bool cursor = false;
    // The number of a standard icon or cursor (IDC_ARROW, IDI_HAND, ...), so
    // a backend can show the desktop's own cursor for it; 0 for the others.
    WORD systemId = 0;
};

struct Reserved {};

enum class ObjectKind { Reserved, Pen, Brush, Font, Bitmap, Palette, Icon, Dc };

struct GdiObject {
    std::variant<Reserved, Pen, Brush, Font, Bitmap, Palette, Icon, DeviceContext> data;
    // Stock objects belong to the system: DeleteObject leaves them alone.
    bool stock = false;
    // How many context states hold the object: selected now, or in a state
    // that SaveDC keeps. DeleteObject refuses an object that is held, and a
    // bitmap held now by a memory context is refused to another, without a
    // walk over every context in the table.
    int selectedNow = 0;
    int selectedSaved = 0;

    ObjectKind Kind() const { return static_cast<ObjectKind>(data.index()); }
    template <typename T>
    T* As()
    {
        return std::get_if<T>(&data);
    }
};

HandleTable<GdiObject>& ObjectTable();

// 0 when the table is full or GDI is not running.
HGDIOBJ AddObject(GdiObject object);
GdiObject* LookupObject(HGDIOBJ handle);
template <typename T>
T* Lookup(HGDIOBJ handle)
{
    GdiObject* object = LookupObject(handle);
    return object ? object->As<T>() : nullptr;
}
// Whether any context has the object selected, now or in a saved state.
bool IsSelectedAnywhere(HGDIOBJ handle);

// Keeps the counts above: a context state that starts (+1) or stops (-1)
// selecting its pen, brush, font and bitmap, as the current state of a
// context or as one kept by SaveDC.
enum class StateUse { Current, Saved };
void CountSelections(const DcState& state, StateUse use, int delta);
void CountSelection(HGDIOBJ handle, StateUse use, int delta);

// The bitmap every new memory context starts with: 1 x 1, monochrome.
HBITMAP StockBitmap();
bool IsGdiRunning();

} // namespace platform::gdi
