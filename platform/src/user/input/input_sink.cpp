// The window manager's InputSink: what the backend reports. Keys and the
// mouse go into the input queue in order; closing, geometry, focus and
// exposure act at once (a close from a lost display must finish before the
// backend lets the process end).

#include "user/input/input_router.h"

#include "core/subsystems.h"
#include "platform/user.h"
#include "user/input/focus.h"
#include "user/input/keyboard_state.h"
#include "user/menus/menu_popup.h"
#include "user/messages/send_message.h"
#include "user/painting/device_contexts.h"
#include "user/windows/geometry.h"
#include "user/windows/show_window.h"
#include "user/windows/window_table.h"

#include <vector>

namespace platform::user {

namespace {

UINT ButtonKey(MouseButton button)
{
    return button == MouseButton::Right ? VK_RBUTTON : button == MouseButton::Middle ? VK_MBUTTON : VK_LBUTTON;
}

// Who takes the keyboard in place of a disabled top-level window: its own
// enabled popup (a message box, a dialog), else the active window when that
// is enabled (a modal window that owns nothing, shown while the program's
// other windows were disabled for it).
Window* ModalWindowFor(Window* disabled)
{
    if (Window* popup = EnabledPopupOf(disabled))
        return popup;
    Window* active = LiveWindow(ActiveHwnd());
    if (active && active != disabled && !active->parent && (active->style & WS_VISIBLE) &&
        !(active->style & WS_DISABLED))
        return active;
    return nullptr;
}

// The session ends: every top-level window is asked, told, and closed.
void EndSession()
{
    std::vector<HWND> windows = TopLevelList();
    bool allAgree = true;
    for (HWND hwnd : windows)
        if (Window* window = LiveWindow(hwnd))
            if (!SendTo(window, WM_QUERYENDSESSION, 0, 0))
                allAgree = false;
    for (HWND hwnd : windows)
        if (Window* window = LiveWindow(hwnd))
            SendTo(window, WM_ENDSESSION, allAgree ? TRUE : FALSE, 0);
    for (HWND hwnd : windows)
        if (Window* window = LiveWindow(hwnd))
            SendTo(window, WM_CLOSE, 0, 0);
}

class WindowManagerInput final : public InputSink {
public:
    void OnKey(HWND topLevel, UINT virtualKey, bool down, unsigned mods, bool repeat) override
    {
        SyncAsyncModifiers(mods);
        SetAsyncKeyState(virtualKey, down);
        QueueKey(topLevel, virtualKey, down, mods, repeat);
    }
    void OnText(HWND topLevel, const char* utf8) override { QueueText(topLevel, utf8); }
    void OnMouseMove(HWND topLevel, int x, int y, unsigned mods) override
    {
        SyncAsyncModifiers(mods);
        QueueMouseMove(topLevel, x, y, mods);
    }
    void OnMouseButton(HWND topLevel, MouseButton button, bool down, int x, int y, unsigned mods) override
    {
        SyncAsyncModifiers(mods);
        SetAsyncKeyState(ButtonKey(button), down);
        QueueMouseButton(topLevel, button, down, x, y, mods);
    }
    void OnMouseWheel(HWND topLevel, int notches, int x, int y, unsigned mods) override
    {
        SyncAsyncModifiers(mods);
        QueueMouseWheel(topLevel, notches, x, y, mods);
    }
    void OnCloseRequest(HWND topLevel) override
    {
        if (topLevel == 0) {
            EndSession();
            return;
        }
        if (Window* window = LiveWindow(topLevel))
            SendTo(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void OnNativeGeometry(HWND topLevel, int x, int y, int width, int height, State state) override
    {
        Window* window = LiveWindow(topLevel);
        if (window && !window->parent)
            ApplyNativeGeometry(window, {x, y, x + width, y + height}, state);
    }
    void OnNativeFocus(HWND topLevel, bool focused) override
    {
        Window* window = LiveWindow(topLevel);
        if (!window)
            return;
        // A popup menu never takes the activation from the window whose
        // menu it is: when the desktop gives it the focus anyway, the owner
        // stays (or becomes again) the active window, so keys still reach
        // the menu through it.
        if (IsMenuPopupWindow(topLevel)) {
            if (Window* owner = focused ? LiveWindow(window->owner) : nullptr)
                ActivateWindow(owner, WA_ACTIVE);
            return;
        }
        if (focused) {
            // A window disabled for a modal window hands the activation on,
            // and the desktop's keyboard focus with it: the keys are the
            // modal window's (Enter answers it), never the disabled one's.
            if (window->style & WS_DISABLED)
                if (Window* modal = ModalWindowFor(window)) {
                    window = modal;
                    if (modal->hasNative)
                        CurrentBackend().RaiseNativeWindow(modal->hwnd);
                }
            ActivateWindow(window, WA_ACTIVE);
        }
        else if (ActiveHwnd() == topLevel)
            DeactivateApp();
    }
    void OnExpose(HWND topLevel) override
    {
        Window* window = LiveWindow(topLevel);
        if (window && window->surface)
            MarkPresentDue(window, {0, 0, window->surface->width, window->surface->height});
    }
    LRESULT HitTest(HWND topLevel, int x, int y) override
    {
        Window* window = LiveWindow(topLevel);
        if (!window)
            return HTNOWHERE;
        POINT origin = WindowScreenOrigin(window);
        return SendTo(window, WM_NCHITTEST, 0, MakeLParam(WORD(origin.x + x), WORD(origin.y + y)));
    }
};

} // namespace

InputSink& WindowManagerSink()
{
    static WindowManagerInput sink;
    return sink;
}

} // namespace platform::user
