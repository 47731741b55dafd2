// Presenting: the platform's 32-bit surface is copied into the SDL window
// surface, each pixel as a square of m_scale x m_scale, and the changed
// rectangles are pushed to the screen.

#include "backends/sdl/sdl_backend_impl.h"

#include "core/surface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace platform::sdl {

namespace {

bool IsXrgb(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

} // namespace

// `rect` of the surface goes to the native window `shift` pixels up and left.
void SdlBackend::CopyScaled(const Surface& surface, const RECT& rect, POINT shift, SDL_Surface& target)
{
    const int s = m_scale;
    const int width = rect.right - rect.left;
    const Uint32 format = target.format->format;
    const bool direct = IsXrgb(format);
    // The platform's alpha byte is no transparency; a 32-bit window with an
    // alpha channel must still show every pixel opaque.
    const uint32_t opaque = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u;
    const int bytesPerPixel = target.format->BytesPerPixel;
    const size_t rowBytes = size_t(width) * size_t(s) * size_t(bytesPerPixel);
    const bool expand = s > 1 || opaque;
    std::vector<uint32_t> expanded(expand ? size_t(width) * size_t(s) : 0);

    auto* base = static_cast<uint8_t*>(target.pixels);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint32_t* source = &surface.pixels[size_t(y) * size_t(surface.width) + size_t(rect.left)];
        uint8_t* row = base + size_t(y - shift.y) * size_t(s) * size_t(target.pitch) +
                       size_t(rect.left - shift.x) * size_t(s) * size_t(bytesPerPixel);
        const uint32_t* line = source;
        if (expand) {
            uint32_t* out = expanded.data();
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < s; ++k)
                    *out++ = source[x] | opaque;
            line = expanded.data();
        }
        if (direct)
            std::memcpy(row, line, rowBytes);
        else
            SDL_ConvertPixels(width * s, 1, SDL_PIXELFORMAT_ARGB8888, line, width * s * 4, format, row,
                              target.pitch);
        for (int k = 1; k < s; ++k)
            std::memcpy(row + size_t(k) * size_t(target.pitch), row, rowBytes);
    }
}

void SdlBackend::Present(HWND topLevel, const Surface& surface, const RECT* rects, int count)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost || surface.width <= 0 || surface.height <= 0)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(native->window);
    if (!target)
        return;

    // What fits both the platform's surface and the native window, in the
    // surface's pixels; strips of a frame outside the native window are not
    // shown.
    const POINT shift{std::max(0, int(native->outside.left)), std::max(0, int(native->outside.top))};
    const RECT bounds{shift.x, shift.y, std::min(surface.width, shift.x + target->w / m_scale),
                      std::min(surface.height, shift.y + target->h / m_scale)};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return;
    const bool whole = target != native->presentedSurface || !rects;
    std::vector<RECT> parts;
    if (whole)
        parts.push_back(bounds);
    else
        for (int i = 0; i < count; ++i) {
            RECT r{std::max(rects[i].left, bounds.left), std::max(rects[i].top, bounds.top),
                   std::min(rects[i].right, bounds.right), std::min(rects[i].bottom, bounds.bottom)};
            if (r.left < r.right && r.top < r.bottom)
                parts.push_back(r);
        }
    if (parts.empty())
        return;

    if (SDL_MUSTLOCK(target))
        SDL_LockSurface(target);
    std::vector<SDL_Rect> nativeRects;
    nativeRects.reserve(parts.size() + 2);
    for (const RECT& r : parts) {
        CopyScaled(surface, r, shift, *target);
        nativeRects.push_back(SDL_Rect{(r.left - shift.x) * m_scale, (r.top - shift.y) * m_scale,
                                       (r.right - r.left) * m_scale, (r.bottom - r.top) * m_scale});
    }
    if (whole) {
        // A native window larger than the platform's surface (the desktop
        // sized it to a size that is no multiple of the scale, or ahead of
        // the platform) shows black where nothing was drawn.
        const int right = (bounds.right - shift.x) * m_scale;
        const int bottom = (bounds.bottom - shift.y) * m_scale;
        if (right < target->w) {
            SDL_Rect strip{right, 0, target->w - right, target->h};
            SDL_FillRect(target, &strip, 0);
            nativeRects.push_back(strip);
        }
        if (bottom < target->h) {
            SDL_Rect strip{0, bottom, right, target->h - bottom};
            SDL_FillRect(target, &strip, 0);
            nativeRects.push_back(strip);
        }
    }
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    SDL_UpdateWindowSurfaceRects(native->window, nativeRects.data(), int(nativeRects.size()));
    native->presentedSurface = target;
    if (native->shown)
        ReportFirstFrame();
}

// Tells the display benchmark, once, when the first frame of a shown window
// reached the display: CLOCK_MONOTONIC as "seconds.nanoseconds\n".
void SdlBackend::ReportFirstFrame()
{
    if (m_firstFrameFd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[64];
    int length = std::snprintf(text, sizeof text, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    ssize_t written = write(m_firstFrameFd, text, size_t(length));
    (void)written;
    close(m_firstFrameFd);
    m_firstFrameFd = -1;
}

} // namespace platform::sdl
