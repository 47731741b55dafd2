// The control menu: the standard items greyed as the window's style and
// state allow, the window's own copy that a program extends (once, however
// often it asks, as the notes program does) and throws away again, and its
// commands, which reach the window's current procedure as WM_SYSCOMMAND.

#include "menu_fixture.h"

#include <string>

namespace {

// The main window's style: sizable, a control menu and a minimise box, no
// maximise box.
constexpr LONG MainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;
constexpr UINT MenuBarCommand = 256;
constexpr UINT ToolBarCommand = 15;

std::vector<WPARAM> g_seenBySubclass;
LONG g_previous = 0;

LRESULT Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SYSCOMMAND)
        g_seenBySubclass.push_back(wParam);
    return CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

// What the notes program does to enter its control-menu interface: look
// first, then add a separator and its two commands.
void AddInterfaceCommands(HWND hwnd)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (GetMenuState(menu, MenuBarCommand, MF_BYCOMMAND) != 0xFFFF)
        return;
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, MenuBarCommand, "Menu Bar");
    AppendMenu(menu, MF_STRING, ToolBarCommand, "Tool Bar");
}

std::vector<UINT> Ids(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

const std::vector<UINT> StandardIds{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};

class SystemMenu : public MenuTest {};

TEST_F(SystemMenu, StandardItemsAreGreyedWhereTheStyleOrStateDoesNotAllowThem)
{
    struct Case {
        const char* what;
        LONG style;
        int show;
        // Restore, Move, Size, Minimize, Maximize allowed
        bool allowed[5];
    };
    const Case cases[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, SW_SHOW, {false, true, true, true, true}},
        {"the main window", MainStyle, SW_SHOW, {false, true, true, true, false}},
        {"a fixed dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, SW_SHOW, {false, true, false, false, false}},
        {"minimised", WS_OVERLAPPEDWINDOW | WS_VISIBLE, SW_MINIMIZE, {true, true, false, false, true}},
        {"maximised", WS_OVERLAPPEDWINDOW | WS_VISIBLE, SW_SHOWMAXIMIZED, {true, false, false, true, false}},
    };
    const UINT commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = MakeWindow(0, c.style);
        ShowWindow(w, c.show);
        HMENU menu = GetSystemMenu(w, FALSE);
        ASSERT_NE(menu, 0);
        EXPECT_EQ(Ids(menu), StandardIds);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(GetMenuState(menu, commands[i], MF_BYCOMMAND), c.allowed[i] ? MF_ENABLED : MF_GRAYED) << i;
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
        char text[32];
        GetMenuString(menu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "&Close\tAlt+F4");
        DestroyWindow(w);
    }
    HWND child = rec->CreateChild(MakeWindow(0), 0, 0, 10, 10);
    EXPECT_EQ(GetSystemMenu(child, FALSE), 0) << "child windows have none";
}

TEST_F(SystemMenu, TheCopyIsExtendedOnceAndRevertBringsTheStandardMenuBack)
{
    HWND w = MakeWindow(0, MainStyle);
    HMENU copy = GetSystemMenu(w, FALSE);
    EXPECT_EQ(GetSystemMenu(w, FALSE), copy) << "the same copy each time";
    for (int i = 0; i < 3; ++i)
        AddInterfaceCommands(w);
    std::vector<UINT> extended = StandardIds;
    extended.insert(extended.end(), {0, MenuBarCommand, ToolBarCommand});
    EXPECT_EQ(Ids(copy), extended);
    int separators = 0;
    for (int i = 0; i < GetMenuItemCount(copy); ++i)
        separators += (GetMenuState(copy, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    EXPECT_EQ(separators, 2) << "the standard one and exactly one added";

    EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
    EXPECT_EQ(GetMenuItemCount(copy), -1) << "the copy is gone";
    HMENU fresh = GetSystemMenu(w, FALSE);
    EXPECT_EQ(Ids(fresh), StandardIds);
    EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
    EXPECT_EQ(GetSystemMenu(w, TRUE), 0) << "reverting twice is harmless";
}

TEST_F(SystemMenu, ItsCommandsReachASubclassedProcedureAsWmSysCommand)
{
    HWND w = MakeWindow(0, MainStyle);
    g_seenBySubclass.clear();
    g_previous = SetWindowLong(w, GWL_WNDPROC, WndProcHandle(Subclass));
    AddInterfaceCommands(w);
    HMENU copy = GetSystemMenu(w, FALSE);

    // The mouse: a click on the box opens the control menu.
    ClickAt(CenterOf(w, places::SystemBox));
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        RECT r, outer;
        GetWindowRect(popup, &r);
        GetWindowRect(w, &outer);
        EXPECT_EQ(r.left, outer.left + places::SystemBox.left) << "below the box";
        EXPECT_EQ(r.top, outer.top + places::BelowCaption);
        ClickAt(CenterOf(popup, places::SystemItems[8])); // Menu Bar
    });
    Pump();
    auto init = rec->Last(w, WM_INITMENUPOPUP);
    EXPECT_EQ(init->wParam, copy);
    EXPECT_EQ(init->lParam, MakeLParam(0, TRUE));
    EXPECT_EQ(rec->Last(w, WM_INITMENU)->wParam, copy) << "a window without a bar";

    // The keyboard: Alt+Space opens it with its first item selected.
    headless::AdvanceClock(1000);
    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::KeyPress(VK_SPACE, headless::ModAlt);
    headless::KeyUp(VK_MENU);
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(PopupSelection(popup), 0);
        headless::KeyPress(VK_UP); // round to the last: Tool Bar
        headless::KeyPress(VK_RETURN);
    });
    Pump();
    std::vector<WPARAM> chosen;
    for (WPARAM command : g_seenBySubclass)
        if (command != SC_MOUSEMENU + HTSYSMENU && (command & 0xFFF0) != SC_KEYMENU)
            chosen.push_back(command);
    EXPECT_EQ(chosen, (std::vector<WPARAM>{MenuBarCommand, ToolBarCommand}));
    EXPECT_TRUE(IsWindow(w)) << "commands of the program's own do nothing by default";

    // Close, by its access key, closes the window through its procedure.
    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::KeyPress(VK_SPACE, headless::ModAlt);
    headless::KeyUp(VK_MENU);
    WhenIdle([&](HWND) { headless::TypeText("c"); });
    Pump();
    EXPECT_EQ(g_seenBySubclass.back(), SC_CLOSE);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SystemMenu, TheStandardCommandsAreCarriedOutAndAnIconOpensItsMenu)
{
    HWND w = MakeWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Minimize, chosen from the box's menu.
    ClickAt(CenterOf(w, places::SystemBox));
    WhenIdle([&](HWND popup) { ClickAt(CenterOf(popup, places::SystemItems[3])); }); // Minimize
    Pump();
    ASSERT_TRUE(IsIconic(w));
    // A press on the icon opens the control menu there, Restore enabled.
    RECT icon;
    GetWindowRect(w, &icon);
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        RECT r;
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.bottom, icon.top) << "above the icon at the screen's bottom";
        headless::KeyPress(VK_DOWN);
        headless::KeyPress(VK_RETURN);
    });
    SendMessage(w, WM_NCLBUTTONDOWN, HTCAPTION, MakeLParam(WORD(icon.left + 5), WORD(icon.top + 5)));
    Pump();
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(rec->Last(w, WM_SYSCOMMAND)->wParam, SC_RESTORE);
}

} // namespace
