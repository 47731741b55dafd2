// rescomp --png: a `.pix` icon scaled by nearest neighbour into a PNG that
// libpng reads back with the same colours and clear pixels.

#include "png_icon.h"

#include <gtest/gtest.h>

#include <png.h>

namespace {

// 4 x 2: red and green on a clear background.
const char* const TwoColourIcon = "size 4 2\n"
                                  "bits 4\n"
                                  "colour r FF0000\n"
                                  "colour g 00FF00\n"
                                  "transparent .\n"
                                  "pixels\n"
                                  "r.g.\n"
                                  ".rr.\n";

// The PNG read back as RGBA bytes, row after row.
std::vector<uint8_t> DecodeRgba(const rescomp::Bytes& png, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

TEST(RescompPngIcon, ScalesByNearestNeighbourKeepingClearPixels)
{
    auto image = rescomp::ParsePix(TwoColourIcon, rescomp::PixUse::Icon);
    ASSERT_TRUE(image) << image.Error();
    // 4 x 2 to 8 x 8: each pixel becomes a block of 2 wide, 4 high.
    auto png = rescomp::PngIcon(*image, 8);
    ASSERT_TRUE(png) << png.Error();
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = DecodeRgba(*png, width, height);
    ASSERT_EQ(width, 8);
    ASSERT_EQ(height, 8);
    const char* const rows[2] = {"r.g.", ".rr."};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const char source = rows[y / 4][x / 2];
            const uint8_t* px = &pixels[size_t(y * 8 + x) * 4];
            EXPECT_EQ(px[3], source == '.' ? 0 : 255) << x << "," << y;
            if (source != '.') {
                EXPECT_EQ(px[0], source == 'r' ? 255 : 0) << x << "," << y;
                EXPECT_EQ(px[1], source == 'g' ? 255 : 0) << x << "," << y;
                EXPECT_EQ(px[2], 0) << x << "," << y;
            }
        }
    }
    // Down to 2 x 2: the first of every two pixels across, of every row down.
    auto small = rescomp::PngIcon(*image, 2);
    ASSERT_TRUE(small) << small.Error();
    const std::vector<uint8_t> two = DecodeRgba(*small, width, height);
    ASSERT_EQ(two.size(), 16u);
    EXPECT_EQ(two[0], 255); // r
    EXPECT_EQ(two[7], 255); // g
    EXPECT_EQ(two[11], 0);  // clear
    EXPECT_EQ(two[12], 255); // r
}

TEST(RescompPngIcon, SizesOutOfRangeAreRefused)
{
    auto image = rescomp::ParsePix(TwoColourIcon, rescomp::PixUse::Icon);
    ASSERT_TRUE(image);
    EXPECT_FALSE(rescomp::PngIcon(*image, 0));
    EXPECT_NE(rescomp::PngIcon(*image, 5000).Error().find("1 to 1024"), std::string::npos);
    EXPECT_NE(rescomp::CompilePngIconFile("/nonexistent/pin.pix", 16).Error().find("/nonexistent/pin.pix"),
              std::string::npos);
}

} // namespace
