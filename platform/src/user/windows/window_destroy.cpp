// DestroyWindow: WM_PARENTNOTIFY, the hide, the owned windows, WM_DESTROY to
// the window and then its children (parents first), WM_NCDESTROY children
// first and the window last. Each record stays valid while any of its
// procedures still runs; a second DestroyWindow of the same window, from
// inside its own destruction or later, answers FALSE and does nothing.

#include "platform/user.h"
#include "user/input/focus.h"
#include "user/menus/system_menu.h"
#include "user/messages/message_queue.h"
#include "user/messages/send_message.h"
#include "user/messages/timers.h"
#include "user/painting/caret.h"
#include "user/painting/device_contexts.h"
#include "user/services/clipboard.h"
#include "user/windows/window_class.h"
#include "user/windows/window_lifecycle.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <vector>

namespace platform::user {

namespace {

void SendDestroyTree(Window* window)
{
    WindowHold hold(window);
    window->life = Life::Dying;
    window->destroySent = true;
    SendTo(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children = window->children;
    for (HWND hwnd : children) {
        Window* child = LiveWindow(hwnd);
        if (child && child->life == Life::Alive)
            SendDestroyTree(child);
    }
}

void FinishTree(Window* window)
{
    WindowHold hold(window);
    std::vector<HWND> children = window->children;
    for (HWND hwnd : children) {
        Window* child = LiveWindow(hwnd);
        if (!child)
            continue;
        // A child made during its parent's WM_DESTROY never had one.
        if (!child->destroySent)
            SendDestroyTree(child);
        FinishTree(child);
    }
    if (window->life == Life::Dead)
        return;
    SendTo(window, WM_NCDESTROY, 0, 0);
    FinalizeWindow(window);
}

} // namespace

void FinalizeWindow(Window* window)
{
    if (window->life == Life::Dead)
        return;
    const HWND hwnd = window->hwnd;
    KillTimersOf(hwnd);
    DropQueuedMessagesFor(hwnd);
    DestroyCaretOf(hwnd);
    ClipboardOwnerGone(hwnd);
    ForgetWindowInFocus(hwnd);
    ForgetMenusOf(window);
    // Children still linked here were finished above; any left are orphans
    // of a failed creation and go with their parent.
    for (HWND child : std::vector<HWND>(window->children))
        if (Window* c = LiveWindow(child))
            FinalizeWindow(c);
    UnlinkWindow(window);
    DestroyNativeFor(window);
    ForgetDcsOf(hwnd);
    if (window->cls)
        --window->cls->windowCount;
    RetireWindowRecord(window);
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL DestroyWindow(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    if (!window || window->life != Life::Alive || hwnd == DesktopHwnd())
        return FALSE;
    WindowHold hold(window);
    auto gone = [&] { return window->life != Life::Alive; };

    if (window->IsChild())
        NotifyParents(window, WM_DESTROY, MakeLParam(hwnd, window->id));
    if (gone())
        return TRUE;
    if (window->style & WS_VISIBLE)
        PlaceWindow(window, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (gone())
        return TRUE;
    if (!window->IsChild())
        for (HWND owned : std::vector<HWND>(TopLevelList()))
            if (Window* w = LiveWindow(owned); w && w->owner == hwnd)
                DestroyWindow(owned);
    if (gone())
        return TRUE;
    MoveInputAwayFrom(window);
    if (gone())
        return TRUE;
    SendDestroyTree(window);
    FinishTree(window);
    return TRUE;
}
