/*
 * Runs a window whose procedure turns menu picks, list selections and edits into changes of its
 * controls and lines of a log. The handlers share one state record, g_demo, so one demo window can
 * exist at a time. CreateDemoWindow resets that record and stores the log before it makes the
 * window, because WM_CREATE arrives while CreateWindow is still running. LogLayout then needs the
 * control handles that WM_CREATE stored, and RunMessageLoop dispatches messages until WM_DESTROY
 * logs the final contents and posts the quit. The log must outlive the window.
 */
#include "demo_window.h"

#include "platform/gdi.h"

#include <string>
#include <vector>

namespace demo {

namespace {

constexpr const char* ClassName = "PlatformDemo";
constexpr WORD ListId = 1;
constexpr WORD EditId = 2;
constexpr int Gap = 8;
// WM_ENTERIDLE's wParam while a menu is open.
constexpr WPARAM MenuIdle = 2;

const std::vector<std::string> StartItems{"Apple", "Banana", "Cherry"};

struct DemoState {
    DemoLog* log = nullptr;
    HWND list = 0;
    HWND edit = 0;
    // Kept so that OnInitMenuPopup can tell this menu from the Help and control menus.
    HMENU itemMenu = 0;
    bool showCount = false;
    bool sortedAdding = true; // new items go to their alphabetical place
    int added = 0;
    // The popup logged last. Idle messages repeat while a menu stays open, and this keeps them to
    // one log line for each popup.
    HWND lastPopup = 0;
};

DemoState g_demo;

std::string ListText(int index)
{
    int length = int(SendMessage(g_demo.list, LB_GETTEXTLEN, WPARAM(index), 0));
    // LB_ERR is negative, so an index with no item, such as -1 for no selection, gives an empty
    // text.
    if (length < 0)
        return {};
    // One character more than the text, for the NUL that LB_GETTEXT writes; the resize below drops
    // it again.
    std::string text(size_t(length) + 1, '\0');
    SendMessage(g_demo.list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

std::string EditText()
{
    int length = GetWindowTextLength(g_demo.edit);
    std::string text(size_t(length) + 1, '\0');
    GetWindowText(g_demo.edit, text.data(), length + 1);
    text.resize(size_t(std::max(0, length)));
    return text;
}

// Negative (LB_ERR) when nothing is selected, which is why callers test for >= 0.
int Selection() { return int(SendMessage(g_demo.list, LB_GETCURSEL, 0, 0)); }
int Count() { return int(SendMessage(g_demo.list, LB_GETCOUNT, 0, 0)); }

void ShowTitle(HWND hwnd)
{
    std::string title = DemoTitle;
    if (g_demo.showCount)
        title += " - " + std::to_string(Count()) + " items";
    SetWindowText(hwnd, title.c_str());
}

void FillList()
{
    // Reset Demo calls this again on a filled list, so the old items must go first.
    SendMessage(g_demo.list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : StartItems)
        SendMessage(g_demo.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

HMENU MakeMenuBar()
{
    HMENU item = CreatePopupMenu();
    AppendMenu(item, MF_STRING, CmdCopyToText, "&Copy to Text");
    AppendMenu(item, MF_STRING, CmdAddItem, "&Add Item");
    AppendMenu(item, MF_STRING, CmdRemoveItem, "&Remove Item");
    AppendMenu(item, MF_SEPARATOR, 0, nullptr);
    AppendMenu(item, MF_STRING, CmdShowCount, "Show C&ount");
    // The check mark matches the initial value of sortedAdding; later OnInitMenuPopup brings it up
    // to date whenever the menu opens.
    AppendMenu(item, MF_STRING | MF_CHECKED, CmdSortedAdding, "&Sorted Adding");
    AppendMenu(item, MF_STRING, CmdClearText, "C&lear Text");
    AppendMenu(item, MF_STRING | MF_GRAYED, CmdUndo, "&Undo");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, CmdAbout, "&About...");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, item, "&Item");
    AppendMenu(bar, MF_POPUP, help, "&Help");
    g_demo.itemMenu = item;
    return bar;
}

void OnCreate(HWND hwnd)
{
    // The 10 by 10 size of both controls is provisional; OnSize gives them their real places.
    g_demo.list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY |
                                                 LBS_NOINTEGRALHEIGHT,
                               0, 0, 10, 10, hwnd, HMENU(ListId), 0, nullptr);
    g_demo.edit = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE |
                                               ES_AUTOVSCROLL | ES_WANTRETURN,
                               0, 0, 10, 10, hwnd, HMENU(EditId), 0, nullptr);
    FillList();
    // FALSE asks for this window's own copy of the control menu, so the added command appears in
    // no other window.
    HMENU system = GetSystemMenu(hwnd, FALSE);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    AppendMenu(system, MF_STRING, SysReset, "R&eset Demo");
}

void OnSize(int width, int height)
{
    // Three gaps: left, middle and right. A width of 461 gives half = 437 / 2 = 218; the edit box
    // takes the remainder, 461 - 24 - 218 = 219, so the odd pixel is not lost and the right gap
    // stays 8.
    int half = (width - 3 * Gap) / 2;
    MoveWindow(g_demo.list, Gap, Gap, half, height - 2 * Gap, TRUE);
    MoveWindow(g_demo.edit, 2 * Gap + half, Gap, width - 3 * Gap - half, height - 2 * Gap, TRUE);
}

void LogText() { g_demo.log->Line("text " + OneLine(EditText())); }

void OnMenuCommand(HWND hwnd, UINT id)
{
    g_demo.log->Line("command " + std::to_string(id));
    switch (id) {
    case CmdCopyToText:
        if (Selection() >= 0) {
            SetWindowText(g_demo.edit, ListText(Selection()).c_str());
            LogText();
        }
        break;
    case CmdAddItem: {
        // The counter does not go down on removal or on Reset Demo, so a number is not reused
        // while the window lives.
        std::string text = "Item " + std::to_string(++g_demo.added);
        int at = Count();
        // Finds the first item greater than the new text; without one, the item goes to the end.
        // The comparison is by character, not by number: "Item 10" goes before "Item 2". The
        // result is alphabetical only if the list already was, which items added with the option
        // off can break.
        if (g_demo.sortedAdding)
            for (int i = 0; i < Count(); ++i)
                if (text < ListText(i)) {
                    at = i;
                    break;
                }
        SendMessage(g_demo.list, LB_INSERTSTRING, WPARAM(at), reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(g_demo.list, LB_SETCURSEL, WPARAM(at), 0);
        break;
    }
    case CmdRemoveItem:
        if (int at = Selection(); at >= 0) {
            SendMessage(g_demo.list, LB_DELETESTRING, WPARAM(at), 0);
            // Count() is already the new count here. Removing item 3 of 0 to 3 selects item 2,
            // removing one further up selects the item that took its place, and removing the last
            // one left passes -1, which clears the selection.
            SendMessage(g_demo.list, LB_SETCURSEL, WPARAM(std::min(at, Count() - 1)), 0);
        }
        break;
    case CmdShowCount: g_demo.showCount = !g_demo.showCount; break;
    case CmdSortedAdding: g_demo.sortedAdding = !g_demo.sortedAdding; break;
    case CmdClearText:
        SetWindowText(g_demo.edit, "");
        LogText();
        break;
    case CmdAbout:
        MessageBox(hwnd, "A window of the platform: menus, a list box and an edit box.", "About Platform Demo",
                   MB_OK | MB_ICONINFORMATION);
        break;
    default: break;
    }
    // Done after every command, since the count or the option that shows it may have changed.
    ShowTitle(hwnd);
}

void OnControlCommand(HWND control, int code)
{
    if (control == g_demo.list && code == LBN_SELCHANGE) {
        int at = Selection();
        g_demo.log->Line("select " + std::to_string(at) + " " + ListText(at));
    } else if (control == g_demo.edit && code == EN_CHANGE) {
        LogText();
    }
}

// The Item menu offers Remove only with an item selected, and shows which
// options are on.
void OnInitMenuPopup(HMENU menu)
{
    if (menu != g_demo.itemMenu)
        return;
    EnableMenuItem(menu, CmdRemoveItem, MF_BYCOMMAND | (Selection() >= 0 ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(menu, CmdShowCount, MF_BYCOMMAND | (g_demo.showCount ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, CmdSortedAdding, MF_BYCOMMAND | (g_demo.sortedAdding ? MF_CHECKED : MF_UNCHECKED));
}

void OnMenuIdle(HWND popup)
{
    if (popup == g_demo.lastPopup)
        return;
    // Zero is stored too, so a popup that follows an idle message without one is logged even if
    // its handle is the same as before.
    g_demo.lastPopup = popup;
    if (!popup)
        return;
    RECT r;
    GetWindowRect(popup, &r);
    g_demo.log->Line("popup " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
                     " " + std::to_string(r.bottom));
}

void OnDestroy()
{
    std::string items;
    // WM_DESTROY reaches a window before its children are destroyed, so the list and the edit box
    // can still be read. The items are joined as in "Apple|Banana|Cherry".
    for (int i = 0; i < Count(); ++i)
        items += (i ? "|" : "") + ListText(i);
    g_demo.log->Line("final items=" + items + " text=" + OneLine(EditText()));
    g_demo.log->Line("exit");
    PostQuitMessage(0);
}

LRESULT DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: OnCreate(hwnd); return 0;
    case WM_SIZE: OnSize(LoWord(uint64_t(lParam)), HiWord(uint64_t(lParam))); return 0;
    case WM_SETFOCUS: SetFocus(g_demo.list); return 0;
    case WM_COMMAND:
        // The low word of lParam is the control's handle and the high word its notification code;
        // a zero handle means that the command came from a menu, with its id in wParam. The cast
        // to int16_t keeps the sign of negative codes.
        if (LoWord(uint64_t(lParam)) == 0)
            OnMenuCommand(hwnd, wParam);
        else
            OnControlCommand(HWND(LoWord(uint64_t(lParam))), int(int16_t(HiWord(uint64_t(lParam)))));
        return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(HMENU(wParam)); return 0;
    case WM_ENTERIDLE:
        if (wParam == MenuIdle)
            OnMenuIdle(HWND(lParam));
        return 0;
    // Forgotten when the menus close, so that opening the same menu again logs its popup again.
    case WM_EXITMENULOOP: g_demo.lastPopup = 0; return 0;
    case WM_SYSCOMMAND:
        if (wParam == SysReset) {
            g_demo.log->Line("syscommand " + std::to_string(wParam));
            FillList();
            SetWindowText(g_demo.edit, "");
            return 0;
        }
        // Other control-menu commands, such as moving and closing, must go on to DefWindowProc,
        // which carries them out.
        break;
    case WM_DESTROY: OnDestroy(); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Goes through screen coordinates: with the window at (120, 100) and the client area of `from`
// starting at (140, 150), the point (100, 50) becomes (240, 200) on the screen and (120, 100) in
// the window.
POINT WindowPointOf(HWND hwnd, HWND from, POINT p)
{
    ClientToScreen(from, &p);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    return {p.x - outer.left, p.y - outer.top};
}

std::string PointText(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

} // namespace

HWND CreateDemoWindow(DemoLog& log)
{
    g_demo = DemoState{};
    g_demo.log = &log;
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DemoProc;
    // A class background may be a system colour's index plus one; the one keeps index 0 distinct
    // from no brush.
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = ClassName;
    if (!RegisterClass(&wc))
        return 0;
    HMENU bar = MakeMenuBar();
    HWND hwnd = CreateWindow(ClassName, DemoTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 100, 460, 320, 0, bar, 0,
                             nullptr);
    if (!hwnd) {
        // A window that was made owns its menu bar and destroys it; without a window that is left
        // to this function.
        DestroyMenu(bar);
        return 0;
    }
    UpdateWindow(hwnd);
    return hwnd;
}

void LogLayout(HWND hwnd, DemoLog& log)
{
    RECT outer;
    GetWindowRect(hwnd, &outer);
    log.Line("window " + std::to_string(outer.left) + " " + std::to_string(outer.top) + " " +
             std::to_string(outer.right) + " " + std::to_string(outer.bottom));
    for (int i = 0; i < Count(); ++i) {
        RECT item;
        SendMessage(g_demo.list, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        log.Line("listitem " + std::to_string(i) + " " + PointText(WindowPointOf(hwnd, g_demo.list, centre)));
    }
    RECT edit;
    GetClientRect(g_demo.edit, &edit);
    // A client rectangle starts at (0, 0), so half its right and bottom edges is the centre.
    log.Line("edit " + PointText(WindowPointOf(hwnd, g_demo.edit, {edit.right / 2, edit.bottom / 2})));
    // The bar's first title begins at the frame's inner edge, right under
    // the caption; the control-menu box is the caption's left end.
    const int frame = GetSystemMetrics(SM_CXFRAME), top = GetSystemMetrics(SM_CYFRAME);
    // With a frame of 4 and a caption and a menu bar of 20 each, this is (4 + 8, 4 + 20 + 10) =
    // (12, 34).
    log.Line("menutitle " + PointText({frame + 8, top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2}));
    log.Line("sysbox " + PointText({frame + GetSystemMetrics(SM_CXSIZE) / 2, top + GetSystemMetrics(SM_CYCAPTION) / 2}));
    log.Line("ready");
}

int RunMessageLoop()
{
    MSG msg;
    // GetMessage answers 0 for WM_QUIT, whose wParam holds the code given to PostQuitMessage.
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}

} // namespace demo
