// The program's start and end: one running copy, the saved place and
// options restored and written back, the dialogs and help closed.

#include "stickpad_fixture.h"

#include "forms/stickpad_forms.h"

#include "engine/runtime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Strings = std::vector<std::string>;

TEST_F(StickPadTest, ASecondCopyIsRefusedAndChangesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteIni("[Settings]\nTop= 100\n");
    const std::string before = ReadFile("stickpad.ini");
    // The running copy: the lock on the program's folder.
    int running = open(m_dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);
    EXPECT_EXIT(
        {
            Start();
            std::fprintf(stderr, "went on\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "box: Stick Pad \\| Stick Pad is alredy running");
    close(running);
    EXPECT_EQ(ReadFile("stickpad.ini"), before);
    EXPECT_FALSE(Exists("1"));
}

TEST_F(StickPadTest, TheWindowComesBackWhereItWasAndAMaximisedOneSavesItsNormalPlace)
{
    WriteIni("[Settings]\nTop= 1500\nLeft= 3000\nWidth= 4500\nHeight= 6000\n");
    Start();
    EXPECT_EQ(Main().Get("Top").AsInteger(), 1500);
    EXPECT_EQ(Main().Get("Left").AsInteger(), 3000);
    EXPECT_EQ(Main().Get("Width").AsInteger(), 4500);
    EXPECT_EQ(Main().Get("Height").AsInteger(), 6000);
    Main().Set("WindowState", 2);
    Pump();
    Close();
    EXPECT_EQ(IniValue("Settings", "Top"), " 1500");
    EXPECT_EQ(IniValue("Settings", "Left"), " 3000");
    EXPECT_EQ(IniValue("Settings", "Width"), " 4500");
    EXPECT_EQ(IniValue("Settings", "Height"), " 6000");
}

TEST_F(StickPadTest, AWindowStoredOffTheScreenIsPulledBackAtItsSize)
{
    // 37500 twips wrapped at 16 bits, as a window on a second screen stores it.
    WriteIni("[Settings]\nTop= 1500\nLeft=-28036\nWidth= 4500\nHeight= 6000\n");
    Start();
    EXPECT_GE(Main().Get("Left").AsInteger(), 0);
    EXPECT_EQ(Main().Get("Width").AsInteger(), 4500);
    EXPECT_EQ(Main().Get("Height").AsInteger(), 6000);
    EXPECT_EQ(Main().Get("Top").AsInteger(), 1500);
}

TEST_F(StickPadTest, AZeroSizeGivesTheSmallestWindowTheSystemAllows)
{
    WriteIni("[Settings]\nWidth=abc\nHeight= 0\n");
    Start();
    RECT outer{};
    GetWindowRect(MainWindow(), &outer);
    EXPECT_GT(outer.right - outer.left, 0);
    EXPECT_GT(outer.bottom - outer.top, 0);
}

TEST_F(StickPadTest, StayOnTopComesBackOnlyWhenStored)
{
    for (const char* stored : std::initializer_list<const char*>{"-1", " 0", nullptr}) {
        SCOPED_TRACE(stored ? stored : "missing");
        WriteIni(stored ? std::string("[Settings]\nStayOnTop=") + stored + "\n" : std::string());
        Start();
        const bool on = stored && std::string(stored) == "-1";
        EXPECT_EQ(Main().Menu("mnuOptionsStayOnTop").Get("Checked").AsBool(), on);
        EXPECT_EQ(headless::IsNativeTopmost(MainWindow()), on);
        Close();
        EXPECT_EQ(IniValue("Settings", "StayOnTop"), on ? "-1" : " 0");
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
}

TEST_F(StickPadTest, UnloadClosesTheDialogsAndTheHelp)
{
    Start();
    Main().Menu("mnuHelpContents"); // exists
    Close();
    for (const char* dialog : {"frmAbout", "frmAutosave", "frmcredits"})
        EXPECT_FALSE(m_program->GetForm(dialog).IsLoaded()) << dialog;
}

// HwndParam is a 16-bit integer: a window handle of 32768 and up goes in as
// the negative number with the same bits, and the control-menu commands still
// reach the program.
TEST_F(StickPadTest, AHighWindowHandleStillHooksTheSubclassControl)
{
    for (int i = 0; i < 33000; ++i) {
        HWND spent = CreateWindow("Static", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
        ASSERT_NE(spent, 0);
        DestroyWindow(spent);
        if (spent >= 0x8000)
            break;
    }
    Start();
    ASSERT_GE(MainWindow(), 0x8000);
    EXPECT_TRUE(m_reported.empty());
    SendMessage(MainWindow(), WM_SYSCOMMAND, 256, 0); // "Menu Bar" from the control menu
    Pump();
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 2");
}
