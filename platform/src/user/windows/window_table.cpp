/*
 * Stores the window records in a handle table and keeps the z-order as lists of handles beside it.
 * InitWindowTable must run first, since no record can be made before it. A record is then created,
 * linked among its siblings, unlinked and at last retired, and its memory goes when the last
 * WindowHold ends. The tree walks resolve each handle again through LiveWindow, so dead windows
 * drop out of their results.
 */
#include "user/windows/window_table.h"

#include "core/check.h"
#include "core/handle_table.h"
#include "platform/styles.h"
#include "platform/user.h"

#include <algorithm>
#include <memory>

namespace platform::user {

namespace detail {

// Being constinit, the table is ready before any constructor of a static object runs.
constinit WindowTableState g_windowTable;

void FreeRecord(Window* window) { g_windowTable.windows.Remove(window->hwnd); }

} // namespace detail

namespace {

detail::WindowTableState& State() { return detail::g_windowTable; }

// WindowHold's destructor makes the same test, so whichever comes last, the retirement or the end
// of the final hold, frees the record.
void FreeIfUnheld(Window* window)
{
    if (window->life == Life::Dead && window->holds == 0)
        detail::FreeRecord(window);
}

} // namespace

void InitWindowTable(int screenWidth, int screenHeight)
{
    auto& state = State();
    PLATFORM_CHECK(!state.ready);
    // Must be set before the desktop's record is made, because NewWindowRecord refuses while it is
    // false.
    state.ready = true;
    Window* desktop = NewWindowRecord();
    PLATFORM_CHECK(desktop != nullptr);
    SetProcedure(desktop, WndProcHandle(DefWindowProc));
    desktop->style = WS_VISIBLE;
    desktop->windowRect = {0, 0, screenWidth, screenHeight};
    desktop->clientRect = desktop->windowRect;
    // The desktop is never linked into topLevels, so walks over that list do not meet it.
    state.desktop = desktop->hwnd;
}

void ShutdownWindowTable()
{
    auto& state = State();
    state.windows = HandleTable<Window>();
    state.topLevels.clear();
    state.desktop = 0;
    state.ready = false;
}

bool WindowTableReady() { return State().ready; }

Window* NewWindowRecord()
{
    auto& state = State();
    if (!state.ready)
        return nullptr;
    auto record = std::make_unique<Window>();
    // The raw pointer is taken before the move empties `record`. If Add fails it may no longer
    // point to anything, so it is not used then.
    Window* window = record.get();
    HWND hwnd = state.windows.Add(std::move(record));
    if (hwnd == 0)
        return nullptr;
    window->hwnd = hwnd;
    return window;
}

// LiveWindow stops finding the window at once. Without a WindowHold the pointer is invalid when
// this returns.
void RetireWindowRecord(Window* window)
{
    window->life = Life::Dead;
    FreeIfUnheld(window);
}

bool WindowHold::Alive() const { return m_window && m_window->life != Life::Dead; }

HWND DesktopHwnd() { return State().desktop; }
Window* DesktopWindow() { return State().windows.Get(State().desktop); }

std::vector<HWND>& TopLevelList() { return State().topLevels; }

Window* ParentOf(const Window* window) { return window->parent ? LiveWindow(window->parent) : nullptr; }

// AnyWindow is used so that a child can still be taken out of the list of a parent that is dead
// but held.
std::vector<HWND>& SiblingList(Window* window)
{
    if (window->parent)
        if (Window* parent = AnyWindow(window->parent))
            return parent->children;
    return State().topLevels;
}

Window* TopLevelOf(Window* window)
{
    while (window && window->parent)
        window = LiveWindow(window->parent);
    return window;
}

bool IsDescendant(const Window* ancestor, const Window* window)
{
    for (const Window* w = window; w; w = ParentOf(w))
        if (w == ancestor)
            return true;
    return false;
}

bool IsShownOnScreen(const Window* window)
{
    for (const Window* w = window; w; w = ParentOf(w))
        if (!(w->style & WS_VISIBLE))
            return false;
    return window != nullptr;
}

// Pushing in reverse makes the topmost window pop first. With top-levels A, B and children C, D of
// A, the result is A, C, D, B.
std::vector<HWND> AllWindowsParentsFirst()
{
    std::vector<HWND> out;
    std::vector<HWND> stack(State().topLevels.rbegin(), State().topLevels.rend());
    while (!stack.empty()) {
        HWND hwnd = stack.back();
        stack.pop_back();
        Window* window = LiveWindow(hwnd);
        if (!window)
            continue;
        out.push_back(hwnd);
        stack.insert(stack.end(), window->children.rbegin(), window->children.rend());
    }
    return out;
}

std::vector<HWND> OwnedWindows(const Window* owner)
{
    std::vector<HWND> out;
    std::vector<HWND> frontier{owner->hwnd};
    while (!frontier.empty()) {
        HWND current = frontier.back();
        frontier.pop_back();
        for (HWND hwnd : State().topLevels) {
            Window* window = LiveWindow(hwnd);
            // The search in `out` lists each window once, and also ends the loop should owners
            // form a circle.
            if (window && window->owner == current && std::find(out.begin(), out.end(), hwnd) == out.end()) {
                out.push_back(hwnd);
                frontier.push_back(hwnd);
            }
        }
    }
    return out;
}

// At the bottom the handle is simply appended, whatever its topmost style. Otherwise a plain
// window N joining T1, T2, A, where the T windows are topmost, gives T1, T2, N, A; a topmost N, or
// any child, goes to the very front.
void LinkWindow(Window* window, bool atBottom)
{
    auto& list = SiblingList(window);
    if (atBottom) {
        list.push_back(window->hwnd);
        return;
    }
    // The top of a top-level window's band: topmost windows stay above.
    auto position = list.begin();
    if (!window->parent && !(window->exStyle & WS_EX_TOPMOST)) {
        while (position != list.end()) {
            Window* other = LiveWindow(*position);
            if (!other || !(other->exStyle & WS_EX_TOPMOST))
                break;
            ++position;
        }
    }
    list.insert(position, window->hwnd);
}

// Does nothing when the handle is not in the list.
void UnlinkWindow(Window* window)
{
    auto& list = SiblingList(window);
    list.erase(std::remove(list.begin(), list.end(), window->hwnd), list.end());
}

} // namespace platform::user
