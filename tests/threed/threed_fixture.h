#pragma once
// A headless platform, an engine that has loaded THREED.VBX, and a visible
// form window for SSCommand buttons. Buttons are made as a control array,
// Command3D1(0), (1), ..., 25 x 25 pixels side by side, as on the tool bar;
// one Click handler serves them all and records the index the engine
// reports for the clicked button. Input comes as a user's would: mouse and
// keys through the headless desktop.

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"
#include "engine/picture.h"

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A 32 x 32 icon image (.ico file bytes, 24 bits with an AND mask): the
// colour of each pixel, or nothing where it is transparent.
std::vector<BYTE> MakeIcoFile(const std::function<std::optional<COLORREF>(int x, int y)>& pixel);

// The picture the tests put on buttons: transparent but for a red square of
// 8 x 8 pixels in the middle (12 to 19) and a blue corner square (0 to 3).
constexpr COLORREF PictureRed = Rgb(255, 0, 0);
constexpr COLORREF PictureBlue = Rgb(0, 0, 255);
engine::Picture TestPicture();

class ThreeDTest : public ::testing::Test {
protected:
    void SetUp() override { Start(HOST_VERSION_300); }
    void TearDown() override;
    void Start(WORD hostVersion);

    // `count` buttons of one control array at left 0, 25, 50, ... pixels,
    // top 0, each 25 x 25.
    std::vector<engine::ControlRef> MakeButtons(int count);
    engine::ControlRef Wrap(HCTL control) { return engine::ControlRef(*m_engine, control); }

    // The indices Click reported since the last call.
    std::vector<int> TakeClicks() { return std::exchange(m_clicks, {}); }

    // A point of a button (client coordinates) on the screen.
    POINT OnScreen(const engine::ControlRef& button, int x, int y) const;
    void Click(const engine::ControlRef& button, int x = 12, int y = 12);
    // Lets the queue run dry: input, then the paints.
    static void Pump() { headless::Pump(); }
    COLORREF PixelAt(const engine::ControlRef& button, int x, int y);

    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_form;
    HWND m_parent = 0;
    HINSTANCE m_library = 0;
    std::vector<int> m_clicks;
    std::vector<engine::RuntimeError> m_unhandledErrors;
    // Run after each recorded click, for tests whose handler does more.
    std::function<void(engine::ControlRef&)> onClick;

private:
    void Stop();
    static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool m_running = false;
};

constexpr int ButtonPixels = 25;
