// The PNG writer: what it writes reads back with libpng pixel for pixel, as
// RGB when opaque and RGBA otherwise; a failure leaves no file.

#include "gdi_fixture.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::Surface;

// The channel count is that of the file itself, while the bytes are always unpacked as RGB or
// RGBA. Check ok first: the sizes are filled in before the pixels are decoded, so they may be set
// even when reading failed.
struct ReadBack {
    bool ok = false;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> bytes;
};

ReadBack ReadPng(const std::string& path)
{
    ReadBack out;
    // libpng's simplified reader expects a zeroed structure with the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // This has to be read before the format is overwritten below, since that same field then tells
    // libpng which layout to produce.
    out.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    out.width = int(image.width);
    out.height = int(image.height);
    image.format = out.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The size follows from the format just chosen: a 3 by 2 RGB image needs 3 * 2 * 3 = 18 bytes.
    out.bytes.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the index arithmetic in the tests relies
    // on.
    out.ok = png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr) != 0;
    return out;
}

// The process id keeps test runs at the same time from overwriting each other's files.
std::string TempPath(const char* name) { return ::testing::TempDir() + name + std::to_string(getpid()) + ".png"; }

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

TEST(PngWriterTest, AnOpaqueSurfaceIsWrittenAsRgb)
{
    Surface s(3, 2, 0xFFFFFFFFu);
    s.At(0, 0) = 0xFFFF0000u;
    s.At(1, 0) = 0xFF00FF00u;
    s.At(2, 1) = 0xFF123456u;
    std::string path = TempPath("opaque_");
    ASSERT_TRUE(platform::gdi::WriteSurfacePng(s, path.c_str()));
    ReadBack back = ReadPng(path);
    // The file is removed before the assertions, so a failing one does not leave it behind.
    std::remove(path.c_str());
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.channels, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Pixel (2, 1) starts at byte (1 * 3 + 2) * 3 = 15, where 0xFF123456 must read back as
            // 0x12, 0x34, 0x56.
            const uint8_t* p = &back.bytes[size_t(y * 3 + x) * 3];
            uint32_t px = s.At(x, y);
            EXPECT_EQ(p[0], (px >> 16) & 0xFF);
            EXPECT_EQ(p[1], (px >> 8) & 0xFF);
            EXPECT_EQ(p[2], px & 0xFF);
        }
}

TEST(PngWriterTest, ASurfaceWithTransparencyKeepsItsAlpha)
{
    Surface s(2, 1, 0);
    // Stored as alpha, red, green, blue from the top byte down, this must come back as FF 80 40
    // 80, with the colours not scaled by the alpha.
    s.At(1, 0) = 0x80FF8040u;
    std::string path = TempPath("alpha_");
    ASSERT_TRUE(platform::gdi::WriteSurfacePng(s, path.c_str()));
    ReadBack back = ReadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.channels, 4);
    EXPECT_EQ(back.bytes[3], 0);
    EXPECT_EQ(back.bytes[4], 0xFF);
    EXPECT_EQ(back.bytes[5], 0x80);
    EXPECT_EQ(back.bytes[6], 0x40);
    EXPECT_EQ(back.bytes[7], 0x80);
}

TEST(PngWriterTest, FailuresAnswerFalseAndLeaveNoFile)
{
    // A failed write leaves the file that was there untouched.
    std::string old = TempPath("old_");
    ASSERT_TRUE(platform::gdi::WriteSurfacePng(Surface(1, 1), old.c_str()));
    // An empty surface is refused before the existing file is harmed, so the old picture must
    // still decode.
    EXPECT_FALSE(platform::gdi::WriteSurfacePng(Surface(), old.c_str()));
    EXPECT_TRUE(ReadPng(old).ok);
    std::remove(old.c_str());

    Surface s(2, 2);
    std::string missingFolder = ::testing::TempDir() + "no_such_folder_" + std::to_string(getpid()) + "/x.png";
    EXPECT_FALSE(platform::gdi::WriteSurfacePng(s, missingFolder.c_str()));
    EXPECT_FALSE(Exists(missingFolder));
    EXPECT_FALSE(platform::gdi::WriteSurfacePng(s, nullptr));
    std::string empty = TempPath("empty_");
    EXPECT_FALSE(platform::gdi::WriteSurfacePng(Surface(), empty.c_str()));
    EXPECT_FALSE(Exists(empty));
}

} // namespace
