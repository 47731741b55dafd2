#pragma once
// The process's one table of windows and the z-ordered lists that link them.
//
// Top-level windows are kept in one list, top of the z-order first, with the
// topmost band at its front; child windows in their parent's `children`. A
// record is reached only through these functions, so that a handle of a
// destroyed window can never reach a freed record.

#include "user/windows/window.h"

#include <vector>

namespace platform::user {

void InitWindowTable(int screenWidth, int screenHeight);
// Forgets every record; the windows must have been destroyed before.
void ShutdownWindowTable();
bool WindowTableReady();

// A window that is alive or being destroyed (what IsWindow answers TRUE for).
Window* LiveWindow(HWND hwnd);
// The record of a handle as long as it is held, even after its destruction.
Window* AnyWindow(HWND hwnd);
// A new, unlinked record with its handle set; nullptr when the table is full.
Window* NewWindowRecord();
// The window is gone: its record goes once no running procedure holds it.
void RetireWindowRecord(Window* window);

// Keeps a record valid for as long as it lives (a procedure of the window is
// running, or the window manager is working on it across sent messages).
class WindowHold {
public:
    explicit WindowHold(Window* window);
    ~WindowHold();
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
