// libpng writes into memory through a write callback; its errors come back by
// longjmp, so the frame that calls it holds nothing with a destructor.

#include "png_icon.h"

#include "compiler.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace rescomp {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the one that EncodeRows gave to png_set_write_fn, so the bytes go to the end
    // of the caller's buffer.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed because libpng would otherwise use its own flush, which takes the pointer for a FILE.
void NoFlush(png_structp) {}

bool EncodeRows(Bytes* out, png_bytep* rows, int size)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // With the default error handler, a libpng error in the calls below jumps back here with a
    // nonzero value. `png` and `info` are set before this point and not changed until the end, so
    // they still hold good values for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

Result<Bytes> PngIcon(const PixImage& image, int size)
{
    if (size < 1 || size > LargestPngIcon)
        return Result<Bytes>::Fail("a PNG icon is 1 to " + std::to_string(LargestPngIcon) + " pixels wide, not " +
                                   std::to_string(size));
    if (image.width < 1 || image.height < 1)
        return Result<Bytes>::Fail("the picture is empty");
    std::vector<png_byte> pixels(static_cast<size_t>(size) * size_t(size) * 4);
    std::vector<png_bytep> rows(static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
        // Rows point into `pixels`, which must not be resized until EncodeRows is done.
        rows[size_t(y)] = &pixels[size_t(y) * size_t(size) * 4];
        // Integer division picks the source row: from 32 rows to 48, row 47 gives 47 * 32 / 48 =
        // 31, the last one. As y stays below `size`, the result stays below the height. Width and
        // height scale apart, so a picture that is not square is stretched to one.
        const int sy = int(int64_t(y) * image.height / size);
        for (int x = 0; x < size; ++x) {
            const int sx = int(int64_t(x) * image.width / size);
            png_bytep px = rows[size_t(y)] + size_t(x) * 4;
            const Rgb colour = image.ColourAt(sx, sy);
            px[0] = colour.r;
            px[1] = colour.g;
            px[2] = colour.b;
            px[3] = image.TransparentAt(sx, sy) ? 0 : 255;
        }
    }
    Bytes out;
    if (!EncodeRows(&out, rows.data(), size))
        return Result<Bytes>::Fail("libpng could not write the picture");
    return out;
}

Result<Bytes> CompilePngIconFile(const std::string& pixPath, int size)
{
    auto file = ReadFileBytes(pixPath);
    if (!file)
        return Result<Bytes>::Fail(file.Error());
    auto image = ParsePix(std::string(file->begin(), file->end()), PixUse::Icon);
    if (!image)
        return Result<Bytes>::Fail(pixPath + ": " + image.Error());
    auto png = PngIcon(*image, size);
    if (!png)
        return Result<Bytes>::Fail(pixPath + ": " + png.Error());
    return png;
}

} // namespace rescomp
