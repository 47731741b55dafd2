/*
 * Builds pictures by appending fields to a growing byte vector, so the order of the calls is the
 * layout: info header, palette, rows. PackedDib stops there, while IcoImage adds a second set of
 * rows for the mask and puts the icon header and its directory entry in front. Both share the row
 * writer, which asks a callback for each pixel's value. The two functions for ready-made BMP and
 * ICO files check sizes and offsets against the file's length and pass the picture bytes on
 * unconverted.
 */
#include "dib_writer.h"

#include <algorithm>

namespace rescomp {
namespace {

void PutWord(Bytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutLong(Bytes& out, uint32_t value)
{
    PutWord(out, uint16_t(value));
    PutWord(out, uint16_t(value >> 16));
}

// Does not check the range: the caller must know that at + 1, or at + 3 for LongAt, lies inside
// the data.
uint16_t WordAt(const Bytes& in, size_t at)
{
    return uint16_t(in[at] | (in[at + 1] << 8));
}

uint32_t LongAt(const Bytes& in, size_t at)
{
    return WordAt(in, at) | (uint32_t(WordAt(in, at + 2)) << 16);
}

size_t RowStride(int width, int bits)
{
    // Rounds the bits up to whole 32-bit units: 5 pixels of 4 bits are 20 bits and take 4 bytes,
    // 33 pixels of 1 bit take 8.
    return ((size_t(width) * size_t(bits) + 31) / 32) * 4;
}

size_t PaletteSize(int bits)
{
    return bits <= 8 ? size_t(1) << bits : 0;
}

// The height is passed apart from the image because an icon states twice its own.
void PutInfoHeader(Bytes& out, const PixImage& image, int32_t height, uint32_t imageSize)
{
    PutLong(out, 40);
    PutLong(out, uint32_t(image.width));
    PutLong(out, uint32_t(height));
    PutWord(out, 1); // planes
    PutWord(out, uint16_t(image.bits));
    PutLong(out, 0); // BI_RGB: not compressed
    PutLong(out, imageSize);
    PutLong(out, 0); // pixels per metre, x and y: not given
    PutLong(out, 0);
    PutLong(out, 0); // colours used: all 2^bits
    PutLong(out, 0); // colours important: all
}

void PutPalette(Bytes& out, const std::vector<Rgb>& palette, int bits)
{
    for (size_t i = 0; i < PaletteSize(bits); ++i) {
        // A short palette is filled up to 2^bits entries, because the header promises them all and
        // a reader looks for the rows right after them.
        Rgb colour = i < palette.size() ? palette[i] : Rgb{};
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
}

// The rows bottom-up; `value(x, y)` gives a palette index, or for 24 bits
// the colour as 0xRRGGBB.
template <typename Value>
void PutRows(Bytes& out, int width, int height, int bits, Value value)
{
    const size_t stride = RowStride(width, bits);
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            uint32_t v = value(x, y);
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 goes to byte 1, bit 7 - 2 = 5. The
                // row starts as zeros, so OR is enough.
                row[size_t(x) / 8] |= uint8_t((v & 1) << (7 - x % 8));
                break;
            case 4:
                // An even x takes the high half of the byte, an odd x the low half.
                row[size_t(x) / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[size_t(x)] = uint8_t(v);
                break;
            default:
                // Stored as blue, green, red: 0x112233 becomes 33 22 11.
                row[size_t(x) * 3] = uint8_t(v);
                row[size_t(x) * 3 + 1] = uint8_t(v >> 8);
                row[size_t(x) * 3 + 2] = uint8_t(v >> 16);
                break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

uint32_t PackedRgb(Rgb c)
{
    return uint32_t(c.b) | (uint32_t(c.g) << 8) | (uint32_t(c.r) << 16);
}

} // namespace

Bytes PackedDib(const PixImage& image)
{
    Bytes out;
    const uint32_t imageSize = uint32_t(RowStride(image.width, image.bits) * size_t(image.height));
    PutInfoHeader(out, image, image.height, imageSize);
    PutPalette(out, image.palette, image.bits);
    PutRows(out, image.width, image.height, image.bits, [&](int x, int y) {
        return image.bits == 24 ? PackedRgb(image.ColourAt(x, y)) : image.At(x, y);
    });
    return out;
}

Result<Bytes> IcoImage(const PixImage& image)
{
    // Where the mask lets the screen through, the colour bits must be black,
    // so that drawing (screen AND mask, then XOR colours) leaves the screen.
    std::vector<Rgb> palette = image.palette;
    uint32_t black = 0;
    if (image.bits <= 8 && image.hasTransparent) {
        auto found = std::find(palette.begin(), palette.end(), Rgb{});
        if (found == palette.end()) {
            // With 4 bits, 16 colours without black fail here, while 15 get black as index 15. It
            // is added to the local copy, so the caller's image stays as it was.
            if (palette.size() >= PaletteSize(image.bits))
                return Result<Bytes>::Fail("the icon's palette is full and holds no black for its transparent pixels");
            palette.push_back(Rgb{});
            found = palette.end() - 1;
        }
        black = uint32_t(found - palette.begin());
    }

    const size_t colourSize = RowStride(image.width, image.bits) * size_t(image.height);
    const size_t maskSize = RowStride(image.width, 1) * size_t(image.height);
    Bytes dib;
    // For 32 x 32 at 4 bits the colours take 16 * 32 = 512 bytes and the mask 4 * 32 = 128, so the
    // header says height 64 and size 640.
    PutInfoHeader(dib, image, image.height * 2, uint32_t(colourSize + maskSize));
    PutPalette(dib, palette, image.bits);
    PutRows(dib, image.width, image.height, image.bits, [&](int x, int y) -> uint32_t {
        if (image.TransparentAt(x, y))
            return image.bits == 24 ? 0 : black;
        return image.bits == 24 ? PackedRgb(image.ColourAt(x, y)) : image.At(x, y);
    });
    // A mask bit of 1 keeps the screen, 0 clears it for the colour.
    PutRows(dib, image.width, image.height, 1, [&](int x, int y) { return image.TransparentAt(x, y) ? 1u : 0u; });

    Bytes out;
    PutWord(out, 0); // reserved
    PutWord(out, 1); // an icon file
    PutWord(out, 1); // one picture
    // The directory has one byte for each side, and 0 stands for 256.
    out.push_back(uint8_t(image.width == 256 ? 0 : image.width));
    out.push_back(uint8_t(image.height == 256 ? 0 : image.height));
    // The colour count is a byte too: 16 for 4 bits, but 0 from 8 bits up, where 256 or more would
    // not fit.
    out.push_back(uint8_t(image.bits < 8 ? 1 << image.bits : 0));
    out.push_back(0);
    PutWord(out, 1); // planes
    PutWord(out, uint16_t(image.bits));
    PutLong(out, uint32_t(dib.size()));
    // 6 bytes of header and 16 of entry.
    PutLong(out, 22); // the picture follows the header and its one entry
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Result<Bytes> DibFromBmpFile(const Bytes& file)
{
    // The file header's 14 bytes and 12 for the smallest info header; this also makes the read at
    // offset 14 valid.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M')
        return Result<Bytes>::Fail("not a BMP file");
    const uint32_t headerSize = LongAt(file, 14);
    if (headerSize < 12 || 14 + size_t(headerSize) > file.size())
        return Result<Bytes>::Fail("the BMP file's header is cut short");
    return Bytes(file.begin() + 14, file.end());
}

Result<Bytes> CheckedIcoFile(const Bytes& file)
{
    if (file.size() < 6 + 16 || WordAt(file, 0) != 0 || WordAt(file, 2) != 1 || WordAt(file, 4) == 0)
        return Result<Bytes>::Fail("not an ICO file");
    const uint16_t count = WordAt(file, 4);
    if (6 + size_t(count) * 16 > file.size())
        return Result<Bytes>::Fail("the ICO file's directory is cut short");
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + size_t(i) * 16;
        // The entry holds the picture's size at 8 and its offset at 12: offset 22 and size 100
        // need a file of at least 122 bytes. Widening to size_t keeps the sum from wrapping at 32
        // bits where size_t is larger.
        if (size_t(LongAt(file, entry + 12)) + LongAt(file, entry + 8) > file.size())
            return Result<Bytes>::Fail("a picture of the ICO file lies past its end");
    }
    return file;
}

} // namespace rescomp
