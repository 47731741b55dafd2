// The whole platform on the SDL backend under a click-to-focus window manager
// (openbox), on a virtual X display of the test's own (skipped when Xvfb or
// openbox is not installed): a message box is tied to its owner, so a click
// on the disabled owner neither buries the box nor takes its keys; and the
// click that activates a window also acts.

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"
#include "x_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::testing {
namespace {

using namespace std::chrono_literals;

// Starts a program found through PATH, its output discarded, and answers its pid, or -1 when it
// could not be started. The child takes the environment as it stands now, so DISPLAY has to be set
// first.
pid_t Spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Asks the process to end and reaps it. Only a pid above 0 may go to kill(): -1 would signal every
// process the user may signal, and 0 the test's own process group. Setting the pid to -1 makes a
// second call do nothing.
void Stop(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

struct Clicked {
    HWND hwnd;
    UINT msg;
};
std::vector<Clicked> g_clicks;

LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN)
        g_clicks.push_back({hwnd, msg});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SdlWindowManagerTest : public ::testing::Test {
protected:
    // The order matters: the display must run and the environment name it before openbox and the
    // platform connect, and openbox must manage windows before the first one opens. GoogleTest
    // calls TearDown even when this skips or fails half-way, so members keep values that mean "not
    // started" until their part runs.
    void SetUp() override
    {
        if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(StartDisplay()) << "Xvfb did not start";
        setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("STICKPAD_SCALE", "1", 1);
        x = std::make_unique<XProbe>(m_display.c_str());
        ASSERT_TRUE(x->Connected());
        // Openbox runs its start-up command once it manages windows.
        m_ready = std::filesystem::temp_directory_path() / ("sp-openbox-" + std::to_string(getpid()));
        // A marker left by an earlier process with the same pid would end the wait below before
        // openbox is ready.
        std::filesystem::remove(m_ready);
        m_openbox = Spawn({"openbox", "--sm-disable", "--startup", "touch " + m_ready.string()});
        ASSERT_GT(m_openbox, 0);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(m_ready); })) << "openbox did not start";
        PlatformOptions options;
        options.backend = BackendKind::Sdl;
        ASSERT_TRUE(PlatformInit(options));
        m_started = true;
        WNDCLASS wc;
        wc.lpfnWndProc = WindowProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "SdlWindowManagerTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        g_clicks.clear();
    }
    void TearDown() override
    {
        if (m_started)
            PlatformShutdown();
        // The probe disconnects before the server stops: by default Xlib ends the whole process
        // when it loses its connection.
        x.reset();
        Stop(m_openbox);
        Stop(m_xvfb);
        std::error_code ignored;
        std::filesystem::remove(m_ready, ignored);
    }

    // An Xvfb that picks a free display number and tells it.
    bool StartDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs just the write end. Its number stays valid there because pipe() does not
        // mark descriptors close-on-exec, so the number given to -displayfd holds in Xvfb too.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: the server stays as it is when its last client goes.
        const char* argv[] = {"Xvfb",     "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp",       "-noreset", nullptr};
        const int spawned = posix_spawnp(&m_xvfb, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the test's own copy of the write end closed, an Xvfb that dies early shows as end
        // of file: read() gives 0 and the loop stops without waiting out the 10 s.
        close(fds[1]);
        std::string number;
        pollfd watch{fds[0], POLLIN, 0};
        // The number can arrive in pieces, so the loop reads on until the newline that ends it;
        // "99\n" makes the display ":99".
        while (spawned == 0 && number.find('\n') == std::string::npos && poll(&watch, 1, 10000) > 0) {
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, size_t(n));
        }
        close(fds[0]);
        if (spawned != 0 || number.find('\n') == std::string::npos) {
            m_xvfb = -1;
            return false;
        }
        m_display = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    // Dispatches no messages while it waits, so it suits conditions that other processes fulfil;
    // what depends on this program's windows needs Pump.
    template <typename Done>
    static bool WaitFor(Done done, std::chrono::milliseconds limit = 5000ms)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // Runs the message loop until `done`, with a timer so that the loop looks
    // at it often.
    template <typename Done>
    static bool Pump(Done done, std::chrono::milliseconds limit = 5000ms)
    {
        const UINT timer = SetTimer(0, 0, 20, nullptr);
        const auto end = std::chrono::steady_clock::now() + limit;
        bool ok = true;
        MSG msg;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || !GetMessage(&msg, 0, 0, 0)) {
                ok = done();
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(0, timer);
        return ok;
    }

    std::string Title(const char* what) { return std::string(what) + " " + std::to_string(getpid()); }

    // Shows a window, then pumps messages until the X server reports it viewable, because the
    // window manager maps it in its own time. `*xid` gets the X window found by title, or 0 when
    // none turned up; that is recorded as a failure but does not stop the test, so a caller that
    // needs the id must check it.
    HWND Open(const std::string& title, int x0, int y0, unsigned long* xid)
    {
        HWND hwnd = CreateWindow("SdlWindowManagerTest", title.c_str(), WS_OVERLAPPEDWINDOW, x0, y0, 360, 260, 0, 0,
                                 0, nullptr);
        EXPECT_NE(hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        EXPECT_TRUE(Pump([&] { return (*xid = x->FindWindow(title)) != 0 && x->Geometry(*xid).viewable; }));
        return hwnd;
    }

    static void Xdo(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::unique_ptr<XProbe> x;

private:
    std::string m_display;
    std::filesystem::path m_ready;
    pid_t m_xvfb = -1;
    pid_t m_openbox = -1;
    bool m_started = false;
};

// What the box's loop checks while the box is open, one step a tick.
struct BoxCheck {
    XProbe* x = nullptr;
    std::string boxTitle;
    unsigned long owner = 0;
    POINT ownerPoint{};
    unsigned long box = 0;
    int step = 0;
    int ticks = 0;
    unsigned long tiedTo = 0;
    bool boxStaysAbove = false;
    unsigned long focusAfterClick = 0;
};
BoxCheck* g_check = nullptr;

// Runs from the message box's own loop while the test is blocked in MessageBox. Step 0 waits until
// the box is viewable, notes its owner and clicks; step 1 records stacking and focus and presses
// Enter; step 2 tries other keys if the box is still open. Ticks start again at 0 with each step.
void CheckBoxTick(HWND, UINT, UINT, DWORD)
{
    BoxCheck& c = *g_check;
    ++c.ticks;
    if (c.step == 0) {
        c.box = c.x->FindWindow(c.boxTitle);
        if (!c.box || !c.x->Geometry(c.box).viewable)
            return;
        c.tiedTo = c.x->TransientFor(c.box);
        // One click on the disabled owner, where the box does not cover it.
        const std::string click = "xdotool mousemove --sync " + std::to_string(c.ownerPoint.x) + " " +
                                  std::to_string(c.ownerPoint.y) + " click 1";
        EXPECT_EQ(std::system(click.c_str()), 0);
        c.step = 1;
        c.ticks = 0;
        return;
    }
    // 25 ticks of 20 ms give the window manager about half a second to act on the click; looking
    // at once could pass before it had reacted.
    if (c.step == 1 && c.ticks >= 25) {
        c.boxStaysAbove = c.x->StackingIndex(c.box) > c.x->StackingIndex(c.owner);
        c.focusAfterClick = c.x->FocusedWindow();
        EXPECT_EQ(std::system("xdotool key Return"), 0);
        c.step = 2;
        c.ticks = 0;
        return;
    }
    // Enter did not answer it: Esc, then Alt+F4, so the test ends.
    if (c.step == 2 && c.ticks == 50)
        std::system("xdotool key Escape");
    // == rather than >= sends each key once: Esc about 1 s after Enter, Alt+F4 about 2 s after it.
    if (c.step == 2 && c.ticks == 100)
        std::system("xdotool key alt+F4");
}

TEST_F(SdlWindowManagerTest, AMessageBoxIsTiedToItsOwnerAndKeepsTheKeyboard)
{
    unsigned long ownerXid = 0;
    HWND owner = Open(Title("Owner"), 100, 100, &ownerXid);
    ASSERT_NE(ownerXid, 0u);
    BoxCheck check;
    check.x = x.get();
    check.boxTitle = Title("Question");
    check.owner = ownerXid;
    RECT r;
    GetWindowRect(owner, &r);
    // Near the owner's lower left corner: a 360 by 260 owner at (100, 100) has its bottom at 360,
    // which gives (120, 340).
    check.ownerPoint = {r.left + 20, r.bottom - 20};
    // Set before the timer starts and cleared after it is killed, as CheckBoxTick uses the pointer
    // without a check.
    g_check = &check;
    const UINT timer = SetTimer(0, 0, 20, CheckBoxTick);
    const int answer = MessageBox(owner, "Keep the changes?", check.boxTitle.c_str(), MB_OKCANCEL);
    KillTimer(0, timer);
    g_check = nullptr;
    EXPECT_EQ(check.tiedTo, ownerXid) << "the box is transient for its owner";
    EXPECT_TRUE(check.boxStaysAbove) << "a click on the disabled owner does not raise it over the box";
    EXPECT_EQ(check.focusAfterClick, check.box) << "the keyboard stays with the box";
    EXPECT_EQ(answer, IDOK) << "Enter answers the box";
}

// The windows lie side by side, created at 40 to 400 and 500 to 860 across, so a click at client
// point (100, 100) is meant for its target alone. The first target is the window opened first,
// since the one opened last should be active.
TEST_F(SdlWindowManagerTest, TheClickThatActivatesAWindowAlsoActs)
{
    unsigned long firstXid = 0;
    unsigned long secondXid = 0;
    HWND first = Open(Title("First"), 40, 60, &firstXid);
    HWND second = Open(Title("Second"), 500, 60, &secondXid);
    // Each click goes into the window that is not active: it activates it
    // and reaches it.
    for (HWND target : {first, second, first}) {
        SCOPED_TRACE(target == first ? "first" : "second");
        ASSERT_NE(GetActiveWindow(), target);
        g_clicks.clear();
        POINT p{100, 100};
        ClientToScreen(target, &p);
        Xdo("mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
        // The click may already be recorded during this wait; g_clicks is not cleared in between,
        // so the next Pump still finds it.
        EXPECT_TRUE(Pump([&] { return GetActiveWindow() == target; }));
        EXPECT_TRUE(Pump([&] {
            for (const Clicked& c : g_clicks)
                if (c.hwnd == target)
                    return true;
            return false;
        })) << "the click was lost";
    }
}

} // namespace
} // namespace platform::testing
