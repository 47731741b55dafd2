// The rectangle utilities: right and bottom are exclusive, empty rectangles
// take no part in unions, and intersections answer whether they overlap.

#include <cstddef> // before the platform headers, which use size_t

#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(RectTest, IntersectAndUnion)
{
    struct Case {
        RECT a, b;
        BOOL overlaps;
        RECT intersection, unionRect;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {}, {0, 0, 20, 10}}, // touching edges do not overlap
        {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {20, 20, 20, 30}, FALSE, {}, {0, 0, 10, 10}}, // an empty one adds nothing
        {{5, 5, 5, 5}, {1, 1, 1, 1}, FALSE, {}, {}},
    };
    for (const Case& c : cases) {
        RECT out{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.overlaps);
        EXPECT_TRUE(Same(out, c.intersection));
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), IsRectEmpty(&c.unionRect) ? FALSE : TRUE);
        EXPECT_TRUE(Same(out, c.unionRect));
    }
}

TEST(RectTest, PointsEdgesAndChanges)
{
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 39})) << "the right edge is outside";
    EXPECT_FALSE(PtInRect(&r, POINT{29, 40}));
    OffsetRect(&r, -10, 5);
    EXPECT_TRUE(Same(r, RECT{0, 25, 20, 45}));
    InflateRect(&r, 2, -3);
    EXPECT_TRUE(Same(r, RECT{-2, 28, 22, 42}));
    EXPECT_FALSE(IsRectEmpty(&r));
    SetRectEmpty(&r);
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT inverted{10, 10, 5, 20};
    EXPECT_TRUE(IsRectEmpty(&inverted));
    EXPECT_FALSE(EqualRect(&r, &inverted));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

} // namespace
