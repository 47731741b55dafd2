/*
 * Lays a menu's items out in rows and caches their rectangles in the menu; hit-testing and
 * painting read them back through MenuBarItemRect. MenuBarOf brings the layout up to date for the
 * window's present width before it is used. SetMenu and DrawMenuBar have the frame computed again
 * when the bar's height may differ, and the provider set by InstallMenuBar supplies that height.
 */
#include "user/menus/menu_bar.h"

#include "platform/classic_painter.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/menus/menu_loop.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

namespace classic = gdi::classic;

int RowHeight() { return GetSystemMetrics(SM_CYMENU) - 1; }

// The item marked MF_HELP and those after it on its row stand at the row's
// right end.
void PushHelpItemsRight(Menu* menu, int width)
{
    auto& items = menu->items;
    size_t help = 0;
    // A help item with an empty rectangle, such as a separator, is not shown and cannot start the
    // group.
    while (help < items.size() && (!(items[help].flags & MF_HELP) || Empty(items[help].rect)))
        ++help;
    if (help == items.size())
        return;
    const int rowTop = items[help].rect.top;
    size_t last = help;
    for (size_t i = help + 1; i < items.size(); ++i)
        if (!Empty(items[i].rect) && items[i].rect.top == rowTop)
            last = i;
    // In a bar 300 wide, a group from 100 to 180 moves by 120 and ends at 300. A row that already
    // reaches the edge stays as it is.
    int shift = width - items[last].rect.right;
    if (shift <= 0)
        return;
    for (size_t i = help; i <= last; ++i)
        if (!Empty(items[i].rect))
            items[i].rect = Offset(items[i].rect, shift, 0);
}

void RecalcFrame(Window* window)
{
    PlaceWindow(window, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int BarWidth(const Window* window, int windowWidth)
{
    Insets f = FrameInsets(window->style, window->exStyle);
    return std::max(0, windowWidth - f.left - f.right);
}

// The width comes from the caller and not from the window's rectangle, so a height can be answered
// for a size the window does not have.
int ProvideHeight(HWND hwnd, int windowWidth)
{
    Window* window = LiveWindow(hwnd);
    Menu* menu = window ? FindMenu(window->menu) : nullptr;
    return menu ? LayoutMenuBar(menu, BarWidth(window, windowWidth)) : 0;
}

Window* TopLevelWindow(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window && !window->IsChild() && hwnd != DesktopHwnd() ? window : nullptr;
}

} // namespace

int LayoutMenuBar(Menu* menu, int width)
{
    // Items changed without a new revision would keep their old rectangles here.
    if (menu->barRevision == menu->revision && menu->barWidth == width)
        return menu->barHeight;
    HDC dc = GetDC(0);
    const int rowHeight = RowHeight();
    int x = 0, row = 0;
    bool any = false;
    for (MenuItem& item : menu->items) {
        item.rect = {};
        if (item.flags & MF_SEPARATOR)
            continue;
        int itemWidth = classic::MeasureMenuBarItem(dc, item.text.c_str()).cx;
        bool breakBefore = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        // Since any is false until an item is placed, a break on the first item, or a first item
        // wider than the bar, leaves no empty row above it. With width 150 and three items of 60,
        // the third would end at 180 and so starts the next row at 0.
        if (any && (breakBefore || x + itemWidth > width)) {
            ++row;
            x = 0;
        }
        item.rect = {x, row * rowHeight, x + itemWidth, (row + 1) * rowHeight};
        x += itemWidth;
        any = true;
    }
    ReleaseDC(0, dc);
    PushHelpItemsRight(menu, width);
    // The items' rectangles now hold the bar's layout, not a popup's.
    menu->popupRevision = ~0u;
    menu->barRevision = menu->revision;
    menu->barWidth = width;
    // The closing line is counted once for the whole bar: with rows of 19, one row gives 20 and
    // two give 39.
    menu->barHeight = any ? (row + 1) * rowHeight + 1 : 0;
    return menu->barHeight;
}

Menu* MenuBarOf(Window* window)
{
    // Callers take nullptr to mean no bar, whatever the window's menu field holds.
    if (window->IsChild() || (window->style & WS_MINIMIZE))
        return nullptr;
    Menu* menu = FindMenu(window->menu);
    if (menu)
        LayoutMenuBar(menu, BarWidth(window, Width(window->windowRect)));
    return menu;
}

RECT MenuBarItemRect(Window* window, int index)
{
    Menu* menu = MenuBarOf(window);
    RECT bar = MenuBarRect(window);
    if (!menu || Empty(bar) || index < 0 || size_t(index) >= menu->items.size())
        return {};
    RECT r = menu->items[size_t(index)].rect;
    // Hit-testing and painting both use this cut rectangle, so they agree on which part of an item
    // is visible.
    return Empty(r) ? RECT{} : Intersect(Offset(r, bar.left, bar.top), bar);
}

int MenuBarItemAt(Window* window, POINT p)
{
    Menu* menu = MenuBarOf(window);
    if (!menu || !Contains(MenuBarRect(window), p))
        return -1;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (Contains(MenuBarItemRect(window, int(i)), p))
            return int(i);
    return -1;
}

void PaintMenuBar(Window* window, HDC dc, int highlighted)
{
    RECT bar = MenuBarRect(window);
    Menu* menu = MenuBarOf(window);
    if (!menu || Empty(bar))
        return;
    // Until DrawMenuBar makes the frame again, a bar that grew must not
    // paint over the client area.
    POINT origin = WindowScreenOrigin(window);
    POINT client = ClientScreenOrigin(window);
    int saved = SaveDC(dc);
    // The difference is the client area's top in window coordinates; max keeps the clip from
    // ending above the bar's top. RestoreDC takes the clip off the caller's context again.
    IntersectClipRect(dc, bar.left, bar.top, bar.right, std::max(bar.top, client.y - origin.y));
    RECT back{bar.left, bar.top, bar.right, bar.bottom - 1};
    FillRect(dc, &back, GetSysColorBrush(COLOR_MENU));
    RECT line{bar.left, bar.bottom - 1, bar.right, bar.bottom};
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
    for (size_t i = 0; i < menu->items.size(); ++i) {
        RECT r = MenuBarItemRect(window, int(i));
        if (Empty(r))
            continue;
        const MenuItem& item = menu->items[i];
        unsigned state = classic::MenuItemNormal;
        if (int(i) == highlighted)
            state |= classic::MenuItemHighlighted;
        if (item.flags & MF_GRAYED)
            state |= classic::MenuItemGrayed;
        classic::DrawMenuBarItem(dc, r, item.text.c_str(), state);
    }
    RestoreDC(dc, saved);
}

void DetachMenuBar(HMENU menu)
{
    // The list is copied because SetMenu sends messages whose handlers may create or destroy
    // windows; LiveWindow passes over those that are gone.
    for (HWND hwnd : std::vector<HWND>(TopLevelList()))
        if (Window* window = LiveWindow(hwnd); window && window->menu == menu)
            SetMenu(hwnd, 0);
}

void InstallMenuBar() { SetMenuBarHeightProvider(ProvideHeight); }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HMENU GetMenu(HWND hwnd)
{
    Window* window = TopLevelWindow(hwnd);
    return window && FindMenu(window->menu) ? window->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* window = TopLevelWindow(hwnd);
    // Zero is allowed and takes the bar away; an unknown handle is refused before anything
    // changes.
    if (!window || (menu && !FindMenu(menu)))
        return FALSE;
    WindowHold hold(window);
    // A running loop holds indexes into the old bar, which would name other items after the
    // change.
    EndMenuLoopOf(hwnd);
    if (!hold.Alive())
        return FALSE;
    window->menu = menu;
    // The client area grows or shrinks by the bar: WM_NCCALCSIZE, and
    // WM_SIZE when its size changed.
    RecalcFrame(window);
    return TRUE;
}

void DrawMenuBar(HWND hwnd)
{
    Window* window = TopLevelWindow(hwnd);
    if (!window)
        return;
    // The bar's items changed: when its height did too, the client area
    // changes with it; otherwise the frame is painted again.
    if (Same(DefaultClientRect(window, window->windowRect), window->clientRect))
        MarkFrameDue(window);
    else
        RecalcFrame(window);
}
