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

class MenuTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bar "&File" (New 101, Open 102 greyed, -, Exit 103) and "&Edit"
    // (Undo 201, Cu&t 202 checked, a sub-menu "&More" with Alpha 211 and
    // Beta 212).
    HMENU MakeBar();
    HWND MakeWindow(HMENU bar, LONG style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int width = 300, int height = 200);

    // Screen points at the middle of a bar item of `hwnd`, of an item of the
    // popup window that the menu loop shows, and of the control-menu box.
    POINT BarItemCenter(HWND hwnd, int index);
    POINT PopupItemCenter(HWND popupWindow, int index);
    POINT SystemBoxCenter(HWND hwnd);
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
