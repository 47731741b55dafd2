// Resources compiled by rescomp into the test module KTRES.VBX and into this
// test program, found through the platform.

#include "module_events.h"
#include "platform/kernel.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const ResourceData& data)
{
    return Bytes(data.bytes, data.bytes + data.size);
}

void Append(Bytes& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

// A BITMAPINFOHEADER, uncompressed, no resolution, all 2^bits colours used.
void AppendInfoHeader(Bytes& out, uint8_t width, uint8_t height, uint8_t bits, uint8_t imageSize)
{
    // The arguments are single bytes, so values up to 255 fit and the upper bytes of the fields
    // are written as zeros. These 24 bytes and the 16 zeros below make the 40 of the header.
    Append(out, {40, 0, 0, 0, width, 0, 0, 0, height, 0, 0, 0, 1, 0, bits, 0, 0, 0, 0, 0, imageSize, 0, 0, 0});
    out.insert(out.end(), 16, 0);
}

class KernelResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the load, because the module's start-up routine records events that
        // EachModuleFindsOnlyItsOwn counts.
        kerneltest::ModuleEvents().clear();
        ASSERT_TRUE(PlatformInit({.backend = BackendKind::Headless}));
        m_module = LoadLibrary("KTRES.VBX");
        ASSERT_GE(m_module, 32) << GetLastLoadError();
    }
    void TearDown() override { PlatformShutdown(); }

    // `out` is filled only when the resource is found, and with a copy, so the bytes can be
    // compared later without the module's own data.
    BOOL Find(HINSTANCE module, WORD type, const char* name, Bytes* out = nullptr)
    {
        ResourceData data;
        BOOL found = FindModuleResource(module, type, name, &data);
        if (found && out)
            *out = BytesOf(data);
        return found;
    }

    HINSTANCE m_module = 0;
};

TEST_F(KernelResources, ATiny4BitPictureIsExactlyItsPackedDib)
{
    Bytes expected;
    // Three 4-bit pixels take 2 bytes and are padded to 4; two rows give the image size of 8.
    AppendInfoHeader(expected, 3, 2, 4, 8);
    Append(expected, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00}); // black, red, green
    expected.insert(expected.end(), 13 * 4, 0);                                                // unused entries
    // Two pixels share a byte, the left one in the upper half: green, red and black are indices 2,
    // 1 and 0, hence 0x21 0x00. The last half byte is filling.
    Append(expected, {0x21, 0x00, 0x00, 0x00});                                                // bottom row "gr."
    Append(expected, {0x10, 0x20, 0x00, 0x00});                                                // top row "r.g"

    Bytes bitmap;
    ASSERT_TRUE(Find(m_module, RT_BITMAP, "#8000", &bitmap));
    EXPECT_EQ(bitmap, expected);

    Bytes same;
    EXPECT_TRUE(Find(m_module, RT_BITMAP, MakeIntResource(8000), &same));
    EXPECT_EQ(same, expected);
    EXPECT_TRUE(Find(m_module, RT_BITMAP, "toolbox", &same)) << "a named resource, in any case";
    EXPECT_EQ(same, expected);
}

TEST_F(KernelResources, AOneBitPictureHasTwoColoursAndPaddedRows)
{
    Bytes expected;
    AppendInfoHeader(expected, 9, 2, 1, 8);
    Append(expected, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00});
    // Nine pixels need a second byte for the last one. `.` is 1, so the row is 1000 0000 and then
    // a 1 in the top bit of the next byte: 0x80 0x80.
    Append(expected, {0x80, 0x80, 0x00, 0x00}); // bottom row ".#######.": index 1 is white
    Append(expected, {0x7F, 0x00, 0x00, 0x00}); // top row "#.......#"
    Bytes bitmap;
    ASSERT_TRUE(Find(m_module, RT_BITMAP, "#8003", &bitmap));
    EXPECT_EQ(bitmap, expected);
}

TEST_F(KernelResources, AnIconIsAWholeIcoImageWithItsMask)
{
    Bytes expected;
    Append(expected, {0, 0, 1, 0, 1, 0});                                       // an icon file with one picture
    // The 120 bytes are the 40 of the info header, 64 of palette, 8 of colours and 8 of mask.
    Append(expected, {2, 2, 16, 0, 1, 0, 4, 0, 120, 0, 0, 0, 22, 0, 0, 0});     // 2 x 2, 16 colours, at 22
    AppendInfoHeader(expected, 2, 4, 4, 16);                                    // twice the height: colours + mask
    Append(expected, {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0}); // blue, white, red, black
    expected.insert(expected.end(), 12 * 4, 0);
    // The upper row is the clear pixel and a blue one, indices 3 and 0, which makes 0x30; the mask
    // marks the same left pixel with 0x80.
    Append(expected, {0x12, 0, 0, 0, 0x30, 0, 0, 0}); // colours bottom-up; the clear pixel holds black (3)
    Append(expected, {0x00, 0, 0, 0, 0x80, 0, 0, 0}); // mask bottom-up; 1 = transparent

    Bytes icon;
    ASSERT_TRUE(Find(m_module, RT_GROUP_ICON, "#1", &icon));
    EXPECT_EQ(icon, expected);
}

TEST_F(KernelResources, DataAndVersionEntries)
{
    Bytes about;
    ASSERT_TRUE(Find(m_module, RT_RCDATA, "#5", &about));
    EXPECT_EQ(std::string(about.begin(), about.end()), "About the test module.\r\nSecond line.\r\n");

    char buffer[64];
    EXPECT_EQ(GetModuleVersionString(m_module, "FileVersion", buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "1.01");
    EXPECT_EQ(GetModuleVersionString(m_module, "productname", buffer, sizeof buffer), 18);
    EXPECT_STREQ(buffer, "Kernel Test Module");
    // A buffer of 7 holds 6 characters and the NUL, so the name is cut after `Kernel`.
    EXPECT_EQ(GetModuleVersionString(m_module, "ProductName", buffer, 7), 6);
    EXPECT_STREQ(buffer, "Kernel");
    // A missing name also empties the buffer, which still held `Kernel` from the call before.
    EXPECT_EQ(GetModuleVersionString(m_module, "InternalName", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(KernelResources, EachModuleFindsOnlyItsOwn)
{
    EXPECT_EQ(kerneltest::CountEvents("resource LibMain finds its bitmap"), 1);
    EXPECT_EQ(kerneltest::ModuleEvents().back().second, TRUE) << "the start-up routine can use its resources";

    Bytes program;
    // Handle 0 stands for the program itself, and so does the handle from GetProgramInstance.
    ASSERT_TRUE(Find(0, RT_RCDATA, "#7", &program));
    EXPECT_EQ(std::string(program.begin(), program.end()), "resources of the test program");
    EXPECT_TRUE(Find(GetProgramInstance(), RT_RCDATA, "#7"));
    char buffer[16];
    EXPECT_EQ(GetModuleVersionString(0, "FileVersion", buffer, sizeof buffer), 3);

    EXPECT_FALSE(Find(m_module, RT_RCDATA, "#7")) << "the program's resource is not the module's";
    EXPECT_FALSE(Find(0, RT_BITMAP, "#8000")) << "the module's resource is not the program's";
    EXPECT_FALSE(Find(m_module, RT_BITMAP, "#8001"));
    EXPECT_FALSE(Find(m_module, RT_RCDATA, "#8000")) << "the type must match";
    // The number after `#` has to be complete and in range: no digits, zero, a value beyond 16
    // bits and a trailing letter are refused, and so is an empty name.
    for (const char* bad : {"#", "#0", "#70000", "#12a", ""})
        EXPECT_FALSE(Find(m_module, RT_BITMAP, bad)) << bad;
    EXPECT_FALSE(Find(999, RT_BITMAP, "#8000"));

    FreeLibrary(m_module);
    EXPECT_FALSE(Find(m_module, RT_BITMAP, "#8000")) << "a freed module has no resources";
}

} // namespace
