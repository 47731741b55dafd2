/*
 * Drives a modal dialog from inside its own message loop. RunModal stores the steps, starts a
 * timer and blocks in the opening call; each tick then finds the running test through a file-level
 * pointer and takes the next step. Once the opening call returns, the state is cleared and the
 * outcome checked. The static helpers turn window geometry into client coordinates and read pixels
 * by them.
 */
#include "dialog_fixture.h"

#include "platform/headless.h"
#include "platform/user.h"

namespace {

// A timer callback gets no user pointer, so it finds the test here. There is one slot: a RunModal
// nested in a step would overwrite it.
DialogTest* g_dialogTest = nullptr;
constexpr UINT StepMs = 20;

void RunNextStep(HWND, UINT, UINT, DWORD)
{
    DialogTest* test = g_dialogTest;
    if (!test || test->m_modal.empty())
        return;
    engine::Form& form = test->m_program->GetForm(test->m_modal);
    // A tick while the form is hidden uses up no step.
    if (!form.IsVisible())
        return;
    if (test->m_next < test->m_steps.size()) {
        // Taken out first: a step may close the dialog, and the loop with it.
        auto step = std::move(test->m_steps[test->m_next++]);
        step();
        return;
    }
    ADD_FAILURE() << test->m_modal << " is still open after the test's last step";
    // Without this the modal loop would go on and open() in RunModal would not return.
    headless::RequestClose(form.Window());
}

} // namespace

void DialogTest::RunModal(const std::string& form, const Step& open, std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_next = 0;
    m_modal = form;
    g_dialogTest = this;
    // With no window the system picks the timer's id, and KillTimer needs that returned value.
    UINT timer = SetTimer(0, 0, StepMs, &RunNextStep);
    open();
    KillTimer(0, timer);
    g_dialogTest = nullptr;
    m_modal.clear();
    EXPECT_EQ(m_next, m_steps.size()) << "the dialog closed before the test's last step";
    EXPECT_FALSE(Dialog(form).IsLoaded()) << form << " stays loaded after it closed";
    Pump();
}

void DialogTest::RunModal(const std::string& form, std::vector<Step> steps)
{
    RunModal(form, [&] { Dialog(form).Show(engine::ShowMode::Modal); }, std::move(steps));
}

RECT DialogTest::ClientOnScreen(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

RECT DialogTest::PlaceInParent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    RECT parent = ClientOnScreen(GetParent(control));
    return RECT{rect.left - parent.left, rect.top - parent.top, rect.right - parent.left, rect.bottom - parent.top};
}

std::vector<std::vector<COLORREF>> DialogTest::ClientPixels(HWND hwnd)
{
    RECT outer;
    GetWindowRect(hwnd, &outer);
    RECT client = ClientOnScreen(hwnd);
    std::vector<std::vector<COLORREF>> rows;
    for (int y = client.top; y < client.bottom; ++y) {
        std::vector<COLORREF> row;
        // PresentedPixel is given offsets from the window's outer corner: with the window at x 100
        // and its client area at 104, the first column is 4.
        for (int x = client.left; x < client.right; ++x)
            row.push_back(headless::PresentedPixel(hwnd, x - outer.left, y - outer.top));
        rows.push_back(std::move(row));
    }
    return rows;
}
