// Sizes and places from outside: creation brings them within the 16-bit
// coordinates of the API, and a window's surface stays within its memory
// bound however large the window is.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The ends of a signed 16-bit number. The tests push extreme rectangles in by each route
// (creation, moving, and the answers of a window procedure) and check edges and not sizes, because
// a place and a size that each fit can still add up to an edge that does not. The surface is
// checked separately, after a Pump, since its bound is much tighter than that of the coordinates.
constexpr int MinCoordinate = -32768;
constexpr int MaxCoordinate = 32767;

void ExpectWithinCoordinates(const RECT& r, const char* what)
{
    for (LONG edge : {r.left, r.top, r.right, r.bottom}) {
        EXPECT_GE(edge, MinCoordinate) << what;
        EXPECT_LE(edge, MaxCoordinate) << what;
    }
    // A negative size must not come out as a rectangle turned inside out; an empty one is allowed.
    EXPECT_LE(r.left, r.right) << what;
    EXPECT_LE(r.top, r.bottom) << what;
}

// GetClientRect answers the client area at 0, 0: its edges lie within the
// coordinates when its width and height fit between their ends.
void ExpectClientWithinCoordinates(HWND hwnd, const char* what)
{
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.left, 0) << what;
    EXPECT_EQ(client.top, 0) << what;
    // 32767 - (-32768) = 65535, the widest area that fits between the two ends. A client area may
    // thus be wider than MaxCoordinate even though no edge on the screen lies beyond it.
    EXPECT_LE(client.right, MaxCoordinate - MinCoordinate) << what;
    EXPECT_LE(client.bottom, MaxCoordinate - MinCoordinate) << what;
}

void ExpectBoundedSurface(HWND hwnd)
{
    SIZE presented = headless::PresentedSize(hwnd);
    EXPECT_LE(presented.cx, 16384);
    EXPECT_LE(presented.cy, 16384);
    // At 4 bytes a pixel, 2^25 pixels are 128 MiB. The edge limits alone do not ensure this: 16384
    // x 16384 is 2^28 pixels, and at a width of 16384 only 2048 rows fit. The product is formed in
    // 64 bits so that it cannot overflow.
    EXPECT_LE(int64_t(presented.cx) * presented.cy, int64_t(1) << 25) << "128 MiB of pixels at most";
}

// Makes only the Recorder, so each test chooses its own windows. The base SetUp runs first because
// the Recorder depends on a running platform.
class WindowSizes : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
    }
    std::unique_ptr<Recorder> rec;
};

struct Placement {
    int x, y, width, height;
};

// Each row strains something different. INT_MAX twice overflows when place and size are added, and
// INT_MIN + 1 with INT_MAX gives an edge at exactly 0. 32000 and 5000 fit singly but make an edge
// at 37000. Negative sizes come next, and 16384 x 16384 fits the coordinates but not the surface
// bound.
const Placement Hostile[] = {
    {0, 0, INT_MAX, INT_MAX},
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX},
    {-40000, 70000, 100, 100},
    {32000, 32000, 5000, 5000},
    {10, 10, INT_MIN, -5},
    {0, 0, 16384, 16384},
};

TEST_F(WindowSizes, ATopLevelWindowOfAnySizeIsMadeWithinTheCoordinatesAndABoundedSurface)
{
    for (const Placement& p : Hostile) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.width << " x " << p.height);
        HWND top = CreateWindow(Recorder::ClassName, "big", WS_OVERLAPPEDWINDOW | WS_VISIBLE, p.x, p.y, p.width,
                                p.height, 0, 0, 0, nullptr);
        ASSERT_NE(top, 0);
        RECT outer, client;
        GetWindowRect(top, &outer);
        GetClientRect(top, &client);
        ExpectWithinCoordinates(outer, "outer");
        // Stricter than ExpectClientWithinCoordinates: the client's right and bottom may not pass
        // 32767 here.
        ExpectWithinCoordinates(client, "client");
        const auto size = rec->Last(top, WM_SIZE);
        ASSERT_TRUE(size.has_value());
        // The size travels in 16-bit words, so a wider client area would arrive cut off and differ
        // from what GetClientRect answers.
        EXPECT_EQ(LoWord(uint32_t(size->lParam)), client.right) << "WM_SIZE carries the client size";

        // A child far inside it paints and scrolls, even where the surface
        // does not reach.
        HWND child = rec->CreateChild(top, 100, 3000, 200, 200);
        ASSERT_NE(child, 0);
        Pump();
        ScrollWindow(child, 0, 10, nullptr, nullptr);
        InvalidateRect(child, nullptr, TRUE);
        Pump();
        // Checked after both Pumps, once the window and the scrolled child have been painted.
        ExpectBoundedSurface(top);
        DestroyWindow(top);
    }
}

TEST_F(WindowSizes, AChildIsMadeWithinTheCoordinatesOfItsParent)
{
    HWND top = rec->CreateTopLevel(0, 0, 300, 200);
    for (const Placement& p : Hostile) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.width << " x " << p.height);
        HWND child = CreateWindow(Recorder::ClassName, "", WS_CHILD | WS_VISIBLE, p.x, p.y, p.width, p.height, top,
                                  7, 0, nullptr);
        ASSERT_NE(child, 0);
        RECT outer;
        GetWindowRect(child, &outer);
        POINT base{0, 0};
        // GetWindowRect answers in screen coordinates, where the parent's origin is added and a
        // child at the limit may lie beyond it. Taking the origin away gives the place in the
        // parent, which is what the limit applies to.
        ClientToScreen(top, &base);
        ExpectWithinCoordinates({outer.left - base.x, outer.top - base.y, outer.right - base.x, outer.bottom - base.y},
                                "in the parent's client area");
        Pump();
        DestroyWindow(child);
    }
}

// A window procedure's answers are as much from outside as a caller's.
TEST_F(WindowSizes, AnswersOfTheWindowProcedureAreBroughtWithinTheCoordinates)
{
    rec->handler = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // A minimum track size of INT_MAX asks for the window to be enlarged without limit, so the
        // bound must be applied after the procedure has answered and not only to the caller's
        // numbers.
        if (message == WM_GETMINMAXINFO) {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            mmi->ptMinTrackSize = {INT_MAX, INT_MAX};
            mmi->ptMaxTrackSize = {INT_MAX, INT_MAX};
            return 0;
        }
        // The width of this answer, INT_MAX - INT_MIN, does not even fit in an int, so the edges
        // must be brought in before any size is computed from them.
        if (message == WM_NCCALCSIZE) {
            auto* r = reinterpret_cast<RECT*>(lParam);
            *r = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
            return 0;
        }
        return std::nullopt;
    };
    HWND top = rec->CreateTopLevel(100, 100, 300, 200);
    ASSERT_NE(top, 0);
    RECT outer, client;
    GetWindowRect(top, &outer);
    GetClientRect(top, &client);
    ExpectWithinCoordinates(outer, "outer");
    EXPECT_LE(client.right, MaxCoordinate - MinCoordinate) << "the client area's edges are within the coordinates";
    EXPECT_LE(client.bottom, MaxCoordinate - MinCoordinate);
    // The size gives way and not the place: with the left edge kept at 100, at most 32667 remains
    // for the width.
    EXPECT_EQ(outer.left, 100);
    Pump();
    ExpectBoundedSurface(top);
}

// Moving and sizing take the same places and sizes as creation, from callers
// and from a procedure's answer to WM_WINDOWPOSCHANGING alike.
TEST_F(WindowSizes, MovingAndSizingBringThePlaceWithinTheCoordinates)
{
    HWND top = rec->CreateTopLevel(0, 0, 300, 200);
    HWND child = rec->CreateChild(top, 5, 5, 50, 50);
    ASSERT_NE(child, 0);
    for (const Placement& p : Hostile) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.width << " x " << p.height);
        for (HWND hwnd : {top, child}) {
            RECT outer;
            SetWindowPos(hwnd, 0, p.x, p.y, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
            GetWindowRect(hwnd, &outer);
            // Only for the top-level window, as the child's rectangle is in screen coordinates and
            // includes the parent's origin. For the child, the client check has to do.
            if (hwnd == top)
                ExpectWithinCoordinates(outer, "outer after SetWindowPos");
            ExpectClientWithinCoordinates(hwnd, "client after SetWindowPos");

            MoveWindow(hwnd, p.x, p.y, p.width, p.height, TRUE);
            GetWindowRect(hwnd, &outer);
            if (hwnd == top)
                ExpectWithinCoordinates(outer, "outer after MoveWindow");
            ExpectClientWithinCoordinates(hwnd, "client after MoveWindow");
            // Back to an ordinary place, so the next case starts from it.
            MoveWindow(hwnd, 5, 5, 300, 200, TRUE);
        }
        Pump();
        ExpectBoundedSurface(top);
    }
}

TEST_F(WindowSizes, AnAnswerToWindowPosChangingIsBroughtWithinTheCoordinates)
{
    HWND top = rec->CreateTopLevel(100, 100, 300, 200);
    ASSERT_NE(top, 0);
    // Keeps what the procedure was handed, copied before the handler overwrites it, so the request
    // and the answer can be checked separately.
    std::vector<WINDOWPOS> seen;
    for (const Placement& p : Hostile) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.width << " x " << p.height);
        rec->handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_WINDOWPOSCHANGING) {
                auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
                seen.push_back(*wp);
                *wp = WINDOWPOS{wp->hwnd, wp->hwndInsertAfter, p.x, p.y, p.width, p.height, wp->flags};
                return 0;
            }
            if (message == WM_NCCALCSIZE) {
                auto* r = reinterpret_cast<RECT*>(lParam);
                *r = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
                return 0;
            }
            return std::nullopt;
        };
        // Drops the entries of the previous case, so that front() is the request made just below.
        seen.clear();
        // The caller's own numbers are extreme too. They must be limited before the procedure is
        // asked, and its answer must be limited again afterwards.
        SetWindowPos(top, 0, INT_MIN, INT_MAX, INT_MAX, INT_MIN, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_FALSE(seen.empty());
        const WINDOWPOS& asked = seen.front();
        // The edges are added in 64 bits, so a sum that would overflow an int shows up as out of
        // range.
        for (int64_t v : {int64_t(asked.x), int64_t(asked.y), int64_t(asked.x) + asked.cx, int64_t(asked.y) + asked.cy}) {
            EXPECT_GE(v, MinCoordinate) << "the procedure is asked about a place within the coordinates";
            EXPECT_LE(v, MaxCoordinate);
        }
        RECT outer;
        GetWindowRect(top, &outer);
        ExpectWithinCoordinates(outer, "outer");
        ExpectClientWithinCoordinates(top, "client");
        // Has to go before the move back, or the handler would replace the ordinary rectangle with
        // the extreme one again.
        rec->handler = nullptr;
        MoveWindow(top, 100, 100, 300, 200, TRUE);
        Pump();
        ExpectBoundedSurface(top);
    }
}

} // namespace
