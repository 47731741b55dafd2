/*
 * Turns a window's style bits, menu and scroll state into the geometry of everything around its
 * client area, and maps screen points back to those parts. FrameKindOf picks the frame,
 * NonClientInsets adds caption, menu bar and scroll bars to it, and both DefaultClientRect and
 * AdjustWindowRectEx build on that sum. The part rectangles are relative to the window's top left
 * corner, not the screen, and an empty one means the part is absent. DefaultHitTest checks a point
 * against the same rectangles, so a change to one moves its hit area too.
 */
#include "user/frame/nonclient_metrics.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

MenuBarHeightProvider g_menuBarHeight = nullptr;

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_DLGFRAME counts here only without
// WS_BORDER; otherwise every captioned window would get a dialog frame. The extended style decides
// by itself.
bool HasDialogFrame(LONG style, DWORD exStyle)
{
    return (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER));
}

// Caption buttons belong to top-level windows; on a child the same style bits
// are WS_GROUP and WS_TABSTOP.
bool HasCaptionButtons(const Window* window) { return HasCaption(window->style) && !window->IsChild(); }

int OuterWidth(const Window* window) { return Width(window->windowRect); }
int OuterHeight(const Window* window) { return Height(window->windowRect); }

bool ShowsBar(const Window* window, int bar)
{
    if (window->style & WS_MINIMIZE)
        return false;
    return bar == SB_VERT ? (window->style & WS_VSCROLL) != 0 : (window->style & WS_HSCROLL) != 0;
}

} // namespace

// The order settles mixed styles: WS_CAPTION with WS_THICKFRAME is Sizable, WS_CAPTION alone is
// Border, and WS_EX_DLGMODALFRAME makes either of them Dialog.
FrameKind FrameKindOf(LONG style, DWORD exStyle)
{
    if (HasDialogFrame(style, exStyle))
        return FrameKind::Dialog;
    if (style & WS_THICKFRAME)
        return FrameKind::Sizable;
    if (style & WS_BORDER)
        return FrameKind::Border;
    return FrameKind::None;
}

Insets FrameInsets(LONG style, DWORD exStyle)
{
    int cx = 0, cy = 0;
    switch (FrameKindOf(style, exStyle)) {
    case FrameKind::Dialog:
        cx = GetSystemMetrics(SM_CXDLGFRAME);
        cy = GetSystemMetrics(SM_CYDLGFRAME);
        break;
    case FrameKind::Sizable:
        cx = GetSystemMetrics(SM_CXFRAME);
        cy = GetSystemMetrics(SM_CYFRAME);
        break;
    case FrameKind::Border:
        cx = GetSystemMetrics(SM_CXBORDER);
        cy = GetSystemMetrics(SM_CYBORDER);
        break;
    case FrameKind::None: break;
    }
    return {cx, cy, cx, cy};
}

// Both bits must be set; a plain non-zero test would take a window with only WS_BORDER for a
// captioned one.
bool HasCaption(LONG style) { return (style & WS_CAPTION) == WS_CAPTION; }

// For WS_CAPTION, WS_THICKFRAME and WS_VSCROLL with an 18-pixel menu bar, the top is 4 + 20 + 18 =
// 42, the right 4 + 17 = 21, and the left and bottom stay 4.
Insets NonClientInsets(LONG style, DWORD exStyle, int menuBarHeight)
{
    Insets in = FrameInsets(style, exStyle);
    if (HasCaption(style))
        in.top += GetSystemMetrics(SM_CYCAPTION);
    in.top += menuBarHeight;
    if (style & WS_VSCROLL)
        in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

void SetMenuBarHeightProvider(MenuBarHeightProvider provider) { g_menuBarHeight = provider; }

// The width goes to the provider, which may answer a height that depends on it. Child and
// minimized windows answer 0 before it is asked; with no provider set, a menu counts as one
// SM_CYMENU row.
int MenuBarHeight(const Window* window, int windowWidth)
{
    if (window->IsChild() || (window->style & WS_MINIMIZE))
        return 0;
    if (g_menuBarHeight)
        return g_menuBarHeight(window->hwnd, windowWidth);
    return window->menu ? GetSystemMetrics(SM_CYMENU) : 0;
}

// The result is in the coordinates of the rectangle passed in, and a minimized window gets that
// rectangle back whole. At a width of 6 with 4-pixel frames, left is 4 and right would be 2, so
// right is raised to 4.
RECT DefaultClientRect(const Window* window, const RECT& windowRect)
{
    if (window->style & WS_MINIMIZE)
        return windowRect;
    Insets in = NonClientInsets(window->style, window->exStyle, MenuBarHeight(window, Width(windowRect)));
    RECT r{windowRect.left + in.left, windowRect.top + in.top, windowRect.right - in.right,
           windowRect.bottom - in.bottom};
    // A window smaller than its frame has an empty client area, never an
    // inverted one.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

RECT CaptionRect(const Window* window)
{
    if (!HasCaption(window->style) || (window->style & WS_MINIMIZE))
        return {};
    Insets f = FrameInsets(window->style, window->exStyle);
    return {f.left, f.top, OuterWidth(window) - f.right, f.top + GetSystemMetrics(SM_CYCAPTION)};
}

RECT SystemMenuBoxRect(const Window* window)
{
    RECT caption = CaptionRect(window);
    if (Empty(caption) || !(window->style & WS_SYSMENU) || !HasCaptionButtons(window))
        return {};
    return {caption.left, caption.top, caption.left + GetSystemMetrics(SM_CXSIZE), caption.bottom};
}

RECT MaximizeBoxRect(const Window* window)
{
    RECT caption = CaptionRect(window);
    if (Empty(caption) || !(window->style & WS_MAXIMIZEBOX) || !HasCaptionButtons(window))
        return {};
    return {caption.right - GetSystemMetrics(SM_CXSIZE), caption.top, caption.right, caption.bottom};
}

// The box sits left of the maximize box, or takes its place when there is none. With the caption
// ending at 196, it spans 160 to 178 beside a maximize box and 178 to 196 without one.
RECT MinimizeBoxRect(const Window* window)
{
    RECT caption = CaptionRect(window);
    if (Empty(caption) || !(window->style & WS_MINIMIZEBOX) || !HasCaptionButtons(window))
        return {};
    RECT maxBox = MaximizeBoxRect(window);
    int right = Empty(maxBox) ? caption.right : maxBox.left;
    return {right - GetSystemMetrics(SM_CXSIZE), caption.top, right, caption.bottom};
}

RECT MenuBarRect(const Window* window)
{
    int height = MenuBarHeight(window, OuterWidth(window));
    if (height <= 0)
        return {};
    Insets f = FrameInsets(window->style, window->exStyle);
    int top = f.top + (HasCaption(window->style) ? GetSystemMetrics(SM_CYCAPTION) : 0);
    return {f.left, top, OuterWidth(window) - f.right, top + height};
}

RECT ScrollBarRect(const Window* window, int bar)
{
    if (!ShowsBar(window, bar))
        return {};
    POINT origin = WindowScreenOrigin(window);
    POINT client = ClientScreenOrigin(window);
    // The bars are laid against the current client rectangle, moved here into window coordinates.
    // Each bar ends where the client area ends, so with both shown the corner square between them
    // belongs to neither.
    RECT c = Offset(ClientRectLocal(window), client.x - origin.x, client.y - origin.y);
    if (bar == SB_VERT)
        return {c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return {c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

RECT ScrollThumbRect(const Window* window, int bar)
{
    RECT r = ScrollBarRect(window, bar);
    const ScrollBarState& s = bar == SB_VERT ? window->vscroll : window->hscroll;
    if (Empty(r) || s.max <= s.min)
        return {};
    bool vertical = bar == SB_VERT;
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    int thumb = vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
    int length = vertical ? Height(r) : Width(r);
    // The track is the distance the thumb can travel. A bar shorter than two arrows and a thumb
    // (17 each, 51 in all) has no room for one, and the result is empty.
    int track = length - 2 * arrow - thumb;
    if (track < 0)
        return {};
    // Clamping keeps the thumb between the arrows when the position lies outside the range, and
    // the 64-bit product keeps a large range from overflowing. In a 200-pixel bar the track is
    // 149, so position 50 of 0 to 100 gives 50 * 149 / 100 = 74 and the thumb starts at 17 + 74 =
    // 91.
    int offset = int(int64_t(std::clamp(s.pos, s.min, s.max) - s.min) * track / (s.max - s.min));
    if (vertical)
        return {r.left, r.top + arrow + offset, r.right, r.top + arrow + offset + thumb};
    return {r.left + arrow + offset, r.top, r.left + arrow + offset + thumb, r.bottom};
}

LRESULT DefaultHitTest(const Window* window, POINT screenPoint)
{
    POINT origin = WindowScreenOrigin(window);
    POINT p{screenPoint.x - origin.x, screenPoint.y - origin.y};
    int w = OuterWidth(window), h = OuterHeight(window);
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
        return HTNOWHERE;
    if (window->style & WS_MINIMIZE)
        return HTCAPTION;
    POINT client = ClientScreenOrigin(window);
    if (Contains(Offset(ClientRectLocal(window), client.x - origin.x, client.y - origin.y), p))
        return HTCLIENT;

    Insets f = FrameInsets(window->style, window->exStyle);
    // The client area was ruled out above, so these edge tests see only points outside it. Right
    // and bottom edges are exclusive: in a window 200 wide, a 4-pixel right frame covers 196 to
    // 199.
    bool left = p.x < f.left, right = p.x >= w - f.right, top = p.y < f.top, bottom = p.y >= h - f.bottom;
    if (left || right || top || bottom) {
        // Only a sizable window that is not maximized reports directions to drag in.
        if (!(window->style & WS_THICKFRAME) || (window->style & WS_MAXIMIZE))
            return HTBORDER;
        int cx = GetSystemMetrics(SM_CXSIZE), cy = GetSystemMetrics(SM_CYSIZE);
        // Corners reach 18 pixels along each edge, not just the small square where two frames
        // cross. In a 200 by 100 window, (10, 2) is HTTOPLEFT while (50, 2) is HTTOP.
        bool nearLeft = p.x < cx, nearRight = p.x >= w - cx, nearTop = p.y < cy, nearBottom = p.y >= h - cy;
        if ((top && nearLeft) || (left && nearTop))
            return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop))
            return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom))
            return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom))
            return HTBOTTOMRIGHT;
        return top ? HTTOP : bottom ? HTBOTTOM : left ? HTLEFT : HTRIGHT;
    }
    // The buttons lie inside the caption, so they must be tested before HTCAPTION is answered.
    if (Contains(CaptionRect(window), p)) {
        if (Contains(SystemMenuBoxRect(window), p))
            return HTSYSMENU;
        if (Contains(MinimizeBoxRect(window), p))
            return HTMINBUTTON;
        if (Contains(MaximizeBoxRect(window), p))
            return HTMAXBUTTON;
        return HTCAPTION;
    }
    if (Contains(MenuBarRect(window), p))
        return HTMENU;
    if (Contains(ScrollBarRect(window, SB_VERT), p))
        return HTVSCROLL;
    if (Contains(ScrollBarRect(window, SB_HORZ), p))
        return HTHSCROLL;
    // Points no part claims end up here, such as the corner between two scroll bars.
    return (window->style & WS_THICKFRAME) ? HTSIZE : HTNOWHERE;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYSCREEN: {
        // Screen sizes follow the desktop window; until there is one, 1024 by 768 stands in.
        Window* desktop = DesktopWindow();
        if (!desktop)
            return index == SM_CYSCREEN ? 768 : 1024;
        return index == SM_CYSCREEN ? Height(desktop->windowRect) : Width(desktop->windowRect);
    }
    case SM_CYFULLSCREEN: return GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

// Grows a client rectangle by the insets DefaultClientRect takes off. For WS_CAPTION,
// WS_THICKFRAME and a menu, {0, 0, 300, 200} becomes {-4, -42, 304, 204}. With no window to ask
// about, the menu is taken as a single row, so a provider that answers another height makes the
// two differ.
void AdjustWindowRectEx(RECT* rect, LONG style, BOOL hasMenu, DWORD exStyle)
{
    if (!rect)
        return;
    Insets in = NonClientInsets(style, exStyle, hasMenu && !(style & WS_CHILD) ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
}

void AdjustWindowRect(RECT* rect, LONG style, BOOL hasMenu) { AdjustWindowRectEx(rect, style, hasMenu, 0); }
