// The host's standard properties: names, geometry in twips, enabled,
// visible, tab stop, font, colours and the kept-only ones.

#include "host_fixture.h"

#include "platform/gdi.h"
#include "platform/user.h"

using namespace engine;

namespace {

using HostStandard = HostFixture;

// The window's screen rectangle is turned into the parent's client coordinates, which Left and Top
// are measured in. Both corners are mapped, so the caller can still take width and height as
// differences.
RECT RectInParent(HWND hwnd, HWND parent)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    MapWindowPoints(0, parent, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The number is one that no live control of that default name holds: two TestCtl take 1 and 2, and
// destroying the first frees 1 again. TestSuper starts its own count at 1 because its record gives
// Super as the default name.
TEST_F(HostStandard, NewControlsAreNamedFromTheDefaultNameAndAFreeNumber)
{
    HCTL first = Make("TestCtl");
    HCTL second = Make("TestCtl");
    HCTL super = Make("TestSuper");
    EXPECT_EQ(m_engine->NameOf(first), "TestCtl1");
    EXPECT_EQ(m_engine->NameOf(second), "TestCtl2");
    EXPECT_EQ(m_engine->NameOf(super), "Super1");
    m_engine->DestroyControl(first);
    EXPECT_EQ(m_engine->NameOf(Make("TestCtl")), "TestCtl1");
    // The container finds a name whatever its case, and a name it does not hold raises error 424.
    EXPECT_EQ((*m_container)["testctl2"].Handle(), second);
    ExpectError(424, [&] { (*m_container)["TestCtl9"]; });
    ControlSetup named;
    named.name = "RowOfMine";
    named.index = 3;
    HCTL element = Make("TestCtl", named);
    EXPECT_EQ(m_container->Find("RowOfMine", 3), element);
    // Index can be read only from a control that was made with one; the control without an index
    // raises 343.
    EXPECT_EQ(Ref(element).Get("Index"), Value(3));
    ExpectError(343, [&] { Ref(second).Get("Index"); }, "Object not an array");
}

// The expected pixels follow from 15 twips to a pixel: 1000 / 15 = 66.7 gives 67, 300 / 15 = 20,
// 1500 / 15 = 100 and 452 / 15 = 30.1 gives 30. Values written as properties read back unrounded.
TEST_F(HostStandard, GeometryIsKeptInTwipsAndMovesTheWindow)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    ctl.Set("Left", 1000);
    ctl.Set("Top", 300);
    ctl.Set("Width", 1500);
    ctl.Set("Height", 452);
    EXPECT_EQ(ctl.Get("Left"), Value(1000)); // exact, not rounded to pixels
    EXPECT_EQ(ctl.Get("Height"), Value(452));
    RECT rect = RectInParent(ctl.Window(), m_holder);
    EXPECT_EQ(rect.left, 67);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    ExpectError(380, [&] { ctl.Set("Width", -1); });
    // Moved by other means, the window's place shows in the properties.
    MoveWindow(ctl.Window(), 4, 5, 60, 70, TRUE);
    // The other direction is pixels times 15: x 4 gives 60 twips and width 60 gives 900.
    EXPECT_EQ(ctl.Get("Left"), Value(60));
    EXPECT_EQ(ctl.Get("Width"), Value(900));
}

TEST_F(HostStandard, GeometryAtTheEndsOfItsRangeIsKeptAndTheWindowStaysInCoordinates)
{
    // The extremes overflowed on their way to pixels (the sanitized run
    // stops at that): they are taken, and the window stays within the
    // 16-bit coordinates, at the side the value asked for.
    ControlRef ctl = Ref(Make("TestCtl"));
    // At 15 twips to a pixel these are about 143 million pixels either way, far outside the 16-bit
    // range checked below.
    for (int64_t twips : {int64_t(INT32_MAX), int64_t(INT32_MIN), int64_t(INT32_MAX) - 7}) {
        SCOPED_TRACE(twips);
        ctl.Set("Left", twips);
        ctl.Set("Top", twips);
        const RECT rect = RectInParent(ctl.Window(), m_holder);
        EXPECT_GE(rect.left, -32768);
        EXPECT_LE(rect.left, 32767);
        // Clamping must keep the sign: a large positive Left may not come out at the left edge,
        // nor a large negative one at the right.
        EXPECT_EQ(rect.left > 0, twips > 0);
        EXPECT_EQ(ctl.Get("Left").AsInteger() > 0, twips > 0);
    }
    ctl.Set("Width", int64_t(INT32_MAX));
    EXPECT_GT(ctl.Get("Width").AsInteger(), 0);
}

TEST_F(HostStandard, EnabledVisibleAndTabStopReachTheWindow)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    EXPECT_TRUE(IsWindowVisible(ctl.Window()));
    EXPECT_TRUE(GetWindowLong(ctl.Window(), GWL_STYLE) & WS_TABSTOP);
    ctl.Set("Enabled", false);
    ctl.Set("Visible", false);
    ctl.Set("TabStop", false);
    EXPECT_FALSE(IsWindowEnabled(ctl.Window()));
    EXPECT_FALSE(IsWindowVisible(ctl.Window()));
    EXPECT_FALSE(GetWindowLong(ctl.Window(), GWL_STYLE) & WS_TABSTOP);
    // Booleans read back as 0 for False and -1 for True.
    EXPECT_EQ(ctl.Get("Enabled"), Value(0));
    EXPECT_EQ(ctl.Get("Visible"), Value(0));
    ctl.Set("Visible", true);
    EXPECT_TRUE(IsWindowVisible(ctl.Window()));
}

// At run time the window stays hidden while the property still keeps what was set, so Visible
// reads -1. The second half starts the host again in design mode, where a new control of the same
// model is shown.
TEST_F(HostStandard, InvisibleAtRunTimeNeverShowsThenButDoesAtDesignTime)
{
    ControlRef hidden = Ref(Make("TestInvis"));
    EXPECT_FALSE(IsWindowVisible(hidden.Window()));
    hidden.Set("Visible", true);
    EXPECT_FALSE(IsWindowVisible(hidden.Window()));
    EXPECT_EQ(hidden.Get("Visible"), Value(-1));
    Start({HOST_VERSION_300, HOST_MODE_DESIGN});
    EXPECT_TRUE(IsWindowVisible(Ref(Make("TestInvis")).Window()));
}

TEST_F(HostStandard, FontPropertiesReachTheWindowAsSetFont)
{
    FontDescription font;
    font.name = "Serif";
    font.size = 10;
    // The container's font has to be set before the control is made, as the new control takes its
    // starting font from it.
    m_container->SetFont(font);
    ControlRef ctl = Ref(Make("TestCtl"));
    EXPECT_EQ(ctl.Get("FontName"), Value("Serif")); // the container's font
    EXPECT_EQ(ctl.Get("FontSize"), Value(10.0));
    // The probe holds the handle from the last WM_SETFONT that TestCtl saw, so a changed handle
    // shows that the new font reached the window.
    WPARAM first = m_probe->lastFont;
    EXPECT_NE(first, 0);
    ctl.Set("FontSize", 12.5);
    ctl.Set("FontBold", true);
    EXPECT_EQ(ctl.Get("FontSize"), Value(12.5));
    EXPECT_EQ(ctl.Get("FontBold"), Value(-1));
    EXPECT_NE(m_probe->lastFont, 0);
    EXPECT_NE(m_probe->lastFont, first);
    ExpectError(380, [&] { ctl.Set("FontName", ""); });
    ExpectError(380, [&] { ctl.Set("FontSize", 0); });
}

TEST_F(HostStandard, ColoursReachTheControlsNotifications)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    ctl.Set("BackColor", Rgb(1, 2, 3));
    ctl.Set("ForeColor", Rgb(200, 100, 50));
    EXPECT_EQ(ctl.Get("BackColor"), Value(Rgb(1, 2, 3)));
    HDC hdc = GetDC(m_holder);
    // The parent is asked as a control would ask it before painting: the window in the low word,
    // the control type in the high word. The answer is the background brush, and the colours are
    // left in the device context.
    LRESULT brush = SendMessage(m_holder, WM_CTLCOLOR, hdc, MakeLParam(ctl.Window(), CTLCOLOR_LISTBOX));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(hdc), Rgb(200, 100, 50));
    EXPECT_EQ(GetBkColor(hdc), Rgb(1, 2, 3));
    ReleaseDC(m_holder, hdc);
}

TEST_F(HostStandard, KeptOnlyPropertiesAndTheirLimits)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    // One kept property with a value it takes and one it must refuse with 380; after the refusal
    // the good value has to be still there.
    struct Case {
        const char* name;
        Value good;
        Value bad;
    };
    const Case cases[] = {
        {"MousePointer", 11, 13}, {"DragMode", 1, 2}, {"TabIndex", 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctl.Set(c.name, c.good);
        EXPECT_EQ(ctl.Get(c.name), c.good);
        ExpectError(380, [&] { ctl.Set(c.name, c.bad); });
        EXPECT_EQ(ctl.Get(c.name), c.good);
    }
    ctl.Set("DragIcon", 77);
    EXPECT_EQ(ctl.Get("DragIcon"), Value(77));
    ctl.Set("Tag", "anything at all");
    EXPECT_EQ(ctl.Get("Tag"), Value("anything at all"));
    EXPECT_EQ(ctl.Get("Parent"), Value(int(m_holder)));
}

} // namespace
