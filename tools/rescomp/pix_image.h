#pragma once
// Pictures kept as text (`.pix`): a header of `size`, `bits`, `colour` and
// (for icons) `transparent` lines, then `pixels` and one line of characters
// per row, top row first. Each character stands for the colour that its
// `colour` line gives; for 1, 4 and 8 bits the colours in the order of their
// lines are the picture's palette. README.md has an example.

#include "result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct PixImage {
    int width = 0;
    int height = 0;
    int bits = 0;                  // 1, 4, 8 or 24
    std::vector<Rgb> palette;      // 1, 4 and 8 bits: at most 2^bits colours
    // Top row first. For 1, 4 and 8 bits an index into the palette, for 24
    // bits an index into `colours`.
    std::vector<uint32_t> pixels;
    std::vector<Rgb> colours;      // 24 bits: the colours the characters name
    std::vector<bool> transparent; // true where the icon lets the screen through
    bool hasTransparent = false;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Rgb ColourAt(int x, int y) const { return bits == 24 ? colours[At(x, y)] : palette[At(x, y)]; }
    bool TransparentAt(int x, int y) const
    {
        return hasTransparent && transparent[size_t(y) * size_t(width) + size_t(x)];
    }
};

enum class PixUse { Bitmap, Icon };

Result<PixImage> ParsePix(const std::string& text, PixUse use);

} // namespace rescomp
