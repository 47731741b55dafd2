// Device contexts: surface contexts made by the window manager, memory
// contexts, selection of objects, the saved-state stack, colours and modes,
// the viewport origin and the clip rectangle.

#include "gdi/dc.h"

#include "gdi/rect_math.h"
#include "gdi/surface_dc.h"

namespace platform::gdi {

namespace {

// Leaves the bitmap 0 and the clip unset; a memory context gets its bitmap from
// CreateCompatibleDC.
DcState DefaultState()
{
    DcState state;
    state.font = GetStockObject(SYSTEM_FONT);
    state.pen = GetStockObject(BLACK_PEN);
    state.brush = GetStockObject(WHITE_BRUSH);
    state.textColor = Rgb(0, 0, 0);
    state.bkColor = Rgb(255, 255, 255);
    state.bkMode = OPAQUE;
    return state;
}

RECT SurfaceBounds(const Surface& surface) { return RECT{0, 0, surface.width, surface.height}; }

// A bitmap may be drawn into by one memory context at a time; the stock
// bitmap is shared by every fresh memory context.
bool SelectedInOtherDc(const GdiObject& bitmap, HBITMAP handle, const DeviceContext& self)
{
    // The context's own selection is subtracted, so selecting a bitmap again where it already is
    // stays allowed: a count of 1 held by this context gives 0, one held by another gives 1.
    return bitmap.selectedNow - (self.state.bitmap == handle ? 1 : 0) > 0;
}

// A context goes away: what its states held is free again.
void ReleaseSelections(const DeviceContext& dc)
{
    // The current state and the saved ones are counted under different uses, so each must be given
    // back under the use it was taken with.
    CountSelections(dc.state, StateUse::Current, -1);
    for (const DcState& saved : dc.saved)
        CountSelections(saved, StateUse::Saved, -1);
}

HDC AddContext(DeviceContext dc)
{
    // The state is copied first because the context is moved into the table, and the copy is still
    // needed to take the counts back when the add fails.
    const DcState state = dc.state;
    CountSelections(state, StateUse::Current, +1);
    HDC hdc = AddObject({std::move(dc)});
    if (!hdc)
        CountSelections(state, StateUse::Current, -1);
    return hdc;
}

} // namespace

DeviceContext* LookupDc(HDC hdc) { return Lookup<DeviceContext>(hdc); }

Surface* TargetSurface(DeviceContext& dc)
{
    if (dc.kind == DcKind::Surface)
        return dc.surface;
    Bitmap* bitmap = Lookup<Bitmap>(dc.state.bitmap);
    return bitmap ? &bitmap->surface : nullptr;
}

std::optional<DrawTarget> BeginDraw(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return std::nullopt;
    Surface* surface = TargetSurface(*dc);
    if (!surface || surface->width <= 0 || surface->height <= 0)
        return std::nullopt;
    RECT clip = SurfaceBounds(*surface);
    // Only surface contexts are given a base clip; a memory context is bounded by its bitmap
    // alone.
    if (dc->kind == DcKind::Surface)
        clip = Intersect(clip, dc->baseClip);
    if (dc->state.clip)
        clip = Intersect(clip, *dc->state.clip);
    if (Empty(clip))
        return std::nullopt;
    // Both origins add up: with an origin x of 30 and a viewport x of 4, logical x 10 lands on
    // surface x 44. The target holds references to the context and surface, so it must not outlive
    // either.
    return DrawTarget{*dc, *surface, clip, dc->origin.x + dc->state.viewportOrg.x,
                      dc->origin.y + dc->state.viewportOrg.y};
}

const Pen& SelectedPen(const DeviceContext& dc)
{
    static const Pen blackPen;
    const Pen* pen = Lookup<Pen>(dc.state.pen);
    return pen ? *pen : blackPen;
}

const Brush& SelectedBrush(const DeviceContext& dc)
{
    // Stands in when the selected handle no longer names a brush, so callers need no null check.
    static const Brush whiteBrush{Rgb(255, 255, 255), false};
    const Brush* brush = Lookup<Brush>(dc.state.brush);
    return brush ? *brush : whiteBrush;
}

// The surface is borrowed, not owned: ForgetSurface must run before it is destroyed while a
// context still points at it.
HDC CreateSurfaceDc(Surface* surface, POINT origin, RECT clip, HWND window)
{
    if (!surface)
        return 0;
    DeviceContext dc;
    dc.kind = DcKind::Surface;
    dc.surface = surface;
    dc.window = window;
    dc.origin = origin;
    dc.baseClip = clip;
    dc.state = DefaultState();
    return AddContext(std::move(dc));
}

void DeleteSurfaceDc(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || dc->kind != DcKind::Surface)
        return;
    // The counts go back before the removal, since the states that name the selected objects live
    // inside the entry being removed.
    ReleaseSelections(*dc);
    ObjectTable().Remove(hdc);
}

HWND WindowOfDc(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->window : 0;
}

// The contexts stay in the table with their handles valid. With a null surface BeginDraw answers
// nothing, so drawing through them does nothing, and their selections stay counted until
// DeleteSurfaceDc.
void ForgetSurface(Surface* surface)
{
    ObjectTable().ForEach([&](uint16_t, GdiObject& object) {
        DeviceContext* dc = object.As<DeviceContext>();
        if (dc && dc->kind == DcKind::Surface && dc->surface == surface)
            dc->surface = nullptr;
    });
}

} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC)
{
    if (!IsGdiRunning())
        return 0;
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    dc.state = DefaultState();
    // A fresh context draws into the shared stock bitmap until another is selected; its handle is
    // also what the first bitmap selection returns.
    dc.state.bitmap = StockBitmap();
    return AddContext(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    // A window's context goes back to the window manager (ReleaseDC, EndPaint).
    if (!dc || dc->kind != DcKind::Memory)
        return FALSE;
    ReleaseSelections(*dc);
    ObjectTable().Remove(hdc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return 0;
    // The copy takes in the clip, viewport origin and colours as well as the selected objects, but
    // not the context's origin or base clip. The returned depth is the level RestoreDC accepts to
    // come back to this state.
    dc->saved.push_back(dc->state);
    CountSelections(dc->state, StateUse::Saved, +1);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || saved == 0)
        return FALSE;
    int count = int(dc->saved.size());
    // A positive number is a level counted from 1, a negative one counts back from the newest.
    // With 3 saved states, -1 gives level 3 and -3 level 1, while -4 gives 0 and is refused.
    int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count)
        return FALSE;
    CountSelections(dc->state, StateUse::Current, -1);
    // The chosen level and every newer one leave the stack, so all of their saved counts are given
    // back; restoring level 2 of 3 drops levels 2 and 3 and keeps 1.
    for (size_t i = size_t(level - 1); i < dc->saved.size(); ++i)
        CountSelections(dc->saved[i], StateUse::Saved, -1);
    // Copied before the resize, which destroys the saved entry. The copy is then counted as a
    // current use in place of the saved one.
    dc->state = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    CountSelections(dc->state, StateUse::Current, +1);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle)
{
    DeviceContext* dc = LookupDc(hdc);
    GdiObject* object = LookupObject(handle);
    if (!dc || !object)
        return 0;
    // Moves one current use from the old handle to the new one and returns the old, which the
    // caller can select again later. Selecting the handle already in the slot takes one off and
    // adds one, leaving its count as it was.
    auto swap = [handle](HGDIOBJ& slot) {
        HGDIOBJ previous = slot;
        slot = handle;
        CountSelection(previous, StateUse::Current, -1);
        CountSelection(handle, StateUse::Current, +1);
        return previous;
    };
    switch (object->Kind()) {
    case ObjectKind::Pen:
        return swap(dc->state.pen);
    case ObjectKind::Brush:
        return swap(dc->state.brush);
    case ObjectKind::Font:
        return swap(dc->state.font);
    // Refusals return 0 and leave the old selection in place. A surface context has a fixed target
    // and takes no bitmap, and the stock bitmap skips the one-context rule because fresh memory
    // contexts share it.
    case ObjectKind::Bitmap:
        if (dc->kind != DcKind::Memory)
            return 0;
        if (!object->stock && SelectedInOtherDc(*object, handle, *dc))
            return 0;
        return swap(dc->state.bitmap);
    default:
        return 0;
    }
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.bkColor;
    // Keeping 24 bits means a stored colour can never equal CLR_INVALID, so a caller can tell the
    // previous colour from a failure.
    dc->state.bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.textColor;
    dc->state.textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = LookupDc(hdc);
    // An unknown mode changes nothing; 0 is neither of the two modes, so it marks failure clearly.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->state.bkMode;
    dc->state.bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.bkMode : 0;
}

POINT SetViewportOrg(HDC hdc, int x, int y)
{
    DeviceContext* dc = LookupDc(hdc);
    // A bad handle gives (0, 0), which is also a valid origin, so the result alone does not show
    // failure.
    if (!dc)
        return POINT{};
    POINT previous = dc->state.viewportOrg;
    dc->state.viewportOrg = POINT{x, y};
    return previous;
}

POINT GetViewportOrg(HDC hdc)
{
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.viewportOrg : POINT{};
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return 0;
    int dx = dc->origin.x + dc->state.viewportOrg.x;
    int dy = dc->origin.y + dc->state.viewportOrg.y;
    // The rectangle is turned into surface coordinates now, so a later SetViewportOrg does not
    // move the clip. With a total offset of (15, 20), the logical 0, 0, 100, 50 becomes 15, 20,
    // 115, 70.
    RECT wanted = Offset(Normalized(left, top, right, bottom), dx, dy);
    // The first clip on a surface context starts from its base clip. On a memory context it starts
    // from the wanted rectangle itself, and BeginDraw later cuts it to the bitmap.
    RECT current = dc->state.clip.value_or(dc->kind == DcKind::Surface ? dc->baseClip : wanted);
    dc->state.clip = Intersect(current, wanted);
    // An empty result is still stored as a clip, so drawing stops rather than becoming unclipped.
    // Further calls here can only narrow it; RestoreDC can bring back a wider one.
    return Empty(*dc->state.clip) ? NULLREGION : SIMPLEREGION;
}
