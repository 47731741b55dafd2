#pragma once
// Tiny .BMP files, packed DIBs and .ICO images built byte by byte, so each
// test shows exactly what it decodes.

#include <cstdint>
#include <functional>
#include <vector>

namespace dib {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

struct Picture {
    int width = 0;
    int height = 0; // negative: rows top-down
    int bitsPerPixel = 24;
    std::vector<uint32_t> palette; // 0xRRGGBB
    // The value stored for pixel (x, y), y counted from the top: a palette
    // index for 1, 4 and 8 bits, 0xRRGGBB for 24, 0xAARRGGBB for 32.
    std::function<uint32_t(int x, int y)> pixel;
    int headerHeight = 0; // 0: the height above (icons double it)
};

inline size_t Stride(int width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

inline void PutRows(Bytes& b, const Picture& s)
{
    int rows = s.height < 0 ? -s.height : s.height;
    size_t stride = Stride(s.width, s.bitsPerPixel);
    for (int row = 0; row < rows; ++row) {
        int y = s.height < 0 ? row : rows - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.pixel(x, y);
            switch (s.bitsPerPixel) {
            case 1: line[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
            case 4: line[x / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4)); break;
            case 8: line[x] = uint8_t(v); break;
            case 24:
                line[3 * x] = uint8_t(v);
                line[3 * x + 1] = uint8_t(v >> 8);
                line[3 * x + 2] = uint8_t(v >> 16);
                break;
            case 32:
                line[4 * x] = uint8_t(v);
                line[4 * x + 1] = uint8_t(v >> 8);
                line[4 * x + 2] = uint8_t(v >> 16);
                line[4 * x + 3] = uint8_t(v >> 24);
                break;
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
}

// Header (40 bytes), palette and bits.
inline Bytes PackedDib(const Picture& s)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, uint32_t(s.width));
    Put32(b, uint32_t(s.headerHeight ? s.headerHeight : s.height));
    Put16(b, 1);
    Put16(b, uint16_t(s.bitsPerPixel));
    Put32(b, 0); // BI_RGB
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, uint32_t(s.palette.size()));
    Put32(b, 0);
    for (uint32_t c : s.palette) {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
        b.push_back(uint8_t(c >> 16));
        b.push_back(0);
    }
    PutRows(b, s);
    return b;
}

inline Bytes BmpFile(const Picture& s)
{
    Bytes dib = PackedDib(s);
    size_t bitsOffset = 14 + 40 + 4 * s.palette.size();
    Bytes b{'B', 'M'};
    Put32(b, uint32_t(14 + dib.size()));
    Put32(b, 0);
    Put32(b, uint32_t(bitsOffset));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// An icon image: a DIB of doubled height followed by its AND mask, where
// mask(x, y) true means transparent.
inline Bytes IconImage(Picture s, const std::function<bool(int, int)>& mask)
{
    s.headerHeight = 2 * s.height;
    Bytes b = PackedDib(s);
    size_t stride = Stride(s.width, 1);
    for (int row = 0; row < s.height; ++row) {
        int y = s.height - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < s.width; ++x)
            if (mask(x, y))
                line[x / 8] |= uint8_t(1 << (7 - x % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

struct IcoEntry {
    int width;
    int height;
    int bitsPerPixel;
    Bytes image;
};

inline Bytes IcoFile(const std::vector<IcoEntry>& entries, uint16_t type = 1)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, uint16_t(entries.size()));
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (const IcoEntry& e : entries) {
        b.push_back(uint8_t(e.width));
        b.push_back(uint8_t(e.height));
        b.push_back(0);
        b.push_back(0);
        Put16(b, 1);
        Put16(b, uint16_t(e.bitsPerPixel));
        Put32(b, uint32_t(e.image.size()));
        Put32(b, offset);
        offset += uint32_t(e.image.size());
    }
    for (const IcoEntry& e : entries)
        b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

} // namespace dib
