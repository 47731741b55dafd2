// The close signals on the desktop drivers the SDL backend accepts: X11 (the
// display STICKPAD_TEST_DISPLAY names) and Wayland (a weston of the test's
// own, shown on that X display: weston's headless backend offers no seat, and
// SDL's Wayland driver does not start without one). Whether or not a window exists yet, a signal that comes while
// the program waits in its loop ends the session there at once: the windows
// are asked and closed through their own procedures, and with none the loop
// ends.

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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

std::vector<UINT> g_messages;

LRESULT RecordingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_QUERYENDSESSION || msg == WM_CLOSE)
        g_messages.push_back(msg);
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

enum class Driver { X11, Wayland };

// A weston on a socket of its own, in a runtime folder of its own, drawing
// into a window of the X display.
class Weston {
public:
    explicit Weston(const char* xDisplay)
    {
        m_runtime = std::filesystem::temp_directory_path() / ("sp-weston-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_runtime);
        std::filesystem::permissions(m_runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        setenv("DISPLAY", xDisplay, 1);
        const char* argv[] = {"weston",      "--backend=x11-backend.so", "--socket=sp-test", "--idle-time=0",
                              "--use-pixman", "--width=800",             "--height=600",     nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "weston", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; m_pid > 0 && i < 100 && !Ready(); ++i)
            std::this_thread::sleep_for(50ms);
    }
    ~Weston()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_runtime, ignored);
    }
    bool Ready() const { return std::filesystem::exists(m_runtime / "sp-test"); }

private:
    std::filesystem::path m_runtime;
    pid_t m_pid = -1;
};

class SdlSignalTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override
    {
        unsetenv("SDL_VIDEODRIVER");
        setenv("STICKPAD_SCALE", "1", 1);
        const char* display = std::getenv("STICKPAD_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "STICKPAD_TEST_DISPLAY names no X display";
        if (GetParam() == Driver::X11) {
            setenv("DISPLAY", display, 1);
            unsetenv("WAYLAND_DISPLAY");
        } else {
            if (std::system("command -v weston >/dev/null 2>&1") != 0)
                GTEST_SKIP() << "weston is not installed";
            m_weston = std::make_unique<Weston>(display);
            ASSERT_TRUE(m_weston->Ready()) << "weston did not start";
            unsetenv("DISPLAY");
            setenv("WAYLAND_DISPLAY", "sp-test", 1);
        }
        PlatformOptions options;
        options.backend = BackendKind::Sdl;
        ASSERT_TRUE(PlatformInit(options));
        m_started = true;
        WNDCLASS wc;
        wc.lpfnWndProc = RecordingWindowProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "SdlSignalTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        g_messages.clear();
    }
    void TearDown() override
    {
        if (m_started)
            PlatformShutdown();
        m_weston.reset();
    }

    // Runs the program's loop while `signal` comes from another thread;
    // answers whether the loop ended before a guard timer of 10 s.
    static bool LoopEndsOnSignal(int signal)
    {
        std::thread sender([signal] {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal);
            pthread_sigmask(SIG_BLOCK, &held, nullptr);
            std::this_thread::sleep_for(300ms);
            kill(getpid(), signal);
        });
        static bool timedOut;
        timedOut = false;
        const UINT guard = SetTimer(0, 0, 10000, [](HWND, UINT, UINT, DWORD) {
            timedOut = true;
            PostQuitMessage(1);
        });
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(0, guard);
        sender.join();
        return !timedOut;
    }

private:
    std::unique_ptr<Weston> m_weston;
    bool m_started = false;
};

TEST_P(SdlSignalTest, ASignalEndsTheLoopWithNoWindowYet)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_TRUE(LoopEndsOnSignal(signal));
    }
}

TEST_P(SdlSignalTest, ASignalClosesEveryWindowThroughItsProcedure)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        g_messages.clear();
        HWND hwnd = CreateWindow("SdlSignalTest", "Signals", WS_OVERLAPPEDWINDOW, 100, 100, 200, 120, 0, 0, 0,
                                 nullptr);
        ASSERT_NE(hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        EXPECT_TRUE(LoopEndsOnSignal(signal));
        EXPECT_EQ(g_messages, (std::vector<UINT>{WM_QUERYENDSESSION, WM_CLOSE}));
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlSignalTest, ::testing::Values(Driver::X11, Driver::Wayland),
                         [](const auto& info) { return info.param == Driver::X11 ? "X11" : "Wayland"; });

} // namespace
} // namespace platform::testing
