// The places the other menu tests click at are the places the menus are drawn
// at: the selection bar, moved by the keyboard alone, covers exactly the
// measured rectangle of each bar title and popup item in the presented
// pixels.

#include "menu_fixture.h"

#include "platform/gdi.h"

#include <algorithm>
#include <functional>
#include <ostream>

// RECT is the platform's plain struct, in the global namespace.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

class MenuPlaces : public MenuTest {
protected:
    // The smallest rectangle holding every presented pixel of the selection
    // colour inside `within`, empty when there is none.
    static RECT HighlightIn(HWND window, RECT within)
    {
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        RECT found{within.right, within.bottom, within.left, within.top};
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (headless::PresentedPixel(window, x, y) == highlight) {
                    found.left = std::min<LONG>(found.left, x);
                    found.top = std::min<LONG>(found.top, y);
                    found.right = std::max<LONG>(found.right, x + 1);
                    found.bottom = std::max<LONG>(found.bottom, y + 1);
                }
        return found;
    }
    static RECT WholeOf(HWND window)
    {
        SIZE size = headless::PresentedSize(window);
        return {0, 0, size.cx, size.cy};
    }
    static void AltWith(UINT key)
    {
        headless::KeyDown(VK_MENU, headless::ModAlt);
        headless::KeyPress(key, headless::ModAlt);
        headless::KeyUp(VK_MENU);
    }
    // Opens a popup with `open`, then checks the selection against each
    // place in turn, moving it down once after each, and closes everything.
    void CheckPopup(const std::function<void()>& open, std::vector<RECT> expected, const char* what)
    {
        open();
        for (size_t i = 0; i < expected.size(); ++i)
            WhenIdle([=](HWND popup) {
                ASSERT_NE(popup, 0);
                EXPECT_EQ(HighlightIn(popup, WholeOf(popup)), expected[i]) << what << " item " << i;
                headless::KeyPress(VK_DOWN);
                if (i + 1 == expected.size())
                    headless::KeyPress(VK_MENU);
            });
        Pump();
        headless::AdvanceClock(1000);
    }
};

TEST_F(MenuPlaces, TheSelectionIsDrawnOverTheMeasuredPlaces)
{
    using namespace places;
    HMENU bar = MakeBar();
    HWND w = MakeWindow(bar);
    // The bar, below the caption (whose colour is the selection's too).
    headless::KeyPress(VK_F10);
    for (int i = 0; i < 2; ++i)
        WhenIdle([=](HWND) {
            SIZE size = headless::PresentedSize(w);
            EXPECT_EQ(HighlightIn(w, RECT{0, BelowCaption, size.cx, size.cy}), BarTitles[i]) << "title " << i;
            headless::KeyPress(i == 0 ? VK_RIGHT : VK_MENU);
        });
    Pump();
    headless::AdvanceClock(1000);

    // The keyboard passes over separators: File's greyed Open is selected,
    // its separator is not; the control menu's separator neither.
    CheckPopup([] { AltWith('F'); }, {FileItems[0], FileItems[1], FileItems[3]}, "File");
    CheckPopup([] { AltWith('E'); }, {EditItems[0], EditItems[1], EditItems[2]}, "Edit");
    CheckPopup([this] {
                   AltWith('E');
                   WhenIdle([](HWND) {
                       headless::KeyPress(VK_UP); // round to More
                       headless::KeyPress(VK_RIGHT);
                   });
               },
               {MoreItems[0], MoreItems[1]}, "More");
    CheckPopup([] { AltWith(VK_SPACE); },
               {SystemItems[0], SystemItems[1], SystemItems[2], SystemItems[3], SystemItems[4], SystemItems[6]},
               "control menu");
    AppendMenu(GetSubMenu(bar, 0), MF_STRING, 104, "Added");
    CheckPopup([] { AltWith('F'); },
               {FileItemsWithAdded[0], FileItemsWithAdded[1], FileItemsWithAdded[3], FileItemsWithAdded[4]},
               "File with Added");
    EXPECT_EQ(idleWithoutStep, 0);
}

} // namespace
