#pragma once
// A headless platform, a visible parent window whose procedure hands child
// notifications to the engine, an Engine of the version and mode the test
// asks for with TESTCTL.VBX loaded, and a container on the parent window.
// Run-time errors that handlers do not catch are collected in `reported`.

#include "testctl_probe.h"

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override;

    // Restarts the engine with other options.
    void Start(engine::EngineOptions options);
    void Stop();

    HCTL Make(const char* className, const engine::ControlSetup& setup = {});
    engine::ControlRef Ref(HCTL control) { return engine::ControlRef(*m_engine, control); }
    // Expects `body` to throw a RuntimeError with this number (and text, when given).
    template <typename Body>
    void ExpectError(int32_t number, Body body, const char* text = nullptr)
    {
        try {
            body();
            ADD_FAILURE() << "no run-time error, expected " << number;
        } catch (const engine::RuntimeError& error) {
            EXPECT_EQ(error.Number(), number) << error.what();
            if (text) {
                EXPECT_EQ(error.Text(), text);
            }
        }
    }

    HWND m_holder = 0;
    HINSTANCE m_keep = 0; // our own reference, so the probe outlives the engine's unload
    TestCtlProbe* m_probe = nullptr;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_container;
    std::vector<engine::RuntimeError> m_reported;
    HINSTANCE m_module = 0;
};
