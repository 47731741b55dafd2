/*
 * Draws the caret by inverting its rectangle, so that a second inversion takes it off again.
 * Showing, hiding, blinking and painting change the conditions in g_caret and then call Refresh,
 * which inverts only when ShouldShow differs from drawn. The drawn flag must therefore match the
 * pixels, and the place may change only while the caret is off the screen.
 */
#include "user/painting/caret.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "user/messages/timers.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

constexpr UINT BlinkMs = 530;

struct CaretState {
    HWND owner = 0;
    int width = 0;
    int height = 0;
    POINT pos;
    int hideCount = 1; // a new caret is hidden until ShowCaret
    bool drawn = false; // its rectangle is inverted on the screen now
    bool blinkOn = true;
    SystemTimerId blink = 0;
    // Kept apart from hideCount so that painting does not upset the program's own balance of
    // ShowCaret and HideCaret. It is a count because paints of the owner can nest.
    int paintHides = 0; // BeginPaint took it off
};

CaretState g_caret;

void Invert()
{
    HDC hdc = GetDC(g_caret.owner);
    if (!hdc)
        return;
    RECT r{g_caret.pos.x, g_caret.pos.y, g_caret.pos.x + g_caret.width, g_caret.pos.y + g_caret.height};
    InvertRect(hdc, &r);
    ReleaseDC(g_caret.owner, hdc);
    g_caret.drawn = !g_caret.drawn;
}

bool ShouldShow() { return g_caret.owner && g_caret.hideCount == 0 && g_caret.paintHides == 0 && g_caret.blinkOn; }

void Refresh()
{
    if (!g_caret.owner || !LiveWindow(g_caret.owner))
        return;
    if (ShouldShow() != g_caret.drawn)
        Invert();
}

void Blink()
{
    g_caret.blinkOn = !g_caret.blinkOn;
    Refresh();
}

void Destroy()
{
    // Must come before the reset below, which forgets the owner and the rectangle needed to take
    // the caret off.
    if (g_caret.drawn && LiveWindow(g_caret.owner))
        Invert();
    if (g_caret.blink)
        StopSystemTimer(g_caret.blink);
    g_caret = CaretState{};
}

} // namespace

void HideCaretForPaint(HWND hwnd)
{
    if (g_caret.owner != hwnd)
        return;
    ++g_caret.paintHides;
    Refresh();
}

void RestoreCaretAfterPaint(HWND hwnd)
{
    if (g_caret.owner != hwnd || g_caret.paintHides == 0)
        return;
    // The paint drew over the caret's place: what is there now is not inverted.
    if (--g_caret.paintHides == 0) {
        g_caret.drawn = false;
        Refresh();
    }
}

void DestroyCaretOf(HWND hwnd)
{
    if (g_caret.owner == hwnd) {
        g_caret.drawn = false; // its pixels go with the window
        Destroy();
    }
}

void ShutdownCaret()
{
    if (g_caret.blink)
        StopSystemTimer(g_caret.blink);
    g_caret = CaretState{};
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    if (!LiveWindow(hwnd))
        return FALSE;
    // There is one caret for the process: the old one is taken off and its blink timer stopped
    // before the state is filled anew.
    Destroy();
    g_caret.owner = hwnd;
    g_caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    g_caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    g_caret.blink = StartSystemTimer(BlinkMs, Blink);
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!g_caret.owner)
        return FALSE;
    Destroy();
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (!g_caret.owner)
        return FALSE;
    if (g_caret.pos.x == x && g_caret.pos.y == y)
        return TRUE;
    bool wasDrawn = g_caret.drawn;
    // Invert works on the current pos, so the caret is taken off before pos changes; otherwise the
    // old rectangle would stay inverted on the screen.
    if (wasDrawn)
        Invert();
    g_caret.pos = {x, y};
    // A moved caret shows at once, so typing never leaves it blinked off.
    g_caret.blinkOn = true;
    Refresh();
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    if (!g_caret.owner || (hwnd && hwnd != g_caret.owner) || g_caret.hideCount == 0)
        return FALSE;
    // Hides add up: a new caret has count 1, a HideCaret makes it 2, and then two ShowCaret calls
    // are needed before it appears.
    if (--g_caret.hideCount == 0) {
        g_caret.blinkOn = true;
        Refresh();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (!g_caret.owner || (hwnd && hwnd != g_caret.owner))
        return FALSE;
    ++g_caret.hideCount;
    Refresh();
    return TRUE;
}

UINT GetCaretBlinkTime() { return BlinkMs; }
