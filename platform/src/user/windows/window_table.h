#pragma once
// The process's one table of windows and the z-ordered lists that link them.
//
// Top-level windows are kept in one list, top of the z-order first, with the
// topmost band at its front; child windows in their parent's `children`. A
// record is reached only through these functions, so that a handle of a
// destroyed window can never reach a freed record.
//
// Reaching a record from a handle is inline here, because every sent message
// does it: a bounds check, one load and the test that the window is not dead.

#include "core/handle_table.h"
#include "platform/user.h"
#include "user/windows/window.h"

#include <vector>

namespace platform::user {

namespace detail {

struct WindowTableState {
    bool ready = false;
    HandleTable<Window> windows;
    std::vector<HWND> topLevels;
    HWND desktop = 0;
};

extern constinit WindowTableState g_windowTable;

// Frees a dead record that no running procedure holds any more.
void FreeRecord(Window* window);

} // namespace detail

void InitWindowTable(int screenWidth, int screenHeight);
// Forgets every record; the windows must have been destroyed before.
void ShutdownWindowTable();
bool WindowTableReady();

// The record of a handle as long as it is held, even after its destruction.
inline Window* AnyWindow(HWND hwnd) { return detail::g_windowTable.windows.Get(hwnd); }
// A window that is alive or being destroyed (what IsWindow answers TRUE for).
inline Window* LiveWindow(HWND hwnd)
{
    Window* window = AnyWindow(hwnd);
    return window && window->life != Life::Dead ? window : nullptr;
}
// Gives the window another procedure, by its handle. The procedure table
// only grows and never changes a handle's procedure, so the resolved
// pointer stays right for as long as the handle does.
inline void SetProcedure(Window* window, LONG handle)
{
    window->wndProc = handle;
    window->proc = WndProcFromHandle(handle);
}
// A new, unlinked record with its handle set; nullptr when the table is full.
Window* NewWindowRecord();
// The window is gone: its record goes once no running procedure holds it.
void RetireWindowRecord(Window* window);

// Keeps a record valid for as long as it lives (a procedure of the window is
// running, or the window manager is working on it across sent messages).
class WindowHold {
public:
    explicit WindowHold(Window* window) : m_window(window)
    {
        if (m_window)
            ++m_window->holds;
    }
    ~WindowHold()
    {
        // The count is tested from the decremented value, before the record's
        // life is read, so the check never waits on the store just made.
        if (!m_window)
            return;
        const int left = --m_window->holds;
        if (left == 0 && m_window->life == Life::Dead)
            detail::FreeRecord(m_window);
    }
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;
    Window* Get() const { return m_window; }
    bool Alive() const;

private:
    Window* m_window;
};

// The pretend desktop window: its rectangle is the screen.
HWND DesktopHwnd();
Window* DesktopWindow();

std::vector<HWND>& TopLevelList();
// The list of the window's siblings, the window included.
std::vector<HWND>& SiblingList(Window* window);
Window* ParentOf(const Window* window);
Window* TopLevelOf(Window* window);
bool IsDescendant(const Window* ancestor, const Window* window);
// WS_VISIBLE on the window and every ancestor, and no ancestor minimised.
bool IsShownOnScreen(const Window* window);
// Every window of the tree under the top-level windows, parents first.
std::vector<HWND> AllWindowsParentsFirst();
// The windows owned by a top-level window, directly or through others.
std::vector<HWND> OwnedWindows(const Window* owner);

void LinkWindow(Window* window, bool atBottom);
void UnlinkWindow(Window* window);

} // namespace platform::user
