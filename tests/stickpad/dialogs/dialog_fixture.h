#pragma once
// The notes program with one of its modal dialogs open. A modal show runs its
// own loop until the dialog closes, so the test hands RunModal the steps to
// take inside it: each step runs on its own tick of a timer, after the input
// that the step before queued has been handled. A dialog still open once the
// steps are done is closed by the desktop and the test fails.

#include "../program/stickpad_fixture.h"

#include "engine/form.h"

#include <functional>
#include <string>
#include <vector>

class DialogTest : public StickPadTest {
protected:
    using Step = std::function<void()>;

    // Shows `form` modally through `open` (the command that opens it) and
    // runs the steps while it is up; answers when the show has returned.
    void RunModal(const std::string& form, const Step& open, std::vector<Step> steps);
    void RunModal(const std::string& form, std::vector<Step> steps);

    engine::Form& Dialog(const std::string& name) { return m_program->GetForm(name); }
    // A top-level window's client area on the screen, in pixels.
    static RECT ClientOnScreen(HWND hwnd);
    // A control's place in its form's client area, in pixels.
    static RECT PlaceInParent(HWND control);
    // The presented pixels of a window's client area, row by row.
    static std::vector<std::vector<COLORREF>> ClientPixels(HWND hwnd);

public:
    // Reached by the timer that runs the steps.
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::string m_modal;
};
