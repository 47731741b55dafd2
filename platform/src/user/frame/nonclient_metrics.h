#pragma once
// The non-client layout of a window: how far its frame, caption, menu row and
// scroll bars reach in from its outer rectangle, and what lies under a point.
// WM_NCCALCSIZE's and WM_NCHITTEST's defaults, AdjustWindowRect and whoever
// paints the frame all use these functions, so they cannot disagree.

#include "platform/types.h"
#include "user/windows/window.h"

namespace platform::user {

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The kind of border a style gives, and how far it reaches in.
enum class FrameKind { None, Dialog, Sizable, Border };
FrameKind FrameKindOf(LONG style, DWORD exStyle);
// The border alone (thick frame, dialog frame or thin border).
Insets FrameInsets(LONG style, DWORD exStyle);
bool HasCaption(LONG style);
// Everything between the outer rectangle and the client area.
Insets NonClientInsets(LONG style, DWORD exStyle, int menuBarHeight);

// The menu work fills this in: the height of the menu row of a window with a
// menu bar at the given outer width (0 when it has none). Until then a window
// whose record names a menu gets one row of SM_CYMENU.
using MenuBarHeightProvider = int (*)(HWND hwnd, int windowWidth);
void SetMenuBarHeightProvider(MenuBarHeightProvider provider);
int MenuBarHeight(const Window* window, int windowWidth);

// The default client rectangle for an outer rectangle (same coordinates).
RECT DefaultClientRect(const Window* window, const RECT& windowRect);

// Parts of the frame, in coordinates relative to the window's outer top-left.
RECT CaptionRect(const Window* window);
RECT SystemMenuBoxRect(const Window* window);
RECT MinimizeBoxRect(const Window* window);
RECT MaximizeBoxRect(const Window* window);
RECT MenuBarRect(const Window* window);
// bar is SB_VERT or SB_HORZ; empty when the window shows no such bar.
RECT ScrollBarRect(const Window* window, int bar);
// The thumb inside ScrollBarRect; empty when the range is empty.
RECT ScrollThumbRect(const Window* window, int bar);

LRESULT DefaultHitTest(const Window* window, POINT screenPoint);

} // namespace platform::user
