#pragma once
// A top-level window with a menu bar on the headless desktop, and a way to
// drive a menu loop: the loop blocks the test until it ends, so input that
// needs the popups to be on the screen is queued step by step, each time the
// loop waits for input (WM_ENTERIDLE). A loop that waits when no step is left
// stops the test (the headless backend refuses to wait for nothing).

#include "support/platform_test.h"
#include "support/recorder.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Where the classic look puts the menus, in pixels, measured once from
// screenshots and kept here as plain numbers, so that a layout that moves an
// item or changes its size makes the tests' clicks land elsewhere. Bar titles
// and the control-menu box are in the window's coordinates, popup items in
// the popup window's (its frame is one pixel; an item is 18 rows high, a
// separator 8). The fonts are those of scripts/setup.sh.
namespace places {
// MakeBar() in a window of MakeWindow's default size and style.
constexpr RECT BarTitles[] = {{4, 24, 48, 41}, {48, 24, 95, 41}}; // File, Edit
// Its menus: File (New, Open, the separator, Exit, and the widest, "Added",
// where a test appends it), Edit (Undo, Cut, More) and More (Alpha, Beta).
constexpr RECT FileItems[] = {{1, 1, 74, 19}, {1, 19, 74, 37}, {1, 37, 74, 45}, {1, 45, 74, 63}};
constexpr RECT FileItemsWithAdded[] = {{1, 1, 83, 19}, {1, 19, 83, 37}, {1, 37, 83, 45}, {1, 45, 83, 63},
                                       {1, 63, 83, 81}};
constexpr RECT EditItems[] = {{1, 1, 73, 19}, {1, 19, 73, 37}, {1, 37, 73, 55}};
constexpr RECT MoreItems[] = {{1, 1, 78, 19}, {1, 19, 78, 37}};
// The control-menu box of a captioned window, and the first row below the
// caption and its line, where the control menu opens.
constexpr RECT SystemBox{4, 4, 21, 22};
constexpr int BelowCaption = 24;
// The control menu: Restore, Move, Size, Minimize, Maximize, a separator,
// Close; then a separator, Menu Bar and Tool Bar where a test adds them.
constexpr RECT SystemItems[] = {{1, 1, 144, 19},   {1, 19, 144, 37},  {1, 37, 144, 55},  {1, 55, 144, 73},
                                {1, 73, 144, 91},  {1, 91, 144, 99},  {1, 99, 144, 117}, {1, 117, 144, 125},
                                {1, 125, 144, 143}, {1, 143, 144, 161}};
} // namespace places

class MenuTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bar "&File" (New 101, Open 102 greyed, -, Exit 103) and "&Edit"
    // (Undo 201, Cu&t 202 checked, a sub-menu "&More" with Alpha 211 and
    // Beta 212).
    HMENU MakeBar();
    HWND MakeWindow(HMENU bar, LONG style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int width = 300, int height = 200);

    // The screen point at the middle of `place`, a rectangle in the window's
    // own coordinates (0, 0 = its outer top-left corner), for the places below.
    static POINT CenterOf(HWND window, RECT place);
    // The item the loop shows selected in a popup window, -1 for none.
    int PopupSelection(HWND popupWindow);

    // The next time the menu loop waits for input, `step` runs with the
    // innermost popup window (0 when none is open); steps run in order.
    void WhenIdle(std::function<void(HWND popup)> step) { m_steps.push_back(std::move(step)); }
    void ClickAt(POINT p) { headless::Click(p.x, p.y); }

    // The messages of the menu loop that reached `hwnd`, in order, and the
    // command at the end.
    std::vector<UINT> MenuMessages(HWND hwnd) const;
    // The WM_COMMAND ids (or WM_SYSCOMMAND numbers) `hwnd` received.
    std::vector<WPARAM> Commands(HWND hwnd, UINT message = WM_COMMAND) const;

    std::unique_ptr<Recorder> rec;
    // A test's own answers, asked before the fixture hands a message on.
    Recorder::Handler handler;
    int idleWithoutStep = 0;

private:
    std::deque<std::function<void(HWND)>> m_steps;
};
