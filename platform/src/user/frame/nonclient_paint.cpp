// The painter of the non-client area (WM_NCPAINT's default): the frame, the
// caption with the window's text and its boxes, the menu bar and the
// window's own scroll bars. Every rectangle comes from the non-client
// metrics and the menu bar's layout, which hit-testing uses too, so what is
// painted is what a click finds; every look comes from the classic painter.

#include "user/frame/nonclient_paint.h"

#include "platform/classic_painter.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/frame/scroll_bars.h"
#include "user/frame/window_drag.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_loop.h"
#include "user/windows/default_hooks.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

namespace classic = gdi::classic;

void PaintFrame(Window* window, HDC dc, bool active)
{
    RECT outer{0, 0, Width(window->windowRect), Height(window->windowRect)};
    switch (FrameKindOf(window->style, window->exStyle)) {
    case FrameKind::Dialog: classic::DrawWindowFrame(dc, outer, classic::Frame::Dialog, active); break;
    case FrameKind::Sizable: classic::DrawWindowFrame(dc, outer, classic::Frame::Sizable, active); break;
    case FrameKind::Border: classic::DrawWindowFrame(dc, outer, classic::Frame::Border, active); break;
    case FrameKind::None: break;
    }
}

void PaintCaption(Window* window, HDC dc, bool active)
{
    RECT caption = CaptionRect(window);
    if (Empty(caption))
        return;
    RECT sysBox = SystemMenuBoxRect(window);
    RECT minBox = MinimizeBoxRect(window);
    RECT maxBox = MaximizeBoxRect(window);
    // The text is centred in what the boxes leave of the caption.
    RECT textArea = caption;
    if (!Empty(sysBox))
        textArea.left = sysBox.right;
    if (!Empty(minBox))
        textArea.right = minBox.left;
    else if (!Empty(maxBox))
        textArea.right = maxBox.left;
    classic::DrawCaption(dc, caption, textArea, window->text.c_str(), active);

    const LRESULT pressed = PressedCaptionBox(window->hwnd);
    if (!Empty(sysBox))
        classic::DrawControlMenuBox(dc, sysBox, MenuLoopSystemBoxPressed(window->hwnd));
    if (!Empty(minBox))
        classic::DrawCaptionButton(dc, minBox, classic::CaptionButton::Minimize, pressed == HTMINBUTTON);
    if (!Empty(maxBox))
        classic::DrawCaptionButton(dc, maxBox,
                                   (window->style & WS_MAXIMIZE) ? classic::CaptionButton::Restore
                                                                  : classic::CaptionButton::Maximize,
                                   pressed == HTMAXBUTTON);
}

void PaintScrollBar(Window* window, HDC dc, int bar)
{
    RECT r = ScrollBarRect(window, bar);
    if (Empty(r))
        return;
    const ScrollBarState& s = bar == SB_VERT ? window->vscroll : window->hscroll;
    classic::ScrollBarState state;
    state.min = s.min;
    state.max = s.max;
    state.pos = s.pos;
    state.enabled = s.max > s.min;
    int part = 0, thumbPos = 0;
    if (TrackedScrollBar(window->hwnd, bar, &part, &thumbPos)) {
        state.pressed = classic::ScrollPart(part);
        if (state.pressed == classic::ScrollPart::Thumb)
            state.pos = thumbPos;
    }
    classic::DrawScrollBar(dc, r, bar == SB_VERT ? classic::Orientation::Vertical : classic::Orientation::Horizontal,
                           state);
}

void PaintScrollBars(Window* window, HDC dc)
{
    PaintScrollBar(window, dc, SB_VERT);
    PaintScrollBar(window, dc, SB_HORZ);
    RECT vertical = ScrollBarRect(window, SB_VERT);
    RECT horizontal = ScrollBarRect(window, SB_HORZ);
    if (!Empty(vertical) && !Empty(horizontal)) {
        // The square where the two bars meet.
        RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

} // namespace

void PaintNonClient(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    if (!window || (window->style & WS_MINIMIZE))
        return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    // A child's frame has no active look; a top-level window's follows
    // WM_NCACTIVATE.
    const bool active = !window->IsChild() && window->frameActive;
    PaintFrame(window, dc, active);
    PaintCaption(window, dc, active);
    PaintMenuBar(window, dc, MenuLoopBarHighlight(hwnd));
    PaintScrollBars(window, dc);
    ReleaseDC(hwnd, dc);
}

void InstallNonClientPainter() { SetNonClientPainter(PaintNonClient); }

} // namespace platform::user
