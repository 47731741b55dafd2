// Placing windows: SetWindowPos and its messages, no-op changes, z-order with
// the topmost band, minimise / maximise / restore, geometry from the desktop.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Only these messages take part in the comparisons, and their order here has no meaning:
// WM_NCCALCSIZE is listed after WM_WINDOWPOSCHANGED but is expected before it. The tests share the
// fixture's two windows, act on them through the API or through the headless desktop, and then
// compare the recorded messages or ask both sides for the resulting geometry. Changes from the
// desktop, and painting, show only after a Pump.
const std::vector<UINT> PlacementMessages = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE,
                                             WM_SHOWWINDOW,        WM_NCCALCSIZE,        WM_PAINT};

// Gives each test a top-level window at 10, 10 of 300 x 200 with a child at 5, 5 of 50 x 50, and
// an empty record. Several tests repeat these numbers as the place the windows already have, so a
// change here has to be made there too.
class WindowPlacement : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        top = rec->CreateTopLevel(10, 10, 300, 200);
        child = rec->CreateChild(top, 5, 5, 50, 50);
        // Painting left over from creation is handled now and then cleared. Without the Pump it
        // would turn up in the first Pump of a test and spoil its counts.
        Pump();
        rec->Clear();
    }
    // Walks the top-level windows from the uppermost down: GetTopWindow(0) gives the first,
    // GW_HWNDNEXT the one below, and 0 ends the walk. The front of the result is therefore the
    // window above all others.
    std::vector<HWND> TopLevelOrder()
    {
        std::vector<HWND> order;
        for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(h);
        return order;
    }
    std::unique_ptr<Recorder> rec;
    HWND top = 0, child = 0;
};

TEST_F(WindowPlacement, ChangesToThePlaceAndStateAWindowHasDoNothing)
{
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    // Each action asks for exactly what SetUp established, so none changes anything and the order
    // of the rows does not matter.
    const Case cases[] = {
        {"MoveWindow to the same rectangle", [&] { MoveWindow(top, 10, 10, 300, 200, TRUE); }},
        {"MoveWindow of a child to its place", [&] { MoveWindow(child, 5, 5, 50, 50, TRUE); }},
        {"SetWindowPos with everything kept",
         [&] { SetWindowPos(top, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
        {"showing a shown window", [&] { ShowWindow(top, SW_SHOW); }},
        {"showing a shown child", [&] { ShowWindow(child, SW_SHOWNA); }},
        {"raising the top window", [&] { SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"HWND_NOTOPMOST on a normal window",
         [&] { SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec->Clear();
        c.action();
        // Catches what comes later as well: a needless repaint would be recorded only here and not
        // during the action.
        Pump();
        EXPECT_TRUE(rec->messages.empty()) << "got " << rec->messages.size() << " messages, first 0x" << std::hex
                                           << (rec->messages.empty() ? 0 : rec->messages[0].message);
    }
    HWND hidden = rec->CreateChild(top, 0, 0, 5, 5, 9, WS_CHILD);
    rec->Clear();
    // ShowWindow answers whether the window was visible before, which is FALSE for a child made
    // without WS_VISIBLE.
    EXPECT_FALSE(ShowWindow(hidden, SW_HIDE));
    EXPECT_TRUE(rec->messages.empty());
}

TEST_F(WindowPlacement, MovingAndSizingSendsPosChangedThenMoveAndSize)
{
    // From 5, 5 and 50 x 50 both place and size change, so both WM_MOVE and WM_SIZE are due.
    // WM_NCCALCSIZE falls between the two position messages, because the new client area must be
    // known before the change is announced.
    ASSERT_TRUE(SetWindowPos(child, 0, 20, 30, 70, 40, SWP_NOZORDER));
    EXPECT_EQ(rec->MessagesOf(child, PlacementMessages),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    auto size = rec->Last(child, WM_SIZE);
    EXPECT_EQ(size->wParam, SIZE_RESTORED);
    EXPECT_EQ(LoWord(uint64_t(size->lParam)), 70);
    EXPECT_EQ(HiWord(uint64_t(size->lParam)), 40);
    rec->Clear();
    // Only x changes, from 20 to 25; with SWP_NOSIZE the two zeros are ignored. No size means
    // neither WM_NCCALCSIZE nor WM_SIZE.
    SetWindowPos(child, 0, 25, 30, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(rec->MessagesOf(child, PlacementMessages),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    // Clears the record but not the areas still waiting to be painted. Both moves left such areas,
    // and they are merged into one WM_PAINT for each window.
    rec->Clear();
    Pump();
    EXPECT_EQ(rec->Count(child, WM_PAINT), 1) << "a moved child repaints at its new place";
    EXPECT_EQ(rec->Count(top, WM_PAINT), 1) << "and its old place is repainted by the parent";
}

TEST_F(WindowPlacement, PosChangingMayAlterTheRequest)
{
    rec->handler = [&](HWND h, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // lParam points to the WINDOWPOS the platform goes on to use, so writing into it changes
        // the outcome. Only the width is replaced: 80 x 80 becomes 33 x 80.
        if (h == child && msg == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(l)->cx = 33;
        return std::nullopt;
    };
    SetWindowPos(child, 0, 0, 0, 80, 80, SWP_NOZORDER | SWP_NOMOVE);
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 33);
    EXPECT_EQ(r.bottom, 80);
}

TEST_F(WindowPlacement, TopmostBandKeepsItsWindowsAboveTheOthers)
{
    HWND second = rec->CreateTopLevel(50, 50, 100, 100);
    HWND third = rec->CreateTopLevel(60, 60, 100, 100);
    // Each new top-level window is placed above the earlier ones, so the order is the reverse of
    // creation.
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{third, second, top}));
    ASSERT_TRUE(SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    // The same state is read in three places: the platform's own answer, the extended style bit
    // and the native window. All must change together, here and on leaving the band.
    EXPECT_TRUE(IsWindowTopmost(top));
    EXPECT_TRUE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(headless::IsNativeTopmost(top));
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{top, third, second}));

    // Raising works within a window's own band: second passes third but stays below top.
    BringWindowToTop(second);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{top, second, third})) << "the band stays above";
    HWND fourth = rec->CreateTopLevel(0, 0, 10, 10);
    EXPECT_EQ(TopLevelOrder().front(), top) << "new windows go under the band";
    (void)fourth;

    ASSERT_TRUE(SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_FALSE(IsWindowTopmost(top));
    EXPECT_FALSE(headless::IsNativeTopmost(top));
    EXPECT_EQ(TopLevelOrder().front(), top) << "it leaves the band at the top of the others";
    BringWindowToTop(second);
    EXPECT_EQ(TopLevelOrder().front(), second);
}

TEST_F(WindowPlacement, SiblingOrderDecidesWhichOverlappingChildTakesTheClick)
{
    // Has the same rectangle as child, so only the order of the siblings decides between them. A
    // new child goes below its siblings, the opposite of a new top-level window.
    HWND under = rec->CreateChild(top, 5, 5, 50, 50, 2);
    POINT p{20, 20};
    // 20, 20 in the parent is 15, 15 inside both children; the hit test and the click need it as a
    // screen position.
    ClientToScreen(top, &p);
    EXPECT_EQ(WindowFromPoint(p), child) << "the earlier child is above";
    ASSERT_TRUE(SetWindowPos(under, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    // GW_CHILD gives the uppermost child, so it follows the order of the siblings and not that of
    // creation.
    EXPECT_EQ(GetWindow(top, GW_CHILD), under);
    EXPECT_EQ(WindowFromPoint(p), under);
    rec->Clear();
    headless::Click(p.x, p.y);
    Pump();
    EXPECT_EQ(rec->Count(under, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec->Count(child, WM_LBUTTONDOWN), 0);
    SetWindowPos(under, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), child);
}

TEST_F(WindowPlacement, TopmostCanBeSetBeforeTheFirstShowAndOwnedWindowsFollow)
{
    // Made without WS_VISIBLE, so the topmost state has to be kept for a window that has not been
    // shown yet.
    HWND later = rec->CreateTopLevel(0, 0, 100, 100, WS_OVERLAPPEDWINDOW);
    HWND owned = rec->CreateTopLevel(0, 0, 50, 50, WS_POPUP, 0, later);
    ASSERT_TRUE(SetWindowPos(later, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(IsWindowTopmost(later));
    // Only later was passed to SetWindowPos; its owned window must be taken into the band along
    // with it.
    EXPECT_TRUE(IsWindowTopmost(owned));
    EXPECT_TRUE(headless::IsNativeTopmost(later));
    EXPECT_FALSE(IsWindowVisible(later)) << "it was not shown by it";
    ShowWindow(later, SW_SHOW);
    EXPECT_TRUE(headless::IsNativeShown(later));
    // Asked again because the first show must not lose a state that was set while the window was
    // hidden.
    EXPECT_TRUE(headless::IsNativeTopmost(later));
    EXPECT_EQ(TopLevelOrder()[0], owned) << "owned windows stay above their owner";
    EXPECT_EQ(TopLevelOrder()[1], later);
}

TEST_F(WindowPlacement, ADisplayWithoutTopmostIsReportedOnceOnStderr)
{
    headless::SetTopmostSupported(false);
    testing::internal::CaptureStderr();
    // The band is entered twice with a departure between, so a report made at each attempt would
    // give two lines.
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    std::string err = testing::internal::GetCapturedStderr();
    // Once per process: a test run before this one may have had the message.
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_TRUE(IsWindowTopmost(top)) << "the platform's own order still holds it above";
}

TEST_F(WindowPlacement, MinimiseAndMaximiseKeepTheNormalRectangleForRestore)
{
    RECT normal;
    GetWindowRect(top, &normal);
    ShowWindow(top, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(top));
    EXPECT_EQ(headless::NativeState(top), headless::WindowState::Maximized);
    // The thick frame lies just outside the screen; the client area reaches
    // its left edge, and the desktop's window is the screen.
    const int frame = GetSystemMetrics(SM_CXFRAME);
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, -frame);
    // The frame sticks out on both sides: with a frame of 4 the window runs from -4 to the screen
    // width plus 4, which is 8 more than the screen.
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) + 2 * frame);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.x, 0);
    // The native rectangle leaves out the hidden frame and is exactly the screen, whereas
    // GetWindowRect answers with the frame included.
    RECT native = headless::NativeRect(top);
    EXPECT_EQ(native.left, 0);
    EXPECT_EQ(native.top, 0);
    EXPECT_EQ(native.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(native.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(rec->Last(top, WM_SIZE)->wParam, SIZE_MAXIMIZED);
    // A click at the screen's left edge is in the client area, at its left.
    headless::Click(0, origin.y + 10);
    Pump();
    auto click = rec->Last(top, WM_LBUTTONDOWN);
    ASSERT_TRUE(click);
    EXPECT_EQ(SignedLoWord(uint64_t(click->lParam)), 0);

    // Minimised from maximised, the window has to remember two things: that it was maximised and
    // what its normal rectangle was. The first SW_RESTORE uses up the former, the second the
    // latter.
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    EXPECT_FALSE(IsZoomed(top));
    EXPECT_EQ(rec->Last(top, WM_SIZE)->wParam, SIZE_MINIMIZED);
    ShowWindow(top, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(top)) << "a window minimised from maximised restores to maximised";
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(top));
    // Compared with the rectangle taken at the start, which must have come through both state
    // changes untouched.
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, normal.left);
    EXPECT_EQ(r.right, normal.right);
    EXPECT_EQ(r.bottom, normal.bottom);
    EXPECT_EQ(rec->Last(top, WM_SIZE)->wParam, SIZE_RESTORED);
    EXPECT_EQ(headless::NativeState(top), headless::WindowState::Normal);
}

// Maximised by the desktop to the place it gives, the window's frame lies
// just outside that place.
TEST_F(WindowPlacement, MaximisedByTheDesktopTheFrameLiesJustOutside)
{
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // The desktop gives a place that starts at y 30 and not at the screen's top, so the bottom is
    // 30 + 500 = 530. With a frame of 4 the window would be -4, 26, 804, 534.
    headless::SetNativeGeometry(top, 0, 30, 800, 500, headless::WindowState::Maximized);
    Pump();
    EXPECT_TRUE(IsZoomed(top));
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, -frame);
    EXPECT_EQ(r.top, 30 - frame);
    EXPECT_EQ(r.right, 800 + frame);
    EXPECT_EQ(r.bottom, 530 + frame);
    RECT native = headless::NativeRect(top);
    EXPECT_EQ(native.left, 0);
    EXPECT_EQ(native.right, 800);
    // No state is given and the window is expected to be back to normal. Its rectangle then equals
    // the native one, with the right edge at 40 + 400 = 440.
    headless::SetNativeGeometry(top, 40, 50, 400, 300);
    Pump();
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 40) << "restored, the frame is the window's again";
    EXPECT_EQ(r.right, 440);
}

TEST_F(WindowPlacement, GeometryChangedOnTheDesktopReachesTheWindow)
{
    headless::SetNativeGeometry(top, 40, 50, 400, 300);
    Pump();
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right, 440);
    auto size = rec->Last(top, WM_SIZE);
    ASSERT_TRUE(size);
    RECT client;
    GetClientRect(top, &client);
    // WM_SIZE carries the client size, which is smaller than the 400 x 300 the desktop gave by the
    // frame and caption.
    EXPECT_EQ(LoWord(uint64_t(size->lParam)), client.right);
    EXPECT_EQ(headless::PresentedSize(top).cx, 400) << "the surface follows and is presented again";

    // The rectangle is the same as before, so only the state can bring about what follows.
    headless::SetNativeGeometry(top, 40, 50, 400, 300, headless::WindowState::Minimized);
    Pump();
    EXPECT_TRUE(IsIconic(top));
    headless::SetNativeGeometry(top, 40, 50, 400, 300, headless::WindowState::Normal);
    Pump();
    EXPECT_FALSE(IsIconic(top));
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, 400);
}

TEST_F(WindowPlacement, ClientAreaFollowsTheStyleAndAdjustWindowRectInvertsIt)
{
    struct Case {
        // A style pair and the insets it must produce: how far the client area lies inside each
        // edge of the window.
        LONG style;
        DWORD exStyle;
        int left, top, right, bottom; // insets of the client area
    };
    // The insets are sums: a thin border is 1, a thick or dialog frame 4, a caption 20 and a
    // scroll bar 17. So WS_OVERLAPPEDWINDOW has 4 + 20 = 24 at the top, WS_CAPTION with its thin
    // border 1 + 20 = 21, and the bordered window with scroll bars 1 + 17 = 18 at the right and
    // bottom.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, 4, 24, 4, 4},
        {WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
        {WS_POPUP | WS_CAPTION, 0, 1, 21, 1, 1},
        {WS_POPUP | WS_DLGFRAME, 0, 4, 4, 4, 4},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 4, 24, 4, 4},
        {WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 1, 1, 18, 18},
        {WS_POPUP, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND w = rec->CreateTopLevel(100, 100, 200, 150, c.style, c.exStyle);
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(client.right, 200 - c.left - c.right);
        EXPECT_EQ(client.bottom, 150 - c.top - c.bottom);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(origin.x, 100 + c.left);
        EXPECT_EQ(origin.y, 100 + c.top);
        // Goes the other way, from client size to window size. In the first row the client is 192
        // x 122; adjusting gives -4, -24, 196, 126, which is 200 x 150 again. The row with scroll
        // bars holds only if their strips are added too.
        RECT outer{0, 0, client.right, client.bottom};
        AdjustWindowRectEx(&outer, c.style, FALSE, c.exStyle);
        EXPECT_EQ(outer.right - outer.left, 200);
        EXPECT_EQ(outer.bottom - outer.top, 150);
        DestroyWindow(w);
    }
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "File");
    // The menu goes in the argument that holds a child's id, which is why GWL_ID answers with it
    // below. The client height is 150 - 24 - 4 - 18 = 104.
    HWND menuWindow = CreateWindow(Recorder::ClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, 0, bar, 0, nullptr);
    RECT client;
    GetClientRect(menuWindow, &client);
    EXPECT_EQ(client.bottom, 150 - 24 - 4 - 18) << "a window with a menu bar loses a row of SM_CYMENU";
    EXPECT_EQ(GetWindowLong(menuWindow, GWL_ID), bar);

    RECT withMenu{0, 0, 100, 100};
    AdjustWindowRect(&withMenu, WS_OVERLAPPEDWINDOW, TRUE);
    // The menu row lies above the client area, so it extends the top edge: caption 20, frame 4 and
    // menu 18 make -42.
    EXPECT_EQ(withMenu.top, -(20 + 4 + 18));
}

TEST_F(WindowPlacement, DefaultPlaceAndSizeOfTopLevelWindowsAndTheMinimumTrackSize)
{
    // CW_USEDEFAULT as x leaves the place to the platform, and as width the size; the zeros beside
    // them are not taken as a y and a height.
    HWND first = rec->CreateTopLevel(CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    HWND second = rec->CreateTopLevel(CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    RECT a, b;
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    EXPECT_GT(a.right - a.left, 100);
    EXPECT_GT(a.bottom - a.top, 100);
    EXPECT_NE(a.left, b.left) << "default places cascade";
    // Asks for less than a sizable window may have, so creation widens it to the system's minimum.
    HWND tiny = rec->CreateTopLevel(0, 0, 10, 10, WS_OVERLAPPEDWINDOW);
    RECT t;
    GetWindowRect(tiny, &t);
    EXPECT_EQ(t.right - t.left, GetSystemMetrics(SM_CXMINTRACK));
    HWND popup = rec->CreateTopLevel(0, 0, 10, 10, WS_POPUP);
    GetWindowRect(popup, &t);
    EXPECT_EQ(t.right - t.left, 10) << "a popup may be small";
    rec->handler = [](HWND, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // The limits are changed in place through lParam, and creation then cuts the 400 asked for
        // down to 150.
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = {150, 150};
        return std::nullopt;
    };
    HWND capped = rec->CreateTopLevel(0, 0, 400, 400, WS_OVERLAPPEDWINDOW);
    GetWindowRect(capped, &t);
    EXPECT_EQ(t.right - t.left, 150);
}

TEST_F(WindowPlacement, SetWindowPosAndMoveWindowKeepTheMinimumSizeAsCreationDoes)
{
    const int minX = GetSystemMetrics(SM_CXMINTRACK), minY = GetSystemMetrics(SM_CYMINTRACK);
    HWND sizable = rec->CreateTopLevel(0, 0, 300, 200, WS_OVERLAPPEDWINDOW);
    HWND popup = rec->CreateTopLevel(0, 0, 300, 200, WS_POPUP);
    // Outer size from GetWindowRect, since the track limits apply to the whole window and not to
    // its client area.
    auto size = [](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    SetWindowPos(sizable, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(size(sizable).cx, minX);
    EXPECT_EQ(size(sizable).cy, minY);
    // Width and height are limited separately: 10 is raised to the minimum while 500 is kept.
    MoveWindow(sizable, 5, 5, 10, 500, TRUE);
    EXPECT_EQ(size(sizable).cx, minX);
    EXPECT_EQ(size(sizable).cy, 500);
    MoveWindow(popup, 0, 0, 10, 10, TRUE);
    EXPECT_EQ(size(popup).cx, 10) << "a popup without a sizing frame may be small";
    MoveWindow(child, 0, 0, 0, 0, TRUE);
    EXPECT_EQ(size(child).cx, 0) << "a child window has no minimum";

    // The window's own minimum counts, as at creation.
    rec->handler = [](HWND, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {222, 111};
        return std::nullopt;
    };
    // 50 x 50 is below what the handler now asks for, so the result is 222 x 111.
    SetWindowPos(sizable, 0, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(size(sizable).cx, 222);
    EXPECT_EQ(size(sizable).cy, 111);
    rec->handler = nullptr;

    // The handler's minimum is gone by now, and the system's minimum must not apply to a minimised
    // window either.
    ShowWindow(sizable, SW_MINIMIZE);
    EXPECT_EQ(size(sizable).cx, GetSystemMetrics(SM_CXICON)) << "a minimised window keeps its icon's size";
}

TEST_F(WindowPlacement, EmptyScrollRangeTakesTheBarAndItsStripAway)
{
    HWND list = rec->CreateChild(top, 0, 0, 100, 100, 5, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    RECT client;
    GetClientRect(list, &client);
    // The vertical bar takes a strip of 17 from the client area, leaving 83.
    EXPECT_EQ(client.right, 100 - 17);
    int min = -1, max = -1;
    GetScrollRange(list, SB_VERT, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 100);
    rec->Clear();
    // A range whose ends are equal leaves nothing to scroll, so the style bit is cleared. The
    // client grows from 83 to 100, which accounts for the one WM_SIZE counted below.
    SetScrollRange(list, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(rec->Count(list, WM_SIZE), 1);
    SetScrollRange(list, SB_VERT, 0, 10, TRUE);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    // Answers the previous position, 0, and not the new one. The 20 asked for exceeds the range of
    // 0 to 10 set just before.
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 20, TRUE), 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 10) << "clamped to the range";
}

} // namespace
