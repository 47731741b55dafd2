// The about box and the credits box: where they open, what closes them, and
// what the about box prints (checked by its pixels) beside its picture.

#include "dialog_fixture.h"

#include "stick_pad.h"

#include "engine/runtime.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/kernel.h"

#include <algorithm>

namespace {

constexpr const char* About = "frmAbout";
constexpr const char* Credits = "frmcredits";

class AboutCreditsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Start();
    }
};

// --- What the about box prints -----------------------------------------------------

// One band of rows holding ink, and the columns its ink spans.
struct InkBand {
    int top = 0, bottom = 0; // rows [top, bottom)
    int left = 0, right = 0; // columns [left, right)
};

// The lines of print left of column `limit`: rows with a pixel other than
// the background, gathered into bands.
std::vector<InkBand> PrintedLines(const std::vector<std::vector<COLORREF>>& pixels, int limit, int belowRow)
{
    // A pixel counts as ink when it differs from the window colour at all, so the test's reading
    // of the print depends on the box being painted in that colour.
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    std::vector<InkBand> bands;
    bool inBand = false;
    // Both limits are exclusive and are capped by the size of the picture taken, so a limit beyond
    // the edge reads nothing outside it.
    for (int y = 0; y < std::min<int>(int(pixels.size()), belowRow); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < std::min<int>(int(pixels[size_t(y)].size()), limit); ++x) {
            if (pixels[size_t(y)][size_t(x)] != background) {
                if (left < 0)
                    left = x;
                right = x + 1;
            }
        }
        // A row without ink ends the current band. Two lines of print are therefore told apart
        // only if at least one blank row lies between them.
        if (left < 0) {
            inBand = false;
            continue;
        }
        // A new band starts empty, with bottom equal to top, and the lines below then take this
        // row in. Ink in rows 10 to 12 gives top 10 and bottom 13.
        if (!inBand)
            bands.push_back(InkBand{y, y, left, right});
        InkBand& band = bands.back();
        band.bottom = y + 1;
        // The band spans the widest reach of its rows: ink in columns 5 to 9 of one row and 3 to 7
        // of the next gives left 3 and right 10.
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
        inBand = true;
    }
    return bands;
}

// A push button drawn with the default button's heavy frame.
bool IsDefaultLook(HWND button) { return (GetWindowLong(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; }

// Measures on a device context of the window itself, so the width can be compared with what was
// printed there. The result is the text's extent in pixels, which may differ slightly from the
// columns its ink covers.
int TextWidthIn(HWND hwnd, const char* face, int points, bool bold, const char* text)
{
    HDC hdc = GetDC(hwnd);
    HFONT font = CreatePointFont(face, points, bold ? FW_BOLD : FW_NORMAL, false, false, false);
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE size{0, 0};
    GetTextExtentPoint(hdc, text, int(std::string(text).size()), &size);
    // The old font goes back in before the new one is deleted, as a font must not be deleted while
    // a device context holds it.
    SelectObject(hdc, old);
    DeleteObject(font);
    ReleaseDC(hwnd, hdc);
    return size.cx;
}

// The first step measures the print and asks for a repaint; the second compares the new pixels
// with those kept in `first`, which is declared outside both steps so that it lasts from one to
// the other.
TEST_F(AboutCreditsTest, TheAboutBoxPrintsItsTitleBoldAndLargerThanItsVersionAndTheSameAfterARepaint)
{
    std::vector<std::vector<COLORREF>> first;
    RunModal(About, {
        [&] {
            engine::Form& box = Dialog(About);
            HWND hwnd = box.Window();
            HWND picture = box["Picture1"].Window();
            HWND close = box["Command2"].Window();
            ASSERT_TRUE(IsWindowVisible(close)) << "the paint shows the Close button";
            first = ClientPixels(hwnd);
            const RECT picturePlace = PlaceInParent(picture);
            const RECT closePlace = PlaceInParent(close);
            // Only the area left of the picture and above the Close button is searched, so neither
            // of them can be taken for a line of print.
            std::vector<InkBand> lines = PrintedLines(first, picturePlace.left, closePlace.top);
            // The title, the version, the maker's name, the number and two address lines.
            ASSERT_EQ(lines.size(), 6u);
            const std::string face = box.Get("FontName").AsString();
            const int boldTitle = TextWidthIn(hwnd, face.c_str(), 12, true, "Stick Pad for Windows");
            // Used only in the failure message, to show whether a wrong title width is that of the
            // regular weight.
            const int plainTitle = TextWidthIn(hwnd, face.c_str(), 12, false, "Stick Pad for Windows");
            const int title = lines[0].right - lines[0].left;
            // Ink and measured extent need not agree to the pixel, hence the tolerance of 2.
            EXPECT_NEAR(title, boldTitle, 2) << "regular 12-point would be " << plainTitle;
            const int version = lines[1].right - lines[1].left;
            EXPECT_NEAR(version, TextWidthIn(hwnd, face.c_str(), 9, false, "Version 2.0"), 2);
            // Compares ink heights, which backs up the width checks: the title must also stand
            // taller than the version line.
            EXPECT_GT(lines[0].bottom - lines[0].top, lines[1].bottom - lines[1].top);
            // Nothing printed runs into the picture or under the button.
            for (const InkBand& line : lines)
                EXPECT_LT(line.right, picturePlace.left - 2);
            // Covered and uncovered: painted again, the same.
            InvalidateRect(hwnd, nullptr, TRUE);
        },
        [&] {
            const std::vector<std::vector<COLORREF>> again = ClientPixels(Dialog(About).Window());
            // The loop below indexes `first` with the rows of `again`, so the row counts must
            // agree before it runs. A failed assertion here leaves only this step, not the whole
            // test.
            ASSERT_EQ(again.size(), first.size());
            int differing = 0, firstRow = -1;
            for (size_t y = 0; y < again.size(); ++y) {
                for (size_t x = 0; x < again[y].size(); ++x) {
                    if (again[y][x] != first[y][x]) {
                        ++differing;
                        // Keeps the first differing row only; -1 means that none has been found
                        // yet.
                        firstRow = firstRow < 0 ? int(y) : firstRow;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "a repaint drew something else, from row " << firstRow;
            // Closes the box. The last step of each run has to do this, since the dialog is modal
            // and the test goes on only after it.
            headless::KeyPress(VK_ESCAPE);
        },
    });
}

TEST_F(AboutCreditsTest, TheAboutBoxShowsItsPictureInAOnePixelFrameAndItsCloseButtonAlongTheBottom)
{
    RunModal(About, {[&] {
        engine::Form& box = Dialog(About);
        HWND hwnd = box.Window();
        RECT client = ClientOnScreen(hwnd);
        EXPECT_EQ(client.right - client.left, 403);
        EXPECT_EQ(client.bottom - client.top, 195);
        // The 85 x 95 window includes the frame of one pixel on each side, which leaves 83 x 93
        // for the bitmap compared below.
        RECT picture = PlaceInParent(box["Picture1"].Window());
        EXPECT_EQ(picture.left, 312);
        EXPECT_EQ(picture.top, 8);
        EXPECT_EQ(picture.right - picture.left, 85);
        EXPECT_EQ(picture.bottom - picture.top, 95);
        RECT close = PlaceInParent(box["Command2"].Window());
        EXPECT_EQ(close.left, 0);
        // The button is as wide as the client area and ends at its bottom edge, so its top is at
        // 195 - 21 = 174.
        EXPECT_EQ(close.right, 403);
        EXPECT_EQ(close.bottom, 195);
        EXPECT_EQ(close.bottom - close.top, 21);
        EXPECT_EQ(box["Command2"].Get("Caption").AsString(), "&Close");
        EXPECT_TRUE(IsDefaultLook(box["Command2"].Window())) << "the paint makes Close the default button";

        // The frame is black; inside it, the program's bitmap 200 pixel for pixel.
        std::vector<std::vector<COLORREF>> pixels = ClientPixels(hwnd);
        EXPECT_EQ(pixels[size_t(picture.top)][size_t(picture.left + 40)], Rgb(0, 0, 0));
        // The form "#200" names the bitmap resource by its integer identifier. It is loaded afresh
        // here, so the expected pixels do not come from the dialog.
        HBITMAP bitmap = LoadBitmap(GetProgramInstance(), "#200");
        ASSERT_NE(bitmap, 0);
        HDC screen = GetDC(hwnd);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        int differing = 0;
        // Samples a grid instead of each pixel: rows 0, 7 to 91 and columns 0, 5 to 80, which
        // makes 14 x 17 = 238 points. The 1 added to each coordinate on the dialog's side steps
        // over the frame.
        for (int y = 0; y < 93; y += 7)
            for (int x = 0; x < 83; x += 5)
                differing += pixels[size_t(picture.top + 1 + y)][size_t(picture.left + 1 + x)] != GetPixel(memory, x, y);
        // The bitmap leaves the memory device context before either is deleted.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(hwnd, screen);
        DeleteObject(bitmap);
        EXPECT_EQ(differing, 0);
        headless::KeyPress(VK_RETURN);
    }});
}

// Enter presses the default button and Esc the cancel button: the Close button is both.
class AboutBoxKeys : public AboutCreditsTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(AboutBoxKeys, CloseIt)
{
    RunModal(About, {[&] {
        // A modal dialog disables the main window while it is open. The check after RunModal shows
        // that closing by this key enables it again.
        EXPECT_FALSE(IsWindowEnabled(MainWindow()));
        headless::KeyPress(GetParam());
    }});
    EXPECT_TRUE(IsWindowEnabled(MainWindow()));
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxKeys, ::testing::Values(UINT(VK_RETURN), UINT(VK_ESCAPE)));

TEST_F(AboutCreditsTest, TheAboutBoxOpensCentredWhereverTheMainWindowIs)
{
    for (POINT mainAt : {POINT{0, 0}, POINT{9000, 6000}, POINT{300, 7500}}) {
        Main().Move(mainAt.x, mainAt.y);
        // Lets the main window settle in its new place before the box opens, so that a box centred
        // on its owner would miss the expected point.
        Pump();
        RunModal(About, {[&] {
            RECT outer;
            GetWindowRect(Dialog(About).Window(), &outer);
            // The middle of the 1024 x 768 screen is 512, 384. Dividing by 2.0 keeps the half
            // pixel that an odd width or height gives, and the tolerance of 1 accepts rounding
            // either way.
            EXPECT_NEAR((outer.left + outer.right) / 2.0, 1024 / 2.0, 1.0);
            EXPECT_NEAR((outer.top + outer.bottom) / 2.0, 768 / 2.0, 1.0);
            // Moved away while open: the next opening is centred again.
            Dialog(About).Move(0, 0);
            headless::KeyPress(VK_ESCAPE);
        }});
    }
}

// --- The credits box -------------------------------------------------------------------

TEST_F(AboutCreditsTest, TheCreditsBoxOpensInItsPlaceAndEnterClosesItButEscDoesNot)
{
    Main().Move(6000, 4500);
    Pump();
    RunModal(Credits, {
        [&] {
            engine::Form& box = Dialog(Credits);
            // Its client area at 1620, 2115 twips, 417 x 178 pixels.
            RECT client = ClientOnScreen(box.Window());
            // At 15 twips to the pixel, 1620 / 15 = 108 and 2115 / 15 = 141. The main window was
            // moved beforehand, so the place does not follow it.
            EXPECT_EQ(client.left, 108);
            EXPECT_EQ(client.top, 141);
            EXPECT_EQ(client.right - client.left, 417);
            EXPECT_EQ(client.bottom - client.top, 178);
            RECT ok = PlaceInParent(box["Command1"].Window());
            EXPECT_EQ(ok.left, 0);
            EXPECT_EQ(ok.right, 417);
            EXPECT_EQ(ok.bottom, 178);
            EXPECT_EQ(ok.bottom - ok.top, 17);
            EXPECT_TRUE(IsDefaultLook(box["Command1"].Window()));
            EXPECT_FALSE(IsWindowEnabled(MainWindow()));
            // The effect of Esc is looked at in the next step, after the dialog has had its chance
            // to act on the key.
            headless::KeyPress(VK_ESCAPE);
        },
        [&] {
            EXPECT_TRUE(Dialog(Credits).IsVisible()) << "Esc closed the credits box";
            headless::KeyPress(VK_RETURN);
        },
    });
    EXPECT_TRUE(IsWindowEnabled(MainWindow()));
}

TEST_F(AboutCreditsTest, EveryCreditFitsOnItsOneLine)
{
    RunModal(Credits, {[&] {
        engine::Form& box = Dialog(Credits);
        for (int number = 1; number <= 12; ++number) {
            HWND label = box["Label" + std::to_string(number)].Window();
            // Starts empty, so a label whose text could not be read fails the check for an empty
            // caption.
            char text[256] = "";
            GetWindowText(label, text, sizeof text);
            EXPECT_NE(text[0], '\0') << "Label" << number;
            HDC hdc = GetDC(label);
            // Measures with the font the label itself uses; a fresh device context would otherwise
            // measure with its default font.
            HGDIOBJ old = SelectObject(hdc, HGDIOBJ(SendMessage(label, WM_GETFONT, 0, 0)));
            SIZE size{0, 0};
            GetTextExtentPoint(hdc, text, int(std::string(text).size()), &size);
            SelectObject(hdc, old);
            ReleaseDC(label, hdc);
            RECT place;
            // A client rectangle starts at 0, 0, so its right and bottom are the label's width and
            // height.
            GetClientRect(label, &place);
            EXPECT_LE(size.cx, place.right) << "Label" << number << " \"" << text << "\" is cut";
            EXPECT_LE(size.cy, place.bottom) << "Label" << number;
        }
        headless::KeyPress(VK_RETURN);
    }});
}

} // namespace

// Each dialog is owned by the main window: it stays in front of it, also
// when the main window is kept above all others.
TEST_F(AboutCreditsTest, EveryDialogStandsInFrontOfAPinnedMainWindow)
{
    stickpad::StayOnTop();
    // Without a pinned main window the order checked below would prove nothing, so the test stops
    // here if pinning failed.
    ASSERT_TRUE(headless::IsNativeTopmost(MainWindow()));
    for (const char* name : {About, Credits, "frmAutosave"}) {
        SCOPED_TRACE(name);
        RunModal(name, {
            [&] {
                HWND dialog = Dialog(name).Window();
                EXPECT_EQ(GetWindow(dialog, GW_OWNER), MainWindow());
                // GW_HWNDFIRST gives the window highest in the stacking order, which must be the
                // dialog and not its pinned owner.
                EXPECT_EQ(GetWindow(MainWindow(), GW_HWNDFIRST), dialog);
                // One pair of keys serves all three dialogs: Esc closes the about box and the
                // autosave dialog, while the credits box ignores it and closes on Enter.
                headless::KeyPress(VK_ESCAPE);
                headless::KeyPress(VK_RETURN);
            },
        });
    }
}
