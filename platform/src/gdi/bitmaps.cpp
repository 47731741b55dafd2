// Bitmap objects: made empty or from device-dependent bits (CreateBitmap,
// CreateCompatibleBitmap), read from .BMP data or from a module's RT_BITMAP
// resource (a packed DIB), and their pixels for backends and tests.

#include "gdi/dc.h"
#include "gdi/dib_decoder.h"
#include "gdi/surface_dc.h"
#include "platform/kernel.h"

namespace platform::gdi {

namespace {

// Larger bitmaps are refused rather than risking the process on one
// allocation: 16 million pixels is eight full-HD screens.
constexpr int MaxBitmapSide = 16384;
constexpr int64_t MaxBitmapPixels = int64_t(1) << 24;

// The C-shaped calls below allocate pixels and an object: when memory runs
// out they answer 0, as for any other failure, and let no exception through
// to a caller that cannot take one (a window procedure, a control library).
template <class Make>
HBITMAP ZeroOnException(Make make) noexcept
{
    try {
        return make();
    } catch (...) {
        return 0;
    }
}

HBITMAP AddBitmap(Surface surface, bool monochrome)
{
    Bitmap bitmap;
    bitmap.surface = std::move(surface);
    bitmap.monochrome = monochrome;
    return AddObject({std::move(bitmap)});
}

HBITMAP AddDib(std::optional<DibImage> image)
{
    if (!image)
        return 0;
    // A bitmap as the platform draws it is opaque; alpha is for icons.
    if (image->hasAlpha)
        for (uint32_t& px : image->surface.pixels)
            px |= 0xFF000000u;
    return AddBitmap(std::move(image->surface), image->monochrome);
}

// The 16 colours of the standard display, for 4-bit device bits.
constexpr uint32_t StandardColours[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Device bits are rows from the top, each padded to a 16-bit boundary.
void ReadDeviceBits(Surface& surface, int bitsPerPixel, const BYTE* bits)
{
    size_t stride = (size_t(surface.width) * size_t(bitsPerPixel) + 15) / 16 * 2;
    for (int y = 0; y < surface.height; ++y) {
        const BYTE* p = bits + size_t(y) * stride;
        uint32_t* out = &surface.At(0, y);
        for (int x = 0; x < surface.width; ++x) {
            switch (bitsPerPixel) {
            case 1:
                out[x] = (p[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
                break;
            case 4:
                out[x] = StandardColours[(p[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
                break;
            case 24:
                out[x] = 0xFF000000u | (uint32_t(p[3 * x + 2]) << 16) | (uint32_t(p[3 * x + 1]) << 8) | p[3 * x];
                break;
            case 32:
                out[x] = 0xFF000000u | (uint32_t(p[4 * x + 2]) << 16) | (uint32_t(p[4 * x + 1]) << 8) | p[4 * x];
                break;
            }
        }
    }
}

} // namespace

const Surface* SurfaceOfBitmap(HBITMAP bitmap)
{
    Bitmap* b = Lookup<Bitmap>(bitmap);
    return b ? &b->surface : nullptr;
}

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

// Monochrome for one plane of one bit per pixel; otherwise colour. Bits, when
// given, are device bits of that depth (1, 4, 24 or 32 bits per pixel).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide || planes != 1 ||
        int64_t(width) * height > MaxBitmapPixels)
        return 0;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return 0;
    return ZeroOnException([&] {
        Surface surface(width, height, 0xFF000000u);
        if (bits)
            ReadDeviceBits(surface, bitsPerPixel, static_cast<const BYTE*>(bits));
        return AddBitmap(std::move(surface), bitsPerPixel == 1);
    });
}

// Compatible with what the context draws into now: a window's context gives
// a colour bitmap; a fresh memory context still holds its 1 x 1 monochrome
// bitmap and so gives a monochrome one.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        int64_t(width) * height > MaxBitmapPixels)
        return 0;
    bool monochrome = false;
    if (dc->kind == DcKind::Memory)
        if (Bitmap* current = Lookup<Bitmap>(dc->state.bitmap))
            monochrome = current->monochrome;
    return ZeroOnException([&] { return AddBitmap(Surface(width, height, 0xFF000000u), monochrome); });
}

HBITMAP LoadBitmapFromBmpData(const BYTE* data, DWORD size)
{
    return ZeroOnException([&] { return AddDib(DecodeBmpFile(data, size)); });
}

HBITMAP LoadBitmap(HINSTANCE module, const char* name)
{
    if (!name)
        return 0;
    ResourceData resource;
    if (!FindModuleResource(module, RT_BITMAP, name, &resource) || !resource.bytes)
        return 0;
    return ZeroOnException([&] { return AddDib(DecodePackedDib(resource.bytes, resource.size)); });
}
