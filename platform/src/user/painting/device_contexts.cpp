/*
 * Gives out drawing contexts onto the surface of a window's top-level window and brings what was
 * drawn to the screen. MakeWindowDc works out origin and clip and records the context;
 * FreeWindowDc deletes it and marks its clip as dirty; PresentPainted later hands the dirty
 * rectangles to the backend. Releasing a context is thus what makes its drawing due for the
 * screen. BeginPaint and EndPaint run the same path, with validation, erasing and the caret's
 * hiding around it.
 */
#include "user/painting/device_contexts.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "gdi/surface_dc.h"
#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/painting/caret.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <unordered_map>

namespace platform::user {

namespace {

// More separate rectangles than this are presented as their bounding box.
constexpr size_t MaxDirtyRects = 8;

// Holds handles, not pointers, because either window may be destroyed before the context is
// released.
struct DcRecord {
    HWND window = 0;
    HWND topLevel = 0;
    RECT clip; // surface coordinates
};

struct DcState {
    std::unordered_map<HDC, DcRecord> dcs;
    // What GetDC(0) draws into: nothing that is ever shown, but a context
    // that can measure text.
    Surface screenScratch{1, 1};
};

DcState& State()
{
    static DcState state;
    return state;
}

} // namespace

HDC MakeWindowDc(Window* window, DcArea area, const RECT* clipInClient)
{
    auto& state = State();
    Window* top = TopLevelOf(window);
    // No window, the desktop, or a top-level window without a surface gets a context on the
    // scratch surface with an empty clip. It is not entered in dcs, so its release marks nothing
    // for presenting.
    if (!window || window->hwnd == DesktopHwnd() || !top || !top->surface)
        return gdi::CreateSurfaceDc(&state.screenScratch, {0, 0}, {0, 0, 0, 0}, 0);
    RECT client = ClientInSurface(window);
    RECT outer = WindowInSurface(window);
    POINT origin = area == DcArea::Client ? POINT{client.left, client.top} : POINT{outer.left, outer.top};
    RECT clip{};
    // A hidden window has no pixels of its own: what lies at its place belongs
    // to others.
    if (CanPaint(window)) {
        clip = area == DcArea::Client ? VisibleClientInSurface(window) : VisibleWindowInSurface(window);
        // The given rectangle is in client coordinates and the clip in surface ones: with the
        // client area at (10, 30), {0, 0, 50, 20} becomes {10, 30, 60, 50} before it narrows the
        // clip.
        if (clipInClient)
            clip = Intersect(clip, Offset(*clipInClient, client.left, client.top));
    }
    HDC hdc = gdi::CreateSurfaceDc(top->surface.get(), origin, clip, window->hwnd);
    if (hdc)
        state.dcs[hdc] = {window->hwnd, top->hwnd, clip};
    return hdc;
}

void FreeWindowDc(HDC hdc)
{
    auto& dcs = State().dcs;
    auto found = dcs.find(hdc);
    if (found == dcs.end()) {
        // A context of the scratch surface (GetDC of no window).
        if (hdc && gdi::WindowOfDc(hdc) == 0)
            gdi::DeleteSurfaceDc(hdc);
        return;
    }
    // Copied because erasing the entry destroys it, and the record is still needed after the
    // context is deleted.
    DcRecord record = found->second;
    dcs.erase(found);
    gdi::DeleteSurfaceDc(hdc);
    // What was really drawn is not tracked, so the whole clip counts as changed.
    if (Window* top = LiveWindow(record.topLevel))
        MarkPresentDue(top, record.clip);
}

void ResizeSurface(Window* topLevel)
{
    if (!topLevel->surface)
        return;
    gdi::ForgetSurface(topLevel->surface.get());
    topLevel->surface->Resize(std::max(0, Width(topLevel->windowRect)), std::max(0, Height(topLevel->windowRect)));
    // The old rectangles were cut to the former size; one that covers the whole new surface takes
    // their place.
    topLevel->dirty.clear();
    MarkPresentDue(topLevel, {0, 0, topLevel->surface->width, topLevel->surface->height});
}

void DropSurface(Window* topLevel)
{
    if (topLevel->surface)
        gdi::ForgetSurface(topLevel->surface.get());
    topLevel->surface.reset();
    topLevel->dirty.clear();
}

void ForgetDcsOf(HWND hwnd)
{
    // The contexts stay in the table (their owner may still release them),
    // but they no longer lead to a window to present.
    for (auto& [hdc, record] : State().dcs)
        if (record.window == hwnd || record.topLevel == hwnd)
            record.topLevel = 0;
}

void MarkPresentDue(Window* topLevel, const RECT& surfaceRect)
{
    if (!topLevel->surface)
        return;
    RECT r = Intersect(surfaceRect, {0, 0, topLevel->surface->width, topLevel->surface->height});
    if (Empty(r))
        return;
    auto& dirty = topLevel->dirty;
    // Only a rectangle that lies wholly inside a single entry is dropped; one that merely overlaps
    // is added beside it.
    for (RECT& d : dirty)
        if (Same(Intersect(d, r), r))
            return;
    dirty.push_back(r);
    // The ninth rectangle folds the list into one bounding box. That may present unchanged pixels
    // too, but keeps the list short.
    if (dirty.size() > MaxDirtyRects) {
        RECT all{};
        for (const RECT& d : dirty)
            all = Union(all, d);
        dirty.assign(1, all);
    }
}

void PresentPainted()
{
    if (!WindowTableReady())
        return;
    for (HWND hwnd : TopLevelList()) {
        Window* window = LiveWindow(hwnd);
        if (!window || window->dirty.empty() || !window->hasNative || !window->surface)
            continue;
        // The dirty list is kept while the window is hidden or minimised, so its rectangles go out
        // at the first call after it is shown again.
        if (!(window->style & WS_VISIBLE) || (window->style & WS_MINIMIZE))
            continue;
        CurrentBackend().Present(hwnd, *window->surface, window->dirty.data(), int(window->dirty.size()));
        window->dirty.clear();
        window->presented = true;
    }
}

void ShutdownDeviceContexts()
{
    auto& dcs = State().dcs;
    for (auto& [hdc, record] : dcs)
        gdi::DeleteSurfaceDc(hdc);
    dcs.clear();
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HDC GetDC(HWND hwnd)
{
    if (hwnd == 0)
        return MakeWindowDc(nullptr, DcArea::Client, nullptr);
    Window* window = LiveWindow(hwnd);
    return window ? MakeWindowDc(window, DcArea::Client, nullptr) : 0;
}

HDC GetWindowDC(HWND hwnd)
{
    if (hwnd == 0)
        return MakeWindowDc(nullptr, DcArea::Window, nullptr);
    Window* window = LiveWindow(hwnd);
    return window ? MakeWindowDc(window, DcArea::Window, nullptr) : 0;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    if (!hdc)
        return 0;
    // The context is found by hdc alone; hwnd is not compared with the window it was made for.
    FreeWindowDc(hdc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !ps)
        return 0;
    // Painting the frame may end with the window destroyed; the hold keeps the record valid so
    // that Alive can be asked afterwards.
    WindowHold hold(window);
    HideCaretForPaint(hwnd);
    if (window->ncPaintDue)
        PaintFrameOnly(window);
    if (!hold.Alive())
        return 0;
    // Read ahead of ValidateClient, because the clip and rcPaint are made from the area that
    // validating ends.
    RECT update = window->updateRect;
    bool erase = window->eraseDue;
    // Validated before the program erases or draws, so that an invalidation made during the paint
    // is not lost and leads to another WM_PAINT.
    ValidateClient(window, nullptr);
    HDC hdc = MakeWindowDc(window, DcArea::Client, &update);
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    ps->rcPaint = update;
    ps->fErase = FALSE;
    // TRUE tells the program that the background is still to be erased: the procedure answered 0
    // to WM_ERASEBKGND.
    if (erase && hdc)
        ps->fErase = SendTo(window, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps && ps->hdc)
        FreeWindowDc(ps->hdc);
    // Comes last, so the caret is inverted over the finished drawing. It runs even with no context
    // to free, since BeginPaint raises the caret's count before it makes one.
    RestoreCaretAfterPaint(hwnd);
}
