// A surface written as a PNG file with libpng: 8-bit RGB when every pixel is
// opaque, RGBA otherwise. The image goes to a temporary file beside the
// target that is renamed over it once complete, so a failure leaves neither
// a half-written file nor a damaged old one.

#include "gdi/surface_dc.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::gdi {

namespace {

bool AllOpaque(const Surface& surface)
{
    for (uint32_t px : surface.pixels)
        if ((px >> 24) != 0xFF)
            return false;
    return true;
}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this function's frame across png calls.
bool WriteRows(FILE* file, const Surface& surface, bool alpha, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WriteSurfacePng(const Surface& surface, const char* path)
{
    if (!path || surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() != size_t(surface.width) * size_t(surface.height))
        return false;
    bool alpha = !AllOpaque(surface);
    size_t channels = alpha ? 4 : 3;
    std::vector<png_byte> bytes(surface.pixels.size() * channels);
    std::vector<png_bytep> rows(size_t(surface.height));
    for (int y = 0; y < surface.height; ++y) {
        png_bytep row = &bytes[size_t(y) * size_t(surface.width) * channels];
        rows[size_t(y)] = row;
        for (int x = 0; x < surface.width; ++x) {
            uint32_t px = surface.At(x, y);
            png_bytep out = row + size_t(x) * channels;
            out[0] = png_byte(px >> 16);
            out[1] = png_byte(px >> 8);
            out[2] = png_byte(px);
            if (alpha)
                out[3] = png_byte(px >> 24);
        }
    }
    std::string temporary = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0644);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool written = WriteRows(file, surface, alpha, rows.data());
    bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform::gdi
