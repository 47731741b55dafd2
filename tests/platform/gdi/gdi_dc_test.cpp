// Device contexts and the primitives, checked pixel by pixel: surface
// contexts with their origin and clip, memory contexts, clipping, the saved
// state, lines, rectangles, ellipses, focus rectangles and inversion.

#include "gdi_fixture.h"

#include <string>
#include <vector>

namespace {

using platform::Surface;

using DcTest = GdiTest;

// The pixels of a surface as characters, for compact expectations:
// '.' white, '#' black, 'r' red, 'b' blue, '?' anything else.
std::vector<std::string> Picture(const Surface& s)
{
    std::vector<std::string> rows;
    for (int y = 0; y < s.height; ++y) {
        std::string row;
        for (int x = 0; x < s.width; ++x) {
            // The surface stores its pixels in another layout than COLORREF, so they are converted
            // before comparing. Reading the surface itself, not through GetPixel, also shows the
            // pixels outside a context's clip.
            COLORREF c = platform::ColorFromPixel(s.At(x, y));
            row += c == White ? '.' : c == Black ? '#' : c == Red ? 'r' : c == Blue ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The result of SurfaceOfBitmap is dereferenced unchecked, so the handle must belong to a live
// bitmap.
std::vector<std::string> Picture(HBITMAP bitmap) { return Picture(*platform::gdi::SurfaceOfBitmap(bitmap)); }

TEST_F(DcTest, SurfaceContextDrawsAtItsOriginAndClipsToItsRectangle)
{
    // The surface belongs to the test and the context merely draws on it, so it has to outlive the
    // drawing below.
    Surface surface(8, 6);
    // Logical (0, 0) at (2, 1); only the rectangle (3, 1) - (7, 5) may change.
    HDC dc = platform::gdi::CreateSurfaceDc(&surface, POINT{2, 1}, RECT{3, 1, 7, 5}, 42);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(platform::gdi::WindowOfDc(dc), 42);
    RECT r{0, 0, 10, 10};
    // The logical rectangle lands at (2, 1) - (12, 11) on the surface, and the clip, given in
    // surface coordinates, cuts it down to 4 x 4 pixels.
    FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "........",
                                    "...####.",
                                    "...####.",
                                    "...####.",
                                    "...####.",
                                    "........",
                                }));
    // Outside the clip GetPixel has nothing to say; inside, logical coordinates.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    // Logical (1, 0) is (3, 1) on the surface, the first pixel inside the clip, while (0, 0) is
    // (2, 1), one column too far left. In the same way (2, 2) below is the surface's (4, 3).
    EXPECT_EQ(GetPixel(dc, 1, 0), Black);
    EXPECT_EQ(SetPixel(dc, 0, 0, Red), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 2, 2, Red), Red);
    EXPECT_EQ(platform::ColorFromPixel(surface.At(4, 3)), Red);
    platform::gdi::DeleteSurfaceDc(dc);
    // The same pixel that answered black above: the handle is dead now, and the call fails quietly
    // instead of reading the surface.
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
}

TEST_F(DcTest, ADefaultContextHasTheDocumentedState)
{
    Surface surface(4, 4);
    HDC dc = platform::gdi::CreateSurfaceDc(&surface, POINT{}, RECT{0, 0, 4, 4}, 1);
    EXPECT_EQ(GetTextColor(dc), Black);
    EXPECT_EQ(GetBkColor(dc), White);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // SelectObject answers the object it replaces, so swapping something in reveals the default
    // that was there.
    HGDIOBJ font = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(font, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    // A window's context takes no bitmap and is not DeleteDC's to free.
    EXPECT_EQ(SelectObject(dc, CreateBitmap(2, 2, 1, 32, nullptr)), 0);
    EXPECT_EQ(DeleteDC(dc), FALSE);
    platform::gdi::DeleteSurfaceDc(dc);
}

TEST_F(DcTest, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    HDC dc = MakeCanvas(5, 4);
    // Three pixels wide and two high: columns 1 to 3 and rows 1 to 2. The checks after the fill
    // look at the rows above and below and at one pixel on either side.
    RECT r{1, 1, 4, 3};
    HBRUSH red = CreateSolidBrush(Red);
    EXPECT_EQ(FillRect(dc, &r, red), 1);
    EXPECT_EQ(CountNot(dc, RECT{1, 1, 4, 3}, Red), 0);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 5, 1}, White), 0);
    EXPECT_EQ(CountNot(dc, RECT{0, 3, 5, 4}, White), 0);
    EXPECT_EQ(GetPixel(dc, 0, 1), White);
    EXPECT_EQ(GetPixel(dc, 4, 2), White);
    // Empty and inverted rectangles fill nothing.
    RECT empty{3, 3, 3, 4};
    // Right is less than left and bottom less than top; the rectangle is not turned round before
    // filling.
    RECT inverted{4, 3, 1, 0};
    FillRect(dc, &empty, HBRUSH(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &inverted, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // 20 is the whole 5 x 4 canvas, so not a single pixel has become black.
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 5, 4}, Black), 20);
    // A hollow brush paints nothing.
    FillRect(dc, &r, HBRUSH(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(CountNot(dc, RECT{1, 1, 4, 3}, Red), 0);
}

TEST_F(DcTest, IntersectClipRectSaveDcAndViewportOrigin)
{
    HDC dc = MakeCanvas(6, 6);
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    RECT all{0, 0, 6, 6};
    // SaveDC answers the level it saved at, counting from 1; RestoreDC takes such a level, or -1
    // for the latest one.
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_EQ(IntersectClipRect(dc, 1, 1, 5, 5), SIMPLEREGION);
    // Clips only ever shrink: {1, 1, 5, 5} and {3, 0, 6, 3} leave {3, 1, 5, 3}, which is 2 x 2
    // pixels.
    EXPECT_EQ(IntersectClipRect(dc, 3, 0, 6, 3), SIMPLEREGION);
    FillRect(dc, &all, black);
    EXPECT_EQ(GetPixel(dc, 2, 2), CLR_INVALID) << "outside the clip";
    // This rectangle doesn't meet what is left of the clip, so nothing remains. The fill has to
    // come before it, or it would paint nothing.
    EXPECT_EQ(IntersectClipRect(dc, 0, 4, 2, 6), NULLREGION);
    EXPECT_EQ(RestoreDC(dc, -1), TRUE);
    EXPECT_EQ(RestoreDC(dc, -1), FALSE) << "nothing is saved any more";
    // Only (3, 1) - (5, 3) was inside both clips; the clip went with the state.
    EXPECT_EQ(CountNot(dc, RECT{3, 1, 5, 3}, Black), 0);
    // The 4 pixels that are not white are the 2 x 2 of the combined clip, so the fill reached
    // nothing else.
    EXPECT_EQ(CountNot(dc, all, White), 4);

    // The viewport origin moves logical (0, 0); SaveDC keeps it.
    SaveDC(dc);
    // The level saved just above is 1 again, since the earlier one was popped; the RestoreDC(dc,
    // 1) further down relies on that.
    SetViewportOrg(dc, 2, 3);
    EXPECT_EQ(GetViewportOrg(dc).x, 2);
    RECT one{0, 0, 1, 1};
    FillRect(dc, &one, HBRUSH(GetStockObject(GRAY_BRUSH)));
    // The second level, taken with the origin at (2, 3). Restoring it must bring back that origin
    // and the black text colour, not the state of the first level.
    int level = SaveDC(dc);
    SetViewportOrg(dc, 0, 0);
    SetTextColor(dc, Red);
    EXPECT_EQ(RestoreDC(dc, level), TRUE);
    EXPECT_EQ(GetViewportOrg(dc).y, 3);
    EXPECT_EQ(GetTextColor(dc), Black);
    // Logical (0, 0) is the canvas's (2, 3) here, the pixel just filled. Once the origin is back
    // at zero, the same pixel is read as (2, 3) and (0, 0) is white.
    EXPECT_EQ(GetPixel(dc, 0, 0), Rgb(128, 128, 128));
    EXPECT_EQ(RestoreDC(dc, 1), TRUE);
    EXPECT_EQ(GetViewportOrg(dc).x, 0);
    EXPECT_EQ(GetPixel(dc, 2, 3), Rgb(128, 128, 128)) << "the fill landed at the moved origin";
    EXPECT_EQ(GetPixel(dc, 0, 0), White);
}

TEST_F(DcTest, ForgetSurfaceStopsEveryContextOnIt)
{
    Surface surface(4, 4);
    Surface other(4, 4);
    HDC a = platform::gdi::CreateSurfaceDc(&surface, POINT{}, RECT{0, 0, 4, 4}, 1);
    HDC b = platform::gdi::CreateSurfaceDc(&surface, POINT{1, 1}, RECT{0, 0, 4, 4}, 2);
    // The control: a context on another surface, which must go on drawing after the first surface
    // is forgotten.
    HDC c = platform::gdi::CreateSurfaceDc(&other, POINT{}, RECT{0, 0, 4, 4}, 3);
    // From here on a and b stay valid handles but have nothing to draw on, so a surface can go
    // away before its contexts do.
    platform::gdi::ForgetSurface(&surface);
    RECT r{0, 0, 4, 4};
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(FillRect(a, &r, black), 1) << "the call still succeeds; it only draws nothing";
    FillRect(b, &r, black);
    EXPECT_TRUE(TextOut(a, 0, 0, "abc", 3));
    LineTo(b, 3, 3);
    FillRect(c, &r, black);
    // Reads the surface itself, because its contexts can no longer answer for its pixels.
    EXPECT_EQ(CountNotSurface(surface, r, White), 0);
    EXPECT_EQ(CountNotSurface(other, r, Black), 0);
    // Measuring needs no surface.
    EXPECT_GT(LoWord(GetTextExtent(a, "abc", 3)), 0);
    // Forgetting the surface did not free the contexts, as the calls above show, so they are still
    // deleted one by one.
    platform::gdi::DeleteSurfaceDc(a);
    platform::gdi::DeleteSurfaceDc(b);
    platform::gdi::DeleteSurfaceDc(c);
}

TEST_F(DcTest, LinesLeaveOutTheirLastPointAndMoveToAnswersThePreviousPosition)
{
    HDC dc = MakeCanvas(6, 5);
    MoveTo(dc, 1, 1);
    // Draws (1, 1) to (4, 1) and leaves the position at (5, 1), where the next line starts. That
    // line fills in the corner and stops at (5, 3), so (5, 4) stays white.
    LineTo(dc, 5, 1);
    LineTo(dc, 5, 4);
    // The previous position comes back packed, x in the low word and y in the high word. It is the
    // end point of the last line, although that pixel was never drawn.
    EXPECT_EQ(MoveTo(dc, 0, 0), MakeLong(5, 4));
    LineTo(dc, 3, 3); // a diagonal: (0, 0), (1, 1), (2, 2)
    // Selecting a small bitmap in its place takes the canvas's bitmap out of the context and hands
    // back its handle, which is how Picture gets at it. The tests below do the same.
    HBITMAP bitmap = HBITMAP(SelectObject(dc, CreateBitmap(1, 1, 1, 32, nullptr)));
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{
                                   "#.....",
                                   ".#####",
                                   "..#..#",
                                   ".....#",
                                   "......",
                               }));
}

TEST_F(DcTest, DottedAndWidePens)
{
    HDC dc = MakeCanvas(12, 5);
    // The dotted pen draws three pixels and skips three, so a line of 12 shows the pattern twice.
    HGDIOBJ old = SelectObject(dc, CreatePen(PS_DOT, 1, Red));
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 0, 0);
    LineTo(dc, 12, 0);
    // In OPAQUE mode the gaps take the background colour.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Blue);
    MoveTo(dc, 0, 1);
    LineTo(dc, 12, 1);
    // SelectObject hands back the dotted pen, which may be deleted now that the context no longer
    // uses it; deleting it first would destroy a pen still selected.
    DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 3, Black)));
    MoveTo(dc, 1, 3);
    // The pen of three covers rows 2 to 4 around row 3. It also reaches one pixel past either end:
    // the line's own pixels are 1 to 10, and the picture shows 0 to 11.
    LineTo(dc, 11, 3);
    DeleteObject(SelectObject(dc, old));
    HBITMAP bitmap = HBITMAP(SelectObject(dc, CreateBitmap(1, 1, 1, 32, nullptr)));
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{
                                   "rrr...rrr...",
                                   "rrrbbbrrrbbb",
                                   "############",
                                   "############",
                                   "############",
                               }));
}

TEST_F(DcTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    HDC dc = MakeCanvas(7, 6);
    SelectObject(dc, CreateSolidBrush(Red));
    // Right and bottom are exclusive for the outline as well: it runs through columns 1 to 5 and
    // rows 1 to 4, and the brush gets the 3 x 2 pixels inside.
    Rectangle(dc, 1, 1, 6, 5);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, CreateSolidBrush(Blue));
    // Without an outline the fill stops one pixel short on the right and bottom.
    Rectangle(dc, 0, 5, 3, 7);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HBITMAP bitmap = HBITMAP(SelectObject(dc, CreateBitmap(1, 1, 1, 32, nullptr)));
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{
                                   ".......",
                                   ".#####.",
                                   ".#rrr#.",
                                   ".#rrr#.",
                                   ".#####.",
                                   "bb.....",
                               }));
}

TEST_F(DcTest, EllipseStaysInsideItsRectangleAndIsSymmetric)
{
    // The rectangle leaves a margin of one pixel on each side, so the ellipse is centred on the
    // canvas and its mirror images are at 11 - x and 9 - y.
    HDC dc = MakeCanvas(12, 10);
    SelectObject(dc, CreateSolidBrush(Red));
    Ellipse(dc, 1, 1, 11, 9);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 12, 1}, White), 0);
    EXPECT_EQ(CountNot(dc, RECT{0, 9, 12, 10}, White), 0);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 1, 10}, White), 0);
    EXPECT_EQ(CountNot(dc, RECT{11, 0, 12, 10}, White), 0);
    EXPECT_EQ(GetPixel(dc, 6, 5), Red) << "filled inside";
    EXPECT_EQ(GetPixel(dc, 1, 5), Black) << "outlined at the side";
    EXPECT_EQ(GetPixel(dc, 6, 1), Black) << "and at the top";
    EXPECT_EQ(GetPixel(dc, 1, 1), White) << "corners stay out";
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            // Half the columns are enough, because the other half is read as the mirror image.
            EXPECT_EQ(GetPixel(dc, x, y), GetPixel(dc, 11 - x, y)) << x << "," << y;
            EXPECT_EQ(GetPixel(dc, x, y), GetPixel(dc, x, 9 - y)) << x << "," << y;
        }
}

TEST_F(DcTest, DrawFocusRectTwiceRestoresAndInvertRectInverts)
{
    // Three different channel values, so a mix-up of channels would show: inverted, (10, 200, 30)
    // becomes (245, 55, 225).
    HDC dc = MakeCanvas(10, 8, Rgb(10, 200, 30));
    RECT r{1, 1, 9, 7};
    DrawFocusRect(dc, &r);
    // Every other pixel of the frame is inverted; the inside is untouched.
    EXPECT_EQ(GetPixel(dc, 1, 1), Rgb(245, 55, 225));
    // The pixels checked fit one rule, inverted where x + y is even: 1 + 1 and 8 + 6 are, 2 + 1
    // and 8 + 5 are not.
    EXPECT_EQ(GetPixel(dc, 2, 1), Rgb(10, 200, 30));
    EXPECT_EQ(GetPixel(dc, 3, 1), Rgb(245, 55, 225));
    EXPECT_EQ(GetPixel(dc, 8, 6), Rgb(245, 55, 225));
    EXPECT_EQ(GetPixel(dc, 8, 5), Rgb(10, 200, 30));
    EXPECT_EQ(CountNot(dc, RECT{2, 2, 8, 6}, Rgb(10, 200, 30)), 0);
    // Inverting the same pixels again undoes the first call, so the whole canvas must have its
    // colour back.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 10, 8}, Rgb(10, 200, 30)), 0);
    // A rectangle one pixel high touches each pixel once, so it too restores.
    RECT thin{0, 3, 10, 4};
    DrawFocusRect(dc, &thin);
    DrawFocusRect(dc, &thin);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 10, 8}, Rgb(10, 200, 30)), 0);

    // Two pixels, (2, 2) and (3, 2); (4, 2) is on the exclusive right edge and keeps its colour.
    RECT part{2, 2, 4, 3};
    InvertRect(dc, &part);
    EXPECT_EQ(CountNot(dc, part, Rgb(245, 55, 225)), 0);
    EXPECT_EQ(GetPixel(dc, 4, 2), Rgb(10, 200, 30));
}

TEST_F(DcTest, FrameRectDrawsOnePixelInside)
{
    HDC dc = MakeCanvas(5, 4);
    RECT r{0, 0, 5, 4};
    // The frame is painted with a brush, not the context's pen, and lies within the rectangle: its
    // last column is 4 and its last row 3. The inside keeps the canvas's white.
    FrameRect(dc, &r, CreateSolidBrush(Red));
    HBITMAP bitmap = HBITMAP(SelectObject(dc, CreateBitmap(1, 1, 1, 32, nullptr)));
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{
                                   "rrrrr",
                                   "r...r",
                                   "r...r",
                                   "rrrrr",
                               }));
}

} // namespace
