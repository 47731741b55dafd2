// The object table: stock objects, SelectObject's answers, DeleteObject's
// rules, the system colours, GetObject, and a clean start after shutdown.

#include "gdi_fixture.h"

#include "gdi/objects.h"

namespace {

using ObjectsTest = GdiTest;

// DeleteObject answers TRUE for a stock object but leaves it in the table, so code that deletes
// each handle it was given does no harm. The handle must stay the same and still resolve through
// LookupObject afterwards.
TEST_F(ObjectsTest, StockObjectsSurviveDeleteObject)
{
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        // Zero is the answer for a missing object, so the checks below mean nothing unless this
        // one holds.
        ASSERT_NE(stock, 0) << index;
        EXPECT_EQ(DeleteObject(stock), TRUE) << index;
        EXPECT_EQ(GetStockObject(index), stock) << index;
        EXPECT_NE(platform::gdi::LookupObject(stock), nullptr) << index;
    }
    // Index 9 lies in the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), so a number inside the
    // overall range can still name no object.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    // A stock brush still paints after the attempt to delete it.
    HDC dc = MakeCanvas(2, 2);
    RECT r{0, 0, 2, 2};
    DeleteObject(GetStockObject(BLACK_BRUSH));
    FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 1, 1), Black);
}

TEST_F(ObjectsTest, SelectObjectAnswersThePreviousObjectOfThatKind)
{
    // A fresh context is needed here, because the first selection of each kind has to answer the
    // default and not something an earlier call selected.
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HBRUSH brush = CreateSolidBrush(Blue);
    HFONT font = CreatePointFont("Arial", 10, FW_NORMAL, FALSE, FALSE, FALSE);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);

    // The defaults of a new context, each answered by the first selection of its kind.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // The default bitmap has no stock index to compare with, so it is recognised by its
    // description instead: one pixel, one bit deep.
    HGDIOBJ firstBitmap = SelectObject(dc, bitmap);
    EXPECT_NE(firstBitmap, 0);
    BITMAP info;
    ASSERT_GT(GetObject(firstBitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    // Selecting the defaults again answers the objects made above, which proves that the first
    // round took effect. The pen, brush, font and bitmap are each tracked separately, so changing
    // one does not disturb the others.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_EQ(SelectObject(dc, firstBitmap), bitmap);

    // What SelectObject cannot take.
    EXPECT_EQ(SelectObject(dc, 0), 0);
    // A context and a palette are live objects in the table, yet neither is a kind that
    // SelectObject accepts. The answer is 0, as for a null handle.
    EXPECT_EQ(SelectObject(dc, dc), 0);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), 0);
    EXPECT_EQ(SelectObject(0, pen), 0);
    DeleteDC(dc);
}

// A refused DeleteObject must leave the object usable, since the context goes on drawing with it.
// The test moves the brush from current to saved and back, and only then lets it go.
TEST_F(ObjectsTest, DeleteObjectRefusesWhatIsSelected)
{
    HDC dc = CreateCompatibleDC(0);
    HBRUSH brush = CreateSolidBrush(Red);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(DeleteObject(bitmap), FALSE);

    // Still selected in a saved state: still refused.
    SaveDC(dc);
    // The saved state keeps the brush while the current state changes to the old one, so from here
    // only the saved state stands in the way of deletion.
    SelectObject(dc, oldBrush);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    // -1 restores the most recent saved state. That makes the brush current again, which is why it
    // has to be deselected once more below before it can be deleted.
    RestoreDC(dc, -1);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(DeleteObject(brush), FALSE) << "a freed handle is no object";
    EXPECT_EQ(DeleteObject(dc), FALSE) << "contexts go with DeleteDC";
    EXPECT_EQ(DeleteDC(dc), TRUE);
    // The first DeleteDC released the handle, so the second finds no context and answers FALSE.
    EXPECT_EQ(DeleteDC(dc), FALSE);
}

TEST_F(ObjectsTest, DeletingAContextLetsGoOfItsObjects)
{
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, Red);
    // The previous objects are deliberately not selected back: DeleteDC alone has to release the
    // bitmap and the pen, or the two deletions below would be refused.
    SelectObject(dc, bitmap);
    SelectObject(dc, pen);
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(DeleteObject(pen), TRUE);
}

// Two contexts may share a pen, but a bitmap can be current in only one. The refused selection
// answers 0, and deleting the first context makes the bitmap available to the second.
TEST_F(ObjectsTest, ABitmapIsSelectedIntoOneContextAtATime)
{
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_NE(SelectObject(a, bitmap), 0);
    EXPECT_EQ(SelectObject(b, bitmap), 0);
    DeleteDC(a);
    EXPECT_NE(SelectObject(b, bitmap), 0);
    DeleteDC(b);
}

// DeleteObject knows an object is held from counts that every way of holding
// it keeps: two contexts, saved states dropped by a deep RestoreDC, a second
// selection of the same object, a window's context going back.
TEST_F(ObjectsTest, AnObjectIsFreeOnlyWhenNoContextStateHoldsIt)
{
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    SelectObject(a, pen);
    SelectObject(b, pen);
    // The pen is now held once by each context, since this repeat replaces the pen with itself.
    // Deleting the first context leaves one hold, and one deselection must bring that to none.
    SelectObject(b, pen);
    DeleteDC(a);
    EXPECT_EQ(DeleteObject(pen), FALSE) << "the second context still holds it";
    SelectObject(b, GetStockObject(BLACK_PEN));
    EXPECT_EQ(DeleteObject(pen), TRUE) << "a second selection of the same pen is not counted twice";

    HBRUSH brush = CreateSolidBrush(Blue);
    SelectObject(b, brush);
    SaveDC(b);
    SelectObject(b, GetStockObject(WHITE_BRUSH));
    // Saved state 1 holds the blue brush, while states 2 and 3 hold the white one. RestoreDC(b, 2)
    // drops states 3 and 2 but keeps 1, so the blue brush is still held. RestoreDC(b, 1) then
    // makes it current.
    SaveDC(b);
    SaveDC(b);
    EXPECT_EQ(DeleteObject(brush), FALSE) << "held by the first saved state";
    EXPECT_EQ(RestoreDC(b, 2), TRUE);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(RestoreDC(b, 1), TRUE);
    EXPECT_EQ(SelectObject(b, GetStockObject(WHITE_BRUSH)), brush) << "the restored state selects it again";
    EXPECT_EQ(DeleteObject(brush), TRUE);

    // A bitmap current in one context and kept in another's saved state only.
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ stockBitmap = SelectObject(b, bitmap);
    SaveDC(b);
    // Now only the saved state of the second context holds the bitmap. That blocks deletion but
    // not selection elsewhere, because the one-context rule looks at current bitmaps only.
    SelectObject(b, stockBitmap);
    HDC c = CreateCompatibleDC(0);
    EXPECT_NE(SelectObject(c, bitmap), 0) << "a saved state does not draw into it";
    EXPECT_EQ(SelectObject(c, bitmap), bitmap) << "selecting it again where it is current";
    // The two contexts hold the bitmap differently, one as current and one in a saved state, so
    // both deletions have to release their share before DeleteObject succeeds.
    DeleteDC(c);
    DeleteDC(b);
    EXPECT_EQ(DeleteObject(bitmap), TRUE) << "deleting a context lets go of its saved states too";

    platform::Surface surface(4, 4);
    HDC window = platform::gdi::CreateSurfaceDc(&surface, POINT{0, 0}, RECT{0, 0, 4, 4}, 1);
    HFONT font = CreatePointFont("Arial", 10, FW_NORMAL, FALSE, FALSE, FALSE);
    SelectObject(window, font);
    EXPECT_EQ(DeleteObject(font), FALSE);
    // A context made over a surface ends through its own call, which has to release the selected
    // font just as DeleteDC does.
    platform::gdi::DeleteSurfaceDc(window);
    EXPECT_EQ(DeleteObject(font), TRUE);
}

// Each colour is checked in three ways: as a value, painted with its system brush, and painted
// with the index + 1 form in place of a brush handle.
TEST_F(ObjectsTest, SystemColoursFollowTheDefaultScheme)
{
    struct Case {
        int index;
        COLORREF color;
    };
    const Case cases[] = {
        {COLOR_SCROLLBAR, Rgb(0xC0, 0xC0, 0xC0)},    {COLOR_BACKGROUND, Rgb(0xC0, 0xC0, 0xC0)},
        {COLOR_ACTIVECAPTION, Rgb(0, 0, 0x80)},       {COLOR_INACTIVECAPTION, White},
        {COLOR_MENU, White},                          {COLOR_WINDOW, White},
        {COLOR_WINDOWFRAME, Black},                   {COLOR_MENUTEXT, Black},
        {COLOR_WINDOWTEXT, Black},                    {COLOR_CAPTIONTEXT, White},
        {COLOR_ACTIVEBORDER, Rgb(0xC0, 0xC0, 0xC0)}, {COLOR_INACTIVEBORDER, Rgb(0xC0, 0xC0, 0xC0)},
        {COLOR_APPWORKSPACE, White},                  {COLOR_HIGHLIGHT, Rgb(0, 0, 0x80)},
        {COLOR_HIGHLIGHTTEXT, White},                 {COLOR_BTNFACE, Rgb(0xC0, 0xC0, 0xC0)},
        {COLOR_BTNSHADOW, Rgb(0x80, 0x80, 0x80)},     {COLOR_GRAYTEXT, Rgb(0x80, 0x80, 0x80)},
        {COLOR_BTNTEXT, Black},                       {COLOR_INACTIVECAPTIONTEXT, Black},
        {COLOR_BTNHIGHLIGHT, White},
    };
    HDC dc = MakeCanvas(1, 1);
    RECT r{0, 0, 1, 1};
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
        HBRUSH brush = GetSysColorBrush(c.index);
        // As with stock objects, the answer is TRUE but the brush survives, and the fill that
        // follows still uses it.
        EXPECT_EQ(DeleteObject(brush), TRUE);
        FillRect(dc, &r, brush);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.color) << c.index;
        // The form window classes use: a system colour index + 1 for a brush.
        FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
        // The pixel was just painted black, so a fill that did nothing would show for the other
        // colours. The + 1 keeps COLOR_SCROLLBAR, which is index 0, apart from a null handle.
        FillRect(dc, &r, HBRUSH(c.index + 1));
        EXPECT_EQ(GetPixel(dc, 0, 0), c.color) << c.index;
    }
    EXPECT_EQ(GetSysColorBrush(99), 0);
}

TEST_F(ObjectsTest, SetSysColorsChangesTheBrushesAndShutdownRestoresTheScheme)
{
    int index = COLOR_WINDOW;
    COLORREF teal = Rgb(0, 128, 128);
    // The call takes parallel arrays of indices and colours; with a count of 1 the address of a
    // single variable serves as each array.
    SetSysColors(1, &index, &teal);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), teal);
    HDC dc = MakeCanvas(1, 1);
    RECT r{0, 0, 1, 1};
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, 0, 0), teal);
    // Shutdown empties the object table, so the canvas context must not be used after this point.
    // Only the colour is read again, and it has to be the default white.
    platform::ShutdownGdi();
    platform::InitGdi();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), White);
}

TEST_F(ObjectsTest, ShutdownFreesEveryObjectOfTheProgram)
{
    // The count is measured rather than assumed, because the table already holds the stock objects
    // and whatever else initialisation made.
    size_t baseline = platform::gdi::ObjectTable().Count();
    for (int i = 0; i < 10; ++i) {
        CreateSolidBrush(Red);
        CreateCompatibleDC(0);
        CreateBitmap(8, 8, 1, 32, nullptr);
    }
    // Ten rounds of three objects give exactly 30. A new context therefore adds a single entry,
    // and its default bitmap is not made afresh each time.
    EXPECT_EQ(platform::gdi::ObjectTable().Count(), baseline + 30);
    platform::ShutdownGdi();
    EXPECT_EQ(platform::gdi::ObjectTable().Count(), 0u);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), 0);
    EXPECT_EQ(CreateSolidBrush(Red), 0) << "nothing is made while GDI is down";
    platform::InitGdi();
    // Coming back to exactly the first count shows that a restart neither loses nor doubles the
    // objects made at initialisation.
    EXPECT_EQ(platform::gdi::ObjectTable().Count(), baseline);
    EXPECT_NE(GetStockObject(WHITE_BRUSH), 0);
}

TEST_F(ObjectsTest, GetObjectDescribesPensBrushesFontsAndBitmaps)
{
    LOGPEN pen;
    // GetObject answers the number of bytes it wrote, here the full structure.
    EXPECT_EQ(GetObject(CreatePen(PS_DOT, 3, Red), sizeof pen, &pen), int(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, PS_DOT);
    // The width of a LOGPEN is a POINT of which only x carries the value.
    EXPECT_EQ(pen.lopnWidth.x, 3);
    EXPECT_EQ(pen.lopnColor, Red);

    LOGBRUSH brush;
    GetObject(CreateSolidBrush(Blue), sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, Blue);
    GetObject(GetStockObject(NULL_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, BS_HOLLOW);

    LOGFONT font;
    GetObject(CreatePointFont("Courier New", 12, FW_BOLD, TRUE, FALSE, FALSE), sizeof font, &font);
    // 12 points become 12 * 96 / 72 = 16 pixels, negative because the size means the character
    // height and not the cell height.
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_STREQ(font.lfFaceName, "Courier New");

    BITMAP bitmap;
    GetObject(CreateBitmap(7, 5, 1, 32, nullptr), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 7);
    EXPECT_EQ(bitmap.bmHeight, 5);
    EXPECT_EQ(bitmap.bmBitsPixel, 32);
    EXPECT_EQ(GetObject(0, sizeof bitmap, &bitmap), 0);
}

} // namespace
