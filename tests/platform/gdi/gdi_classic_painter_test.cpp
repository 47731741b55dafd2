// The classic painter: edges pixel by pixel, the push button's states, the
// scroll bar's geometry, captions and menu items by their colours, and that
// the caller's context comes back as it was.

#include "gdi_fixture.h"

#include "gdi/colour_objects.h"
#include "gdi/objects.h"

#include "platform/classic_painter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform::gdi::classic;

using ClassicPainterTest = GdiTest;

// Picture tells colours apart by exact value, so these must differ from one another and from White
// and Black. Untouched is also what the canvases are filled with, so a pixel the painter skipped
// shows up as '-'.
constexpr COLORREF Face = Rgb(0xC0, 0xC0, 0xC0);
constexpr COLORREF Shadow = Rgb(0x80, 0x80, 0x80);
constexpr COLORREF Untouched = Rgb(1, 2, 3);

// Takes references so that a temporary such as RECT{3, 3, 7, 5} can be passed, which EqualRect's
// pointers would not allow.
bool Equals(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// '.' highlight (white), 'f' button face, 's' shadow, '#' frame (black),
// '-' untouched, '?' anything else.
std::vector<std::string> Picture(HDC dc, int w, int h)
{
    // One string per row, top row first, so that a failed comparison prints the two drawings as
    // text.
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            row += c == White ? '.' : c == Face ? 'f' : c == Shadow ? 's' : c == Black ? '#' : c == Untouched ? '-' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(ClassicPainterTest, RaisedAndSunkenEdgesPutLightAndShadeInTheirPlaces)
{
    // The edge gets a rectangle one pixel smaller than the canvas on each side, so a line drawn
    // outside it would break the ring of '-'.
    HDC dc = MakeCanvas(10, 8, Untouched);
    // The edge is two lines thick and the result is what remains inside: 1 + 2 = 3 at the left and
    // top, 9 - 2 = 7 at the right, 7 - 2 = 5 at the bottom. Where a light and a dark line meet in
    // a corner, the right and bottom lines win.
    RECT inner = DrawEdge(dc, RECT{1, 1, 9, 7}, Edge::Raised);
    EXPECT_EQ(Picture(dc, 10, 8), (std::vector<std::string>{
                                      "----------",
                                      "-fffffff#-",
                                      "-f.....s#-",
                                      "-f.----s#-",
                                      "-f.----s#-",
                                      "-fssssss#-",
                                      "-########-",
                                      "----------",
                                  }));
    EXPECT_TRUE(Equals(inner, RECT{3, 3, 7, 5}));

    // Sunken turns the light round: shadow with black inside it at the top and left, face with
    // white outside it at the bottom and right. The corners still go to the right and bottom
    // lines.
    dc = MakeCanvas(10, 8, Untouched);
    DrawEdge(dc, RECT{1, 1, 9, 7}, Edge::Sunken);
    EXPECT_EQ(Picture(dc, 10, 8), (std::vector<std::string>{
                                      "----------",
                                      "-sssssss.-",
                                      "-s#####f.-",
                                      "-s#----f.-",
                                      "-s#----f.-",
                                      "-sffffff.-",
                                      "-........-",
                                      "----------",
                                  }));

    dc = MakeCanvas(4, 4, Untouched);
    // The thin edge is a single line, so the rectangle that comes back is smaller by one pixel on
    // a side, not two.
    RECT thin = DrawEdge(dc, RECT{0, 0, 4, 4}, Edge::ThinRaised);
    EXPECT_EQ(Picture(dc, 4, 4), (std::vector<std::string>{"...s", ".--s", ".--s", "ssss"}));
    EXPECT_EQ(thin.left, 1);
    EXPECT_EQ(thin.bottom, 3);
}

TEST_F(ClassicPainterTest, PushButtonStates)
{
    HDC dc = MakeCanvas(12, 10, Untouched);
    // The content rectangle leaves out the one-pixel frame, one pixel of highlight at the left and
    // top, and two of shadow at the right and bottom: 0 + 1 + 1 = 2, 12 - 1 - 2 = 9 and 10 - 1 - 2
    // = 7.
    RECT normal = DrawPushButtonFace(dc, RECT{0, 0, 12, 10}, ButtonNormal);
    // The two shadow lines meet the highlight in steps: in row 1 the highlight runs to x = 9 and
    // leaves one shadow pixel, from row 2 on there are two. The four corner pixels of the frame
    // are left out.
    EXPECT_EQ(Picture(dc, 12, 10), (std::vector<std::string>{
                                       "-##########-",
                                       "#.........s#",
                                       "#.fffffffss#",
                                       "#.fffffffss#",
                                       "#.fffffffss#",
                                       "#.fffffffss#",
                                       "#.fffffffss#",
                                       "#.sssssssss#",
                                       "#ssssssssss#",
                                       "-##########-",
                                   }));
    EXPECT_TRUE(Equals(normal, RECT{2, 2, 9, 7}));

    // Drawn over the normal button without a new canvas, so the pixels checked below also show
    // that the pressed face paints over what was there: (1, 1) was white and (10, 8) was shadow.
    RECT pressed = DrawPushButtonFace(dc, RECT{0, 0, 12, 10}, ButtonPressed);
    EXPECT_EQ(pressed.left, normal.left + 1) << "the content moves down and right";
    EXPECT_EQ(pressed.top, normal.top + 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), Shadow);
    EXPECT_EQ(GetPixel(dc, 10, 8), Face) << "no shadow on the far side while pressed";

    DrawPushButtonFace(dc, RECT{0, 0, 12, 10}, ButtonDefault);
    EXPECT_EQ(GetPixel(dc, 1, 1), Black) << "the default button's outline is two pixels";
    // Three buttons have been drawn on this canvas by now, so the corner still having the canvas
    // colour holds for the normal, pressed and default states together.
    EXPECT_EQ(GetPixel(dc, 0, 0), Untouched) << "the corners stay round";

    // Focus: the dotted rectangle inverts some of the face inside.
    auto invertedFace = [&](unsigned state) {
        // A new canvas for each call keeps the inverted pixels of one state out of the count for
        // the next.
        HDC b = MakeCanvas(60, 24, Untouched);
        DrawPushButton(b, RECT{0, 0, 60, 24}, "OK", state);
        int n = 0;
        // The bounds are the content rectangle of a normal 60 x 24 button, {2, 2, 57, 21}, found
        // as above. The grey counted is the face inverted: 0xFF - 0xC0 = 0x3F.
        for (int y = 2; y < 21; ++y)
            for (int x = 2; x < 57; ++x)
                n += GetPixel(b, x, y) == Rgb(0x3F, 0x3F, 0x3F);
        return n;
    };
    // The zero is the control: it shows that face, bevel and text produce none of this grey by
    // themselves, so whatever is counted with focus comes from the inversion.
    EXPECT_EQ(invertedFace(ButtonNormal), 0);
    EXPECT_GT(invertedFace(ButtonFocused), 10);
}

TEST_F(ClassicPainterTest, PushButtonTextIsBlackOrGreyWhenDisabled)
{
    // Pixels of a colour inside the bevel, where only the text is drawn.
    auto count = [&](unsigned state, COLORREF colour) {
        HDC b = MakeCanvas(80, 24, Untouched);
        DrawPushButton(b, RECT{0, 0, 80, 24}, "Cancel", state);
        int n = 0;
        // One pixel further in than the content rectangle {2, 2, 77, 21}, which keeps the black
        // frame and the two shadow lines out of the count.
        for (int y = 3; y < 20; ++y)
            for (int x = 3; x < 76; ++x)
                n += GetPixel(b, x, y) == colour;
        return n;
    };
    EXPECT_GT(count(ButtonNormal, Black), 20);
    EXPECT_EQ(count(ButtonDisabled, Black), 0);
    // Compared with the normal button rather than with zero, so that shadow pixels present in both
    // states cancel out and the surplus has to come from the grey text.
    EXPECT_GT(count(ButtonDisabled, Shadow), count(ButtonNormal, Shadow) + 20);
}

TEST_F(ClassicPainterTest, ScrollBarLayoutHitTestingAndThumbPositions)
{
    // The numbers below follow from this size: two boxes of 17 leave a track from 17 to 83, which
    // is 66 pixels, and a thumb of 17 leaves 66 - 17 = 49 pixels of travel.
    RECT bar{0, 0, 17, 100};
    ScrollBarState state;
    state.min = 0;
    state.max = 10;
    state.pos = 0;
    ScrollBarLayout layout = LayoutScrollBar(bar, Orientation::Vertical, state);
    EXPECT_TRUE(Equals(layout.lineUp, RECT{0, 0, 17, 17}));
    EXPECT_TRUE(Equals(layout.lineDown, RECT{0, 83, 17, 100}));
    EXPECT_TRUE(Equals(layout.thumb, RECT{0, 17, 17, 34})) << "a square thumb at the top";
    state.pos = 10;
    layout = LayoutScrollBar(bar, Orientation::Vertical, state);
    // At the maximum the thumb has used up its 49 pixels and touches the lower box: 17 + 49 + 17 =
    // 83.
    EXPECT_EQ(layout.thumb.bottom, 83);
    state.pos = 99;
    EXPECT_EQ(LayoutScrollBar(bar, Orientation::Vertical, state).thumb.bottom, 83) << "positions are clamped";

    // A position in the middle leaves track on both sides of the thumb, so that PageUp and
    // PageDown both have somewhere to be hit.
    state.pos = 5;
    struct Hit {
        POINT p;
        ScrollPart part;
    };
    layout = LayoutScrollBar(bar, Orientation::Vertical, state);
    // The thumb's points are taken from the layout, two pixels to either side of its ends, so the
    // table doesn't depend on how the middle position is rounded. The last point is level with the
    // track but right of the bar, whose width is 17.
    const Hit hits[] = {{{8, 5}, ScrollPart::LineUp},
                        {{8, 95}, ScrollPart::LineDown},
                        {{8, layout.thumb.top + 2}, ScrollPart::Thumb},
                        {{8, layout.thumb.top - 2}, ScrollPart::PageUp},
                        {{8, layout.thumb.bottom + 2}, ScrollPart::PageDown},
                        {{30, 50}, ScrollPart::None}};
    for (const Hit& h : hits)
        EXPECT_EQ(HitTestScrollBar(bar, Orientation::Vertical, state, h.p), h.part) << h.p.y;

    // Every position survives the trip to a thumb offset and back.
    for (int pos = state.min; pos <= state.max; ++pos) {
        state.pos = pos;
        // The offset counts from the start of the track, so the 17 pixels of the upper box come
        // off. With 49 pixels for 10 steps, neighbouring positions lie about 5 pixels apart, which
        // is enough to tell them apart after rounding.
        int offset = LayoutScrollBar(bar, Orientation::Vertical, state).thumb.top - 17;
        EXPECT_EQ(ScrollPosFromThumbOffset(bar, Orientation::Vertical, state, offset), pos);
    }
    // An empty range or a disabled bar shows no thumb.
    state.max = state.min;
    EXPECT_TRUE(Equals(LayoutScrollBar(bar, Orientation::Vertical, state).thumb, RECT{}));
    // The range has to be put back first; otherwise the empty range would hide the thumb and the
    // disabled state would not be tested.
    state.max = 10;
    state.enabled = false;
    EXPECT_TRUE(Equals(LayoutScrollBar(bar, Orientation::Vertical, state).thumb, RECT{}));
    // Horizontal bars lay out along x; a proportional thumb follows the page.
    ScrollBarState horizontal;
    horizontal.max = 99;
    horizontal.page = 50;
    // The boxes take 2 * 17 of the 134 pixels and leave a track of 100. A page of 50 out of the
    // 100 values from 0 to 99 is half of that, hence the thumb of 50.
    ScrollBarLayout h = LayoutScrollBar(RECT{0, 0, 134, 17}, Orientation::Horizontal, horizontal);
    EXPECT_EQ(h.lineUp.right, 17);
    EXPECT_EQ(h.thumb.right - h.thumb.left, 50);
}

TEST_F(ClassicPainterTest, ScrollBarDrawsArrowsThumbAndTrack)
{
    HDC dc = MakeCanvas(17, 100, Untouched);
    ScrollBarState state;
    state.max = 10;
    state.pos = 5;
    DrawScrollBar(dc, RECT{0, 0, 17, 100}, Orientation::Vertical, state);
    EXPECT_EQ(GetPixel(dc, 0, 50), Black) << "the bar's outline";
    EXPECT_EQ(GetPixel(dc, 8, 8), Black) << "an arrow in the top box";
    EXPECT_EQ(GetPixel(dc, 1, 1), White) << "the arrow box is raised";
    // With the position at 5 of 10 the thumb starts near y = 41, so y = 20 is below the arrow box,
    // which ends at 17, and well above the thumb.
    EXPECT_EQ(GetPixel(dc, 8, 20), GetSysColor(COLOR_SCROLLBAR)) << "the track above the thumb";
    // Asking the layout with the same state ties the drawing to the geometry that hit testing
    // uses, without repeating its rounding here.
    ScrollBarLayout layout = LayoutScrollBar(RECT{0, 0, 17, 100}, Orientation::Vertical, state);
    EXPECT_EQ(GetPixel(dc, 8, layout.thumb.top), Black) << "the thumb's outline";
    EXPECT_EQ(GetPixel(dc, 8, (layout.thumb.top + layout.thumb.bottom) / 2), Face);
    // Holding the track above the thumb shows it dark.
    state.pressed = ScrollPart::PageUp;
    // The same pixel as before is read again after drawing over the first bar; only the pressed
    // part has changed in between.
    DrawScrollBar(dc, RECT{0, 0, 17, 100}, Orientation::Vertical, state);
    EXPECT_EQ(GetPixel(dc, 8, 20), Black);
}

TEST_F(ClassicPainterTest, CaptionsUseTheActiveAndInactiveColours)
{
    for (bool active : {true, false}) {
        HDC dc = MakeCanvas(200, 20, Untouched);
        RECT caption{0, 0, 200, 20};
        // The text area is narrower than the caption, and its centre is (20 + 180) / 2 = 100, the
        // column the text is measured against below.
        DrawCaption(dc, caption, RECT{20, 0, 180, 20}, "Stick Pad", active);
        COLORREF fill = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        COLORREF text = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        // This pixel lies left of the text area, so the fill has to cover the whole caption and
        // not just the part behind the text.
        EXPECT_EQ(GetPixel(dc, 1, 1), fill);
        EXPECT_EQ(GetPixel(dc, 100, 19), Black) << "the line under the caption";
        // left and right start at the opposite ends, so the first text pixel found sets both;
        // right is exclusive, hence the x + 1.
        int textPixels = 0, left = 200, right = 0;
        // Stops above row 19: the black line there would be taken for text if the text colour were
        // black too.
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 200; ++x)
                if (GetPixel(dc, x, y) == text) {
                    ++textPixels;
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        // This check also gives the next one its meaning: with no text pixel at all, left and
        // right would keep 200 and 0, and their middle would be 100 as well.
        EXPECT_GT(textPixels, 20) << active;
        EXPECT_NEAR((left + right) / 2, 100, 3) << "centred in the text area";
    }
}

TEST_F(ClassicPainterTest, CaptionBoxesAndTheControlMenuBox)
{
    HDC dc = MakeCanvas(18, 20, Untouched);
    DrawControlMenuBox(dc, RECT{0, 0, 18, 20}, false);
    EXPECT_EQ(GetPixel(dc, 17, 5), Black) << "separated from the caption";
    EXPECT_EQ(GetPixel(dc, 8, 8), White) << "the bar";
    EXPECT_EQ(GetPixel(dc, 8, 9), Black) << "outlined";
    EXPECT_EQ(GetPixel(dc, 2, 2), Face) << "in a box";
    DrawControlMenuBox(dc, RECT{0, 0, 18, 20}, true);
    // The inversion turns the face's 0xC0 into 0xFF - 0xC0 = 0x3F.
    EXPECT_EQ(GetPixel(dc, 2, 2), Rgb(0x3F, 0x3F, 0x3F)) << "inverted while its menu is open";

    // Gives the middle column of a caption button as a string, one character per row, which makes
    // the glyphs of two buttons comparable at a glance.
    auto arrowRows = [&](CaptionButton button) {
        HDC b = MakeCanvas(18, 20, Untouched);
        DrawCaptionButton(b, RECT{0, 0, 18, 20}, button, false);
        // Rows of the middle column that are black, other than the bottom line.
        std::string rows;
        for (int y = 0; y < 19; ++y)
            rows += GetPixel(b, 9, y) == Black ? '#' : '.';
        return rows;
    };
    std::string minimize = arrowRows(CaptionButton::Minimize);
    std::string maximize = arrowRows(CaptionButton::Maximize);
    std::string restore = arrowRows(CaptionButton::Restore);
    EXPECT_NE(minimize.find('#'), std::string::npos);
    // The middle column of a triangle is black from tip to base whichever way it points, so up and
    // down give the same rows as long as both sit at the same height in the button.
    EXPECT_EQ(minimize, maximize) << "one triangle, pointing the other way";
    // Restore needs more than half as many black rows, with the half rounded down: for a triangle
    // of 5 rows, 5 / 2 = 2, so at least 3. Its pattern must still differ from the single triangle.
    EXPECT_GT(std::count(restore.begin(), restore.end(), '#'), std::count(minimize.begin(), minimize.end(), '#') / 2);
    EXPECT_NE(restore, minimize);
}

TEST_F(ClassicPainterTest, MenuItems)
{
    HDC dc = MakeCanvas(120, 20, Untouched);
    // The tab splits the label from the accelerator, and the ampersand marks the letter to
    // underline.
    SIZE size = MeasurePopupMenuItem(dc, "&Delete\tDel", MenuItemNormal);
    EXPECT_EQ(size.cy, 18);
    EXPECT_GT(size.cx, MeasurePopupMenuItem(dc, "&Delete", MenuItemNormal).cx) << "the accelerator takes room";
    EXPECT_EQ(MeasurePopupMenuItem(dc, "", MenuItemSeparator).cy, 8);
    EXPECT_EQ(MeasureMenuBarItem(dc, "&Item").cy, 18);

    DrawPopupMenuItem(dc, RECT{0, 0, 120, 18}, "&Delete\tDel", MenuItemHighlighted);
    EXPECT_EQ(GetPixel(dc, 2, 2), GetSysColor(COLOR_HIGHLIGHT));
    // Counts whatever is not the highlight colour, without asking whether it is white; on a
    // highlighted item that is the text.
    int whiteText = CountNot(dc, RECT{0, 0, 120, 18}, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(whiteText, 20);

    // Drawn over the highlighted item, as are the items that follow, so an item has to repaint its
    // background.
    DrawPopupMenuItem(dc, RECT{0, 0, 120, 18}, "Move &Up", MenuItemGrayed);
    int grey = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 120; ++x)
            grey += GetPixel(dc, x, y) == Rgb(0x80, 0x80, 0x80);
    EXPECT_GT(grey, 10);

    DrawPopupMenuItem(dc, RECT{0, 0, 120, 8}, "", MenuItemSeparator);
    // The groove sits in the middle of the 8 rows: a dark line in row 3 and a light one right
    // below it.
    EXPECT_EQ(GetPixel(dc, 50, 3), Shadow);
    EXPECT_EQ(GetPixel(dc, 50, 4), White);

    DrawPopupMenuItem(dc, RECT{0, 0, 120, 18}, "Stay On &Top", MenuItemChecked);
    EXPECT_GT(CountNot(dc, RECT{0, 0, 16, 18}, White), 5) << "a check mark in the margin";
    // The same item without its check, over the checked one: the margin must come back entirely
    // white, so the old mark is cleared and the label keeps out of the first 16 columns.
    DrawPopupMenuItem(dc, RECT{0, 0, 120, 18}, "Stay On &Top", MenuItemNormal);
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 16, 18}, White), 0);
}

TEST_F(ClassicPainterTest, ColoursComeFromTheSystemTableAndTheContextIsLeftAlone)
{
    int index = COLOR_BTNFACE;
    COLORREF teal = Rgb(0, 128, 128);
    // SetSysColors takes a count and two parallel arrays; the addresses of single variables serve
    // as arrays of one. The table is shared, so contexts made later see the new colour too.
    SetSysColors(1, &index, &teal);
    HDC dc = MakeCanvas(60, 24, Untouched);
    HFONT font = CreatePointFont("Arial", 8, FW_NORMAL, FALSE, FALSE, FALSE);
    SelectObject(dc, font);
    // Red, blue and the Arial font differ from a new context's defaults, so a painter that put
    // back the defaults instead of the caller's values would be noticed.
    SetTextColor(dc, Red);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Blue);
    DrawPushButton(dc, RECT{0, 0, 60, 24}, "OK", ButtonFocused);
    EXPECT_EQ(GetPixel(dc, 4, 4), teal);
    DrawCaption(dc, RECT{0, 0, 60, 20}, RECT{0, 0, 60, 20}, "x", true);
    EXPECT_EQ(GetTextColor(dc), Red);
    EXPECT_EQ(GetBkColor(dc), Blue);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // SelectObject answers the object it replaces, which shows that the caller's font was still
    // selected after both draws.
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
}

// The painter's pens and brushes are kept per colour: drawing again makes no
// object, and past the kept colours it makes one for the draw and deletes it.
TEST_F(ClassicPainterTest, DrawingAgainMakesNoNewObjects)
{
    HDC dc = MakeCanvas(40, 40, Untouched);
    auto drawAll = [&] {
        DrawCheckBox(dc, RECT{0, 0, 13, 13}, true, false, true);
        DrawRadioButton(dc, RECT{14, 0, 27, 13}, true, false, true);
        DrawArrow(dc, RECT{0, 14, 16, 30}, Direction::Down, true);
        DrawCheckMark(dc, RECT{20, 14, 36, 30}, true);
    };
    // The first round makes the pens and brushes that are kept, so it has to run before the count
    // is taken.
    drawAll();
    const size_t objects = platform::gdi::ObjectTable().Count();
    // The count alone would miss an object made and deleted within a draw. Handles are numbered
    // upwards, so the probe marks where the numbering stands: if it is 40, the next object made
    // must be 41, and a temporary one in between would push it to 42.
    const HBRUSH probe = CreateSolidBrush(Red);
    DeleteObject(probe);
    for (int i = 0; i < 3; ++i)
        drawAll();
    EXPECT_EQ(platform::gdi::ObjectTable().Count(), objects);
    HBRUSH next = CreateSolidBrush(Red);
    EXPECT_EQ(next, HBRUSH(probe + 1)) << "no object was made in between";
    DeleteObject(next);

    // Every kept colour taken: the arrow still draws in its colour.
    for (int i = 0; i < platform::gdi::ColourObjectLimit; ++i) {
        // Varying the blue byte gives a new colour for each i up to 255. The draws above have
        // taken some places already, so asking for as many colours as the limit fills the rest.
        platform::gdi::ColourPen(Rgb(1, 2, BYTE(i)));
        platform::gdi::ColourBrush(Rgb(1, 2, BYTE(i)));
    }
    int index = COLOR_BTNTEXT;
    COLORREF olive = Rgb(128, 128, 0);
    // Olive is neither among the colours just asked for nor used before, so with the places taken
    // the arrow can't find a kept object for it.
    SetSysColors(1, &index, &olive);
    // Counted only now, because the loop above has itself added objects that stay.
    const size_t full = platform::gdi::ObjectTable().Count();
    RECT arrow{0, 14, 16, 30};
    // Wipes out the arrow from the earlier rounds, and does so with a stock brush, which adds
    // nothing to the count.
    FillRect(dc, &arrow, HBRUSH(GetStockObject(WHITE_BRUSH)));
    DrawArrow(dc, arrow, Direction::Down, true);
    // CountNot gives the pixels that are not olive, so taking it from the 256 of the 16 x 16
    // square leaves those that are.
    EXPECT_GT(16 * 16 - CountNot(dc, arrow, olive), 0) << "the arrow is drawn in the new colour";
    EXPECT_EQ(platform::gdi::ObjectTable().Count(), full) << "the object made for the draw is gone";
}

TEST_F(ClassicPainterTest, WindowFramesHaveTheirThickness)
{
    EXPECT_EQ(FrameThickness(Frame::Sizable), 4);
    EXPECT_EQ(FrameThickness(Frame::Dialog), 4);
    EXPECT_EQ(FrameThickness(Frame::Border), 1);
    HDC dc = MakeCanvas(60, 60, Untouched);
    // The frame takes its thickness of 4 from each side: 0 + 4 = 4 and 60 - 4 = 56. The checks
    // below go down column 10 from the black outer line through the coloured band to the black
    // inner line at row 3, and find row 4 unpainted.
    RECT inside = DrawWindowFrame(dc, RECT{0, 0, 60, 60}, Frame::Sizable, true);
    EXPECT_TRUE(Equals(inside, RECT{4, 4, 56, 56}));
    EXPECT_EQ(GetPixel(dc, 10, 0), Black);
    EXPECT_EQ(GetPixel(dc, 10, 1), GetSysColor(COLOR_ACTIVEBORDER));
    EXPECT_EQ(GetPixel(dc, 10, 3), Black);
    EXPECT_EQ(GetPixel(dc, 22, 1), Black) << "the mark where corner sizing starts";
    EXPECT_EQ(GetPixel(dc, 10, 4), Untouched);
    DrawWindowFrame(dc, RECT{0, 0, 60, 60}, Frame::Dialog, false);
    // A dialog's frame takes the caption colours where the sizable frame took the border colour.
    // Both states are drawn over the same canvas, so the band must be repainted.
    EXPECT_EQ(GetPixel(dc, 10, 1), GetSysColor(COLOR_INACTIVECAPTION));
    DrawWindowFrame(dc, RECT{0, 0, 60, 60}, Frame::Dialog, true);
    EXPECT_EQ(GetPixel(dc, 10, 1), GetSysColor(COLOR_ACTIVECAPTION));
}

} // namespace
