#pragma once
// A headless platform, an engine that has loaded ROWPICK.VBX, and a visible
// parent window (a form) for RowPick controls. Everything reaches the
// control as the program would: properties and methods through the engine,
// input as window messages to the control's window, notifications through
// the parent's window procedure and the engine. Handlers of Click and
// DblClick record the events; a subclass in front of the control's window
// counts its WM_PAINTs.

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RowPickTest : public ::testing::Test {
protected:
    void SetUp() override { Start(HOST_VERSION_300, HOST_MODE_RUN); }
    void TearDown() override;

    // Starts (or restarts) everything with this host version and mode.
    void Start(WORD hostVersion, WORD mode);

    // A RowPick with these saved values of Style and Sorted, 150 x 100 pixels,
    // holding `items` added through the add-item method. Its Click and DblClick
    // are recorded and its paints counted.
    engine::ControlRef MakeList(int style = 0, int sorted = 0, std::initializer_list<const char*> items = {});
    engine::ControlRef Wrap(HCTL control) { return engine::ControlRef(*m_engine, control); }

    // Every List(i), read through the engine.
    std::vector<std::string> Items(const engine::ControlRef& list);
    // The events recorded since the last call ("Click", "DblClick").
    std::vector<std::string> TakeEvents();
    // WM_PAINTs that reached the control's current window since it was made
    // (or since the subclass was put on the window again after a recreation).
    int Paints(const engine::ControlRef& list) { return m_paints[list.Window()]; }
    void CountPaints(const engine::ControlRef& list);

    // Delivers every queued message, and the paints that come when the
    // queue is empty.
    void Pump();

    // The control's window, as the user's input reaches it.
    LRESULT SendToWindow(const engine::ControlRef& list, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(list.Window(), msg, wParam, lParam);
    }

    COLORREF PixelAt(const engine::ControlRef& list, int x, int y);

    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_form;
    HWND m_parent = 0;
    HINSTANCE m_library = 0;
    std::vector<engine::RuntimeError> m_unhandledErrors;

private:
    void Stop();
    static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT PaintCountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    static RowPickTest* s_current;
    std::vector<std::string> m_events;
    std::map<HWND, int> m_paints;
    std::map<HWND, LONG> m_previousProcs;
};

// The number of the run-time error that `call` raised; 0 when it raised none.
template <typename Call>
int ErrorOf(Call&& call)
{
    try {
        call();
    } catch (const engine::RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

// The run-time error that `call` raised, whole (its number and text).
template <typename Call>
engine::RuntimeError RaisedBy(Call&& call)
{
    try {
        call();
    } catch (const engine::RuntimeError& error) {
        return error;
    }
    return engine::RuntimeError(0, "no error was raised");
}
