// The help viewer through WinHelp, as a program calls it, on the headless
// platform with a running Engine: one window however often the contents
// are asked for, HELP_QUIT closing it, a file that cannot be read answering
// FALSE with a message naming it, the topics list jumping to a topic, and
// scrolling by keys.

#include "engine/engine.h"
#include "engine/help_viewer.h"
#include "help_window.h"

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using engine::help::HelpWindow;
using engine::help::Layout;

namespace {

namespace fs = std::filesystem;

// A help file long enough to scroll: a title, five topics, each with a
// heading and paragraphs.
std::string LongHelpFile()
{
    std::string text = "Test Help\n\nThe viewer under test.\n";
    for (int topic = 1; topic <= 5; ++topic) {
        text += "\n# Topic " + std::to_string(topic) + "\n";
        for (int paragraph = 1; paragraph <= 4; ++paragraph) {
            text += "Paragraph " + std::to_string(paragraph) + " of topic " + std::to_string(topic) +
                    " says enough words to fill a line or two of the window.\n\n";
            if (paragraph == 2)
                text += "## A heading in topic " + std::to_string(topic) + "\n";
        }
    }
    return text;
}

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        ASSERT_TRUE(PlatformInit(options));
        m_engine = std::make_unique<engine::Engine>();
        engine::help::SetMessageReporter([this](HWND, const std::string& text) { m_messages.push_back(text); });
        m_folder = fs::temp_directory_path() / ("help_viewer_test_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_file = Write("stickpad.hlp", LongHelpFile());
    }

    void TearDown() override
    {
        engine::help::SetMessageReporter({});
        m_engine.reset();
        PlatformShutdown();
        fs::remove_all(m_folder);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    BOOL Contents(const std::string& file) { return WinHelp(0, file.c_str(), HELP_CONTENTS, 1812); }

    // Top-level windows of the viewer's class.
    static int HelpWindows()
    {
        int count = 0;
        for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
            char name[64] = {};
            GetClassName(hwnd, name, sizeof name);
            if (std::string(name) == "StickPadHelpWindow" && IsWindowVisible(hwnd))
                ++count;
        }
        return count;
    }

    static HelpWindow& Viewer()
    {
        HelpWindow* window = HelpWindow::Current();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static size_t First() { return Viewer().FirstLine(); }

    static void Key(UINT key, unsigned mods = 0)
    {
        headless::KeyPress(key, mods);
        headless::Pump();
    }

    // Clicks the middle of a line of the help window.
    static void ClickLine(size_t line)
    {
        RECT r = Viewer().LineRect(line);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(Viewer().Handle(), &p);
        headless::Click(p.x, p.y);
        headless::Pump();
    }

    static size_t LinkLine(int topic)
    {
        const Layout& layout = Viewer().CurrentLayout();
        for (size_t i = 0; i < layout.lines.size(); ++i)
            if (layout.lines[i].topic == topic)
                return i;
        ADD_FAILURE() << "no link to topic " << topic;
        return 0;
    }

    std::unique_ptr<engine::Engine> m_engine;
    std::vector<std::string> m_messages;
    fs::path m_folder;
    std::string m_file;
};

TEST_F(HelpViewerTest, ContentsOpensOneWindowAndQuitClosesIt)
{
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    HWND first = engine::help::ViewerWindow();
    ASSERT_NE(first, 0);
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_EQ(headless::NativeTitle(first), "Test Help");
    EXPECT_TRUE(headless::IsNativeShown(first));

    // Scrolled away and asked again: the same window, back at its contents.
    Key(VK_END);
    ASSERT_GT(First(), 0u);
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    EXPECT_EQ(engine::help::ViewerWindow(), first);
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_EQ(First(), 0u);

    EXPECT_TRUE(WinHelp(0, m_file.c_str(), HELP_QUIT, 1812));
    headless::Pump();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(headless::NativeWindowExists(first));
    EXPECT_EQ(engine::help::ViewerWindow(), 0);
    EXPECT_EQ(HelpWindows(), 0);
    // Quitting with nothing open is no failure; other commands are.
    EXPECT_TRUE(WinHelp(0, m_file.c_str(), HELP_QUIT, 0));
    EXPECT_FALSE(WinHelp(0, m_file.c_str(), HELP_HELPONHELP, 0));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(HelpViewerTest, AFileThatCannotBeReadAnswersFalseAndNamesIt)
{
    const std::string missing = (m_folder / "missing.hlp").string();
    const std::string folder = m_folder.string();
    for (const std::string& path : {missing, folder}) {
        m_messages.clear();
        EXPECT_FALSE(Contents(path)) << path;
        ASSERT_EQ(m_messages.size(), 1u) << path;
        EXPECT_NE(m_messages[0].find("\"" + path + "\""), std::string::npos) << m_messages[0];
        EXPECT_EQ(engine::help::ViewerWindow(), 0) << path;
    }

    // An open window stays as it was.
    ASSERT_TRUE(Contents(m_file));
    HWND open = engine::help::ViewerWindow();
    EXPECT_FALSE(Contents(missing));
    EXPECT_EQ(engine::help::ViewerWindow(), open);
    EXPECT_EQ(headless::NativeTitle(open), "Test Help");
}

// The help file comes from outside: a device, a FIFO without a writer or a
// file past the size cap is refused at once, never read without end or
// waited on.
TEST_F(HelpViewerTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce)
{
    const std::string fifo = (m_folder / "fifo.hlp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (m_folder / "large.hlp").string();
    {
        std::ofstream(large, std::ios::binary) << "Large\n";
    }
    fs::resize_file(large, (size_t(16) << 20) + 1);
    for (const std::string& path : {std::string("/dev/zero"), fifo, large}) {
        m_messages.clear();
        EXPECT_FALSE(Contents(path)) << path;
        ASSERT_EQ(m_messages.size(), 1u) << path;
        EXPECT_NE(m_messages[0].find("\"" + path + "\""), std::string::npos) << m_messages[0];
        EXPECT_EQ(engine::help::ViewerWindow(), 0) << path;
    }
}

// Past 65,535 lines the bar's 16-bit positions stand for a share of the
// document: the thumb at the bar's end shows the document's end, in its
// middle the document's middle.
TEST_F(HelpViewerTest, TheThumbReachesEveryPartOfADocumentOfMoreLinesThanTheBarCounts)
{
    std::string text = "Many Lines\n";
    for (int i = 0; i < 70000; ++i)
        text += "\nLine " + std::to_string(i) + "\n";
    ASSERT_TRUE(Contents(Write("many.hlp", text)));
    headless::Pump();
    HWND hwnd = Viewer().Handle();
    const size_t lines = Viewer().CurrentLayout().lines.size();
    ASSERT_GT(lines, 70000u);

    Key(VK_END);
    const size_t last = First();
    int minPos = 0, maxPos = 0;
    GetScrollRange(hwnd, SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(maxPos, 32767);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 32767);

    auto thumb = [&](int position) {
        SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MakeLParam(WORD(position), 0));
        return First();
    };
    EXPECT_EQ(thumb(0), 0u);
    EXPECT_EQ(thumb(32767), last);
    const size_t middle = thumb(16384);
    EXPECT_NEAR(double(middle), double(last) / 2, double(last) / 1000);
    EXPECT_NEAR(GetScrollPos(hwnd, SB_VERT), 16384, 1);
    Key(VK_DOWN);
    EXPECT_EQ(First(), middle + 1);
}

TEST_F(HelpViewerTest, AnotherFileShowsInTheSameWindowUnderItsName)
{
    ASSERT_TRUE(Contents(m_file));
    HWND open = engine::help::ViewerWindow();
    const std::string untitled = Write("other.hlp", "# Only topic\nText.\n");
    ASSERT_TRUE(Contents(untitled));
    EXPECT_EQ(engine::help::ViewerWindow(), open);
    EXPECT_EQ(headless::NativeTitle(open), "other.hlp");
    EXPECT_EQ(Viewer().CurrentLayout().topicLines.size(), 1u);
}

TEST_F(HelpViewerTest, ALinkOfTheContentsJumpsToItsTopic)
{
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    const Layout& layout = Viewer().CurrentLayout();
    ASSERT_EQ(layout.topicLines.size(), 5u);

    // The links are drawn in the link colour.
    RECT link = Viewer().LineRect(LinkLine(1));
    HDC dc = GetDC(Viewer().Handle());
    bool linkColour = false;
    for (int y = link.top; y < link.bottom && !linkColour; ++y)
        for (int x = link.left; x < link.right && !linkColour; ++x)
            linkColour = GetPixel(dc, x, y) == GetSysColor(COLOR_HIGHLIGHT);
    ReleaseDC(Viewer().Handle(), dc);
    EXPECT_TRUE(linkColour);

    ClickLine(LinkLine(1));
    EXPECT_EQ(First(), layout.topicLines[1]);
    EXPECT_EQ(Viewer().CurrentLayout().lines[First()].text, "Topic 2");
    EXPECT_EQ(Viewer().LineRect(First()).top, engine::help::Margin);

    // A click on ordinary text changes nothing.
    ClickLine(First() + 1);
    EXPECT_EQ(First(), layout.topicLines[1]);

    // Tab goes on from the clicked link, Shift+Tab back; Enter follows it.
    Key(VK_HOME);
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB, headless::ModShift);
    EXPECT_EQ(Viewer().FocusedLink(), 2);
    Key(VK_RETURN);
    EXPECT_EQ(First(), layout.topicLines[2]);

    // HELP_CONTEXT shows a topic by its number, first topic 1.
    ASSERT_TRUE(WinHelp(0, m_file.c_str(), HELP_CONTEXT, 4));
    EXPECT_EQ(Viewer().CurrentLayout().lines[First()].text, "Topic 4");
    ASSERT_TRUE(WinHelp(0, m_file.c_str(), HELP_CONTEXT, 99));
    EXPECT_EQ(First(), 0u);
}

TEST_F(HelpViewerTest, KeysScrollByLinesAndPagesAndEscCloses)
{
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    HWND hwnd = Viewer().Handle();
    RECT client;
    GetClientRect(hwnd, &client);
    const auto& lines = Viewer().CurrentLayout().lines;

    Key(VK_UP);
    EXPECT_EQ(First(), 0u);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(First(), 2u);
    Key(VK_UP);
    EXPECT_EQ(First(), 1u);

    // Page Down brings the first line that was not wholly shown to the top.
    Key(VK_HOME);
    size_t hidden = 0;
    while (Viewer().LineRect(hidden).bottom <= client.bottom)
        ++hidden;
    Key(VK_NEXT);
    EXPECT_EQ(First(), hidden);
    Key(VK_PRIOR);
    EXPECT_EQ(First(), 0u);

    // End shows the last line at the bottom, and goes no further.
    Key(VK_END);
    size_t last = First();
    EXPECT_GT(last, 0u);
    EXPECT_LE(Viewer().LineRect(lines.size() - 1).bottom, client.bottom);
    // One line further up, the document's end would not fit.
    const int height = Viewer().CurrentLayout().height;
    EXPECT_GT(height - (lines[last - 1].y - engine::help::Margin), client.bottom);
    Key(VK_DOWN);
    Key(VK_NEXT);
    EXPECT_EQ(First(), last);
    int minPos = 0, maxPos = 0;
    GetScrollRange(hwnd, SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(maxPos, int(last));
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), int(last));

    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(engine::help::ViewerWindow(), 0);
    // It opens again afterwards.
    EXPECT_TRUE(Contents(m_file));
    EXPECT_NE(engine::help::ViewerWindow(), 0);
}

TEST_F(HelpViewerTest, ANewWidthKeepsTheTopLineInView)
{
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    ASSERT_TRUE(WinHelp(0, m_file.c_str(), HELP_CONTEXT, 3));
    HWND hwnd = Viewer().Handle();
    RECT outer;
    GetWindowRect(hwnd, &outer);
    const size_t wideLines = Viewer().CurrentLayout().lines.size();
    headless::SetNativeGeometry(hwnd, outer.left, outer.top, 220, outer.bottom - outer.top);
    headless::Pump();
    EXPECT_GT(Viewer().CurrentLayout().lines.size(), wideLines);
    EXPECT_EQ(Viewer().CurrentLayout().lines[First()].text, "Topic 3");
}

TEST(HelpViewerWithoutEngine, WinHelpAnswersFalse)
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    { engine::Engine running; }
    EXPECT_FALSE(WinHelp(0, "/nonexistent/stickpad.hlp", HELP_CONTENTS, 0));
    EXPECT_FALSE(WinHelp(0, "/nonexistent/stickpad.hlp", HELP_QUIT, 0));
    PlatformShutdown();
}

// The wheel over the viewer scrolls it three lines a notch, and stops at
// either end as the scroll bar does.
TEST_F(HelpViewerTest, TheWheelScrollsThreeLinesANotch)
{
    ASSERT_TRUE(Contents(m_file));
    headless::Pump();
    POINT at{40, 40};
    ClientToScreen(Viewer().Handle(), &at);
    auto wheel = [&](int notches) {
        headless::MouseWheel(at.x, at.y, notches);
        headless::Pump();
        return First();
    };
    EXPECT_EQ(wheel(-1), 3u);
    EXPECT_EQ(wheel(1), 0u);
    EXPECT_EQ(wheel(1), 0u);
    Key(VK_END);
    const size_t last = First();
    EXPECT_EQ(wheel(-1), last);
}

} // namespace
