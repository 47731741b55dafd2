// The demo program driven headless as a user would: typing, the tool bar,
// the clock, the modal about box, and the close that saves the notes.

#include "demo_forms.h"

#include "engine/runtime.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::string g_aboutCaption;

// Runs inside the about box's modal loop: notes it and presses Enter there.
void AnswerAbout(HWND, UINT, UINT id, DWORD)
{
    KillTimer(0, id);
    char caption[128];
    GetWindowText(GetActiveWindow(), caption, sizeof caption);
    g_aboutCaption = caption;
    headless::KeyPress(VK_RETURN);
}

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        ASSERT_TRUE(PlatformInit(options));
        char pattern[] = "/tmp/engine_demo.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_program = std::make_unique<engine::Program>();
        m_program->GetEngine().SetErrorReporter([this](const engine::RuntimeError& error) { m_errors.push_back(error.what()); });
        demo::AddForms(*m_program, m_dir);
        demo::Start(*m_program);
        m_program->DoEvents();
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_errors.empty()) << m_errors.front();
        m_program.reset();
        PlatformShutdown();
        std::filesystem::remove_all(m_dir);
    }
    engine::Form& Main() { return m_program->GetForm("frmDemo"); }
    std::string Status() { return Main()["Label1"].Get("Caption").AsString(); }
    std::string Saved()
    {
        std::ifstream in(m_dir + "/demo.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void ClickButton(int16_t index)
    {
        POINT at{5, 5};
        ClientToScreen(Main()("Command3D1", index).Window(), &at);
        headless::Click(at.x, at.y);
        m_program->DoEvents();
    }

    std::unique_ptr<engine::Program> m_program;
    std::vector<std::string> m_errors;
    std::string m_dir;
};

} // namespace

TEST_F(DemoTest, TypingSavingAndClosing)
{
    ASSERT_TRUE(Main().IsVisible());
    EXPECT_EQ(GetFocus(), Main()["Text1"].Window());
    headless::TypeText("hello");
    m_program->DoEvents();
    EXPECT_EQ(Status(), "Changed");
    ClickButton(0); // Save
    EXPECT_EQ(Saved(), "hello");
    EXPECT_EQ(Status(), "Saved");

    // The clock shows once nothing is left unsaved.
    headless::AdvanceClock(1000);
    m_program->DoEvents();
    EXPECT_TRUE(std::regex_match(Status(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"))) << Status();

    // The tool bar's third button opens the about box modally; Enter closes it.
    SetTimer(0, 0, 10, &AnswerAbout);
    ClickButton(2);
    EXPECT_EQ(g_aboutCaption, "About the Engine Demo");
    EXPECT_FALSE(m_program->GetForm("frmAbout").IsLoaded());

    // Closing the window saves what changed since.
    Main()["Text1"].SetFocus();
    headless::TypeText(" world");
    m_program->DoEvents();
    headless::RequestClose(Main().Window());
    m_program->DoEvents();
    EXPECT_EQ(m_program->LoadedFormCount(), 0);
    EXPECT_EQ(Saved(), "hello world");

    // The next start reads it back.
    demo::Start(*m_program);
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "hello world");
}
