#pragma once
// A headless platform, a Program on it with the engine's own controls, the
// program's directory in a fresh temporary folder, and the run-time errors
// that no handler caught collected in `reported`. Pump() turns the
// program's own loop (which gives forms their Tab, Enter and Esc keys) until
// nothing waits.

#include "engine/form.h"
#include "engine/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int Pump() { return m_program->DoEvents(); }
    engine::Form& Add(engine::FormLayout layout) { return m_program->AddForm(std::move(layout)); }
    // Advances the virtual clock in steps of `step` ms, pumping after each.
    void Wait(unsigned ms, unsigned step = 10);
    // A point of the control's window on the screen, `dx`, `dy` pixels in.
    POINT ScreenPointOf(HWND hwnd, int dx = 2, int dy = 2) const;
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string PathOf(const std::string& name) const;

    std::unique_ptr<engine::Program> m_program;
    std::vector<engine::RuntimeError> m_reported;
    std::string m_dir;
};

// An ICO file of one size x size 32-bit image in `colour`, its top-left
// quarter transparent.
std::string MakeIco(int size, COLORREF colour);

// A small form layout, built up in the tests.
engine::FormLayout MakeForm(std::string name, LONG width = 4800, LONG height = 3600);
engine::ControlLayout MakeControl(std::string kind, std::string name, LONG left, LONG top, LONG width, LONG height,
                                  std::vector<std::pair<std::string, engine::Value>> settings = {});
