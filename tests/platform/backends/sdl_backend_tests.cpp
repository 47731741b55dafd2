// The SDL backend on a real X display (the one STICKPAD_TEST_DISPLAY names;
// skipped without it). Each test makes native windows through the backend,
// looks at them from its own X connection, drives them with xdotool as a
// user would, and checks what reached a recording InputSink.

#include "backends/sdl/sdl_backend.h"
#include "core/close_signals.h"
#include "core/surface.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "recording_sink.h"
#include "x_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::testing {
namespace {

using namespace std::chrono_literals;

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("STICKPAD_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "STICKPAD_TEST_DISPLAY names no X display";
        setenv("DISPLAY", display, 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("GDK_SCALE");
        x = std::make_unique<XProbe>(display);
        ASSERT_TRUE(x->Connected()) << "cannot open " << display;
        Restart(1);
    }

    void TearDown() override { backend.reset(); }

    void Restart(int scale)
    {
        backend.reset();
        setenv("STICKPAD_SCALE", std::to_string(scale).c_str(), 1);
        backend = CreateSdlBackend();
        ASSERT_TRUE(backend);
    }

    template <typename Done>
    bool PumpUntil(Done done, std::chrono::milliseconds limit = 4000ms)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            backend->WaitEvents(sink, 20);
        }
        return true;
    }
    void PumpFor(std::chrono::milliseconds time)
    {
        PumpUntil([] { return false; }, time);
    }

    // A title no other test (or earlier run) uses.
    std::string Title(const char* what)
    {
        return std::string(what) + " " + std::to_string(getpid()) + "." + std::to_string(++m_titles);
    }

    // Creates, shows and waits for a window to be on the screen and exposed.
    unsigned long Open(HWND hwnd, const RECT& rect, const std::string& title,
                       NativeWindowKind kind = NativeWindowKind::Normal)
    {
        EXPECT_TRUE(backend->CreateNativeWindow(hwnd, rect, title.c_str(), kind));
        backend->ShowNativeWindow(hwnd, true);
        unsigned long xid = 0;
        EXPECT_TRUE(PumpUntil([&] {
            xid = x->FindWindow(title);
            return xid && x->Geometry(xid).viewable &&
                   std::count(sink.exposes.begin(), sink.exposes.end(), hwnd) > 0;
        })) << title;
        return xid;
    }

    static void Xdo(const std::string& arguments)
    {
        std::string command = "xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void Focus(unsigned long xid) { Xdo("windowfocus --sync " + std::to_string(xid)); }

    std::unique_ptr<XProbe> x;
    std::unique_ptr<Backend> backend;
    RecordingSink sink;

private:
    int m_titles = 0;
};

// 0xRRGGBB as the platform's surface pixel.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

TEST_F(SdlBackendTest, NativeWindowCarriesTitleSizeIconAndMinimumSize)
{
    const std::string title = Title("Stick Pad \xC3\xBC");
    const unsigned long xid = Open(1, RECT{610, 500, 810, 650}, title);
    ASSERT_NE(xid, 0u);
    XGeometry g = x->Geometry(xid);
    EXPECT_EQ(g.x, 610);
    EXPECT_EQ(g.y, 500);
    EXPECT_EQ(g.width, 200);
    EXPECT_EQ(g.height, 150);

    // Titles are platform bytes: a Windows-1252 byte becomes its character.
    backend->SetNativeTitle(1, "Notes caf\xE9");
    PumpFor(50ms);
    EXPECT_EQ(x->Title(xid), "Notes caf\xC3\xA9");

    Surface icon(32, 32, Opaque(0xFFD700));
    icon.At(0, 0) = Opaque(0x123456);
    backend->SetNativeIcon(1, icon);
    backend->SetNativeMinimumSize(1, 120, 90);
    PumpFor(50ms);
    std::vector<unsigned long> iconProperty = x->Icon(xid);
    ASSERT_EQ(iconProperty.size(), 2u + 32u * 32u);
    EXPECT_EQ(iconProperty[0], 32u);
    EXPECT_EQ(iconProperty[1], 32u);
    EXPECT_EQ(iconProperty[2] & 0xFFFFFFFFu, 0xFF123456u);
    EXPECT_EQ(iconProperty[3] & 0xFFFFFFFFu, 0xFFFFD700u);
    EXPECT_EQ(x->MinimumSize(xid), std::make_pair(120, 90));

    // A popup (a menu, a dialog) has no place of its own in the task bar.
    const std::string popupTitle = Title("popup");
    const unsigned long popup = Open(2, RECT{840, 500, 940, 560}, popupTitle, NativeWindowKind::Dialog);
    std::vector<std::string> state = x->NetWmState(popup);
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end());
    state = x->NetWmState(xid);
    EXPECT_EQ(std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR"), state.end());

    backend->DestroyNativeWindow(2);
    backend->ShowNativeWindow(1, false);
    EXPECT_TRUE(PumpUntil([&] { return x->FindWindow(popupTitle) == 0 && !x->Geometry(xid).viewable; }));
}

TEST_F(SdlBackendTest, PresentedPixelsReachTheScreenAtEveryScale)
{
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Restart(scale);
        EXPECT_EQ(backend->ScreenSize().cx, x->ScreenWidth() / scale);
        EXPECT_EQ(backend->ScreenSize().cy, x->ScreenHeight() / scale);

        const RECT rect{620 / scale, 480 / scale, 620 / scale + 60, 480 / scale + 40};
        const unsigned long xid = Open(HWND(10 + scale), rect, Title("pixels"));
        ASSERT_NE(xid, 0u);
        XGeometry g = x->Geometry(xid);
        EXPECT_EQ(g.width, 60 * scale);
        EXPECT_EQ(g.height, 40 * scale);
        EXPECT_EQ(g.x, rect.left * scale);

        // Left half red, right half blue, one green pixel at (5, 3).
        Surface surface(60, 40);
        for (int yy = 0; yy < 40; ++yy)
            for (int xx = 0; xx < 60; ++xx)
                surface.At(xx, yy) = Opaque(xx < 30 ? 0xFF0000 : 0x0000FF);
        surface.At(5, 3) = Opaque(0x00FF00);
        backend->Present(HWND(10 + scale), surface, nullptr, 0);
        PumpFor(30ms);
        for (int k : {0, scale - 1}) {
            EXPECT_EQ(x->Pixel(xid, 5 * scale + k, 3 * scale + k), 0x00FF00u);
            EXPECT_EQ(x->Pixel(xid, 4 * scale + k, 3 * scale + k), 0xFF0000u);
            EXPECT_EQ(x->Pixel(xid, 6 * scale + k, 3 * scale), 0xFF0000u);
            EXPECT_EQ(x->Pixel(xid, 29 * scale + k, 39 * scale + k), 0xFF0000u);
            EXPECT_EQ(x->Pixel(xid, 30 * scale + k, 0), 0x0000FFu);
            EXPECT_EQ(x->Pixel(xid, 59 * scale + k, 39 * scale + k), 0x0000FFu);
        }

        // Only the changed rectangles are presented: the whole surface turns
        // white, one 10 x 10 square is handed over, and only it changes.
        for (uint32_t& p : surface.pixels)
            p = Opaque(0xFFFFFF);
        const RECT changed{20, 10, 30, 20};
        backend->Present(HWND(10 + scale), surface, &changed, 1);
        PumpFor(30ms);
        EXPECT_EQ(x->Pixel(xid, 20 * scale, 10 * scale), 0xFFFFFFu);
        EXPECT_EQ(x->Pixel(xid, 30 * scale - 1, 20 * scale - 1), 0xFFFFFFu);
        EXPECT_EQ(x->Pixel(xid, 19 * scale, 10 * scale), 0xFF0000u);
        EXPECT_EQ(x->Pixel(xid, 30 * scale, 20 * scale), 0x0000FFu);
        EXPECT_EQ(x->Pixel(xid, 5 * scale, 3 * scale), 0x00FF00u);

        // A rectangle reaching outside the surface is cut to it.
        const RECT beyond{50, 30, 500, 500};
        backend->Present(HWND(10 + scale), surface, &beyond, 1);
        PumpFor(30ms);
        EXPECT_EQ(x->Pixel(xid, 59 * scale, 39 * scale), 0xFFFFFFu);
    }
}

// A window whose frame lies outside its native window (a maximised one):
// the native window shows the window without the frame's strips, and input
// and the rectangles stay in the window's own pixels.
// Without a setting of the user's, the desktop's Xft.dpi chooses the scale,
// read whole however long the resource database is.
TEST_F(SdlBackendTest, TheDesktopsFontResolutionChoosesTheScale)
{
    const int width = x->ScreenWidth();
    const std::string padding(300 * 1024, '!');
    struct Case {
        std::string resources;
        int scale;
    };
    const Case cases[] = {
        {"Xft.antialias:\t1\nXft.dpi:\t192\n", 2},
        {"Xft.dpi:\t96\n", 1},
        {"! " + padding + "\nXft.dpi:\t288\n", 3}, // past the first piece of the property
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources.substr(0, 40));
        if (c.resources.empty())
            x->RemoveResources();
        else
            x->SetResources(c.resources);
        backend.reset();
        unsetenv("STICKPAD_SCALE");
        backend = CreateSdlBackend();
        ASSERT_TRUE(backend);
        EXPECT_EQ(backend->ScreenSize().cx, width / c.scale);
    }
    x->RemoveResources();
    Restart(1);
}

TEST_F(SdlBackendTest, AFrameOutsideTheNativeWindowIsNotShown)
{
    const unsigned long xid = Open(20, RECT{600, 400, 700, 460}, Title("outside"));
    ASSERT_NE(xid, 0u);
    const RECT outside{4, 3, 4, 3};
    backend->SetNativeFrameOutside(20, outside);
    backend->MoveNativeWindow(20, RECT{596, 397, 704, 463});
    ASSERT_TRUE(PumpUntil([&] {
        XGeometry g = x->Geometry(xid);
        return g.x == 600 && g.y == 400 && g.width == 100 && g.height == 60;
    })) << "the native window is the window less its frame";

    // A red frame around grey: none of the red reaches the screen.
    Surface surface(108, 66, Opaque(0xFF0000));
    for (int yy = 3; yy < 63; ++yy)
        for (int xx = 4; xx < 104; ++xx)
            surface.At(xx, yy) = Opaque(0x808080);
    surface.At(4, 3) = Opaque(0x00FF00);
    backend->Present(20, surface, nullptr, 0);
    PumpFor(30ms);
    EXPECT_EQ(x->Pixel(xid, 0, 0), 0x00FF00u);
    EXPECT_EQ(x->Pixel(xid, 99, 59), 0x808080u);
    const RECT changed{0, 0, 20, 20};
    surface.At(10, 10) = Opaque(0x0000FF);
    backend->Present(20, surface, &changed, 1);
    PumpFor(30ms);
    EXPECT_EQ(x->Pixel(xid, 6, 7), 0x0000FFu);

    sink.Clear();
    Xdo("mousemove --sync 610 420 click 1");
    ASSERT_TRUE(PumpUntil([&] { return !sink.buttons.empty(); }));
    EXPECT_EQ(sink.buttons[0].x, 14);
    EXPECT_EQ(sink.buttons[0].y, 23);
}

TEST_F(SdlBackendTest, TheWheelArrivesAsNotchesAtThePointer)
{
    const unsigned long xid = Open(21, RECT{600, 400, 700, 460}, Title("wheel"));
    ASSERT_NE(xid, 0u);
    sink.Clear();
    // X buttons 4 and 5: one notch up, then two down.
    Xdo("mousemove --sync 630 420 click 4 click --repeat 2 5");
    ASSERT_TRUE(PumpUntil([&] {
        int down = 0;
        for (const WheelRecord& w : sink.wheels)
            down += w.notches < 0 ? -w.notches : 0;
        return down >= 2;
    }));
    ASSERT_FALSE(sink.wheels.empty());
    EXPECT_EQ(sink.wheels[0].notches, 1);
    EXPECT_EQ(sink.wheels[0].hwnd, HWND(21));
    EXPECT_EQ(sink.wheels[0].x, 30);
    EXPECT_EQ(sink.wheels[0].y, 20);
    EXPECT_TRUE(sink.buttons.empty()) << "the wheel is no button";
}

TEST_F(SdlBackendTest, KeysArriveAsVirtualKeysWithShiftStateAndTypedText)
{
    const unsigned long xid = Open(1, RECT{600, 520, 700, 580}, Title("keys"));
    ASSERT_NE(xid, 0u);
    Focus(xid);
    ASSERT_TRUE(PumpUntil([&] { return !sink.focus.empty() && sink.focus.back() == std::make_pair(HWND(1), true); }));

    struct Case {
        const char* keys;
        UINT vk;
        unsigned mods;
        std::vector<std::string> text;
    };
    const Case cases[] = {
        {"a", 'A', ModNone, {"a"}},
        {"shift+a", 'A', ModShift, {"A"}},
        {"ctrl+a", 'A', ModCtrl, {}},   // the window manager makes Ctrl+A's character
        {"x", 'X', ModNone, {"x"}},     // typed text is back once Ctrl is up
        {"alt+e", 'E', ModAlt, {}},     // Alt+E then a letter: no character twice
        {"c", 'C', ModNone, {"c"}},
        {"ctrl+alt+t", 'T', ModCtrl | ModAlt, {}},
        {"7", '7', ModNone, {"7"}},
        {"shift+3", '3', ModShift, {"#"}},
        {"comma", 0xBC, ModNone, {","}},
        {"space", VK_SPACE, ModNone, {" "}},
        {"F1", VK_F1, ModNone, {}},
        {"F12", VK_F12, ModNone, {}},
        {"Insert", VK_INSERT, ModNone, {}},
        {"Delete", VK_DELETE, ModNone, {}},
        {"shift+Delete", VK_DELETE, ModShift, {}},
        {"alt+Up", VK_UP, ModAlt, {}},
        {"alt+Down", VK_DOWN, ModAlt, {}},
        {"Home", VK_HOME, ModNone, {}},
        {"End", VK_END, ModNone, {}},
        {"Prior", VK_PRIOR, ModNone, {}},
        {"Next", VK_NEXT, ModNone, {}},
        {"ctrl+Return", VK_RETURN, ModCtrl, {}},
        // Control characters come from the keys only, never as typed text.
        {"Return", VK_RETURN, ModNone, {}},
        {"BackSpace", VK_BACK, ModNone, {}},
        {"Tab", VK_TAB, ModNone, {}},
        {"Escape", VK_ESCAPE, ModNone, {}},
        {"KP_Add", VK_ADD, ModNone, {"+"}},
        {"KP_Multiply", VK_MULTIPLY, ModNone, {"*"}},
        {"KP_Enter", VK_RETURN, ModNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        sink.Clear();
        Xdo(std::string("key ") + c.keys);
        auto released = [&] {
            return std::any_of(sink.keys.begin(), sink.keys.end(),
                               [&](const KeyRecord& k) { return k.vk == c.vk && !k.down; });
        };
        ASSERT_TRUE(PumpUntil(released));
        auto down = std::find_if(sink.keys.begin(), sink.keys.end(),
                                 [&](const KeyRecord& k) { return k.vk == c.vk && k.down; });
        ASSERT_NE(down, sink.keys.end());
        EXPECT_EQ(down->hwnd, 1);
        EXPECT_EQ(down->mods, c.mods);
        EXPECT_FALSE(down->repeat);
        EXPECT_EQ(sink.texts, c.text);
    }

    // Shift itself is a key, and its state comes with it.
    sink.Clear();
    Xdo("key shift+b");
    ASSERT_TRUE(PumpUntil([&] { return sink.keys.size() >= 4; }));
    EXPECT_EQ(sink.keys.front().vk, VK_SHIFT);
    EXPECT_TRUE(sink.keys.front().down);

    // A character that is on no key of the layout arrives as typed text.
    // xdotool lends it a key for a moment; it runs beside the pump so that
    // the key is read while it still carries the character.
    sink.Clear();
    Xdo("type --delay 400 '\xC3\xA9' &");
    ASSERT_TRUE(PumpUntil([&] { return !sink.texts.empty(); }));
    EXPECT_EQ(sink.texts, std::vector<std::string>{"\xC3\xA9"});

    // A key held down repeats, and says so.
    sink.Clear();
    Xdo("keydown a sleep 0.8 keyup a");
    ASSERT_TRUE(PumpUntil([&] { return !sink.keys.empty() && !sink.keys.back().down; }));
    const auto repeats =
        std::count_if(sink.keys.begin(), sink.keys.end(), [](const KeyRecord& k) { return k.down && k.repeat; });
    EXPECT_GT(repeats, 0);
    EXPECT_FALSE(sink.keys.front().repeat);
    EXPECT_EQ(sink.texts.size(), size_t(repeats) + 1);
}

// A popup menu opens while Alt is still held (Alt+letter): it must not take
// the keyboard, or SDL reports Alt released and pressed again and the menu
// loop closes the menu. Keys keep arriving for the owner while it is open,
// and a menu given the focus by someone else hands it straight back.
TEST_F(SdlBackendTest, PopupMenuLeavesTheKeyboardWithItsOwner)
{
    const unsigned long owner = Open(1, RECT{600, 420, 760, 540}, Title("menu owner"));
    ASSERT_NE(owner, 0u);
    Focus(owner);
    ASSERT_TRUE(PumpUntil([&] { return !sink.focus.empty() && sink.focus.back() == std::make_pair(HWND(1), true); }));
    Xdo("keydown alt");
    ASSERT_TRUE(PumpUntil([&] { return !sink.keys.empty() && sink.keys.back().vk == VK_MENU; }));

    sink.Clear();
    const unsigned long menu = Open(2, RECT{620, 450, 700, 520}, Title("menu"), NativeWindowKind::Menu);
    ASSERT_NE(menu, 0u);
    backend->RaiseNativeWindow(2);
    Xdo("key Down");
    ASSERT_TRUE(PumpUntil([&] {
        return std::any_of(sink.keys.begin(), sink.keys.end(), [](const KeyRecord& k) { return k.vk == VK_DOWN; });
    }));
    Xdo("keyup alt");
    ASSERT_TRUE(PumpUntil([&] { return !sink.keys.empty() && sink.keys.back().vk == VK_MENU; }));
    EXPECT_TRUE(x->Geometry(menu).overrideRedirect) << "a window manager would manage (and focus) the menu";
    EXPECT_EQ(x->FocusedWindow(), owner);
    EXPECT_TRUE(sink.focus.empty()) << "the focus moved while the menu opened";
    // Down, then the release of Alt: nothing replayed in between.
    ASSERT_EQ(sink.keys.size(), 3u);
    for (const KeyRecord& k : sink.keys)
        EXPECT_EQ(k.hwnd, 1);
    EXPECT_EQ(sink.keys[0].vk, VK_DOWN);
    EXPECT_EQ(sink.keys[0].mods, ModAlt);
    EXPECT_EQ(sink.keys[2].vk, VK_MENU);
    EXPECT_FALSE(sink.keys[2].down);

    backend->ShowNativeWindow(2, false);
    ASSERT_TRUE(PumpUntil([&] { return !x->Geometry(menu).viewable; }));
    PumpFor(50ms);
    EXPECT_EQ(x->FocusedWindow(), owner);

    backend->ShowNativeWindow(2, true);
    ASSERT_TRUE(PumpUntil([&] { return x->Geometry(menu).viewable; }));
    Focus(menu);
    EXPECT_TRUE(PumpUntil([&] { return x->FocusedWindow() == owner; })) << "the menu kept the focus it was given";
    backend->DestroyNativeWindow(2);
}

// A dialog takes the keyboard; when it is hidden or destroyed, X would leave
// no window focused, so the window that had the focus gets it back.
TEST_F(SdlBackendTest, FocusReturnsWhenAPopupThatHadItGoes)
{
    const unsigned long owner = Open(1, RECT{600, 420, 760, 540}, Title("dialog owner"));
    ASSERT_NE(owner, 0u);
    Focus(owner);
    ASSERT_TRUE(PumpUntil([&] { return x->FocusedWindow() == owner; }));

    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        const unsigned long dialog = Open(2, RECT{630, 440, 730, 500}, Title("dialog"), NativeWindowKind::Dialog);
        ASSERT_NE(dialog, 0u);
        Focus(dialog);
        ASSERT_TRUE(PumpUntil([&] { return x->FocusedWindow() == dialog; }));
        if (destroy)
            backend->DestroyNativeWindow(2);
        else
            backend->ShowNativeWindow(2, false);
        EXPECT_TRUE(PumpUntil([&] { return x->FocusedWindow() == owner; }));
        EXPECT_TRUE(PumpUntil([&] { return !sink.focus.empty() && sink.focus.back() == std::make_pair(HWND(1), true); }));
        backend->DestroyNativeWindow(2);
    }

    // A focus that went elsewhere when the dialog went is left there.
    const unsigned long other = Open(3, RECT{800, 420, 900, 500}, Title("other"));
    const unsigned long dialog = Open(2, RECT{630, 440, 730, 500}, Title("dialog"), NativeWindowKind::Dialog);
    Focus(dialog);
    ASSERT_TRUE(PumpUntil([&] { return x->FocusedWindow() == dialog; }));
    Focus(other);
    backend->DestroyNativeWindow(2);
    PumpFor(100ms);
    EXPECT_EQ(x->FocusedWindow(), other);
}

TEST_F(SdlBackendTest, MouseArrivesInPlatformPixelsWithShiftState)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Restart(scale);
        const RECT rect{640 / scale, 500 / scale, 640 / scale + 100, 500 / scale + 80};
        const unsigned long xid = Open(1, rect, Title("mouse"));
        ASSERT_NE(xid, 0u);
        const std::string at = std::to_string(xid) + " " + std::to_string(30 * scale + scale - 1) + " " +
                               std::to_string(20 * scale);
        sink.Clear();
        Xdo("mousemove --window " + at);
        ASSERT_TRUE(PumpUntil([&] { return !sink.moves.empty(); }));
        EXPECT_EQ(sink.moves.back().x, 30);
        EXPECT_EQ(sink.moves.back().y, 20);

        Xdo("click 1 click 3 click 2 keydown shift click 1 keyup shift");
        ASSERT_TRUE(PumpUntil([&] { return sink.buttons.size() >= 8; }));
        struct Expected {
            MouseButton button;
            bool down;
            unsigned mods;
        };
        const Expected expected[] = {
            {MouseButton::Left, true, ModNone},  {MouseButton::Left, false, ModNone},
            {MouseButton::Right, true, ModNone}, {MouseButton::Right, false, ModNone},
            {MouseButton::Middle, true, ModNone}, {MouseButton::Middle, false, ModNone},
            {MouseButton::Left, true, ModShift}, {MouseButton::Left, false, ModShift},
        };
        ASSERT_EQ(sink.buttons.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sink.buttons[i].button, expected[i].button);
            EXPECT_EQ(sink.buttons[i].down, expected[i].down);
            EXPECT_EQ(sink.buttons[i].mods, expected[i].mods);
            EXPECT_EQ(sink.buttons[i].x, 30);
            EXPECT_EQ(sink.buttons[i].y, 20);
        }
        // Each left press asked what lies under the pointer, in platform pixels.
        ASSERT_EQ(sink.hitTests.size(), 2u);
        EXPECT_EQ(sink.hitTests[0].x, 30);
        EXPECT_EQ(sink.hitTests[0].y, 20);
        backend->DestroyNativeWindow(1);
    }
}

TEST_F(SdlBackendTest, CaptionAndBordersAreHandedToTheWindowManager)
{
    const unsigned long xid = Open(1, RECT{650, 520, 810, 640}, Title("hit test"));
    ASSERT_NE(xid, 0u);
    x->WatchRoot();
    LRESULT answer = HTCLIENT;
    sink.hitTest = [&](HWND, int, int) { return answer; };

    struct Case {
        LRESULT code;
        long direction; // of _NET_WM_MOVERESIZE; -1 for an ordinary click
    };
    const Case cases[] = {
        {HTCAPTION, 8},     {HTTOPLEFT, 0},    {HTTOP, 1},         {HTTOPRIGHT, 2},
        {HTRIGHT, 3},       {HTBOTTOMRIGHT, 4}, {HTBOTTOM, 5},     {HTBOTTOMLEFT, 6},
        {HTLEFT, 7},        {HTGROWBOX, 4},    {HTCLIENT, -1},     {HTSYSMENU, -1},
        {HTMINBUTTON, -1},  {HTBORDER, -1},    {HTNOWHERE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hit-test code " + std::to_string(c.code));
        answer = c.code;
        x->TakeClientMessages();
        sink.Clear();
        Xdo("mousemove --window " + std::to_string(xid) + " 40 6 click 1");
        std::vector<XClientMessage> requests;
        auto done = [&] {
            for (XClientMessage& m : x->TakeClientMessages())
                if (m.type == "_NET_WM_MOVERESIZE")
                    requests.push_back(m);
            const bool released =
                std::any_of(sink.buttons.begin(), sink.buttons.end(), [](auto& b) { return !b.down; });
            return c.direction >= 0 ? !requests.empty() : released;
        };
        ASSERT_TRUE(PumpUntil(done));
        ASSERT_FALSE(sink.hitTests.empty());
        EXPECT_EQ(sink.hitTests.back().x, 40);
        EXPECT_EQ(sink.hitTests.back().y, 6);
        if (c.direction >= 0) {
            // The window manager has the pointer now: the platform sees
            // neither the press nor the release.
            PumpFor(100ms);
            EXPECT_TRUE(sink.buttons.empty());
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].window, xid);
            EXPECT_EQ(requests[0].data[0], 650 + 40);
            EXPECT_EQ(requests[0].data[1], 520 + 6);
            EXPECT_EQ(requests[0].data[2], c.direction);
            EXPECT_EQ(requests[0].data[3], 1);
        } else {
            EXPECT_TRUE(requests.empty());
            ASSERT_EQ(sink.buttons.size(), 2u);
            EXPECT_TRUE(sink.buttons[0].down);
        }
    }
}

TEST_F(SdlBackendTest, DesktopChangesOfGeometryStateAndFocusAreReported)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Restart(scale);
        const unsigned long xid = Open(1, RECT{300, 260, 400, 335}, Title("geometry"));
        ASSERT_NE(xid, 0u);
        sink.Clear();

        // The desktop moves and sizes the window.
        x->MoveResize(xid, 640, 530, 300, 200);
        ASSERT_TRUE(PumpUntil([&] {
            return !sink.geometry.empty() &&
                   sink.geometry.back().rect.right - sink.geometry.back().rect.left == 300 / scale;
        }));
        const GeometryRecord last = sink.geometry.back();
        EXPECT_EQ(last.hwnd, 1);
        EXPECT_EQ(last.rect.left, 640 / scale);
        EXPECT_EQ(last.rect.top, 530 / scale);
        EXPECT_EQ(last.rect.bottom - last.rect.top, 200 / scale);
        EXPECT_EQ(last.state, InputSink::State::Normal);

        // What the platform asks for itself is not reported back to it.
        sink.Clear();
        backend->MoveNativeWindow(1, RECT{310, 270, 420, 350});
        PumpFor(200ms);
        EXPECT_TRUE(sink.geometry.empty());
        XGeometry g = x->Geometry(xid);
        EXPECT_EQ(g.x, 310 * scale);
        EXPECT_EQ(g.width, 110 * scale);

        // The window manager maximises, restores, minimises and restores it.
        x->SetNetWmState(xid, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
        ASSERT_TRUE(PumpUntil([&] { return !sink.geometry.empty(); }));
        EXPECT_EQ(sink.geometry.back().state, InputSink::State::Maximized);
        sink.Clear();
        x->SetNetWmState(xid, {});
        ASSERT_TRUE(PumpUntil([&] { return !sink.geometry.empty(); }));
        EXPECT_EQ(sink.geometry.back().state, InputSink::State::Normal);
        sink.Clear();
        x->SetNetWmState(xid, {"_NET_WM_STATE_HIDDEN"});
        ASSERT_TRUE(PumpUntil([&] { return !sink.geometry.empty(); }));
        EXPECT_EQ(sink.geometry.back().state, InputSink::State::Minimized);
        sink.Clear();
        x->SetNetWmState(xid, {});
        ASSERT_TRUE(PumpUntil([&] { return !sink.geometry.empty(); }));
        EXPECT_EQ(sink.geometry.back().state, InputSink::State::Normal);

        // Focus moves from one window to another.
        const unsigned long second = Open(2, RECT{300, 360, 360, 400}, Title("second"));
        sink.focus.clear();
        Focus(xid);
        ASSERT_TRUE(PumpUntil([&] { return !sink.focus.empty(); }));
        EXPECT_EQ(sink.focus.back(), std::make_pair(HWND(1), true));
        sink.focus.clear();
        Focus(second);
        ASSERT_TRUE(PumpUntil([&] { return sink.focus.size() >= 2; }));
        EXPECT_EQ(sink.focus[0], std::make_pair(HWND(1), false));
        EXPECT_EQ(sink.focus[1], std::make_pair(HWND(2), true));
    }
}

// Sends `signal` to the process from a thread that takes none of the close
// signals itself, so it reaches the waiting thread, as it would reach a
// program's only thread.
std::thread SignalSoon(int signal)
{
    return std::thread([signal] {
        sigset_t closeSignals;
        sigemptyset(&closeSignals);
        sigaddset(&closeSignals, SIGHUP);
        sigaddset(&closeSignals, SIGTERM);
        sigaddset(&closeSignals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &closeSignals, nullptr);
        std::this_thread::sleep_for(150ms);
        kill(getpid(), signal);
    });
}

TEST_F(SdlBackendTest, CloseRequestsFromTheWindowManager)
{
    const unsigned long xid = Open(7, RECT{660, 540, 760, 600}, Title("close"));
    ASSERT_NE(xid, 0u);
    sink.Clear();
    x->SendDeleteWindow(xid);
    ASSERT_TRUE(PumpUntil([&] { return !sink.closes.empty(); }));
    EXPECT_EQ(sink.closes, std::vector<HWND>{7});
    // Closing is the platform's decision: the window is still there.
    EXPECT_TRUE(x->Geometry(xid).viewable);
}

// A close signal ends the wait at once, with or without a window, and is
// left for the platform's message loop to act on: the backend itself closes
// nothing. A wait after it waits its time again (one left pending for an
// outer loop must not spin the inner one).
TEST_F(SdlBackendTest, CloseSignalsEndTheWaitAndAreLeftForTheMessageLoop)
{
    for (bool withWindow : {false, true}) {
        if (withWindow) {
            ASSERT_NE(Open(8, RECT{660, 540, 760, 600}, Title("signals")), 0u);
        }
        for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::to_string(signal) + (withWindow ? " with a window" : " with none"));
            sink.Clear();
            TakeCloseSignal();
            std::thread sender = SignalSoon(signal);
            const auto start = std::chrono::steady_clock::now();
            while (!CloseSignalPending() && std::chrono::steady_clock::now() - start < 10s)
                backend->WaitEvents(sink, 10000);
            sender.join();
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            EXPECT_TRUE(sink.closes.empty());
            EXPECT_TRUE(TakeCloseSignal());

            raise(signal);
            EXPECT_TRUE(backend->WaitEvents(sink, 3000)) << "woken once";
            const auto again = std::chrono::steady_clock::now();
            backend->WaitEvents(sink, 300);
            EXPECT_GE(std::chrono::steady_clock::now() - again, 250ms) << "and not again";
            EXPECT_TRUE(TakeCloseSignal());
        }
    }
}

TEST_F(SdlBackendTest, TopmostIsAskedOfTheWindowManagerAndAnsweredHonestly)
{
    const std::string title = Title("topmost");
    ASSERT_TRUE(backend->CreateNativeWindow(3, RECT{670, 560, 770, 620}, title.c_str(), NativeWindowKind::Normal));
    // No window manager on this display says it can keep a window on top;
    // the wish is kept all the same and goes with the window when it shows.
    EXPECT_FALSE(backend->SetNativeTopmost(3, true));
    EXPECT_TRUE(backend->SetNativeTopmost(3, false));
    EXPECT_FALSE(backend->SetNativeTopmost(3, true));
    backend->ShowNativeWindow(3, true);
    unsigned long xid = 0;
    ASSERT_TRUE(PumpUntil([&] { return (xid = x->FindWindow(title)) != 0 && x->Geometry(xid).viewable; }));
    std::vector<std::string> state = x->NetWmState(xid);
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());

    // A window manager that can: the request goes to it and the answer is yes.
    x->AdvertiseWindowManager();
    x->WatchRoot();
    for (bool topmost : {false, true, false}) {
        SCOPED_TRACE(topmost);
        x->TakeClientMessages();
        EXPECT_TRUE(backend->SetNativeTopmost(3, topmost));
        std::vector<XClientMessage> requests;
        ASSERT_TRUE(PumpUntil([&] {
            for (XClientMessage& m : x->TakeClientMessages())
                if (m.type == "_NET_WM_STATE" && m.window == xid)
                    requests.push_back(m);
            return !requests.empty();
        }));
        EXPECT_EQ(requests[0].data[0], topmost ? 1 : 0); // add, remove
        EXPECT_EQ(requests[0].firstAtom, "_NET_WM_STATE_ABOVE");
    }

    // A window manager that has gone leaves its claim behind; it is not believed.
    x->AbandonWindowManager();
    EXPECT_FALSE(backend->SetNativeTopmost(3, true));
    x->WithdrawWindowManager();
    EXPECT_FALSE(backend->SetNativeTopmost(3, true));
}

// Runs the clipboard peer with `arguments`; its standard output is read
// through the answered descriptor.
struct Peer {
    pid_t pid = -1;
    int output = -1;
    std::string text;

    explicit Peer(std::vector<std::string> arguments)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<char*> argv;
        std::string program = CLIPBOARD_PEER;
        argv.push_back(program.data());
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output = pipeFds[0];
        fcntl(output, F_SETFL, O_NONBLOCK);
    }
    // Reads what there is; TRUE once the peer closed its output.
    bool Read()
    {
        char buffer[256];
        for (;;) {
            ssize_t n = read(output, buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, size_t(n));
            else
                return n == 0;
        }
    }
    ~Peer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            close(output);
    }
};

TEST_F(SdlBackendTest, ClipboardTextCrossesToAndFromOtherPrograms)
{
    ASSERT_NE(Open(4, RECT{680, 580, 740, 620}, Title("clipboard")), 0u);

    // Ours to another program, as valid UTF-8.
    backend->SetClipboardText("first\nsecond caf\xE9");
    Peer reader({"get"});
    ASSERT_GT(reader.pid, 0);
    ASSERT_TRUE(PumpUntil([&] { return reader.Read(); }));
    EXPECT_EQ(reader.text, "first\nsecond caf\xC3\xA9");

    // Another program's to ours.
    Peer owner({"set", "a\nb c \xE2\x82\xAC"});
    ASSERT_GT(owner.pid, 0);
    ASSERT_TRUE(PumpUntil([&] {
        owner.Read();
        return owner.text.find("ready") != std::string::npos;
    }));
    EXPECT_EQ(backend->GetClipboardText(), "a\nb c \xE2\x82\xAC");
}

TEST_F(SdlBackendTest, BeepRingsTheDisplaysBell)
{
    ASSERT_NE(Open(5, RECT{690, 600, 730, 630}, Title("bell")), 0u);
    x->WatchBell();
    x->TakeBells();
    backend->Beep(MB_ICONEXCLAMATION);
    EXPECT_TRUE(PumpUntil([&] { return x->TakeBells() > 0; }));
}

// A lost display must still run the program's way out, which saves: the close
// request comes at once, with nothing touching the dead display any more,
// and a message box opened on that way out is closed for the user who is no
// longer there. Then the process ends.
TEST_F(SdlBackendTest, LostDisplayStillRunsTheClosePathThenEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const unsigned long xid = Open(6, RECT{700, 620, 780, 660}, Title("lost"));
            Surface surface(80, 40, Opaque(0x808080));
            bool boxClosed = false;
            sink.onClose = [&](HWND hwnd) {
                if (hwnd == 9) {
                    boxClosed = true;
                    backend->DestroyNativeWindow(9);
                    return;
                }
                if (hwnd != 0)
                    return;
                backend->Present(6, surface, nullptr, 0);
                backend->SetNativeTitle(6, "closing");
                backend->SetClipboardText("gone");
                backend->Beep(0);
                EXPECT_TRUE(backend->CreateNativeWindow(9, RECT{0, 0, 50, 30}, "Error", NativeWindowKind::Dialog));
                backend->ShowNativeWindow(9, true);
                for (int i = 0; i < 50 && !boxClosed; ++i)
                    backend->WaitEvents(sink, -1);
                backend->DestroyNativeWindow(6);
                std::fprintf(stderr, "unload ran, box %s\n", boxClosed ? "closed" : "still open");
            };
            x->KillClientOf(xid);
            for (int i = 0; i < 100; ++i)
                backend->WaitEvents(sink, 50);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "unload ran, box closed");
}

} // namespace
} // namespace platform::testing

namespace platform::testing {
namespace {

// With no desktop to show windows on, the backend does not start (SDL would
// fall back to a driver that draws nowhere), and says what is missing.
TEST(SdlBackendStart, OnlyADesktopDisplayWillDo)
{
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        const char* says;
    };
    const char* x = std::getenv("STICKPAD_TEST_DISPLAY");
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "cannot open a desktop display (X11 or Wayland"},
        {"", "", nullptr, "DISPLAY=(unset)"},
        {x, nullptr, "offscreen", "names no desktop display driver"},
        {x, nullptr, "dummy,offscreen", "names no desktop display driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver ? c.driver : "no driver named") + ", DISPLAY " +
                     (c.display ? c.display : "unset"));
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("SDL_VIDEODRIVER", c.driver);
        ::testing::internal::CaptureStderr();
        std::unique_ptr<Backend> backend = CreateSdlBackend();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(backend);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace platform::testing
