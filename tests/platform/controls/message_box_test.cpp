// MessageBox on the headless desktop: the answers of each button set by
// keys, clicks and Close, the owner shut out while the box is open, a
// WM_QUIT or the owner's end during the box, and the box laid out around
// its wrapped text. Keys are queued before the box opens; whatever needs
// the open box runs from a timer, which fires inside the box's own loop.

#include "controls_fixture.h"

#include "user/message_box/message_box.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::user::MessageBoxClassName;
using platform::user::MessageBoxIconId;
using platform::user::MessageBoxTextId;

std::function<void(HWND)> g_whenOpen;

void RunWhenOpen(HWND, UINT, UINT id, DWORD)
{
    KillTimer(0, id);
    auto action = std::exchange(g_whenOpen, nullptr);
    HWND box = GetActiveWindow();
    char className[64] = {};
    GetClassName(box, className, sizeof className);
    EXPECT_STREQ(className, MessageBoxClassName);
    if (action)
        action(box);
}

// The action runs once the box is open and waiting for input.
void WhenOpen(std::function<void(HWND box)> action)
{
    g_whenOpen = std::move(action);
    SetTimer(0, 0, 10, RunWhenOpen);
}

void ClickButton(HWND box, int id)
{
    HWND button = GetDlgItem(box, id);
    ASSERT_NE(button, 0) << "no button " << id;
    RECT r;
    GetWindowRect(button, &r);
    headless::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A key press, or typed text when `text` is set.
struct Step {
    UINT key = 0;
    unsigned mods = 0;
    const char* text = nullptr;
};
const Step Enter{VK_RETURN};
const Step Esc{VK_ESCAPE};
const Step Tab{VK_TAB};
const Step ShiftTab{VK_TAB, headless::ModShift};
const Step Right{VK_RIGHT};
const Step Left{VK_LEFT};
const Step Down{VK_DOWN};
const Step Space{VK_SPACE};
Step Typed(const char* text) { return Step{0, 0, text}; }
Step Alt(UINT key) { return Step{key, headless::ModAlt}; }

void Queue(const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        if (s.text)
            headless::TypeText(s.text);
        else
            headless::KeyPress(s.key, s.mods);
    }
}

class MessageBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Room for a box of long text to be centred over its owner.
        MoveWindow(m_parent, 100, 100, 800, 500, TRUE);
        m_child = m_recorder->CreateChild(m_parent, 10, 10, 60, 30, 4);
        SetFocus(m_child);
        Pump();
        m_recorder->Clear();
    }
    void TearDown() override
    {
        g_whenOpen = nullptr;
        ControlsTest::TearDown();
    }
    HWND m_child = 0;
};

TEST_F(MessageBoxTest, KeysAnswerForEachButtonSet)
{
    struct Case {
        const char* name;
        UINT type;
        std::vector<Step> steps;
        int answer;
    };
    const Case cases[] = {
        {"OK: Enter", MB_OK, {Enter}, IDOK},
        {"OK: Esc", MB_OK, {Esc}, IDOK},
        {"OK: Space on the focused button", MB_OK, {Space}, IDOK},
        {"OK/Cancel: Enter", MB_OKCANCEL, {Enter}, IDOK},
        {"OK/Cancel: Esc", MB_OKCANCEL, {Esc}, IDCANCEL},
        {"OK/Cancel: second default", MB_OKCANCEL | MB_DEFBUTTON2, {Enter}, IDCANCEL},
        {"OK/Cancel: Tab moves the default", MB_OKCANCEL, {Tab, Enter}, IDCANCEL},
        {"OK/Cancel: arrows", MB_OKCANCEL, {Right, Left, Enter}, IDOK},
        {"Yes/No: Enter", MB_YESNO, {Enter}, IDYES},
        {"Yes/No: access key", MB_YESNO, {Typed("n")}, IDNO},
        {"Yes/No: access key with Alt", MB_YESNO, {Alt('N')}, IDNO},
        {"Yes/No: Esc does nothing", MB_YESNO, {Esc, Enter}, IDYES},
        {"Yes/No: second default", MB_YESNO | MB_DEFBUTTON2, {Enter}, IDNO},
        {"Yes/No: third default falls back", MB_YESNO | MB_DEFBUTTON3, {Enter}, IDYES},
        {"Yes/No/Cancel: Esc", MB_YESNOCANCEL, {Esc}, IDCANCEL},
        {"Yes/No/Cancel: third default", MB_YESNOCANCEL | MB_DEFBUTTON3, {Enter}, IDCANCEL},
        {"Yes/No/Cancel: Shift+Tab wraps", MB_YESNOCANCEL, {ShiftTab, Enter}, IDCANCEL},
        {"Yes/No/Cancel: access key upper case", MB_YESNOCANCEL, {Typed("Y")}, IDYES},
        {"Retry/Cancel: access key", MB_RETRYCANCEL, {Typed("r")}, IDRETRY},
        {"Retry/Cancel: Esc", MB_RETRYCANCEL, {Esc}, IDCANCEL},
        {"Abort/Retry/Ignore: Enter", MB_ABORTRETRYIGNORE, {Enter}, IDABORT},
        {"Abort/Retry/Ignore: access key", MB_ABORTRETRYIGNORE, {Typed("i")}, IDIGNORE},
        {"Abort/Retry/Ignore: arrow", MB_ABORTRETRYIGNORE, {Down, Enter}, IDRETRY},
        {"Abort/Retry/Ignore: Esc does nothing", MB_ABORTRETRYIGNORE, {Esc, Typed("a")}, IDABORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Queue(c.steps);
        EXPECT_EQ(MessageBox(m_parent, "Text", "Caption", c.type), c.answer);
        Pump();
    }
}

TEST_F(MessageBoxTest, ClicksAnswerTheirButton)
{
    struct Case {
        UINT type;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    };
    for (const Case& c : cases)
        for (int id : c.ids) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << id);
            WhenOpen([id](HWND box) { ClickButton(box, id); });
            EXPECT_EQ(MessageBox(m_parent, "Text", "Caption", c.type), id);
        }
}

TEST_F(MessageBoxTest, WindowHoldingTheMouseLetsGoForTheBox)
{
    SetCapture(m_child);
    WhenOpen([](HWND box) { ClickButton(box, IDCANCEL); });
    EXPECT_EQ(MessageBox(m_child, "Text", "Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(GetCapture(), 0);
}

// The desktop's close (or the control menu's Close) is Esc: it answers
// where there is a cancel answer and does nothing where there is none.
TEST_F(MessageBoxTest, CloseAnswersLikeEsc)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDYES}, {MB_ABORTRETRYIGNORE, IDABORT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WhenOpen([](HWND box) {
            headless::RequestClose(box);
            headless::KeyPress(VK_RETURN); // reaches the box only if Close did not end it
        });
        EXPECT_EQ(MessageBox(m_parent, "Text", "Caption", c.type), c.answer);
        Pump();
    }
}

TEST_F(MessageBoxTest, OwnerIsShutOutWhileOpenAndTheFocusComesBack)
{
    HWND owned = m_recorder->CreateTopLevel(500, 500, 100, 80, WS_POPUP | WS_VISIBLE, 0, m_parent);
    HWND disabledBefore = m_recorder->CreateTopLevel(600, 500, 100, 80, WS_POPUP | WS_VISIBLE, 0, m_parent);
    EnableWindow(disabledBefore, FALSE);
    SetFocus(m_child);
    Pump();
    m_recorder->Clear();
    HWND seenBox = 0;
    WhenOpen([&](HWND box) {
        seenBox = box;
        EXPECT_EQ(GetWindow(box, GW_OWNER), m_parent) << "a child's box belongs to its top-level window";
        EXPECT_FALSE(IsWindowEnabled(m_parent));
        EXPECT_FALSE(IsWindowEnabled(owned));
        EXPECT_TRUE(IsWindowEnabled(box));
        EXPECT_EQ(GetFocus(), GetDlgItem(box, IDOK));
        EXPECT_EQ(headless::NativeOwner(box), m_parent) << "tied to its owner on the desktop";
        EXPECT_EQ(headless::NativeOwner(owned), m_parent);
        // The desktop hands the disabled owner its focus (a click on it):
        // the box keeps the activation and the keys.
        POINT p = ScreenOf(m_child, 5, 5);
        headless::Click(p.x, p.y);
        headless::SetNativeFocus(m_parent, true);
        Pump();
        EXPECT_EQ(GetActiveWindow(), box);
        headless::KeyPress(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(m_child, "Text", "Caption", MB_OKCANCEL), IDOK);
    EXPECT_EQ(m_recorder->Count(m_child, WM_LBUTTONDOWN), 0);
    EXPECT_FALSE(IsWindow(seenBox));
    EXPECT_TRUE(IsWindowEnabled(m_parent));
    EXPECT_TRUE(IsWindowEnabled(owned));
    EXPECT_FALSE(IsWindowEnabled(disabledBefore)) << "only what the box disabled is enabled again";
    EXPECT_EQ(GetFocus(), m_child);
    EXPECT_EQ(GetActiveWindow(), m_parent);
}

// Without an owner the box is centred on the screen and shuts out nothing,
// unless it is task-modal: then every window of the program waits for it.
TEST_F(MessageBoxTest, BoxWithoutOwner)
{
    struct Case {
        UINT type;
        bool ownerEnabledDuring;
    };
    const Case cases[] = {{MB_OK, true}, {MB_OK | MB_TASKMODAL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        bool enabledDuring = false;
        RECT boxRect{};
        WhenOpen([&](HWND box) {
            enabledDuring = IsWindowEnabled(m_parent) != FALSE;
            EXPECT_EQ(GetWindow(box, GW_OWNER), 0);
            GetWindowRect(box, &boxRect);
            headless::KeyPress(VK_RETURN);
        });
        EXPECT_EQ(MessageBox(0, "Stick Pad is alredy running", "Stick Pad", c.type | MB_ICONSTOP), IDOK);
        EXPECT_EQ(enabledDuring, c.ownerEnabledDuring);
        EXPECT_TRUE(IsWindowEnabled(m_parent));
        EXPECT_NEAR(boxRect.left + boxRect.right, GetSystemMetrics(SM_CXSCREEN), 2);
        EXPECT_NEAR(boxRect.top + boxRect.bottom, GetSystemMetrics(SM_CYSCREEN), 2);
    }
}

TEST_F(MessageBoxTest, BoxOverAWindowOnTopStaysAboveIt)
{
    SetWindowPos(m_parent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    bool topmost = false;
    WhenOpen([&](HWND box) {
        topmost = IsWindowTopmost(box) != FALSE;
        headless::KeyPress(VK_RETURN);
    });
    MessageBox(m_parent, "Text", "Caption", MB_OK);
    EXPECT_TRUE(topmost);
}

// A WM_QUIT ends the box with the answer that goes no further and is posted
// again for the loop outside.
TEST_F(MessageBoxTest, QuitEndsTheBoxAndIsPostedAgain)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PostQuitMessage(3);
        EXPECT_EQ(MessageBox(m_parent, "Text", "Caption", c.type), c.answer);
        EXPECT_TRUE(IsWindowEnabled(m_parent));
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 3);
    }
}

TEST_F(MessageBoxTest, OwnerDestroyedDuringTheBoxEndsIt)
{
    WhenOpen([this](HWND) { DestroyWindow(m_parent); });
    EXPECT_EQ(MessageBox(m_parent, "Text", "Caption", MB_YESNO), IDNO);
    EXPECT_FALSE(IsWindow(m_parent));
}

// The text wraps at the box's width and keeps its own line breaks; the box
// is sized around it and its buttons, with the icon at its left, and is
// centred over the owner.
TEST_F(MessageBoxTest, BoxIsLaidOutAroundItsWrappedText)
{
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "settings ";
    struct Case {
        const char* name;
        std::string text;
        size_t lines;
    };
    const Case cases[] = {
        {"one line", "Error updating INI file!", 1},
        {"breaks kept", "First line\nSecond line\r\nThird", 3},
        {"long text wraps", longText, 0}, // several lines, counted below
    };
    const int lineHeight = SystemFontHeight();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int beeps = headless::BeepCount();
        WhenOpen([&](HWND box) {
            EXPECT_EQ(headless::BeepCount(), beeps + 1);
            char caption[32] = {};
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(caption, "ERROR!");

            HWND text = GetDlgItem(box, MessageBoxTextId);
            HWND icon = GetDlgItem(box, MessageBoxIconId);
            HWND ok = GetDlgItem(box, IDOK);
            ASSERT_TRUE(text && icon && ok);
            RECT boxClient, textRect, iconRect, okRect;
            GetClientRect(box, &boxClient);
            GetWindowRect(text, &textRect);
            GetWindowRect(icon, &iconRect);
            GetWindowRect(ok, &okRect);
            POINT origin{0, 0};
            ClientToScreen(box, &origin);
            EXPECT_GT(textRect.left, iconRect.right) << "text beside the icon";
            EXPECT_GT(okRect.top, std::max(textRect.bottom, iconRect.bottom)) << "buttons below";
            EXPECT_LE(textRect.right, origin.x + boxClient.right);
            EXPECT_LE(okRect.bottom, origin.y + boxClient.bottom);
            EXPECT_LE(textRect.right - textRect.left, GetSystemMetrics(SM_CXSCREEN) * 5 / 8);

            std::vector<int> lines = InkLines(Pixels(text), face, lineHeight);
            if (c.lines)
                EXPECT_EQ(lines.size(), c.lines);
            else
                EXPECT_GE(lines.size(), 3u);
            EXPECT_EQ(lines.size() * size_t(lineHeight), size_t(textRect.bottom - textRect.top));
            EXPECT_EQ(Pixel(icon, 6, 16), Rgb(255, 0, 0)) << "the stop icon";

            RECT boxRect, ownerRect;
            GetWindowRect(box, &boxRect);
            GetWindowRect(m_parent, &ownerRect);
            EXPECT_NEAR(boxRect.left + boxRect.right, ownerRect.left + ownerRect.right, 2);
            EXPECT_NEAR(boxRect.top + boxRect.bottom, ownerRect.top + ownerRect.bottom, 2);
            ClickButton(box, IDOK);
        });
        EXPECT_EQ(MessageBox(m_parent, c.text.c_str(), "ERROR!", MB_OK | MB_ICONSTOP), IDOK);
    }
}

} // namespace
