// The object table, the stock objects, and the calls that work on any object
// (GetStockObject, DeleteObject, GetObject). InitGdi fills the stock objects;
// ShutdownGdi drops every object of the program and the font cache, so the
// next InitGdi starts from nothing.

#include "gdi/objects.h"

#include "core/subsystems.h"
#include "gdi/colour_objects.h"
#include "gdi/font_cache.h"
#include "gdi/sys_colors.h"
#include "gdi/system_icons.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::gdi {

namespace {

constexpr int ReservedHandles = 32;
// Sized by the highest stock index in use; a slot that MakeStockObjects does not fill stays 0.
constexpr int StockCount = SYSTEM_FIXED_FONT + 1;

struct GdiState {
    bool running = false;
    HandleTable<GdiObject> table;
    std::array<HGDIOBJ, StockCount> stock{};
    HBITMAP stockBitmap = 0;
};

// A local static is built on the first call, so the table exists however early it is asked for.
GdiState& State()
{
    static GdiState state;
    return state;
}

// The flag is set before the object enters the table, so DeleteObject cannot remove it at any
// point.
HGDIOBJ AddStock(GdiObject object)
{
    object.stock = true;
    return AddObject(std::move(object));
}

HGDIOBJ StockBrush(COLORREF color, bool hollow = false) { return AddStock({Brush{color, hollow}}); }
HGDIOBJ StockPen(int style, COLORREF color) { return AddStock({Pen{style, 1, color}}); }

HGDIOBJ StockFont(const char* face, int cellHeight, int weight, BYTE pitchAndFamily)
{
    Font font;
    font.logFont.lfHeight = cellHeight;
    font.logFont.lfWeight = weight;
    font.logFont.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font.logFont.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock({font});
}

void MakeStockObjects(GdiState& state)
{
    constexpr BYTE FixedPitchModern = 0x31;
    constexpr BYTE VariablePitchSwiss = 0x22;
    auto& stock = state.stock;
    stock[WHITE_BRUSH] = StockBrush(Rgb(255, 255, 255));
    stock[LTGRAY_BRUSH] = StockBrush(Rgb(192, 192, 192));
    stock[GRAY_BRUSH] = StockBrush(Rgb(128, 128, 128));
    stock[DKGRAY_BRUSH] = StockBrush(Rgb(64, 64, 64));
    stock[BLACK_BRUSH] = StockBrush(Rgb(0, 0, 0));
    stock[NULL_BRUSH] = StockBrush(0, true);
    stock[WHITE_PEN] = StockPen(PS_SOLID, Rgb(255, 255, 255));
    stock[BLACK_PEN] = StockPen(PS_SOLID, Rgb(0, 0, 0));
    stock[NULL_PEN] = StockPen(PS_NULL, 0);
    // The system font's line is 16 pixels high, as on the original display;
    // the other stock fonts are of the same size.
    stock[OEM_FIXED_FONT] = StockFont("Terminal", 16, FW_NORMAL, FixedPitchModern);
    stock[ANSI_FIXED_FONT] = StockFont("Courier", 16, FW_NORMAL, FixedPitchModern);
    stock[ANSI_VAR_FONT] = StockFont("MS Sans Serif", 16, FW_NORMAL, VariablePitchSwiss);
    stock[SYSTEM_FONT] = StockFont("System", 16, FW_BOLD, VariablePitchSwiss);
    stock[DEVICE_DEFAULT_FONT] = StockFont("System", 16, FW_BOLD, VariablePitchSwiss);
    stock[DEFAULT_PALETTE] = AddStock({Palette{}});
    stock[SYSTEM_FIXED_FONT] = StockFont("Fixedsys", 16, FW_NORMAL, FixedPitchModern);

    // A single opaque black pixel. Its handle is kept apart from the stock array, so
    // GetStockObject cannot return it, yet it carries the stock flag like the others.
    Bitmap one;
    one.surface.Resize(1, 1, 0xFF000000u);
    one.monochrome = true;
    state.stockBitmap = AddStock({std::move(one)});
}

// With no buffer the answer is the size needed. Otherwise the copy is cut to the smaller of the
// two sizes: a size of 4 yields the first 4 bytes and returns 4, while zero or a negative size
// copies nothing and returns 0.
template <typename T>
int CopyOut(const T& value, int size, void* out)
{
    if (!out)
        return int(sizeof(T));
    int n = std::min(size, int(sizeof(T)));
    if (n <= 0)
        return 0;
    std::memcpy(out, &value, size_t(n));
    return n;
}

} // namespace

HandleTable<GdiObject>& ObjectTable() { return State().table; }

// Takes the object by value and moves it to its own heap allocation, owned by the table. While GDI
// is stopped the object is simply dropped and 0 returned.
HGDIOBJ AddObject(GdiObject object)
{
    GdiState& state = State();
    if (!state.running)
        return 0;
    return state.table.Add(std::make_unique<GdiObject>(std::move(object)));
}

GdiObject* LookupObject(HGDIOBJ handle) { return State().table.Get(handle); }

bool IsSelectedAnywhere(HGDIOBJ handle)
{
    const GdiObject* object = LookupObject(handle);
    return object && (object->selectedNow > 0 || object->selectedSaved > 0);
}

// Adds delta to one of the two counters that IsSelectedAnywhere reads. Each +1 needs a later -1
// with the same use: a missed one leaves the object undeletable, an extra one lets DeleteObject
// remove it while it is still held.
void CountSelection(HGDIOBJ handle, StateUse use, int delta)
{
    // A handle that names nothing (0, or an object the table no longer
    // holds after a shutdown) has nothing to count.
    GdiObject* object = LookupObject(handle);
    if (!object)
        return;
    int& count = use == StateUse::Current ? object->selectedNow : object->selectedSaved;
    count += delta;
}

void CountSelections(const DcState& state, StateUse use, int delta)
{
    CountSelection(state.font, use, delta);
    CountSelection(state.pen, use, delta);
    CountSelection(state.brush, use, delta);
    CountSelection(state.bitmap, use, delta);
}

HBITMAP StockBitmap() { return State().stockBitmap; }
bool IsGdiRunning() { return State().running; }

} // namespace platform::gdi

namespace platform {

void InitGdi()
{
    gdi::GdiState& state = gdi::State();
    if (state.running)
        return;
    // Must be set before the first AddObject below, which returns 0 while GDI is not running.
    state.running = true;
    // The placeholders go in while the table is still empty, ahead of the stock objects, so that
    // they take up the low handles that window classes use for system colours.
    for (int i = 0; i < gdi::ReservedHandles; ++i)
        gdi::AddObject({gdi::Reserved{}});
    gdi::MakeStockObjects(state);
    gdi::InitSysColors();
    gdi::StartFontConfiguration();
}

// Undoes InitGdi and does nothing when GDI is not running. Handles held elsewhere name nothing
// afterwards, which lookups must expect.
void ShutdownGdi()
{
    gdi::GdiState& state = gdi::State();
    if (!state.running)
        return;
    state.running = false;
    // Font objects hold plain pointers into the font cache, so they are destroyed here before
    // ReleaseFontCache runs.
    state.table = HandleTable<gdi::GdiObject>();
    // With the slots back at 0, GetStockObject answers 0 until the next InitGdi, and FontOfDc then
    // uses its static fallback.
    state.stock = {};
    state.stockBitmap = 0;
    gdi::ShutdownSysColors();
    gdi::ResetSystemIcons();
    gdi::ResetColourObjects();
    gdi::ReleaseFontCache();
}

} // namespace platform

using namespace platform::gdi;

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index >= StockCount)
        return 0;
    return State().stock[size_t(index)];
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiObject* object = LookupObject(handle);
    if (!object)
        return FALSE;
    switch (object->Kind()) {
    case ObjectKind::Pen:
    case ObjectKind::Brush:
    case ObjectKind::Font:
    case ObjectKind::Bitmap:
    case ObjectKind::Palette:
        break;
    default:
        // Contexts and icons have their own calls; reserved handles are nobody's.
        return FALSE;
    }
    // Deleting a stock object reports success but removes nothing, so callers need not tell stock
    // handles from their own.
    if (object->stock)
        return TRUE;
    // Contexts store handles, so removing a held object would leave a current or saved state
    // naming nothing. The caller must select something else first.
    if (IsSelectedAnywhere(handle))
        return FALSE;
    ObjectTable().Remove(handle);
    return TRUE;
}

int GetObject(HGDIOBJ handle, int size, void* out)
{
    GdiObject* object = LookupObject(handle);
    if (!object)
        return 0;
    // LOGPEN carries the width in the x of a POINT; y is unused and set to 0.
    if (auto* pen = object->As<Pen>())
        return CopyOut(LOGPEN{pen->style, POINT{pen->width, 0}, pen->color}, size, out);
    if (auto* brush = object->As<Brush>())
        return CopyOut(LOGBRUSH{brush->hollow ? BS_HOLLOW : BS_SOLID, brush->color, 0}, size, out);
    if (auto* font = object->As<Font>())
        return CopyOut(font->logFont, size, out);
    if (auto* bitmap = object->As<Bitmap>()) {
        BITMAP info;
        info.bmWidth = bitmap->surface.width;
        info.bmHeight = bitmap->surface.height;
        info.bmBitsPixel = bitmap->monochrome ? 1 : 32;
        // Describes the nominal format, not the 32-bit storage. Monochrome rows are rounded up to
        // 16 bits: a width of 16 gives 2 bytes, 17 gives 4.
        info.bmWidthBytes = bitmap->monochrome ? (info.bmWidth + 15) / 16 * 2 : info.bmWidth * 4;
        return CopyOut(info, size, out);
    }
    // Palettes, icons, contexts and reserved handles have no description to copy out.
    return 0;
}
