#pragma once
// A 32-bit pixel surface: what a top-level window, a memory bitmap and a frame
// presented by a backend are made of. Pixels are 0xAARRGGBB in memory order of
// uint32_t; the alpha byte is 0xFF for opaque pixels. Rows are contiguous.
//
// A surface never holds more than MaxSurfaceSide pixels a side nor more than
// MaxSurfacePixels in all (128 MiB): a larger request is cut to the bound, so
// a window sized past any screen costs a bounded amount of memory and never
// fails to allocate. Everything that draws into a surface clips to its own
// width and height; bitmaps and decoded images check tighter bounds first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int MaxSurfaceSide = 16384;
constexpr int64_t MaxSurfacePixels = int64_t(1) << 25;

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0xFFFFFFFFu) { Resize(w, h, fill); }

    void Resize(int w, int h, uint32_t fill = 0xFFFFFFFFu)
    {
        width = std::clamp(w, 0, MaxSurfaceSide);
        height = std::clamp(h, 0, MaxSurfaceSide);
        if (width > 0 && int64_t(width) * height > MaxSurfacePixels)
            height = int(MaxSurfacePixels / width);
        pixels.assign(size_t(width) * size_t(height), fill);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// COLORREF (0x00BBGGRR) to a surface pixel and back.
inline uint32_t PixelFromColor(uint32_t colorref)
{
    return 0xFF000000u | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline uint32_t ColorFromPixel(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

} // namespace platform
