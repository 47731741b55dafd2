/*
 * Connects the recorder that the menu tests share to a queue of input steps, so that a test can
 * drive a menu loop that blocks it. Each WM_ENTERIDLE from a menu takes the oldest queued step and
 * runs it with the window found in lParam; the input that the step sends lets the loop go on.
 * Steps must be queued before the loop waits for them, and one left over fails the test at its
 * end.
 */
#include "menu_fixture.h"

#include "platform/gdi.h"
#include "platform/headless.h"
#include "user/menus/menu_loop.h"

using namespace platform::user;

void MenuTest::SetUp()
{
    PlatformTest::SetUp();
    // The client areas are erased in the window colour, so a frame test sees
    // where the frame ends.
    rec = std::make_unique<Recorder>(CS_DBLCLKS, HBRUSH(COLOR_WINDOW + 1));
    rec->handler = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_ENTERIDLE && wParam == MSGF_MENU) {
            if (m_steps.empty()) {
                ++idleWithoutStep;
            } else {
                // The step leaves the queue before it runs, so a step that calls WhenIdle itself
                // cannot disturb the one being run.
                auto step = std::move(m_steps.front());
                m_steps.pop_front();
                step(HWND(lParam));
            }
        }
        // The test's own handler comes after the step and is asked about WM_ENTERIDLE too.
        if (handler)
            return handler(hwnd, msg, wParam, lParam);
        return std::nullopt;
    };
}

void MenuTest::TearDown()
{
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " input steps were never needed";
    rec.reset();
    PlatformTest::TearDown();
}

HMENU MenuTest::MakeBar()
{
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101, "&New");
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 103, "E&xit");
    HMENU more = CreatePopupMenu();
    AppendMenu(more, MF_STRING, 211, "Alpha");
    AppendMenu(more, MF_STRING, 212, "Beta");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 201, "Undo");
    AppendMenu(edit, MF_STRING | MF_CHECKED, 202, "Cu&t");
    AppendMenu(edit, MF_POPUP, more, "&More");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, edit, "&Edit");
    return bar;
}

HWND MenuTest::MakeWindow(HMENU bar, LONG style, int width, int height)
{
    HWND hwnd = CreateWindowEx(0, Recorder::ClassName, "Menus", style, 100, 100, width, height, 0, bar, 0, nullptr);
    Pump();
    // Creating the window sends messages of its own; dropping them lets a test count from zero.
    rec->Clear();
    return hwnd;
}

POINT MenuTest::CenterOf(HWND window, RECT place)
{
    RECT outer;
    GetWindowRect(window, &outer);
    // For the Edit title {48, 24, 95, 41} in a window at 100, 100 this gives x = 100 + 143 / 2 =
    // 171 and y = 100 + 65 / 2 = 132.
    return {outer.left + (place.left + place.right) / 2, outer.top + (place.top + place.bottom) / 2};
}

int MenuTest::PopupSelection(HWND popupWindow)
{
    HMENU handle = 0;
    int selected = -1;
    return MenuLoopPopupState(popupWindow, &handle, &selected) ? selected : -1;
}

std::vector<UINT> MenuTest::MenuMessages(HWND hwnd) const
{
    return rec->MessagesOf(hwnd, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
}

std::vector<WPARAM> MenuTest::Commands(HWND hwnd, UINT message) const
{
    std::vector<WPARAM> out;
    for (const RecordedMessage& m : rec->messages)
        if (m.hwnd == hwnd && m.message == message)
            out.push_back(m.wParam);
    return out;
}
