#pragma once
// The notes program on the headless backend in a fresh program folder: the
// real control libraries, the real forms and handlers. Message boxes that
// come up are answered with Enter and their texts kept in `boxes`, so a test
// can say which ones it expected. Start() runs the start-up procedure; Close()
// closes the main window as the user would.

#include "engine/program.h"
#include "platform/headless.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct ShownBox {
    std::string caption;
    std::string text;
};

class StickPadTest : public ::testing::Test {
public:
    // Reached by the message-box answerer too.
    std::unique_ptr<engine::Program> m_program;
    std::vector<ShownBox> boxes;

protected:
    void SetUp() override;
    void TearDown() override;

    // Before Start: files of the program folder.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    void WriteIni(const std::string& text) const { WriteFile("stickpad.ini", text); }
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    std::string PathOf(const std::string& name) const;
    // A key of stickpad.ini as it is on disk, or "<missing>".
    std::string IniValue(const std::string& section, const std::string& key) const;

    void Start();
    void Close();
    // Closes, then starts a new program on the same folder.
    void Restart();
    int Pump();
    void Wait(unsigned ms, unsigned step = 50);

    engine::Form& Main();
    HWND MainWindow();
    // The shown level: item texts, child levels, the level's name.
    std::vector<std::string> Items();
    std::vector<int64_t> Children();
    std::string ShownLevel();
    int32_t Selected();
    void Select(int32_t index);
    bool Editing();

    // Input as a desktop sends it, to the window with the focus.
    void Key(UINT key, unsigned mods = 0);
    // Alt held with its own key-down and key-up around the chord.
    void AltKey(UINT key);
    void Type(const char* text);
    void ClickControl(const char* name, int16_t index = -1, headless::Button button = headless::Button::Left,
                      int dx = 5, int dy = 5);
    void DoubleClickListRow(int row);
    void ClickButton(int16_t index) { ClickControl("Command3D1", index); }
    // Clicks a tool-bar button that opens a floating menu, and gives that menu the keys.
    void ClickButtonThenMenuKeys(int16_t index, const std::vector<UINT>& keys);
    // The ids of the visible tool-bar buttons from left to right.
    std::vector<int> ToolBarOrder();
    // Captions of a menu's items as the platform holds them (the menu bar when 0).
    std::vector<std::string> MenuCaptions(HMENU menu);
    std::vector<std::string> MenuBarCaptions() { return MenuCaptions(GetMenu(MainWindow())); }
    bool BoxShown(const std::string& text) const;

    std::vector<engine::RuntimeError> m_reported;
    std::string m_dir;
    bool m_started = false;
};
