#include "gdi/png_reader.h"

#include <png.h>

#include <cstring>
#include <new>

namespace platform::gdi {

namespace {
// As for bitmaps: a small compressed file must not make us take gigabytes.
constexpr png_uint_32 MaxSide = 16384;
constexpr uint64_t MaxPixels = uint64_t(1) << 24;
} // namespace

bool IsPngData(const BYTE* data, size_t size)
{
    static constexpr BYTE Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data && size >= 8 && std::memcmp(data, Signature, 8) == 0;
}

std::optional<Surface> DecodePng(const BYTE* data, size_t size)
{
    if (!IsPngData(data, size))
        return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide ||
        uint64_t(image.width) * image.height > MaxPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Bytes B, G, R, A: a little-endian 0xAARRGGBB per pixel. The reader's
    // own memory goes back to libpng also when the pixels cannot be had.
    image.format = PNG_FORMAT_BGRA;
    try {
        Surface surface(int(image.width), int(image.height), 0);
        if (!png_image_finish_read(&image, nullptr, surface.pixels.data(), 0, nullptr)) {
            png_image_free(&image);
            return std::nullopt;
        }
        return surface;
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return std::nullopt;
    }
}

} // namespace platform::gdi
