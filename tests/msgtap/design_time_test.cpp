// Design time: the "(About)" text, and the control's own 28 x 28 face that it
// keeps only under a version-1.00 host (later hosts draw it themselves).

#include "msgtap_fixture.h"

#include "platform/gdi.h"

#include <string>

namespace msgtap_test {
namespace {

constexpr COLORREF Red = Rgb(255, 0, 0);
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF White = Rgb(255, 255, 255);

class MsgTapDesignTime : public MsgTapTest {
protected:
    void Restart(WORD version, WORD mode)
    {
        StopHost();
        StartHost(version, mode);
        ShowWindow(FormWindow(), SW_SHOW);
    }
    static RECT PlaceOf(HWND hwnd)
    {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        MapWindowPoints(0, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static void FillRed(HWND hwnd)
    {
        const HDC dc = GetDC(hwnd);
        const HBRUSH red = CreateSolidBrush(Red);
        const RECT all{0, 0, 60, 60};
        FillRect(dc, &all, red);
        DeleteObject(red);
        ReleaseDC(hwnd, dc);
    }
    // Fills the window red, then has it erased and painted.
    static void RepaintOverRed(HWND hwnd)
    {
        FillRed(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
    static LRESULT Erase(HWND hwnd)
    {
        const HDC dc = GetDC(hwnd);
        const LRESULT answer = SendMessage(hwnd, WM_ERASEBKGND, dc, 0);
        ReleaseDC(hwnd, dc);
        return answer;
    }
    static COLORREF PixelOf(HWND hwnd, int x, int y)
    {
        const HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return colour;
    }
};

TEST_F(MsgTapDesignTime, AboutTextOnlyAtDesignTime)
{
    const size_t stringsBefore = Host().LiveStringCount();
    const HCTL running = NewTapper();
    EXPECT_EQ(Tapper(running).Get("(About)").AsString(), "");
    Host().DestroyControl(running);

    Restart(HOST_VERSION_300, HOST_MODE_DESIGN);
    const size_t designBefore = Host().LiveStringCount();
    const HCTL designed = NewTapper();
    EXPECT_EQ(Tapper(designed).Get("(About)").AsString(), "Click on \"...\" for About Box");
    EXPECT_GT(Host().LiveStringCount(), designBefore);
    Host().DestroyControl(designed);
    EXPECT_EQ(Host().LiveStringCount(), designBefore);
    EXPECT_EQ(stringsBefore, designBefore);
}

// A host that makes the window again (service 12) sends WM_NCDESTROY and then
// WM_NCCREATE: the old text is destroyed once and a new one is made.
TEST_F(MsgTapDesignTime, AboutTextSurvivesARecreatedWindow)
{
    Restart(HOST_VERSION_300, HOST_MODE_DESIGN);
    const size_t before = Host().LiveStringCount();
    const HCTL tapper = NewTapper();
    ASSERT_EQ(HostRecreateWindow(tapper), 0);
    EXPECT_EQ(Tapper(tapper).Get("(About)").AsString(), "Click on \"...\" for About Box");
    Host().DestroyControl(tapper);
    EXPECT_EQ(Host().LiveStringCount(), before);
}

// What the about box showed, seen from a timer while it is open.
struct AboutBoxSeen {
    HWND owner = 0;
    UINT key = 0;
    HWND box = 0;
    std::string caption;
    BOOL ownerEnabled = TRUE;
};
AboutBoxSeen g_about;

void LookAtTheAboutBox(HWND, UINT, UINT id, DWORD)
{
    KillTimer(0, id);
    g_about.box = GetActiveWindow();
    char caption[64] = {};
    GetWindowText(g_about.box, caption, sizeof caption);
    g_about.caption = caption;
    g_about.ownerEnabled = IsWindowEnabled(g_about.owner);
    PostMessage(g_about.box, WM_KEYDOWN, g_about.key, 0);
}

TEST_F(MsgTapDesignTime, ThePopupOfAboutShowsAModalAboutBox)
{
    Restart(HOST_VERSION_300, HOST_MODE_DESIGN);
    const HCTL tapper = NewTapper();
    const std::pair<UINT, LONG> closings[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& [key, answer] : closings) {
        SCOPED_TRACE(key);
        SetActiveWindow(FormWindow());
        g_about = {};
        g_about.owner = FormWindow();
        g_about.key = key;
        SetTimer(0, 0, 10, &LookAtTheAboutBox);
        EXPECT_EQ(Host().PropertyPopup(tapper, 6), answer);
        EXPECT_EQ(g_about.caption, "About MsgTapper");
        EXPECT_FALSE(g_about.ownerEnabled);
        EXPECT_FALSE(IsWindow(g_about.box));
        EXPECT_TRUE(IsWindowEnabled(FormWindow()));
    }
    // The pop-up of any other property shows nothing (no box waits for input).
    g_about = {};
    Host().PropertyPopup(tapper, 7);
    EXPECT_EQ(g_about.box, 0);
}

TEST_F(MsgTapDesignTime, UnderA100HostTheControlKeepsItsOwnFace)
{
    Restart(HOST_VERSION_100, HOST_MODE_DESIGN);
    const HCTL first = NewTapper();
    const HCTL second = NewTapper();
    const HWND a = Tapper(first).Window();
    const HWND b = Tapper(second).Window();
    Pump();

    // Any other size springs back to 28 x 28 where the window was put.
    MoveWindow(a, 10, 12, 50, 40, TRUE);
    const RECT place = PlaceOf(a);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 12);
    EXPECT_EQ(place.right - place.left, 28);
    EXPECT_EQ(place.bottom - place.top, 28);

    // The spring-back also raises the window above its siblings; exactly
    // 28 x 28 calls nothing, so the order stays.
    SendMessage(b, WM_SIZE, SIZE_RESTORED, MakeLParam(28, 27));
    ASSERT_EQ(GetWindow(FormWindow(), GW_CHILD), b);
    SendMessage(a, WM_SIZE, SIZE_RESTORED, MakeLParam(28, 28));
    EXPECT_EQ(GetWindow(FormWindow(), GW_CHILD), b);
    SendMessage(a, WM_SIZE, SIZE_RESTORED, MakeLParam(27, 28));
    EXPECT_EQ(GetWindow(FormWindow(), GW_CHILD), a);

    // It paints bitmap 8003 over whatever was there and erases nothing.
    RepaintOverRed(a);
    EXPECT_EQ(PixelOf(a, 0, 0), White);
    EXPECT_EQ(PixelOf(a, 27, 0), Black);
    EXPECT_EQ(PixelOf(a, 13, 13), Black);
    EXPECT_EQ(PixelOf(a, 1, 1), White);
    FillRed(a);
    EXPECT_EQ(Erase(a), 0);
    EXPECT_EQ(PixelOf(a, 0, 0), Red);
}

TEST_F(MsgTapDesignTime, OtherwiseItNeverPaintsResizesOrKeepsTheBackground)
{
    struct Case {
        WORD version;
        WORD mode;
    };
    const Case cases[] = {
        {HOST_VERSION_100, HOST_MODE_RUN},
        {HOST_VERSION_200, HOST_MODE_DESIGN},
        {HOST_VERSION_300, HOST_MODE_DESIGN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " mode " << c.mode);
        Restart(c.version, c.mode);
        const HWND a = Tapper(NewTapper()).Window();
        const HWND b = Tapper(NewTapper()).Window();
        ShowWindow(a, SW_SHOW); // a 1.00 model is not hidden at run time; show both alike
        Pump();
        MoveWindow(a, 10, 12, 50, 40, TRUE);
        const RECT place = PlaceOf(a);
        EXPECT_EQ(place.right - place.left, 50);
        EXPECT_EQ(place.bottom - place.top, 40);
        SetWindowPos(b, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SendMessage(a, WM_SIZE, SIZE_RESTORED, MakeLParam(27, 28));
        EXPECT_EQ(GetWindow(FormWindow(), GW_CHILD), b);
        // The host erases and draws it; the control's picture is not there.
        RepaintOverRed(a);
        EXPECT_NE(PixelOf(a, 13, 13), Black);
        FillRed(a);
        EXPECT_NE(Erase(a), 0);
        EXPECT_NE(PixelOf(a, 0, 0), Red);
    }
}

} // namespace
} // namespace msgtap_test
