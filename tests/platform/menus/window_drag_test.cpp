// Moving and sizing through the frame on the headless desktop, where the
// platform does it itself: dragging the caption moves the window, dragging
// a border or a corner sizes it within WM_GETMINMAXINFO's limits, Esc puts
// it back, Move and Size from the control menu work with the arrow keys,
// and a caption box acts only when released on it.

#include "menu_fixture.h"

#include "platform/gdi.h"
#include "user/frame/window_drag.h"

namespace {

class WindowDrag : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        handler = [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_GETMINMAXINFO) {
                auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
                mmi->ptMinTrackSize = {150, 100};
                mmi->ptMaxTrackSize = {400, 300};
            }
            return std::nullopt;
        };
        w = MakeWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE); // 100, 100, 300 x 200
    }
    static void Drag(POINT from, POINT to, bool escape = false)
    {
        headless::MouseMove(from.x, from.y);
        headless::MouseDown(headless::Button::Left, from.x, from.y);
        headless::MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        headless::MouseMove(to.x, to.y);
        if (escape)
            headless::KeyPress(VK_ESCAPE);
        headless::MouseUp(headless::Button::Left, to.x, to.y);
    }
    RECT Rect()
    {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    static bool Same(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    HWND w = 0;
};

TEST_F(WindowDrag, DraggingTheCaptionMovesTheWindowAndEscPutsItBack)
{
    Drag({250, 110}, {300, 140});
    Pump();
    RECT moved = Rect();
    EXPECT_TRUE(Same(moved, RECT{150, 130, 450, 330})) << moved.left << "," << moved.top;
    EXPECT_TRUE(Same(headless::NativeRect(w), moved)) << "the desktop shows it there";
    EXPECT_GE(rec->Count(w, WM_MOVE), 1);
    EXPECT_EQ(rec->Count(w, WM_SIZE), 0);

    Drag({300, 140}, {100, 500}, true);
    Pump();
    EXPECT_TRUE(Same(Rect(), moved)) << "Esc ends the drag where it began";
}

TEST_F(WindowDrag, DraggingABorderSizesTheWindowWithinItsLimits)
{
    struct Case {
        const char* what;
        POINT from; // a screen point on the frame of the window at 100, 100, 300 x 200
        int dx, dy;
        RECT expected;
    };
    const Case cases[] = {
        {"the right border", {398, 200}, 50, 0, {100, 100, 450, 300}},
        {"the left border", {101, 200}, -20, 0, {80, 100, 400, 300}},
        {"the bottom border", {250, 298}, 10, 30, {100, 100, 400, 330}},
        {"the bottom-right corner, past the largest size", {398, 298}, 500, 500, {100, 100, 500, 400}},
        {"the top-left corner, past the smallest size", {101, 101}, 300, 300, {250, 200, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPos(w, 0, 100, 100, 300, 200, SWP_NOZORDER);
        Pump();
        rec->Clear();
        Drag(c.from, {c.from.x + c.dx, c.from.y + c.dy});
        Pump();
        RECT r = Rect();
        EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        auto size = rec->Last(w, WM_SIZE);
        ASSERT_TRUE(size.has_value());
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(LoWord(uint64_t(size->lParam)), client.right);
    }
    // A window that cannot be sized is not sized by its border.
    SetWindowLong(w, GWL_STYLE, GetWindowLong(w, GWL_STYLE) & ~WS_THICKFRAME);
    SetWindowPos(w, 0, 100, 100, 300, 200, SWP_NOZORDER | SWP_FRAMECHANGED);
    Drag({100, 200}, {50, 200});
    Pump();
    EXPECT_TRUE(Same(Rect(), RECT{100, 100, 400, 300}));
}

TEST_F(WindowDrag, MoveAndSizeFromTheControlMenuTakeTheArrowKeys)
{
    struct Case {
        const char* what;
        WPARAM command;
        std::vector<UINT> keys;
        RECT expected;
    };
    const Case cases[] = {
        {"move", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {116, 108, 416, 308}},
        {"move, then Esc", SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE}, {100, 100, 400, 300}},
        {"size by the right border", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN}, {100, 100, 416, 300}},
        {"size by the top border", SC_SIZE, {VK_UP, VK_UP, VK_RETURN}, {100, 92, 400, 300}},
        // A second arrow across the first border makes a corner of it.
        {"size by the bottom-left corner", SC_SIZE, {VK_LEFT, VK_DOWN, VK_LEFT, VK_DOWN, VK_RETURN},
         {92, 100, 400, 308}},
        {"size by the top-right corner", SC_SIZE, {VK_UP, VK_RIGHT, VK_RIGHT, VK_UP, VK_UP, VK_RETURN},
         {100, 84, 408, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPos(w, 0, 100, 100, 300, 200, SWP_NOZORDER);
        for (UINT key : c.keys)
            headless::KeyPress(key);
        SendMessage(w, WM_SYSCOMMAND, c.command, 0);
        RECT r = Rect();
        EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(WindowDrag, ACaptionBoxShowsPressedWhileHeldAndActsOnlyWhenReleasedOnIt)
{
    // The minimise box: 260..278 across, 4..24 down, of the outer window;
    // its face's top-left pixel is shadow while pressed, highlight if not.
    const POINT box{100 + 268, 100 + 12};
    auto faceCorner = [this] { return headless::PresentedPixel(w, 261, 4) & 0xFFFFFF; };
    // Looked at from a timer that runs while the press is tracked.
    std::vector<COLORREF> looks;
    SetTimer(w, 1, 10, nullptr);
    handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TIMER)
            return std::nullopt;
        looks.push_back(faceCorner());
        if (looks.size() == 1) {
            EXPECT_EQ(platform::user::PressedCaptionBox(hwnd), HTMINBUTTON);
            headless::MouseMove(box.x - 100, box.y + 50); // off the box
        } else if (looks.size() == 2) {
            EXPECT_EQ(platform::user::PressedCaptionBox(hwnd), HTNOWHERE);
            headless::MouseUp(headless::Button::Left, box.x - 100, box.y + 50);
        }
        return std::nullopt;
    };
    headless::MouseMove(box.x, box.y);
    headless::MouseDown(headless::Button::Left, box.x, box.y);
    Pump();
    KillTimer(w, 1);
    ASSERT_GE(looks.size(), 2u);
    EXPECT_EQ(looks[0], GetSysColor(COLOR_BTNSHADOW)) << "pressed while held on it";
    EXPECT_EQ(looks[1], GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised again off it";
    EXPECT_FALSE(IsIconic(w)) << "released elsewhere: nothing";

    // A click on it minimises.
    headless::AdvanceClock(1000);
    ClickAt(box);
    Pump();
    EXPECT_TRUE(IsIconic(w));
    EXPECT_EQ(rec->Last(w, WM_SYSCOMMAND)->wParam, SC_MINIMIZE);
}

} // namespace
