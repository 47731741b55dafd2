/*
 * Brings the window manager's parts up and takes them down in a fixed order. Start builds the
 * window table from the backend's screen size, resets the input and queue state, and then installs
 * the default handlers. Shutdown destroys the windows first, while their procedures can still use
 * the other parts, and drops the table last.
 */
#include "user/user_init.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/frame/nonclient_paint.h"
#include "user/frame/scroll_bars.h"
#include "user/input/focus.h"
#include "user/input/input_router.h"
#include "user/input/keyboard_state.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_popup.h"
#include "user/menus/menu_table.h"
#include "user/menus/system_menu.h"
#include "user/messages/message_queue.h"
#include "user/messages/timers.h"
#include "user/painting/caret.h"
#include "user/painting/device_contexts.h"
#include "user/services/clipboard.h"
#include "user/windows/window_class.h"
#include "user/windows/window_lifecycle.h"
#include "user/windows/window_table.h"

namespace platform::user {

void InitUser()
{
    SIZE screen = CurrentBackend().ScreenSize();
    InitWindowTable(screen.cx, screen.cy);
    ResetFocusState();
    ResetMessageQueue();
    ResetInput();
    ResetKeyboardState();
    // The frame, the menus and the control menu plug into DefWindowProc.
    InstallNonClientPainter();
    InstallSystemCommands();
    InstallMenuBar();
    RegisterMenuPopupClass();
}

void ShutdownUser()
{
    // Makes a shutdown without a start, or a second one in a row, do nothing.
    if (!WindowTableReady())
        return;
    // Owners take their owned windows with them, so go one at a time.
    while (!TopLevelList().empty()) {
        HWND hwnd = TopLevelList().front();
        Window* window = LiveWindow(hwnd);
        if (!window || !DestroyWindow(hwnd)) {
            // A window caught in its own destruction: finish it here.
            if (window)
                FinalizeWindow(window);
            // If the handle is still at the front it is removed by hand, as the loop would
            // otherwise meet the same window forever.
            if (!TopLevelList().empty() && TopLevelList().front() == hwnd)
                TopLevelList().erase(TopLevelList().begin());
        }
    }
    ShutdownCaret();
    ShutdownMenus();
    ResetScrollTracking();
    ShutdownTimers();
    ShutdownClipboard();
    ResetMessageQueue();
    ResetInput();
    ResetFocusState();
    ResetKeyboardState();
    ShutdownDeviceContexts();
    ForgetAllClasses();
    ShutdownWindowTable();
}

void RefreshScreenSize()
{
    Window* desktop = DesktopWindow();
    if (!desktop)
        return;
    SIZE screen = CurrentBackend().ScreenSize();
    // Equal rectangles mean the desktop has no frame, so its client area is the whole screen. No
    // message is sent about the change.
    desktop->windowRect = desktop->clientRect = {0, 0, screen.cx, screen.cy};
}

} // namespace platform::user
