// The program as a whole: End, message boxes and the report of an error no
// handler caught, and a form that holds a control of a library (ROWPICK).

#include "forms_fixture.h"

#include "engine/files.h"
#include "engine/runtime.h"
#include "platform/headless.h"
#include "platform/user.h"

#include <filesystem>

using engine::EventArgs;
using engine::Form;

namespace {

// The texts of a dialog: its caption and the texts of its children.
std::vector<std::string> TextsOf(HWND dialog)
{
    // The caption goes in first, so front() of the result is the dialog's title. Only direct
    // children follow, and a text longer than 511 characters is cut to the buffer.
    std::vector<std::string> texts;
    char buffer[512];
    GetWindowText(dialog, buffer, sizeof buffer);
    texts.push_back(buffer);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetWindowText(child, buffer, sizeof buffer);
        texts.push_back(buffer);
    }
    return texts;
}

// Global because a timer callback gets no pointer to the test. AnswerBox fills it while the box is
// open, and the test reads it once the box has closed.
std::vector<std::string> g_boxTexts;

// Runs inside the message box's own loop: notes what it shows and answers it.
void AnswerBox(HWND, UINT, UINT id, DWORD)
{
    // The timer repeats until killed, so it is stopped before anything else; otherwise it could
    // fire again and press Enter a second time. The id is the one the system chose, since the
    // timer has no window.
    KillTimer(0, id);
    HWND box = GetActiveWindow();
    g_boxTexts = TextsOf(box);
    // Enter presses the default button, which ends the box's loop and lets the blocked call in the
    // test return.
    headless::KeyPress(VK_RETURN);
}

// Looks for a part of a text, so an error number is found wherever the message places it.
bool Shows(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text.find(wanted) != std::string::npos)
            return true;
    return false;
}

} // namespace

using FormsDeathTest = FormsTest;

TEST_F(FormsDeathTest, EndStopsAtOnceWithoutUnloadHandlers)
{
    // The handlers leave files as their traces because the death test runs its statement in a
    // child process: a variable set there would be lost to the checks below, but a file in the
    // shared folder is seen.
    Form& form = Add(MakeForm("frmMain"));
    form.On("Form", "Unload", [&] { WriteFile("unloaded", "x"); });
    form.On("Form", "Load", [&] {
        engine::OpenForOutput(PathOf("data"), 1);
        // Output reaches the disk only when the file is closed. This one is never closed here, so
        // finding its contents afterwards proves that End closes open files.
        engine::Write(1, "written before End");
        m_program->End();
        WriteFile("after", "x");
    });
    // End must leave with code 0. Should Show return after all, the exit with 3 makes the test
    // fail and keeps the child from running on.
    EXPECT_EXIT(
        {
            form.Show();
            WriteFile("returned", "x");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(PathOf("unloaded")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("after")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("returned")));
    EXPECT_EQ(ReadFile("data"), "written before End");
}

TEST_F(FormsTest, MsgBoxShowsItsTextAndAnswers)
{
    Form& form = Add(MakeForm("frmMain"));
    form.Show();
    Pump();
    // Set before the box opens, because MsgBox doesn't return until it is answered.
    SetTimer(0, 0, 10, &AnswerBox);
    int answer = engine::MsgBox("Stick Pad is alredy running", MB_OK | MB_ICONSTOP, "Stick Pad");
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(Shows(g_boxTexts, "Stick Pad is alredy running"));
    EXPECT_EQ(g_boxTexts.front(), "Stick Pad");
    // The form is disabled while a modal box is up and must take input again afterwards.
    EXPECT_TRUE(IsWindowEnabled(form.Window()));
}

TEST_F(FormsTest, AnErrorNoHandlerCatchesShowsAMessageBoxWithItsNumberAndText)
{
    // Replaces the fixture's Program with one that has no error reporter, so the error goes to a
    // message box. The reset comes first so that two Programs never exist at once.
    m_program.reset();
    m_program = std::make_unique<engine::Program>(engine::ProgramOptions{{}, "Test Program"});
    Form& form = Add(MakeForm("frmMain"));
    bool goesOn = false;
    form.On("Form", "Load", [] { throw engine::RuntimeError(75); });
    // Shows that the failed Load ends only its own handler: Show carries on and Resize still runs.
    form.On("Form", "Resize", [&] { goesOn = true; });
    // Drops the texts of an earlier box, which could otherwise satisfy the checks below.
    g_boxTexts.clear();
    SetTimer(0, 0, 10, &AnswerBox);
    form.Show();
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(g_boxTexts.front(), "Test Program");
    EXPECT_TRUE(Shows(g_boxTexts, "75"));
    EXPECT_TRUE(Shows(g_boxTexts, "Path/File access error"));
}

// A form with a list of the ROWPICK library beside a text box: the
// library's control is placed, bound and reached like the engine's own.
TEST_F(FormsTest, AFormHoldsALibraryControlLikeItsOwn)
{
    // The RowPick kind used in the layout comes from this library, so it is loaded before the form
    // is added.
    engine::LoadResult loaded = m_program->LoadControlLibrary("ROWPICK.VBX");
    ASSERT_TRUE(loaded) << loaded.error;
    engine::FormLayout layout = MakeForm("frmMain", 2670, 3000);
    layout.controls = {
        MakeControl("TextBox", "Text1", 0, 0, 2670, 3000, {{"MultiLine", true}, {"Visible", false}}),
        MakeControl("RowPick", "RowPick1", 0, 0, 2670, 3000),
    };
    Form& form = Add(layout);
    std::vector<std::string> log;
    form.On("RowPick1", "DblClick", [&] {
        engine::ControlRef list = form["RowPick1"];
        int index = int(list.Get("ListIndex").AsInteger());
        // Logged before the text is set, because setting it runs the Change handler at once; that
        // gives "open" and then "changed".
        log.push_back("open " + list.Get("List", index).AsString());
        form["Text1"].Set("Text", list.Get("List", index).AsString());
        // The box is shown before it is given the focus, since a hidden window can't usefully hold
        // it.
        form["Text1"].Set("Visible", true);
        list.Set("Visible", false);
        form["Text1"].SetFocus();
    });
    form.On("RowPick1", "KeyDown", [&](EventArgs& args) {
        if (args.Integer("KeyCode") == int16_t(VK_DELETE))
            log.push_back("delete");
    });
    form.On("Text1", "Change", [&] { log.push_back("changed"); });
    form.Show();
    engine::ControlRef list = form["RowPick1"];
    for (const char* item : {"first", "second\r\nline", "third"})
        list.AddItem(item);
    // Index 1 is the second row. The 7 is read back at the end, when the list has been hidden.
    list.Set("ItemData", 1, 7);
    Pump();
    EXPECT_EQ(GetFocus(), list.Window()); // the hidden box is passed over

    headless::KeyPress(VK_DELETE);
    Pump();
    // TextHeight answers in layout units, 15 to a pixel. A height of 195 gives 13, so the point is
    // 15 pixels down: past the first row and just inside the second.
    POINT row = ScreenPointOf(list.Window(), 10, 2 + form.TextHeight("A") / 15);
    headless::DoubleClick(row.x, row.y);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"delete", "open second\r\nline", "changed"}));
    EXPECT_EQ(form["Text1"].Get("Text").AsString(), "second\r\nline");
    EXPECT_EQ(GetFocus(), form["Text1"].Window());
    EXPECT_EQ(list.Get("ItemData", 1).AsInteger(), 7);
    // An error thrown in a handler would have been collected without failing the test, so its
    // absence is checked here.
    EXPECT_TRUE(m_reported.empty());
}
