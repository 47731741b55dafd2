// SSCommand as a program uses it: a form whose tool bar (a picture box)
// holds a control array of buttons, one handler for the array receiving
// the clicked button's index, buttons hidden and packed at run time.

#include "threed_fixture.h"

#include "engine/form.h"
#include "engine/program.h"
#include "engine/runtime.h"

#include <filesystem>

namespace {

class ThreeDToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        ASSERT_TRUE(PlatformInit(options));
        char pattern[] = "/tmp/threed_toolbar_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        engine::SetAppPath(m_dir);
        m_program = std::make_unique<engine::Program>();
        m_program->GetEngine().SetErrorReporter(
            [this](const engine::RuntimeError& error) { m_reported.push_back(error); });
        engine::LoadResult loaded = m_program->LoadControlLibrary("THREED.VBX");
        ASSERT_TRUE(loaded) << loaded.error;
    }

    void TearDown() override
    {
        for (const engine::RuntimeError& error : m_reported)
            ADD_FAILURE() << "unhandled run-time error " << error.Number() << ": " << error.Text();
        m_program.reset();
        engine::ReleaseInstanceLock();
        PlatformShutdown();
        std::filesystem::remove_all(m_dir);
    }

    // A form with a grey tool bar 735 twips high holding `count` buttons of
    // 375 x 375 in two rows, as a window is built before its load handler
    // makes the bar one row.
    engine::Form& ToolBarForm(int count)
    {
        engine::FormLayout layout;
        layout.name = "frmToolBar";
        layout.window.caption = "Tool bar";
        layout.window.left = 1500;
        layout.window.top = 1500;
        layout.window.width = 2670;
        layout.window.height = 3000;
        engine::ControlLayout bar;
        bar.kind = "PictureBox";
        bar.name = "Picture1";
        bar.width = 2670;
        bar.height = 735;
        bar.settings = {{"BackColor", long(Rgb(192, 192, 192))}};
        layout.controls.push_back(bar);
        for (int i = 0; i < count; ++i) {
            engine::ControlLayout button;
            button.kind = "SSCommand";
            button.name = "Command3D1";
            button.index = int16_t(i);
            button.container = "Picture1";
            button.left = (i % 4) * 360;
            button.top = i < 4 ? 0 : 360;
            button.width = 375;
            button.height = 375;
            layout.controls.push_back(button);
        }
        engine::Form& form = m_program->AddForm(std::move(layout));
        form.OnArray("Command3D1", "Click", [this](int16_t index, engine::EventArgs&) { m_clicks.push_back(index); });
        return form;
    }

    void ClickButton(engine::Form& form, int index)
    {
        POINT p{12, 12};
        ClientToScreen(form("Command3D1", int16_t(index)).Window(), &p);
        headless::Click(p.x, p.y);
        m_program->DoEvents();
    }

    std::unique_ptr<engine::Program> m_program;
    std::vector<engine::RuntimeError> m_reported;
    std::vector<int> m_clicks;
    std::string m_dir;
};

TEST_F(ThreeDToolBarTest, OneHandlerGetsTheIndexOfEachButtonOnTheBar)
{
    engine::Form& form = ToolBarForm(6);
    form.Show();
    m_program->DoEvents();
    for (int index : {5, 0, 3})
        ClickButton(form, index);
    EXPECT_EQ(m_clicks, (std::vector<int>{5, 0, 3}));
}

TEST_F(ThreeDToolBarTest, ButtonsHiddenAndPackedInOneRowStillClickWhereTheyAre)
{
    engine::Form& form = ToolBarForm(6);
    form.Show();
    m_program->DoEvents();
    // One row, button 1 withdrawn, the others packed from the left.
    form["Picture1"].Set("Height", 375);
    form("Command3D1", 1).Set("Visible", false);
    LONG x = 0;
    for (int index : {4, 0, 2, 5, 3}) {
        engine::ControlRef button = form("Command3D1", int16_t(index));
        button.Set("Top", 0);
        button.Set("Left", x);
        x += button.Get("Width").AsInteger();
    }
    m_program->DoEvents();

    RECT bar;
    GetWindowRect(form["Picture1"].Window(), &bar);
    RECT first;
    GetWindowRect(form("Command3D1", 4).Window(), &first);
    EXPECT_EQ(first.left, bar.left);
    EXPECT_EQ(first.top, bar.top);
    for (int index : {3, 4, 2})
        ClickButton(form, index);
    EXPECT_EQ(m_clicks, (std::vector<int>{3, 4, 2}));
    EXPECT_FALSE(IsWindowVisible(form("Command3D1", 1).Window()));

    // Hiding the tool bar hides its buttons with it.
    form["Picture1"].Set("Visible", false);
    m_program->DoEvents();
    EXPECT_FALSE(IsWindowVisible(form("Command3D1", 4).Window()));
}

} // namespace
