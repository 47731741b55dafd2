// ScrollWindow: moves the pixels of a client area within its top-level
// surface and invalidates the strip it uncovers; with no scroll rectangle the
// child windows move along.

#include "platform/user.h"
#include "user/painting/device_contexts.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <cstring>
#include <vector>

namespace platform::user {

namespace {

// Shifts the pixels inside the area and drops those that would leave it. With an area 100 wide and
// dx 10, column 0 goes to 10, column 95 would land on 105 and is dropped, and columns 0 to 9 keep
// their old pixels until they are repainted.
void MovePixels(Surface& surface, const RECT& area, int dx, int dy)
{
    int w = Width(area), h = Height(area);
    if (w <= 0 || h <= 0)
        return;
    // Source and target overlap, so the pixels are read from a copy; moving in place could read
    // ones already overwritten.
    std::vector<uint32_t> copy(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&copy[size_t(y) * size_t(w)], &surface.At(area.left, area.top + y), size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        int ty = area.top + y + dy;
        if (ty < area.top || ty >= area.bottom)
            continue;
        for (int x = 0; x < w; ++x) {
            int tx = area.left + x + dx;
            if (tx >= area.left && tx < area.right)
                surface.At(tx, ty) = copy[size_t(y) * size_t(w) + size_t(x)];
        }
    }
}

} // namespace

} // namespace platform::user

using namespace platform;
using namespace platform::user;

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    Window* window = LiveWindow(hwnd);
    if (!window || (dx == 0 && dy == 0))
        return;
    WindowHold hold(window);
    RECT client = ClientRectLocal(window);
    RECT area = scrollRect ? Intersect(*scrollRect, client) : client;
    if (clipRect)
        area = Intersect(area, *clipRect);
    Window* top = TopLevelOf(window);
    if (!Empty(area) && top && top->surface && CanPaint(window)) {
        RECT origin = ClientInSurface(window);
        // The surface is shared by the whole top-level window, so the area is shifted to surface
        // coordinates and cut to what is visible of this client area.
        RECT inSurface = Intersect(Offset(area, origin.left, origin.top), VisibleClientInSurface(window));
        MovePixels(*top->surface, inSurface, dx, dy);
        MarkPresentDue(top, inSurface);
    }
    // What was waiting to be painted moves with the pixels.
    if (!Empty(window->updateRect))
        window->updateRect = Intersect(Offset(window->updateRect, dx, dy), client);
    // The strips the move uncovered.
    RECT exposedX = area, exposedY = area;
    // For an area from 0 to 100, dx 10 exposes 0 to 10 and dx -10 exposes 90 to 100. The same
    // holds downwards for dy.
    if (dx > 0)
        exposedX.right = area.left + dx;
    else
        exposedX.left = area.right + dx;
    if (dy > 0)
        exposedY.bottom = area.top + dy;
    else
        exposedY.top = area.bottom + dy;
    if (dx != 0)
        InvalidateClient(window, &exposedX, true, Children::Leave);
    if (dy != 0)
        InvalidateClient(window, &exposedY, true, Children::Leave);
    // The loop runs over a copy of the list and looks handles up again, so it survives changes to
    // the children while they are placed.
    if (!scrollRect)
        for (HWND childHwnd : std::vector<HWND>(window->children))
            if (Window* child = LiveWindow(childHwnd))
                PlaceWindow(child, 0, child->windowRect.left + dx, child->windowRect.top + dy, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
