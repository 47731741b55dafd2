/*
 * Measures, paints and hit-tests popup menus and creates the windows that show them. Layout writes
 * each item's rectangle into the menu itself and remembers the revision it was made for; painting
 * and hit testing both ask for the layout first, so they work from the same rectangles. A popup
 * window keeps no menu of its own: its paint asks the menu loop which menu and selection belong to
 * the handle. The window class must be registered before the first popup is created.
 */
#include "user/menus/menu_popup.h"

#include "platform/classic_painter.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "user/menus/menu_loop.h"
#include "user/windows/geometry.h"
#include "user/windows/window_class.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

namespace classic = gdi::classic;

constexpr const char* PopupClassName = "PlatformMenuPopup";

// A separator returns at once, so a highlight, gray or check on it has no effect. The other flags
// add up: a grayed item under the selection is passed on as highlighted and grayed together.
unsigned PainterState(const MenuItem& item, bool highlighted)
{
    if (item.flags & MF_SEPARATOR)
        return classic::MenuItemSeparator;
    unsigned state = highlighted ? classic::MenuItemHighlighted : classic::MenuItemNormal;
    if (item.flags & MF_GRAYED)
        state |= classic::MenuItemGrayed;
    if (item.flags & MF_CHECKED)
        state |= classic::MenuItemChecked;
    if (item.flags & MF_POPUP)
        state |= classic::MenuItemSubmenu;
    return state;
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    classic::DrawPopupMenuFrame(dc, client);
    HMENU handle = 0;
    int selected = -1;
    // When the loop shows no menu in this window, only the frame is drawn; EndPaint below still
    // has to run to finish the paint.
    if (MenuLoopPopupState(hwnd, &handle, &selected))
        if (Menu* menu = FindMenu(handle)) {
            LayoutPopupMenu(menu);
            for (size_t i = 0; i < menu->items.size(); ++i) {
                const MenuItem& item = menu->items[i];
                classic::DrawPopupMenuItem(dc, item.rect, item.text.c_str(), PainterState(item, int(i) == selected));
            }
        }
    EndPaint(hwnd, &ps);
}

LRESULT PopupProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1; // the paint covers every pixel
    // A click on a popup must not take the activation from the menu's owner, yet the mouse message
    // itself still arrives.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

SIZE LayoutPopupMenu(Menu* menu)
{
    if (menu->popupRevision == menu->revision)
        return menu->popupSize;
    HDC dc = GetDC(0);
    auto& items = menu->items;
    // Inside a one-pixel frame, items stand one under the other; each column
    // is as wide as its widest item.
    int x = 1, y = 1, bottom = 1, columnWidth = 0;
    size_t columnStart = 0;
    // Widens the column's items to a common right edge, so highlight and hit testing cover the
    // full width. It has to run before columnWidth is reset for the next column.
    auto finishColumn = [&](size_t end) {
        for (size_t k = columnStart; k < end; ++k)
            items[k].rect.right = items[k].rect.left + columnWidth;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        MenuItem& item = items[i];
        SIZE size = classic::MeasurePopupMenuItem(dc, item.text.c_str(), PainterState(item, false));
        // A break flag on the very first item is ignored; it would otherwise leave an empty
        // column.
        if (i > columnStart && (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
            finishColumn(i);
            x += columnWidth;
            y = 1;
            columnStart = i;
            columnWidth = 0;
        }
        item.rect = {x, y, x + size.cx, y + size.cy};
        y += size.cy;
        bottom = std::max(bottom, y);
        columnWidth = std::max(columnWidth, int(size.cx));
    }
    finishColumn(items.size());
    ReleaseDC(0, dc);
    // The items' rectangles now hold this layout, not a bar's.
    menu->barRevision = ~0u;
    menu->popupRevision = menu->revision;
    // With columns 80 and 60 wide, the second starts at x = 81 and the popup is 81 + 60 + 1 = 142
    // wide. A menu without items gives 2 by 2, the bare frame.
    menu->popupSize = {x + columnWidth + 1, bottom + 1};
    return menu->popupSize;
}

int PopupItemAt(Menu* menu, POINT point)
{
    LayoutPopupMenu(menu);
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (Contains(menu->items[i].rect, point))
            return (menu->items[i].flags & MF_SEPARATOR) ? -1 : int(i);
    return -1;
}

HWND CreatePopupMenuWindow(HWND owner, const RECT& r)
{
    Window* ownerWindow = LiveWindow(owner);
    Window* top = ownerWindow ? TopLevelOf(ownerWindow) : nullptr;
    // Above everything of its owner's band: the topmost band when the owner
    // stays on top.
    const bool topmost = top && (top->exStyle & WS_EX_TOPMOST);
    HWND hwnd = CreateWindowEx(topmost ? WS_EX_TOPMOST : 0, PopupClassName, "", WS_POPUP, r.left, r.top, Width(r),
                               Height(r), top ? top->hwnd : 0, 0, 0, nullptr);
    // The window is created hidden and shown here, because SWP_NOACTIVATE leaves the active window
    // as it is. The zeros are ignored under SWP_NOMOVE and SWP_NOSIZE.
    if (hwnd)
        SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return hwnd;
}

bool IsMenuPopupWindow(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    // Told by its window procedure, not by comparing class names.
    return window && window->cls && window->cls->wc.lpfnWndProc == PopupProcedure;
}

void RegisterMenuPopupClass()
{
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProcedure;
    wc.lpszClassName = PopupClassName;
    RegisterClass(&wc);
}

} // namespace platform::user
