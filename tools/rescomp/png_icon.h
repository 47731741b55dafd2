#pragma once
// A `.pix` icon as a PNG file of a given size, for the desktop's icon theme:
// 8-bit RGBA, transparent where the icon lets the screen through, scaled by
// nearest neighbour so that the pixel art keeps its hard edges.

#include "dib_writer.h"
#include "pix_image.h"
#include "result.h"

namespace rescomp {

constexpr int LargestPngIcon = 1024;

// The picture scaled to `size` x `size` (1 to LargestPngIcon).
Result<Bytes> PngIcon(const PixImage& image, int size);

// The icon of a `.pix` file as a PNG of that size; fails with words that name the file.
Result<Bytes> CompilePngIconFile(const std::string& pixPath, int size);

} // namespace rescomp
