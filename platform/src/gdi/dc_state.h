#pragma once
// What a device context is: a target (a window's surface, or the bitmap
// selected into a memory context), an origin and a clip rectangle in surface
// coordinates, and the drawing state that SaveDC keeps.

#include "core/surface.h"
#include "platform/types.h"

#include <optional>
#include <vector>

namespace platform::gdi {

struct DcState {
    HFONT font = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HBITMAP bitmap = 0; // memory contexts only
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = 2; // OPAQUE
    POINT viewportOrg;
    POINT currentPosition;
    // Narrowed by IntersectClipRect; surface coordinates.
    std::optional<RECT> clip;
};

enum class DcKind { Surface, Memory };

struct DeviceContext {
    DcKind kind = DcKind::Memory;
    // Surface contexts: the window's surface, or null once the surface was
    // forgotten (the window went away); memory contexts draw into the
    // selected bitmap instead.
    Surface* surface = nullptr;
    HWND window = 0;
    POINT origin;   // where logical (0, 0) lies before the viewport origin
    RECT baseClip;  // what the window manager allows, surface coordinates
    DcState state;
    std::vector<DcState> saved;
};

} // namespace platform::gdi
