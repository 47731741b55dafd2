#pragma once
// The running program: one Engine (the host of its control libraries), its
// forms, the message loop that drives them, and End.
//
// A program adds its forms, loads the control libraries it names, and runs
// its start-up procedure; Run then turns the loop until the last form is
// unloaded. The loop gives the forms their keys first: Tab and Shift+Tab move
// the focus along the tab order, Enter presses the default button (or the
// focused push button) and Esc the cancel button, so the focused control
// never sees these keys when the form takes them; Alt and the access key of
// a push button's caption press that button. DoEvents turns the same loop
// until nothing waits (tests drive forms with it).
//
// End stops the program at once: no unload handler runs and no statement
// after it; open files are closed and the process exits with code 0.

#include "engine/engine.h"
#include "engine/form.h"
#include "engine/form_layout.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProgramOptions {
    EngineOptions engine;
    std::string title; // the caption of message boxes; "" keeps AppTitle()
};

class Program {
public:
    explicit Program(ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The running program, or null.
    static Program* Current();

    Engine& GetEngine() { return *m_engine; }
    // A control library found beside the program (or by its path).
    LoadResult LoadControlLibrary(const std::string& name);

    Form& AddForm(FormLayout layout);
    // Throws RuntimeError 424 when there is no such form.
    Form& GetForm(std::string_view name);
    Form* FindForm(std::string_view name);
    Form* FormOfWindow(HWND hwnd); // the form whose window is hwnd or holds it
    std::vector<Form*> Forms();
    int LoadedFormCount() const;

    // Runs the start-up procedure, then the loop until no form is loaded (or
    // WM_QUIT arrives; then the forms still loaded are unloaded). Answers the
    // exit code. A run-time error the start-up procedure does not catch is
    // reported like a handler's.
    int Run(const std::function<void()>& startup);
    // Dispatches what waits now; answers how many messages it dispatched.
    int DoEvents();
    // Dispatches one message, waiting for it; false on WM_QUIT.
    bool RunOnce();
    [[noreturn]] void End();

    // --- For the engine's own parts ------------------------------------------------
    // The form keys; answers whether the form took the message.
    bool PreTranslate(const MSG& msg);
    void Report(const RuntimeError& error);
    // Runs a handler of the program at a boundary: errors are reported.
    void Guarded(const std::function<void()>& body);
    // The modal forms shown, innermost last.
    std::vector<Form*>& ModalStack() { return m_modal; }
    // The window class of a form's windows, registered on first use.
    const char* FormClass(Form& form);

private:
    std::unique_ptr<Engine> m_engine;
    std::vector<std::unique_ptr<Form>> m_forms;
    std::vector<Form*> m_modal;
    std::deque<std::string> m_classes; // stable: their texts are handed out
    std::vector<HICON> m_icons;
    HINSTANCE m_builtIns = 0;
};

} // namespace engine
