// What a 25 x 25 SSCommand shows: the raised face, the pressed face while
// the mouse holds it over the button, the picture centred on the face with
// its transparent pixels showing the face, clipped inside the bevel and
// moved with the face while pressed, the focus rectangle, and the greyed
// picture of a disabled button.
//
// The test picture is 32 x 32, so centred on 25 pixels it starts at -3: its
// red square (12 to 19) lands on 9 to 16, its blue corner (0 to 3) on -3 to
// 0, which the bevel hides.

#include "threed_fixture.h"

#include "engine/runtime_error.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

int Brightness(COLORREF c) { return (RedOf(c) * 30 + GreenOf(c) * 59 + BlueOf(c) * 11) / 100; }

class ThreeDPaintTest : public ThreeDTest {
protected:
    engine::ControlRef ButtonWithPicture()
    {
        engine::ControlRef button = MakeButtons(1)[0];
        button.Set("Picture", TestPicture());
        Pump();
        return button;
    }

    // Every pixel of a row between two columns.
    std::vector<COLORREF> Row(const engine::ControlRef& button, int y, int from, int to)
    {
        std::vector<COLORREF> row;
        for (int x = from; x < to; ++x)
            row.push_back(PixelAt(button, x, y));
        return row;
    }

    void Press(const engine::ControlRef& button, int x, int y)
    {
        POINT p = OnScreen(button, x, y);
        headless::MouseDown(headless::Button::Left, p.x, p.y);
        Pump();
    }
};

TEST_F(ThreeDPaintTest, ThePictureIsCentredWithItsTransparencyOnTheRaisedFace)
{
    engine::ControlRef button = ButtonWithPicture();
    struct Expected {
        int x, y;
        COLORREF colour;
        const char* what;
    };
    const Expected raised[] = {
        {9, 9, PictureRed, "the red square's first pixel"},
        {16, 16, PictureRed, "its last"},
        {8, 12, Sys(COLOR_BTNFACE), "transparent left of it"},
        {17, 12, Sys(COLOR_BTNFACE), "transparent right of it"},
        {12, 20, Sys(COLOR_BTNFACE), "transparent below it"},
        {12, 0, Sys(COLOR_WINDOWFRAME), "the outline"},
        {0, 0, Sys(COLOR_BTNFACE), "the corner left out of the outline"},
        {1, 1, Sys(COLOR_BTNHIGHLIGHT), "the bevel's light edge, over the clipped blue corner"},
        {12, 1, Sys(COLOR_BTNHIGHLIGHT), "the light top edge"},
        {23, 12, Sys(COLOR_BTNSHADOW), "the shadow at the right"},
        {12, 22, Sys(COLOR_BTNSHADOW), "the inner shadow at the bottom"},
    };
    for (const Expected& e : raised)
        EXPECT_EQ(PixelAt(button, e.x, e.y), e.colour) << e.what << " at " << e.x << ", " << e.y;
}

TEST_F(ThreeDPaintTest, ThePressedFaceIsSunkenAndMovesThePicture)
{
    engine::ControlRef button = ButtonWithPicture();
    const std::vector<COLORREF> raisedTop = Row(button, 1, 0, ButtonPixels);

    Press(button, 12, 12);
    EXPECT_NE(Row(button, 1, 0, ButtonPixels), raisedTop);
    EXPECT_EQ(PixelAt(button, 1, 1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(button, 23, 12), Sys(COLOR_BTNFACE)); // no shadow at the right while pressed
    EXPECT_EQ(PixelAt(button, 9, 9), Sys(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(button, 10, 10), PictureRed);
    EXPECT_EQ(PixelAt(button, 17, 17), PictureRed);

    // Dragged off the button it rises; back on it sinks again.
    POINT away = OnScreen(button, 12, 60);
    headless::MouseMove(away.x, away.y);
    Pump();
    EXPECT_EQ(Row(button, 1, 0, ButtonPixels), raisedTop);
    EXPECT_EQ(PixelAt(button, 9, 9), PictureRed);
    POINT back = OnScreen(button, 12, 12);
    headless::MouseMove(back.x, back.y);
    Pump();
    EXPECT_EQ(PixelAt(button, 1, 1), Sys(COLOR_BTNSHADOW));
    headless::MouseUp(headless::Button::Left, back.x, back.y);
    Pump();
    EXPECT_EQ(Row(button, 1, 0, ButtonPixels), raisedTop);
    EXPECT_EQ(TakeClicks(), std::vector<int>{0});

    // Space held shows it pressed too.
    headless::KeyDown(VK_SPACE);
    Pump();
    EXPECT_EQ(PixelAt(button, 1, 1), Sys(COLOR_BTNSHADOW));
    headless::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(PixelAt(button, 1, 1), Sys(COLOR_BTNHIGHLIGHT));
}

TEST_F(ThreeDPaintTest, TheFocusedButtonShowsAFocusRectangle)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(2);
    auto faceOnly = [&](const engine::ControlRef& button) {
        for (COLORREF c : Row(button, 4, 4, 20))
            if (c != Sys(COLOR_BTNFACE))
                return false;
        return true;
    };
    EXPECT_TRUE(faceOnly(buttons[0]));
    buttons[0].SetFocus();
    Pump();
    EXPECT_FALSE(faceOnly(buttons[0]));
    buttons[1].SetFocus();
    Pump();
    EXPECT_TRUE(faceOnly(buttons[0]));
    EXPECT_FALSE(faceOnly(buttons[1]));
}

TEST_F(ThreeDPaintTest, ADisabledButtonShowsItsPictureGreyed)
{
    engine::ControlRef button = ButtonWithPicture();
    button.Set("Enabled", false);
    Pump();
    EXPECT_EQ(PixelAt(button, 9, 9), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(button, 16, 16), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(button, 17, 17), Sys(COLOR_BTNHIGHLIGHT)); // the etched edge
    EXPECT_EQ(PixelAt(button, 8, 12), Sys(COLOR_BTNFACE));       // still transparent around it
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 22; ++x)
            ASSERT_NE(PixelAt(button, x, y), PictureRed) << x << ", " << y;
    button.Set("Enabled", true);
    Pump();
    EXPECT_EQ(PixelAt(button, 9, 9), PictureRed);
}

TEST_F(ThreeDPaintTest, ABitmapIsDrawnWholeAndTheCaptionOverIt)
{
    engine::ControlRef button = MakeButtons(1)[0];
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH green = CreateSolidBrush(Rgb(0, 128, 0));
    RECT all{0, 0, 10, 10};
    FillRect(memory, &all, green);
    DeleteObject(green);
    SelectObject(memory, old);
    DeleteDC(memory);
    button.Set("Picture", engine::Picture::FromBitmap(bitmap));
    Pump();
    // Centred: (25 - 10) / 2 = 7 to 16.
    EXPECT_EQ(PixelAt(button, 7, 7), Rgb(0, 128, 0));
    EXPECT_EQ(PixelAt(button, 16, 16), Rgb(0, 128, 0));
    EXPECT_EQ(PixelAt(button, 6, 6), Sys(COLOR_BTNFACE));

    // A caption on a wider button: dark text in the middle of the face,
    // greyed when the button is disabled.
    button.Set("Picture", engine::Picture());
    button.Set("Width", 80 * 15);
    button.Set("Caption", "Close");
    Pump();
    auto darkest = [&] {
        int dark = 255;
        for (int y = 4; y < 21; ++y)
            for (COLORREF c : Row(button, y, 4, 76))
                dark = std::min(dark, Brightness(c));
        return dark;
    };
    EXPECT_LT(darkest(), 64);
    button.Set("Enabled", false);
    Pump();
    EXPECT_GE(darkest(), 64);
    EXPECT_LT(darkest(), Brightness(Sys(COLOR_BTNFACE)));
}

TEST_F(ThreeDPaintTest, APictureLoadedByBareNameComesFromTheCurrentFolder)
{
    namespace fs = std::filesystem;
    const fs::path kept = fs::current_path();
    const fs::path folder = fs::temp_directory_path() / ("threed_paint_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<BYTE> file = MakeIcoFile([](int x, int y) -> std::optional<COLORREF> {
        if (x >= 12 && x < 20 && y >= 12 && y < 20)
            return PictureRed;
        return std::nullopt;
    });
    std::ofstream(folder / "tackin.ico", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                 std::streamsize(file.size()));
    fs::current_path(folder);
    engine::ControlRef button = MakeButtons(1)[0];
    button.Set("Picture", engine::LoadPicture("tackin.ico"));
    int missing = 0;
    try {
        button.Set("Picture", engine::LoadPicture("tackout.ico"));
    } catch (const engine::RuntimeError& error) {
        missing = error.Number();
    }
    fs::current_path(kept);
    fs::remove_all(folder);
    Pump();
    EXPECT_EQ(missing, 53);
    // The failed load left the picture as it was.
    EXPECT_EQ(PixelAt(button, 9, 9), PictureRed);
    EXPECT_EQ(PixelAt(button, 8, 8), Sys(COLOR_BTNFACE));
}

} // namespace
