#pragma once
// Pictures in the binary forms the platform's GDI reads: a packed
// device-independent bitmap (BITMAPINFOHEADER, a full palette of 2^bits
// colours for 1, 4 and 8 bits, then the rows bottom-up, each padded to 4
// bytes) for a bitmap resource, and a whole .ICO file image (header, one
// directory entry, the DIB of the colours at twice the height followed by
// the 1-bit AND mask) for an icon. All numbers are little-endian.

#include "pix_image.h"
#include "result.h"

#include <cstdint>
#include <vector>

namespace rescomp {

using Bytes = std::vector<uint8_t>;

Bytes PackedDib(const PixImage& image);
// Fails when a paletted icon has transparent pixels but no room for the
// black that they must hold in the colour bits.
Result<Bytes> IcoImage(const PixImage& image);

// The packed DIB inside a .BMP file (its 14-byte file header dropped), and
// an .ICO file checked for its header; both fail on files of another kind.
Result<Bytes> DibFromBmpFile(const Bytes& file);
Result<Bytes> CheckedIcoFile(const Bytes& file);

} // namespace rescomp
