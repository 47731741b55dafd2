#pragma once
// A fixture that drives MSGTAP.VBX through the real engine on the headless
// backend: the library loaded by a host of a chosen version and mode, a form
// window holding the controls, target windows of a recording class, and one
// log of what happened, in order: each MsgQueue and AfterDefProcess event
// with its parameters as the handler saw them, and each message that reached
// a target window's own procedure.

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace msgtap_test {

struct Seen {
    std::string what; // "MsgQueue", "AfterDefProcess" or "window"
    HWND hwnd = 0;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& seen, std::ostream* out);

Seen Event(const char* what, HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
Seen Window(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// What a target window's own procedure answers for WM_USER + n.
constexpr LRESULT TargetAnswer(UINT msg) { return 0x100 + (msg - WM_USER); }

class MsgTapTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a host of this version and mode with the library loaded (the
    // default test starts a 3.00 host at run time).
    void StartHost(WORD hostVersion, WORD mode);
    void StopHost();

    engine::Engine& Host() { return *m_engine; }
    HWND FormWindow() const { return m_formWindow; }
    static int Beeps();
    static void Pump();
    HINSTANCE Library() const { return m_library; }

    // A new MsgTapper on the form whose events go to the log and then to
    // onMsgQueue / onAfterDefProcess.
    HCTL NewTapper();
    engine::ControlRef Tapper(HCTL control) { return m_engine->Control(control); }
    // Sets HwndParam as the program does (throws engine::RuntimeError).
    void Subclass(HCTL control, HWND target);

    // A hidden top-level window of the recording class.
    HWND NewTarget();
    // A hidden top-level window whose procedure logs nothing.
    HWND NewPlainWindow();

    static LONG TargetProcHandle();

    std::vector<Seen> log;
    std::function<void(engine::EventArgs&)> onMsgQueue;
    std::function<void(engine::EventArgs&)> onAfterDefProcess;
    // Called by a target's own procedure after it logged a message; answers
    // true when it answered the message itself in *answer.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* answer)> onTargetMessage;

private:
    static LRESULT TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_form;
    HWND m_formWindow = 0;
    HINSTANCE m_library = 0;
};

} // namespace msgtap_test
