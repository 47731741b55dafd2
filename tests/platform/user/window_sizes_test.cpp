// Sizes and places from outside: creation brings them within the 16-bit
// coordinates of the API, and a window's surface stays within its memory
// bound however large the window is.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <climits>
#include <cstdint>

namespace {

constexpr int MinCoordinate = -32768;
constexpr int MaxCoordinate = 32767;

void ExpectWithinCoordinates(const RECT& r, const char* what)
{
    for (LONG edge : {r.left, r.top, r.right, r.bottom}) {
        EXPECT_GE(edge, MinCoordinate) << what;
        EXPECT_LE(edge, MaxCoordinate) << what;
    }
    EXPECT_LE(r.left, r.right) << what;
    EXPECT_LE(r.top, r.bottom) << what;
}

void ExpectBoundedSurface(HWND hwnd)
{
    SIZE presented = headless::PresentedSize(hwnd);
    EXPECT_LE(presented.cx, 16384);
    EXPECT_LE(presented.cy, 16384);
    EXPECT_LE(int64_t(presented.cx) * presented.cy, int64_t(1) << 25) << "128 MiB of pixels at most";
}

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
        ExpectWithinCoordinates(client, "client");
        const auto size = rec->Last(top, WM_SIZE);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(LoWord(uint32_t(size->lParam)), client.right) << "WM_SIZE carries the client size";

        // A child far inside it paints and scrolls, even where the surface
        // does not reach.
        HWND child = rec->CreateChild(top, 100, 3000, 200, 200);
        ASSERT_NE(child, 0);
        Pump();
        ScrollWindow(child, 0, 10, nullptr, nullptr);
        InvalidateRect(child, nullptr, TRUE);
        Pump();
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
        if (message == WM_GETMINMAXINFO) {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            mmi->ptMinTrackSize = {INT_MAX, INT_MAX};
            mmi->ptMaxTrackSize = {INT_MAX, INT_MAX};
            return 0;
        }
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
    EXPECT_EQ(outer.left, 100);
    Pump();
    ExpectBoundedSurface(top);
}

} // namespace
