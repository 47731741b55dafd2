#pragma once
// Pixel work on surfaces: fills, inversion and blending. Rectangles are in
// surface coordinates and already clipped by the caller.

#include "core/surface.h"
#include "platform/types.h"

#include <algorithm>
#include <cstdint>

namespace platform::gdi {

inline void FillPixels(Surface& surface, const RECT& r, uint32_t pixel)
{
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = &surface.At(0, y);
        for (int x = r.left; x < r.right; ++x)
            row[x] = pixel;
    }
}

inline void InvertPixels(Surface& surface, const RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = &surface.At(0, y);
        for (int x = r.left; x < r.right; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}

// `pixel` over `dst` with coverage `alpha` (0..255); the result is opaque
// where the destination was.
inline uint32_t Blend(uint32_t dst, uint32_t pixel, unsigned alpha)
{
    if (alpha >= 255)
        return pixel | (dst & 0xFF000000u);
    if (alpha == 0)
        return dst;
    unsigned inverse = 255 - alpha;
    auto channel = [&](int shift) {
        unsigned d = (dst >> shift) & 0xFF;
        unsigned s = (pixel >> shift) & 0xFF;
        return ((s * alpha + d * inverse + 127) / 255) << shift;
    };
    uint32_t a = std::max((dst >> 24) & 0xFF, alpha);
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace platform::gdi
