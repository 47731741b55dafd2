#pragma once
// A headless platform with one visible top-level parent (a recorder window
// on a button-face background) for the system controls: it records what
// the controls send (WM_COMMAND, WM_CTLCOLOR, WM_VSCROLL, WM_HSCROLL, ...)
// and answers WM_CTLCOLOR with a brush of the test's choice. Pixels are
// read from the presented frame, in a control's client coordinates.

#include "support/platform_test.h"
#include "support/recorder.h"

#include "platform/gdi.h"

#include <memory>
#include <utility>
#include <vector>

class ControlsTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Create(const char* className, const char* text, LONG style, int x, int y, int width, int height,
                int id = 1);
    POINT ScreenOf(HWND hwnd, int x, int y);
    COLORREF Pixel(HWND control, int x, int y);
    // The messages of one number the parent received, oldest first.
    std::vector<RecordedMessage> ParentMessages(UINT message);
    // The client area of a control as presented, row by row.
    std::vector<std::vector<COLORREF>> Pixels(HWND control);
    // How many BN_CLICKED the parent has had from the control, with its id.
    int Clicks(HWND control);
    void ClickAt(HWND hwnd, int x, int y);

    std::unique_ptr<Recorder> m_recorder;
    HWND m_parent = 0;
    // What the parent answers to WM_CTLCOLOR; 0 hands it to DefWindowProc.
    HBRUSH m_ctlColorBrush = 0;
    bool m_ctlColorAnswersZero = false;
};

// The rows of text a control shows: the line numbers (y / line height) on
// which some pixel differs from `background`.
std::vector<int> InkLines(const std::vector<std::vector<COLORREF>>& pixels, COLORREF background, int lineHeight);
// The leftmost and rightmost columns holding ink; {-1, -1} for none.
std::pair<int, int> InkColumns(const std::vector<std::vector<COLORREF>>& pixels, COLORREF background);

int SystemFontHeight();
int SystemFontAverageWidth();
