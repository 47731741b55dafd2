/*
 * Runs the whole program on the headless platform, in a temporary folder of its own for each test,
 * and drives it with made-up keys, clicks and clock steps. SetUp prepares the platform and the
 * folder, a test writes its files there, and Start then builds the program on them. The input
 * helpers pump the message loop before they return, so a test can look at controls and files
 * straight away. Meanwhile a timer answers message boxes and keeps their texts in boxes, reaching
 * the fixture through g_test.
 */
#include "stickpad_fixture.h"

#include "forms/stickpad_forms.h"
#include "stick_pad.h"

#include "engine/runtime.h"
#include "platform/kernel.h"
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The timer callback has no argument for an object, so it finds the current test here. It is set
// before the timer starts and cleared before the platform shuts down.
StickPadTest* g_test = nullptr;

std::string TextOf(HWND hwnd)
{
    char buffer[4096];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Runs on every tick of the virtual clock: a message box that is up is noted
// and answered. Forms, dialogs among them, are left alone: their tests drive them.
void AnswerBoxes(HWND, UINT, UINT, DWORD)
{
    // The timer already runs before Start and still runs after the program is dropped in TearDown.
    if (!g_test || !g_test->m_program)
        return;
    HWND active = GetActiveWindow();
    char className[64] = "";
    if (!active || !GetClassName(active, className, sizeof className) ||
        std::string(className) != "MessageBoxWindow") {
        return;
    }
    ShownBox box{TextOf(active), ""};
    // The box's buttons are children too, so the longest text is taken as the message.
    for (HWND child = GetWindow(active, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string text = TextOf(child);
        if (text.size() > box.text.size())
            box.text = text;
    }
    // A death test runs in a child process, whose boxes list the parent cannot see.
    // ASecondCopyIsRefusedAndChangesNothing matches this line on stderr instead, so its form
    // matters.
    std::fprintf(stderr, "box: %s | %s\n", box.caption.c_str(), box.text.c_str());
    g_test->boxes.push_back(box);
    headless::KeyPress(VK_RETURN);
}

} // namespace

void StickPadTest::SetUp()
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    ASSERT_TRUE(PlatformInit(options));
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/stickpad_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    engine::SetAppPath(m_dir);
    g_test = this;
    SetTimer(0, 0, 5, &AnswerBoxes);
}

// The order matters: the window closes while the platform and the folder still exist, then the
// program goes, then its lock, and the folder last. A window the test has closed itself is
// skipped.
void StickPadTest::TearDown()
{
    if (m_program && m_started && Main().IsLoaded())
        Close();
    m_program.reset();
    engine::ReleaseInstanceLock();
    g_test = nullptr;
    PlatformShutdown();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
    // Checked last, so that errors raised while closing count as well.
    for (const auto& error : m_reported)
        ADD_FAILURE() << "run-time error no handler caught: " << error.what();
}

void StickPadTest::Start()
{
    m_program = std::make_unique<engine::Program>(engine::ProgramOptions{{}, "Stick Pad"});
    // Set before the forms are added, so that errors during loading are collected too. The
    // reporter keeps a pointer to the fixture, which outlives the program.
    m_program->GetEngine().SetErrorReporter([this](const engine::RuntimeError& error) { m_reported.push_back(error); });
    for (const char* library : {"ROWPICK.VBX", "MSGTAP.VBX", "THREED.VBX"})
        ASSERT_TRUE(m_program->LoadControlLibrary(library)) << library;
    stickpad::AddForms(*m_program, engine::AppPath());
    stickpad::Start(*m_program);
    m_started = true;
    Pump();
}

// Asks for the close as a user would, so the program's own saving runs. A failed assertion here
// returns from Close only, and the test goes on.
void StickPadTest::Close()
{
    headless::RequestClose(MainWindow());
    Pump();
    ASSERT_FALSE(Main().IsLoaded());
}

// The folder stays, so the new program knows only what the old one saved.
void StickPadTest::Restart()
{
    Close();
    m_program.reset();
    engine::ReleaseInstanceLock();
    Start();
}

int StickPadTest::Pump() { return m_program->DoEvents(); }

// Pumps after every step, so that a timer is handled near its due time and not after the whole
// wait. Only whole steps are taken: 1200 ms in steps of 500 moves the clock 1500. The step must be
// above 0 or the loop never ends.
void StickPadTest::Wait(unsigned ms, unsigned step)
{
    for (unsigned waited = 0; waited < ms; waited += step) {
        headless::AdvanceClock(step);
        Pump();
    }
}

std::string StickPadTest::PathOf(const std::string& name) const { return m_dir + "/" + name; }

void StickPadTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file gives an empty string, just as an empty file does; Exists tells them apart.
std::string StickPadTest::ReadFile(const std::string& name) const
{
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool StickPadTest::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

std::string StickPadTest::IniValue(const std::string& section, const std::string& key) const
{
    // Read from the lines as they are: the profile reader drops the blank
    // that the program writes before every number.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    std::istringstream lines(ReadFile("stickpad.ini"));
    std::string line, current;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // For "[Settings]" the bracket is found at 9, so 8 characters are taken from position
            // 1.
            current = lower(line.substr(1, line.find(']') - 1));
            continue;
        }
        size_t equals = line.find('=');
        // The first match wins, and blanks around the key are not trimmed.
        if (current == lower(section) && equals != std::string::npos && lower(line.substr(0, equals)) == lower(key))
            return line.substr(equals + 1);
    }
    return "<missing>";
}

engine::Form& StickPadTest::Main() { return m_program->GetForm("frmStickpad"); }
HWND StickPadTest::MainWindow() { return Main().Window(); }

std::vector<std::string> StickPadTest::Items()
{
    std::vector<std::string> items;
    engine::ControlRef list = Main()["RowPick1"];
    for (int32_t i = 0, n = int32_t(list.Get("ListCount").AsInteger()); i < n; ++i)
        items.push_back(list.Get("List", i).AsString());
    return items;
}

// An item's data is the number of the level it leads to, or 0 when it has none.
std::vector<int64_t> StickPadTest::Children()
{
    std::vector<int64_t> children;
    engine::ControlRef list = Main()["RowPick1"];
    for (int32_t i = 0, n = int32_t(list.Get("ListCount").AsInteger()); i < n; ++i)
        children.push_back(list.Get("ItemData", i).AsInteger());
    return children;
}

std::string StickPadTest::ShownLevel() { return Main()["RowPick1"].Get("Tag").AsString(); }
int32_t StickPadTest::Selected() { return int32_t(Main()["RowPick1"].Get("ListIndex").AsInteger()); }
void StickPadTest::Select(int32_t index) { Main()["RowPick1"].Set("ListIndex", index); }
bool StickPadTest::Editing() { return Main()["Text1"].Get("Visible").AsBool(); }

void StickPadTest::Key(UINT key, unsigned mods)
{
    headless::KeyPress(key, mods);
    Pump();
}

void StickPadTest::AltKey(UINT key)
{
    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::KeyPress(key, headless::ModAlt);
    headless::KeyUp(VK_MENU);
    Pump();
}

void StickPadTest::Type(const char* text)
{
    headless::TypeText(text);
    Pump();
}

// A negative index means a control that is not in an array. The offsets are in pixels from the
// control's own corner.
void StickPadTest::ClickControl(const char* name, int16_t index, headless::Button button, int dx, int dy)
{
    engine::ControlRef control = index >= 0 ? Main()(name, index) : Main()[name];
    POINT at{dx, dy};
    ClientToScreen(control.Window(), &at);
    headless::Click(at.x, at.y, button);
    Pump();
}

void StickPadTest::ClickButtonThenMenuKeys(int16_t index, const std::vector<UINT>& keys)
{
    // The click reaches the button at once; the keys wait in the queue for
    // the floating menu's own loop, which the click opens.
    for (UINT key : keys)
        headless::KeyPress(key);
    // SendMessage returns only after the click is handled, the menu's loop included, so keys
    // queued after it would come too late.
    HWND button = Main()("Command3D1", index).Window();
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MakeLParam(5, 5));
    Pump();
}

void StickPadTest::DoubleClickListRow(int row)
{
    HWND list = Main()["RowPick1"].Window();
    const int itemHeight = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    const int top = int(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    // Aims at the middle of the row, counted from the first one in view: with rows 16 high, row 3
    // and top row 1 give 2 * 16 + 8 = 40. The row must be in view.
    POINT at{5, (row - top) * itemHeight + itemHeight / 2};
    ClientToScreen(list, &at);
    headless::DoubleClick(at.x, at.y);
    Pump();
}

// Gives the indexes of the visible buttons from left to right; buttons with the same left edge
// come in index order.
std::vector<int> StickPadTest::ToolBarOrder()
{
    std::vector<std::pair<LONG, int>> shown;
    for (int16_t i = 0; i < 12; ++i) {
        engine::ControlRef button = Main()("Command3D1", i);
        if (button.Get("Visible").AsBool())
            shown.push_back({LONG(button.Get("Left").AsInteger()), i});
    }
    std::sort(shown.begin(), shown.end());
    std::vector<int> order;
    for (auto& [left, index] : shown)
        order.push_back(index);
    return order;
}

std::vector<std::string> StickPadTest::MenuCaptions(HMENU menu)
{
    std::vector<std::string> captions;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        char text[256] = "";
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) {
            captions.push_back("-");
            continue;
        }
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        captions.push_back(text);
    }
    return captions;
}

// Looks for a part of the message, not of the caption, in all boxes since the test began, restarts
// included.
bool StickPadTest::BoxShown(const std::string& text) const
{
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const ShownBox& box) { return box.text.find(text) != std::string::npos; });
}
