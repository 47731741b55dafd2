#include "gdi/dib_decoder.h"

#include <bit>
#include <new>

namespace platform::gdi {

namespace {

// Wider, taller or larger images than these are refused: no picture this
// platform shows comes near them, they keep every size computation far from
// overflow, and a small damaged file cannot make us take gigabytes (a 1-bit
// image needs 32 times fewer bytes than its pixels take here).
constexpr int32_t MaxDimension = 16384;
constexpr int64_t MaxPixels = int64_t(1) << 24;

uint16_t Read16(const BYTE* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const BYTE* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;

struct DibLayout {
    int width = 0;
    int height = 0; // of the image (half the header's for icons)
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = BiRgb;
    std::vector<uint32_t> palette; // 0xFFRRGGBB
    uint32_t masks[4] = {};        // red, green, blue, alpha for bit fields
    size_t headerAndPalette = 0;   // bytes before the bits in a packed DIB
    size_t stride = 0;
};

std::optional<DibLayout> ParseHeader(const BYTE* data, size_t size, DibForm form)
{
    if (size < 12)
        return std::nullopt;
    DibLayout layout;
    uint32_t headerSize = Read32(data);
    int32_t height = 0;
    size_t entrySize = 4;
    uint32_t colorsUsed = 0;
    if (headerSize == 12) {
        layout.width = int16_t(Read16(data + 4));
        height = int16_t(Read16(data + 6));
        layout.bitsPerPixel = Read16(data + 10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= size) {
        layout.width = int32_t(Read32(data + 4));
        height = int32_t(Read32(data + 8));
        layout.bitsPerPixel = Read16(data + 14);
        layout.compression = Read32(data + 16);
        colorsUsed = Read32(data + 32);
    } else {
        return std::nullopt;
    }
    if (layout.width <= 0 || layout.width > MaxDimension || height == 0 || height < -MaxDimension ||
        height > (form == DibForm::Icon ? 2 * MaxDimension : MaxDimension))
        return std::nullopt;
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    if (form == DibForm::Icon) {
        if (layout.topDown || layout.height < 2)
            return std::nullopt;
        layout.height /= 2;
    }
    if (int64_t(layout.width) * layout.height > MaxPixels)
        return std::nullopt;
    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return std::nullopt;
    }
    if (layout.compression == BiBitfields) {
        if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32)
            return std::nullopt;
    } else if (layout.compression != BiRgb) {
        return std::nullopt;
    }

    size_t at = headerSize;
    if (layout.compression == BiBitfields) {
        // The three masks follow a 40-byte header; a header of 52 bytes or
        // more holds them at the same place inside itself, and one of 56 or
        // more an alpha mask after them. A header of 41 to 51 bytes has no
        // room for them and no known writer makes one, so it is refused
        // rather than have its masks read from whatever follows.
        if (headerSize == 40) {
            if (size - at < 12)
                return std::nullopt;
            at += 12;
        } else if (headerSize < 52) {
            return std::nullopt;
        }
        const BYTE* masks = data + 40;
        layout.masks[0] = Read32(masks);
        layout.masks[1] = Read32(masks + 4);
        layout.masks[2] = Read32(masks + 8);
        if (headerSize >= 56)
            layout.masks[3] = Read32(masks + 12);
    } else if (layout.bitsPerPixel == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else if (layout.bitsPerPixel == 32) {
        layout.masks[0] = 0x00FF0000;
        layout.masks[1] = 0x0000FF00;
        layout.masks[2] = 0x000000FF;
        layout.masks[3] = 0xFF000000;
    }
    if (layout.bitsPerPixel <= 8) {
        size_t maxEntries = size_t(1) << layout.bitsPerPixel;
        size_t entries = colorsUsed == 0 || colorsUsed > maxEntries ? maxEntries : colorsUsed;
        if (headerSize == 12)
            entries = maxEntries;
        if (size < at || (size - at) / entrySize < entries)
            return std::nullopt;
        layout.palette.resize(maxEntries, 0xFF000000u);
        for (size_t i = 0; i < entries; ++i) {
            const BYTE* e = data + at + i * entrySize;
            layout.palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
        }
        at += entries * entrySize;
    }
    layout.headerAndPalette = at;
    layout.stride = (size_t(layout.width) * size_t(layout.bitsPerPixel) + 31) / 32 * 4;
    return layout;
}

// How a channel is picked out of a 16- or 32-bit pixel by its bit mask and
// scaled to 0..255, worked out once per picture rather than once per pixel.
struct ChannelScale {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0; // the largest value the channel holds: 255 for a byte
};

ChannelScale ScaleFor(uint32_t mask)
{
    ChannelScale scale;
    if (mask == 0)
        return scale;
    scale.mask = mask;
    scale.shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    scale.max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return scale;
}

// The channel of `value`, rounded to the nearest of 0..255; a missing one is
// 0. A byte-wide channel is its own value, which the rounding gives too.
uint32_t Scaled(uint32_t value, const ChannelScale& scale)
{
    if (scale.mask == 0)
        return 0;
    uint32_t v = (value & scale.mask) >> scale.shift;
    if (scale.max == 255)
        return v;
    return uint32_t((uint64_t(v) * 255 + scale.max / 2) / scale.max);
}

// One row of bit-field pixels; answers whether any pixel has alpha.
template <int Bits>
bool DecodeMaskedRow(const BYTE* p, int width, const ChannelScale (&scales)[4], uint32_t* out)
{
    bool anyAlpha = false;
    for (int x = 0; x < width; ++x) {
        uint32_t v = Bits == 16 ? Read16(p + 2 * x) : Read32(p + 4 * x);
        uint32_t a = Scaled(v, scales[3]);
        anyAlpha = anyAlpha || a != 0;
        out[x] = (a << 24) | (Scaled(v, scales[0]) << 16) | (Scaled(v, scales[1]) << 8) | Scaled(v, scales[2]);
    }
    return anyAlpha;
}

// Fills `image` from the bits at `bits`; answers false when they are short.
// Each row is decoded by a loop for its depth alone: icons and tool-bar
// pictures are decoded while the first window is being made.
bool DecodeBits(const DibLayout& layout, const BYTE* bits, size_t available, DibImage& image)
{
    if (available / layout.stride < size_t(layout.height))
        return false;
    image.surface.Resize(layout.width, layout.height, 0xFF000000u);
    image.bitsPerPixel = layout.bitsPerPixel;
    const int width = layout.width;
    // Sized to every index the depth can hold, so no index needs a check.
    const uint32_t* palette = layout.palette.data();
    ChannelScale scales[4];
    for (int i = 0; i < 4; ++i)
        scales[i] = ScaleFor(layout.masks[i]);
    bool anyAlpha = false;
    for (int row = 0; row < layout.height; ++row) {
        int y = layout.topDown ? row : layout.height - 1 - row;
        const BYTE* p = bits + size_t(row) * layout.stride;
        uint32_t* out = &image.surface.At(0, y);
        switch (layout.bitsPerPixel) {
        case 1:
            for (int x = 0; x < width; ++x)
                out[x] = palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = palette[(p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = palette[p[x]];
            break;
        case 24:
            for (int x = 0; x < width; ++x)
                out[x] = 0xFF000000u | (uint32_t(p[3 * x + 2]) << 16) | (uint32_t(p[3 * x + 1]) << 8) | p[3 * x];
            break;
        case 16:
            anyAlpha = DecodeMaskedRow<16>(p, width, scales, out) || anyAlpha;
            break;
        case 32:
            anyAlpha = DecodeMaskedRow<32>(p, width, scales, out) || anyAlpha;
            break;
        }
    }
    // Bit-field data whose alpha is never set carries no alpha: opaque. The
    // other depths are opaque already.
    image.hasAlpha = anyAlpha;
    if (!anyAlpha && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32))
        for (uint32_t& px : image.surface.pixels)
            px |= 0xFF000000u;
    if (layout.bitsPerPixel == 1) {
        uint32_t a = layout.palette[0] & 0xFFFFFF;
        uint32_t b = layout.palette[1] & 0xFFFFFF;
        image.monochrome = (a == 0 && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0);
    }
    return true;
}

std::optional<DibImage> ReadPackedDib(const BYTE* data, size_t size)
{
    if (!data)
        return std::nullopt;
    auto layout = ParseHeader(data, size, DibForm::Bitmap);
    if (!layout)
        return std::nullopt;
    DibImage image;
    if (!DecodeBits(*layout, data + layout->headerAndPalette, size - layout->headerAndPalette, image))
        return std::nullopt;
    return image;
}

std::optional<DibImage> ReadBmpFile(const BYTE* data, size_t size)
{
    constexpr size_t FileHeaderSize = 14;
    if (!data || size < FileHeaderSize || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const BYTE* dib = data + FileHeaderSize;
    size_t dibSize = size - FileHeaderSize;
    auto layout = ParseHeader(dib, dibSize, DibForm::Bitmap);
    if (!layout)
        return std::nullopt;
    size_t bitsOffset = Read32(data + 10);
    // Some writers leave the offset 0; the bits then follow the palette.
    if (bitsOffset == 0)
        bitsOffset = FileHeaderSize + layout->headerAndPalette;
    if (bitsOffset < FileHeaderSize + layout->headerAndPalette || bitsOffset > size)
        return std::nullopt;
    DibImage image;
    if (!DecodeBits(*layout, data + bitsOffset, size - bitsOffset, image))
        return std::nullopt;
    return image;
}

std::optional<DibWithMask> ReadIconDib(const BYTE* data, size_t size)
{
    if (!data)
        return std::nullopt;
    auto layout = ParseHeader(data, size, DibForm::Icon);
    if (!layout)
        return std::nullopt;
    DibWithMask out;
    size_t bitsAvailable = size - layout->headerAndPalette;
    if (!DecodeBits(*layout, data + layout->headerAndPalette, bitsAvailable, out.image))
        return std::nullopt;
    size_t xorBytes = layout->stride * size_t(layout->height);
    size_t maskStride = (size_t(layout->width) + 31) / 32 * 4;
    const BYTE* mask = data + layout->headerAndPalette + xorBytes;
    size_t maskAvailable = bitsAvailable - xorBytes;
    out.mask.assign(size_t(layout->width) * size_t(layout->height), 0);
    // An image with alpha may leave its mask out; without one the whole
    // image shows.
    if (maskAvailable / maskStride < size_t(layout->height)) {
        if (!out.image.hasAlpha && maskAvailable != 0)
            return std::nullopt;
        return out;
    }
    for (int row = 0; row < layout->height; ++row) {
        int y = layout->height - 1 - row;
        const BYTE* p = mask + size_t(row) * maskStride;
        uint8_t* shows = out.mask.data() + size_t(y) * size_t(layout->width);
        for (int x = 0; x < layout->width; ++x)
            shows[x] = (p[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return out;
}

// Pixels are allocated only within the limits above, yet a process short of
// memory can still fail that allocation: the picture is then not there, as
// for damaged data, and no exception leaves the decoder.
template <class Decode>
auto NothingWhenOutOfMemory(Decode decode) -> decltype(decode())
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<DibImage> DecodePackedDib(const BYTE* data, size_t size)
{
    return NothingWhenOutOfMemory([&] { return ReadPackedDib(data, size); });
}

std::optional<DibImage> DecodeBmpFile(const BYTE* data, size_t size)
{
    return NothingWhenOutOfMemory([&] { return ReadBmpFile(data, size); });
}

std::optional<DibWithMask> DecodeIconDib(const BYTE* data, size_t size)
{
    return NothingWhenOutOfMemory([&] { return ReadIconDib(data, size); });
}

} // namespace platform::gdi
