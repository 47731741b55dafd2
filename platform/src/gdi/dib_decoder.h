#pragma once
// Device-independent bitmaps as .BMP files and resources hold them: a header
// (the 12-byte core form or the 40-byte form and its longer successors), a
// palette for 1, 4 and 8 bits per pixel, and rows bottom-up (or top-down for
// a negative height), each padded to 4 bytes. Uncompressed data of 1, 4, 8,
// 16, 24 and 32 bits per pixel and bit-field masks are read; every size and
// offset is checked against the data, so a damaged file fails cleanly, and
// a picture whose pixels cannot be allocated is not there either: these
// functions never throw.

#include "platform/types.h" // first: the surface header needs size_t

#include "core/surface.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::gdi {

struct DibImage {
    Surface surface;       // opaque pixels, or straight alpha when hasAlpha
    bool monochrome = false; // two colours, black and white
    bool hasAlpha = false;   // 32 bits per pixel with any alpha byte set
    int bitsPerPixel = 0;
};

enum class DibForm {
    Bitmap, // the header's height is the image's
    Icon,   // the header's height counts the image and its AND mask below it
};

struct DibWithMask {
    DibImage image;
    // The icon's AND mask, one byte per pixel, row by row from the top: 1
    // where the destination shows through, else 0.
    std::vector<uint8_t> mask;
};

// A packed DIB: header, palette and bits one after another.
std::optional<DibImage> DecodePackedDib(const BYTE* data, size_t size);
// A .BMP file: the 14-byte file header, then a DIB whose bits lie at the
// offset the file header gives.
std::optional<DibImage> DecodeBmpFile(const BYTE* data, size_t size);
// An icon or cursor image inside an .ICO file: a packed DIB of doubled
// height whose bits are followed by the AND mask.
std::optional<DibWithMask> DecodeIconDib(const BYTE* data, size_t size);

} // namespace platform::gdi
