// The window tree as callers see it: parents, owners, siblings, children,
// and which window lies under a point.

#include "platform/user.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <algorithm>

using namespace platform;
using namespace platform::user;

BOOL IsWindow(HWND hwnd) { return LiveWindow(hwnd) ? TRUE : FALSE; }

// IsDescendant counts a window as its own descendant, so the inequality test is what keeps a
// window from being its own child. Grandchildren and deeper windows do count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* ancestor = LiveWindow(parent);
    Window* window = LiveWindow(hwnd);
    return ancestor && window && ancestor != window && IsDescendant(ancestor, window) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    if (window->IsChild())
        return window->parent;
    // A popup names its owner as its parent; an overlapped window has none.
    return (window->style & WS_POPUP) ? window->owner : 0;
}

// Answers the old parent, or 0 when the move is refused. The child must be fully alive, not merely
// undead, and the new parent may not lie inside the child: such a loop would keep ParentOf walks
// from ending. windowRect stays as it is, so the same numbers now count from the new parent's
// client area.
HWND SetParent(HWND child, HWND newParent)
{
    Window* window = LiveWindow(child);
    if (!window || !window->IsChild() || window->life != Life::Alive)
        return 0;
    Window* parent = LiveWindow(newParent);
    if (!parent || parent == window || IsDescendant(window, parent))
        return 0;
    HWND old = window->parent;
    if (old == newParent)
        return old;
    bool visible = (window->style & WS_VISIBLE) != 0;
    // The vacated area is invalidated while the window still belongs to the old parent.
    if (visible)
        InvalidateParentArea(window, window->windowRect);
    // UnlinkWindow and LinkWindow both find their list through window->parent, so the handle must
    // leave the old list before the field changes and join the new one after. The false puts it in
    // front of its new siblings.
    UnlinkWindow(window);
    window->parent = newParent;
    LinkWindow(window, false);
    if (visible)
        InvalidateEverything(window);
    return old;
}

HWND GetDesktopWindow() { return DesktopHwnd(); }

// Top-level windows are kept in their own list and not among the desktop's children, so 0 and the
// desktop handle are both answered from that list.
HWND GetTopWindow(HWND hwnd)
{
    if (hwnd == 0 || hwnd == DesktopHwnd())
        return TopLevelList().empty() ? 0 : TopLevelList().front();
    Window* window = LiveWindow(hwnd);
    return window && !window->children.empty() ? window->children.front() : 0;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    if (relation == GW_CHILD)
        return GetTopWindow(hwnd);
    if (relation == GW_OWNER)
        return window->IsChild() ? 0 : window->owner;
    if (hwnd == DesktopHwnd())
        return 0;
    // The list runs from the top of the z-order down, so next means the window below. With A, B, C
    // in the list, B has C as next and A as previous, while C has no next and answers 0.
    const auto& list = SiblingList(window);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return 0;
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? 0 : *(it - 1);
    default: return 0;
    }
}

// Searches direct children only, front to back, so among duplicate ids the topmost child wins. The
// id is cut to 16 bits before comparing: 0x10005 looks for 5.
HWND GetDlgItem(HWND parent, int id)
{
    Window* window = LiveWindow(parent);
    if (!window)
        return 0;
    for (HWND hwnd : window->children)
        if (Window* child = LiveWindow(hwnd); child && child->id == WORD(id))
            return hwnd;
    return 0;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window && window->IsChild() ? window->id : 0;
}

namespace {

// The child-most shown window at a screen point, from `window` down. A child
// is reached only through its parent's client area, where it is seen.
Window* DeepestShownAt(Window* window, POINT screen, bool skipDisabled)
{
    // A point outside the client area, such as one on the border, belongs to this window itself,
    // even where a child's rectangle would reach it.
    POINT client = ClientScreenOrigin(window);
    if (!Contains(Offset(ClientRectLocal(window), client.x, client.y), screen))
        return window;
    // Children's rectangles are in client coordinates. With the client origin at (100, 50), the
    // screen point (130, 70) is tested as (30, 20).
    POINT local{screen.x - client.x, screen.y - client.y};
    for (HWND hwnd : window->children) {
        Window* child = LiveWindow(hwnd);
        // A skipped child does not block the point: siblings below it, and finally the parent,
        // still get their turn.
        if (!child || !(child->style & WS_VISIBLE) || (skipDisabled && (child->style & WS_DISABLED)))
            continue;
        if (Contains(child->windowRect, local))
            return DeepestShownAt(child, screen, skipDisabled);
    }
    return window;
}

} // namespace

namespace platform::user {

// Visibility and the outer rectangle of the top-level window are not tested here, so a point
// outside it answers topLevel itself. A disabled one answers nullptr.
Window* WindowForMouseAt(Window* topLevel, POINT screen)
{
    if (!topLevel || (topLevel->style & WS_DISABLED))
        return nullptr;
    return DeepestShownAt(topLevel, screen, true);
}

} // namespace platform::user

// The frontmost visible top-level window containing the point decides the answer. Disabled
// children are passed over, but a disabled top-level window can still be returned, unlike in
// WindowForMouseAt.
HWND WindowFromPoint(POINT screenPoint)
{
    for (HWND hwnd : TopLevelList()) {
        Window* window = LiveWindow(hwnd);
        if (!window || !(window->style & WS_VISIBLE))
            continue;
        RECT r = window->windowRect;
        if (Contains(r, screenPoint))
            return DeepestShownAt(window, screenPoint, true)->hwnd;
    }
    return 0;
}

// Looks one level down only, and hidden or disabled children count too. Outside the client area
// the answer is 0; inside it, with no child hit, it is the parent.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    Window* window = LiveWindow(parent);
    if (!window)
        return 0;
    if (!Contains(ClientRectLocal(window), clientPoint))
        return 0;
    for (HWND hwnd : window->children) {
        Window* child = LiveWindow(hwnd);
        if (!child)
            continue;
        // Children are placed in the parent's client coordinates.
        if (Contains(child->windowRect, clientPoint))
            return hwnd;
    }
    return parent;
}

void GetWindowRect(HWND hwnd, RECT* rect)
{
    Window* window = LiveWindow(hwnd);
    if (!rect)
        return;
    if (!window) {
        *rect = {};
        return;
    }
    // A child's windowRect is relative to its parent, so only the size is taken from it. A child
    // at {10, 20, 60, 50} whose screen origin is (110, 120) gives {110, 120, 160, 150}.
    POINT origin = WindowScreenOrigin(window);
    *rect = {origin.x, origin.y, origin.x + Width(window->windowRect), origin.y + Height(window->windowRect)};
}

void GetClientRect(HWND hwnd, RECT* rect)
{
    Window* window = LiveWindow(hwnd);
    if (rect)
        *rect = window ? ClientRectLocal(window) : RECT{};
}

// With an unknown handle the point is left unchanged, so the caller cannot tell this from a window
// whose client origin is (0, 0).
void ClientToScreen(HWND hwnd, POINT* point)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !point)
        return;
    POINT origin = ClientScreenOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
}

void ScreenToClient(HWND hwnd, POINT* point)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !point)
        return;
    POINT origin = ClientScreenOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
}

void MapWindowPoints(HWND from, HWND to, POINT* points, int count)
{
    if (!points)
        return;
    // An origin stays (0, 0) for the desktop, for 0 and for a dead handle, so each of these stands
    // for screen coordinates.
    POINT a{}, b{};
    if (Window* w = LiveWindow(from); w && from != DesktopHwnd())
        a = ClientScreenOrigin(w);
    if (Window* w = LiveWindow(to); w && to != DesktopHwnd())
        b = ClientScreenOrigin(w);
    // From a client origin of (100, 50) to one of (30, 20) each point moves by (70, 30), so (5, 5)
    // becomes (75, 35).
    for (int i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
}
