// The program's life: the start-up procedure that shows the main window, the
// main window's load handler (one running copy, the subclass control on the
// window, the saved options, the top level, the saved place) and its unload
// handler (the shown level saved, the place and Stay On Top written, the
// dialogs and the help viewer closed), and the help command.

#include "stick_pad.h"

#include "engine/number_text.h"
#include "engine/runtime.h"
#include "platform/user.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace stickpad {

namespace {

constexpr DWORD HelpData = 1812; // ignored by the viewer for these commands

// A stored place wraps at 16 bits (a window on a wide desktop or a second
// screen) and can land off every screen: such a window is moved back onto
// the screen, keeping its size, so the user can reach it.
void KeepOnScreen(engine::Form& form)
{
    const long screenWidth = engine::ScreenWidth(), screenHeight = engine::ScreenHeight();
    const long left = long(form.Get("Left").AsInteger()), top = long(form.Get("Top").AsInteger());
    const long width = long(form.Get("Width").AsInteger());
    // Enough of the caption must be on the screen to take it with the mouse.
    constexpr long Reach = 30 * 15;
    const bool reachable = top >= 0 && top + Reach <= screenHeight && left + width >= Reach &&
                           left + Reach <= screenWidth;
    if (reachable)
        return;
    const long height = long(form.Get("Height").AsInteger());
    form.Set("Left", std::clamp(left, 0L, std::max(0L, screenWidth - width)));
    form.Set("Top", std::clamp(top, 0L, std::max(0L, screenHeight - height)));
}

// The folder must take new files for the notes to be kept: say so once when it cannot.
void WarnWhenFolderReadOnly()
{
    StickPad& app = App();
    if (app.ToldFolderReadOnly || access(app.directory.c_str(), W_OK) == 0)
        return;
    app.ToldFolderReadOnly = true;
    engine::MsgBox("Stick Pad cannot write in its folder " + app.directory +
                       ".\nYour notes are shown, but changes to them and to the settings cannot be saved.",
                   MB_OK | MB_ICONEXCLAMATION, ProgramTitle);
}

int32_t CounterFromText(const std::string& text)
{
    double value = engine::Val(text);
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

void TellUnreadable(const std::string& path, const std::string& why)
{
    StickPad& app = App();
    if (!app.ToldUnreadable.insert(path).second)
        return;
    engine::MsgBox("The file " + path + " could not be read" + (why.empty() ? "" : " (" + why + ")") +
                       ".\nWhat could be read is shown; the file will not be saved over until you change "
                       "what is shown.",
                   MB_OK | MB_ICONEXCLAMATION, ProgramTitle);
}

void Form_Load()
{
    StickPad& app = App();
    engine::Form& form = app.Main();
    if (engine::PrevInstance()) {
        engine::MsgBox("Stick Pad is alredy running", MB_OK | MB_ICONSTOP, ProgramTitle);
        app.program->End();
    }
    FinishUnfinishedSave();
    // HwndParam is a 16-bit integer: a handle of 32768 and up goes in as the
    // negative number with the same 16 bits.
    form["SubClass1"].Set("HwndParam", int32_t(int16_t(form.Window())));

    WarnWhenFolderReadOnly();
    const std::string ini = app.IniPath();
    if (store::ProbeFile(ini) == store::FileState::Unreadable)
        TellUnreadable(ini, "not a readable file");

    if (ReadIniInteger("Settings", "StayOnTop", 0) != 0)
        StayOnTop();

    app.NextFileNumber = CounterFromText(ReadIniText("Settings", "NextFileNumber", "2"));

    const std::string top = TopFileName();
    form["RowPick1"].Set("Tag", top);
    LoadLevel(top);

    for (const char* edge : {"Top", "Left", "Width", "Height"})
        form.Set(edge, ReadIniInteger("Settings", edge, double(form.Get(edge).AsInteger())));
    KeepOnScreen(form);

    form["Timer1"].Set("Interval", TimerIntervalFromSettings());
    form.Menu("popOptions").Set("Visible", false);

    form["Picture1"].Set("Height", form("Command3D1", 0).Get("Height"));
    for (int16_t button = 0; button < 12; ++button)
        form("Command3D1", button).Set("Top", 0);

    for (const char* name : {"Text1", "RowPick1"}) {
        form[name].Set("Left", 0);
        form[name].Set("Top", 0);
    }
    form["Text1"].Set("Visible", false);
    form["RowPick1"].Set("Visible", true);
}

void Form_Unload()
{
    StickPad& app = App();
    engine::Form& form = app.Main();
    SaveLevel();
    form.Set("WindowState", 0);
    const std::string ini = app.IniPath();
    for (const char* edge : {"Top", "Left", "Width", "Height"})
        WriteIniValue("Settings", ini, edge, engine::Str(double(form.Get(edge).AsInteger())));
    WriteIniValue("Settings", ini, "StayOnTop", StayOnTopChecked() ? "-1" : " 0");
    for (const char* dialog : {"frmAbout", "frmAutosave", "frmcredits"})
        app.program->GetForm(dialog).Unload();
    WinHelp(form.Window(), app.HelpPath().c_str(), HELP_QUIT, HelpData);
}

void HelpContents() { WinHelp(App().Main().Window(), App().HelpPath().c_str(), HELP_CONTENTS, HelpData); }

} // namespace stickpad
