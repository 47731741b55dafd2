// The whole platform on the SDL backend, on a real X display (skipped
// without STICKPAD_TEST_DISPLAY): a program's window reaches the desktop
// painted and titled, typed keys come back as the program's messages, and
// the end of the session closes it through its own procedure.

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"
#include "x_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::testing {
namespace {

using namespace std::chrono_literals;

// The window procedure appends the messages under test to one global list and paints the client
// area a known colour. The tests drive the window with real X input sent by xdotool, then search
// that list or ask an X probe what the server shows. Messages are dispatched on the test's own
// thread, so nothing arrives unless Pump or a message loop runs.
struct Message {
    UINT msg;
    WPARAM wParam;
};

std::vector<Message> g_messages;
// The pixel check expects this as 0xFFFFA0 (255 is FF, 160 is A0), so change both together.
constexpr COLORREF Fill = Rgb(255, 255, 160);

LRESULT RecordingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // Recording does not consume the message: the break leads to DefWindowProc, whose handling
        // of WM_CLOSE the session test relies on.
        g_messages.push_back({msg, wParam});
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(Fill);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("STICKPAD_TEST_DISPLAY");
        // An empty value counts as unset. The skip leaves SetUp with started still false, so
        // TearDown shuts nothing down.
        if (!display || !*display)
            GTEST_SKIP() << "STICKPAD_TEST_DISPLAY names no X display";
        // The environment must be ready before PlatformInit, because SDL picks its video driver
        // and display when it starts.
        setenv("DISPLAY", display, 1);
        setenv("STICKPAD_SCALE", "1", 1);
        unsetenv("WAYLAND_DISPLAY");
        x = std::make_unique<XProbe>(display);
        ASSERT_TRUE(x->Connected());
        PlatformOptions options;
        options.backend = BackendKind::Sdl;
        ASSERT_TRUE(PlatformInit(options));
        started = true;
        WNDCLASS wc;
        wc.lpfnWndProc = RecordingWindowProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "SdlPlatformTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        g_messages.clear();
    }
    void TearDown() override
    {
        if (started)
            PlatformShutdown();
    }

    // Runs the message loop until `done` or WM_QUIT, with a timer so that
    // the loop looks at `done` often.
    template <typename Done>
    bool Pump(HWND hwnd, Done done, std::chrono::milliseconds limit = 4000ms)
    {
        // GetMessage blocks on an empty queue, so without these ticks neither the condition nor
        // the deadline would be looked at. The timer outlives Pump, and a later call with the same
        // window and id replaces it.
        SetTimer(hwnd, 99, 20, nullptr);
        const auto end = std::chrono::steady_clock::now() + limit;
        MSG msg;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (!GetMessage(&msg, 0, 0, 0)) {
                quit = true;
                // Closing the window may itself have met the condition, so it gets one last look.
                return done();
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return true;
    }

    static bool Received(UINT msg, WPARAM wParam)
    {
        for (const Message& m : g_messages)
            if (m.msg == msg && m.wParam == wParam)
                return true;
        return false;
    }

    std::unique_ptr<XProbe> x;
    bool started = false;
    bool quit = false;
};

TEST_F(SdlPlatformTest, ProgramWindowIsShownTypedIntoAndClosedAtSessionEnd)
{
    EXPECT_STREQ(PlatformBackendName(), "sdl");
    const std::string title = "Stick Pad " + std::to_string(getpid());
    HWND hwnd = CreateWindow("SdlPlatformTest", title.c_str(), WS_OVERLAPPEDWINDOW, 600, 420, 200, 160, 0, 0, 0,
                             nullptr);
    ASSERT_NE(hwnd, 0);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    unsigned long xid = 0;
    // The window appears asynchronously, so it is looked up again on each pass. The lambda also
    // stores xid for later checks, and the short circuit keeps Geometry from being asked about
    // window 0.
    ASSERT_TRUE(Pump(hwnd, [&] { return (xid = x->FindWindow(title)) != 0 && x->Geometry(xid).viewable; }));
    RECT outer;
    GetWindowRect(hwnd, &outer);
    XGeometry g = x->Geometry(xid);
    EXPECT_EQ(g.x, outer.left);
    EXPECT_EQ(g.y, outer.top);
    EXPECT_EQ(g.width, outer.right - outer.left);
    EXPECT_EQ(g.height, outer.bottom - outer.top);

    // The client area shows what WM_PAINT drew.
    POINT middle{100, 60};
    ClientToScreen(hwnd, &middle);
    // Subtracting the outer corner turns the screen point into a position inside the X window,
    // which spans the whole outer rectangle.
    ASSERT_TRUE(Pump(hwnd, [&] { return x->Pixel(xid, middle.x - outer.left, middle.y - outer.top) == 0xFFFFA0u; }));

    // The single byte E9 is an e acute in Latin-1; the desktop must receive it as UTF-8, C3 A9.
    SetWindowText(hwnd, "Renamed caf\xE9");
    ASSERT_TRUE(Pump(hwnd, [&] { return x->Title(xid) == "Renamed caf\xC3\xA9"; }));

    std::string focus = "xdotool windowfocus --sync " + std::to_string(xid);
    ASSERT_EQ(std::system(focus.c_str()), 0);
    ASSERT_EQ(std::system("xdotool key a alt+e ctrl+b BackSpace"), 0);
    // BackSpace is typed last, so once its character is in, the earlier keys have been handled and
    // the checks for absent messages mean something.
    ASSERT_TRUE(Pump(hwnd, [&] { return Received(WM_CHAR, 8); }));
    EXPECT_TRUE(Received(WM_KEYDOWN, 'A'));
    EXPECT_TRUE(Received(WM_CHAR, 'a'));
    EXPECT_TRUE(Received(WM_SYSKEYDOWN, 'E'));
    EXPECT_TRUE(Received(WM_SYSCHAR, 'e'));
    EXPECT_FALSE(Received(WM_CHAR, 'e'));
    EXPECT_TRUE(Received(WM_CHAR, 2)); // Ctrl+B
    EXPECT_FALSE(Received(WM_CHAR, 'b'));
    int backspaces = 0;
    // Received would accept duplicates, so a count is needed to show that one key press gives one
    // character.
    for (const Message& m : g_messages)
        backspaces += m.msg == WM_CHAR && m.wParam == 8;
    EXPECT_EQ(backspaces, 1);

    // The session ends while the program waits for input: its windows are
    // asked, then closed through their own procedures.
    std::thread sender([] {
        sigset_t closeSignals;
        sigemptyset(&closeSignals);
        sigaddset(&closeSignals, SIGTERM);
        // With SIGTERM blocked in this thread, the process-wide signal has to go to another one,
        // such as the thread waiting in GetMessage.
        pthread_sigmask(SIG_BLOCK, &closeSignals, nullptr);
        std::this_thread::sleep_for(200ms);
        kill(getpid(), SIGTERM);
    });
    // Pump's ticks would wake the wait every 20 ms and hide a signal that fails to.
    KillTimer(hwnd, 99);
    // Only a wait that the signal wakes sees the close before this timer.
    g_messages.clear();
    SetTimer(0, 98, 10000, [](HWND, UINT, UINT, DWORD) {
        g_messages.push_back({WM_TIMER, 0});
        PostQuitMessage(0);
    });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Join before the assertion below, which may return early: destroying a joinable thread
    // terminates the process.
    sender.join();
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages[0].msg, WM_QUERYENDSESSION);
    EXPECT_TRUE(Received(WM_CLOSE, 0));
    EXPECT_FALSE(Received(WM_TIMER, 0));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(x->FindWindow("Renamed caf\xC3\xA9"), 0u);
}

// The wheel turned over a list on the desktop scrolls that list three rows a
// notch.
TEST_F(SdlPlatformTest, TheWheelScrollsTheListUnderThePointer)
{
    const std::string title = "Wheel " + std::to_string(getpid());
    HWND hwnd = CreateWindow("SdlPlatformTest", title.c_str(), WS_OVERLAPPEDWINDOW, 600, 420, 220, 180, 0, 0, 0,
                             nullptr);
    ASSERT_NE(hwnd, 0);
    HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 10, 10, 150, 100, hwnd,
                             HMENU(1), 0, nullptr);
    for (int i = 0; i < 40; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    unsigned long xid = 0;
    ASSERT_TRUE(Pump(hwnd, [&] { return (xid = x->FindWindow(title)) != 0 && x->Geometry(xid).viewable; }));
    POINT over{40, 40};
    ClientToScreen(list, &over);
    // Button 5 is one wheel notch down in X. The pointer moves first, to a point inside the 150 by
    // 100 list.
    const std::string wheel =
        "xdotool mousemove --sync " + std::to_string(over.x) + " " + std::to_string(over.y) + " click 5";
    ASSERT_EQ(std::system(wheel.c_str()), 0);
    EXPECT_TRUE(Pump(hwnd, [&] { return SendMessage(list, LB_GETTOPINDEX, 0, 0) == 3; }));
    DestroyWindow(hwnd);
}

} // namespace
} // namespace platform::testing
