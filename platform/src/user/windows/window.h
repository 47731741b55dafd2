#pragma once
// The window record: everything the window manager keeps about one window.
//
// Geometry is kept in the coordinates of the window's parent: the parent's
// client area for a child window, the screen for a top-level window. Both the
// outer rectangle and the client rectangle (the answer of WM_NCCALCSIZE) are
// in those coordinates. The update rectangle is in the window's own client
// coordinates.
//
// A record outlives DestroyWindow while any procedure of the window is still
// running (`holds` counts the calls in progress): its handle then answers
// FALSE to IsWindow, but code that still holds the record can read it safely.

#include "platform/types.h" // first: the surface header needs size_t

#include "core/surface.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::user {

struct WindowClass;

enum class Life : uint8_t {
    Alive,
    Dying, // WM_DESTROY / WM_NCDESTROY are being sent; still a window
    Dead,  // gone; the record waits for its last running procedure to return
};

enum class ShowState : uint8_t { Normal, Minimized, Maximized };

struct ScrollBarState {
    int min = 0;
    int max = 0;
    int pos = 0;
};

struct Window {
    // What a sent message reads comes first, within one cache line: the
    // handle, the record's life and holds, and the procedure.
    HWND hwnd = 0;
    Life life = Life::Alive;
    int holds = 0;
    // The procedure as GWL_WNDPROC answers it (a WndProcHandle) and the same
    // procedure resolved, so that a send calls it without a look-up. Both
    // change together, only through SetProcedure (window_table.h).
    LONG wndProc = 0;
    WNDPROC proc = nullptr;
    std::shared_ptr<WindowClass> cls;
    LONG style = 0;
    DWORD exStyle = 0;
    WORD id = 0;       // control id of a child window
    HMENU menu = 0;    // menu bar of a top-level window
    HMENU systemMenu = 0; // the window's own copy of its control menu (GetSystemMenu)
    HINSTANCE instance = 0;
    HWND parent = 0;   // child windows only
    HWND owner = 0;    // top-level windows only
    std::vector<HWND> children; // z-order, top first
    std::string text;
    std::vector<uint8_t> extra;
    // A system control's state object and its kind (control_slot.h): kept
    // here, where no window long or word index reaches.
    void* controlObject = nullptr;
    const void* controlKind = nullptr;
    std::vector<std::pair<std::string, HANDLE>> props;

    RECT windowRect;
    RECT clientRect;
    RECT normalRect; // the restored rectangle while minimised or maximised
    ShowState state = ShowState::Normal;
    bool restoreToMaximized = false;

    RECT updateRect; // client coordinates; empty when nothing is to be painted
    bool eraseDue = false;
    bool ncPaintDue = false;
    bool internalPaint = false;
    bool redraw = true;       // WM_SETREDRAW's flag
    bool frameActive = false; // last WM_NCACTIVATE state, for the frame painter

    ScrollBarState vscroll;
    ScrollBarState hscroll;

    // Top-level windows only: the pixels of the whole outer window, and the
    // parts of it drawn since they were last presented.
    std::unique_ptr<Surface> surface;
    std::vector<RECT> dirty;
    bool hasNative = false;
    bool presented = false; // a frame of it has been shown on the screen

    bool destroySent = false; // WM_DESTROY has been sent

    bool IsChild() const { return (style & 0x40000000) != 0; } // WS_CHILD
};

} // namespace platform::user
