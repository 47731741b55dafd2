// The platform's demo program on a real X display, used as a person would:
// it is found by its title, an item of its list is clicked, a command is
// chosen from its menu bar with the mouse, text is typed into its edit box,
// its control menu's own command is chosen, and Alt+F4 ends it; then the
// same menus are worked from the keyboard alone. What it did is read back
// from its log; screenshots of the open menu and of the result stay in the
// build folder.
//
// The display has no window manager, so nothing gives a window the keyboard
// but the test itself (xdotool windowfocus), as a desktop would on a click.
// Popup menus must never take it: the keyboard test focuses the window once
// and then only types.

#include "demo_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;
using e2e::DemoProcess;
using e2e::NumbersOf;
using e2e::Xdotool;

constexpr auto Patience = 10s;

class PlatformDemoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("STICKPAD_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "STICKPAD_TEST_DISPLAY names no X display";
        setenv("DISPLAY", display, 1);
        logPath = std::string(E2E_OUTPUT_DIR) + "/platform-demo.log";
        demo = std::make_unique<DemoProcess>(PLATFORM_DEMO, display, logPath);
        ASSERT_TRUE(demo->Started());
    }

    // A point of the window, in its own coordinates as the demo logs them.
    std::vector<int> Logged(const std::string& prefix)
    {
        auto line = demo->WaitForLine(prefix, Patience);
        return line ? NumbersOf(*line) : std::vector<int>{};
    }
    bool ClickInWindow(const std::vector<int>& p)
    {
        return p.size() >= 2 && Xdotool("mousemove --sync --window " + window + " " + std::to_string(p[p.size() - 2]) +
                                        " " + std::to_string(p.back()) + " click 1");
    }
    bool Focus() { return Xdotool("windowfocus --sync " + window); }
    void FindWindowAndFocus()
    {
        ASSERT_TRUE(demo->WaitForLine("ready", Patience)) << "the demo did not start";
        ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name '^Platform Demo$'", &window));
        window = window.substr(0, window.find('\n'));
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(Focus());
    }
    std::string FocusedWindow()
    {
        std::string focused;
        Xdotool("getwindowfocus", &focused);
        return focused;
    }

    std::string logPath;
    std::unique_ptr<DemoProcess> demo;
    std::string window;
};

TEST_F(PlatformDemoEndToEnd, ListMenuEditAndControlMenuWorkAsAPersonUsesThem)
{
    ASSERT_NO_FATAL_FAILURE(FindWindowAndFocus());
    const std::vector<int> outer = Logged("window");
    ASSERT_EQ(outer.size(), 4u);

    // A click on the second item of the list selects it.
    ASSERT_TRUE(ClickInWindow(Logged("listitem 1")));
    EXPECT_TRUE(demo->WaitForLine("select 1 Banana", Patience));

    // The Item menu opens below its title; its first command copies the
    // selected item into the edit box.
    ASSERT_TRUE(ClickInWindow(Logged("menutitle")));
    auto popupLine = demo->WaitForLine("popup", Patience);
    ASSERT_TRUE(popupLine) << "the menu did not open";
    std::vector<int> popup = NumbersOf(*popupLine);
    ASSERT_EQ(popup.size(), 4u);
    EXPECT_EQ(popup[0], outer[0] + 4) << "at the bar's left edge";
    EXPECT_EQ(popup[1], outer[1] + 4 + 20 + 17) << "right under the bar";
    e2e::Screenshot(std::string(E2E_OUTPUT_DIR) + "/platform-demo-menu.png");
    ASSERT_TRUE(Xdotool("mousemove --sync " + std::to_string(popup[0] + 20) + " " + std::to_string(popup[1] + 10) +
                        " click 1"));
    EXPECT_TRUE(demo->WaitForLine("command 201", Patience));
    EXPECT_TRUE(demo->WaitForLine("text Banana", Patience));

    // Typing into the edit box after a click in it.
    ASSERT_TRUE(ClickInWindow(Logged("edit")));
    ASSERT_TRUE(Focus());
    ASSERT_TRUE(Xdotool("type --delay 30 ' split'"));
    EXPECT_TRUE(demo->WaitForLine("text Banana split", Patience));
    EXPECT_TRUE(e2e::Screenshot(std::string(E2E_OUTPUT_DIR) + "/platform-demo.png"))
        << "no screenshot tool (ImageMagick's import, or xwd) on this machine";

    // The control menu opens from its box; its last item is the demo's own
    // Reset, which reaches the window as WM_SYSCOMMAND 256.
    ASSERT_TRUE(ClickInWindow(Logged("sysbox")));
    auto systemLine = demo->WaitForLine("popup", Patience, 1);
    ASSERT_TRUE(systemLine) << "the control menu did not open";
    std::vector<int> system = NumbersOf(*systemLine);
    ASSERT_EQ(system.size(), 4u);
    EXPECT_EQ(system[1], outer[1] + 4 + 20) << "right under the caption";
    ASSERT_TRUE(Xdotool("mousemove --sync " + std::to_string(system[0] + 20) + " " + std::to_string(system[3] - 10) +
                        " click 1"));
    EXPECT_TRUE(demo->WaitForLine("syscommand 256", Patience));

    // Alt+F4 closes the window, and the program ends with it.
    ASSERT_TRUE(Focus());
    ASSERT_TRUE(Xdotool("key alt+F4"));
    auto status = demo->WaitForExit(Patience);
    ASSERT_TRUE(status) << "the demo did not end";
    EXPECT_EQ(*status, 0);
    auto final = demo->WaitForLine("final", 1s);
    ASSERT_TRUE(final);
    EXPECT_EQ(*final, "final items=Apple|Banana|Cherry text=") << "Reset gave the list back and emptied the text";
}

// Alt+letter and Alt+Space open menus that stay open with Alt released, the
// arrows and Enter choose from them, and afterwards the window still has the
// keyboard: typing and Alt+F4 work without focusing it again.
TEST_F(PlatformDemoEndToEnd, MenusWorkFromTheKeyboardAndTheWindowKeepsTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(FindWindowAndFocus());
    ASSERT_TRUE(ClickInWindow(Logged("edit")));

    // The control menu: Up from Restore wraps round to the demo's Reset.
    ASSERT_TRUE(Xdotool("key alt+space"));
    ASSERT_TRUE(demo->WaitForLine("popup", Patience)) << "the control menu did not open";
    EXPECT_EQ(FocusedWindow(), window) << "the open menu took the keyboard";
    ASSERT_TRUE(Xdotool("key Up Return"));
    EXPECT_TRUE(demo->WaitForLine("syscommand 256", Patience)) << "the control menu closed before its command";
    EXPECT_EQ(FocusedWindow(), window) << "the closed menu left no window with the keyboard";

    // The Item menu opens on its first command; Down moves to Add Item.
    ASSERT_TRUE(Xdotool("key alt+i"));
    ASSERT_TRUE(demo->WaitForLine("popup", Patience, 1)) << "the Item menu did not open";
    ASSERT_TRUE(Xdotool("key Down Return"));
    EXPECT_TRUE(demo->WaitForLine("command 101", Patience)) << "the Item menu closed before its command";
    EXPECT_EQ(FocusedWindow(), window);

    ASSERT_TRUE(Xdotool("type --delay 30 'typed'"));
    EXPECT_TRUE(demo->WaitForLine("text typed", Patience)) << "typing after the menus was lost";

    ASSERT_TRUE(Xdotool("key alt+F4"));
    auto status = demo->WaitForExit(Patience);
    ASSERT_TRUE(status) << "the demo did not end";
    EXPECT_EQ(*status, 0);
    auto final = demo->WaitForLine("final", 1s);
    ASSERT_TRUE(final);
    EXPECT_EQ(*final, "final items=Apple|Banana|Cherry|Item 1 text=typed");
}

} // namespace
