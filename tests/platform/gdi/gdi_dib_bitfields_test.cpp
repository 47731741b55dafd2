// Bit-field DIBs through every reader that takes them (a .BMP file, an
// RT_BITMAP resource, an .ICO entry): masks after a 40-byte header or inside
// a longer one are used, and a header too short to hold its masks is refused
// without a byte read past the data, which ends at a page that cannot be read.

#include "gdi_fixture.h"

#include "dib_builder.h"
#include "guarded_bytes.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <string>

namespace {

using dib::Bytes;
using dib::Put16;
using dib::Put32;

constexpr uint32_t BiBitfields = 3;

struct BitfieldsCase {
    const char* name;
    uint32_t headerSize;
    int bitsPerPixel;
    uint32_t masks[4];  // red, green, blue, alpha (alpha only in a header of 56 bytes or more)
    uint32_t pixels[2]; // the one row, left to right, as stored
    bool withBits;      // false: the data ends where the masks should be
    bool decodes;
    uint32_t bitmapPixels[2]; // as a bitmap shows them (opaque)
    uint32_t iconPixels[2];   // as an icon keeps them (straight alpha)
};

const BitfieldsCase Cases[] = {
    {"16-bit 5-6-5, masks after a 40-byte header", 40, 16, {0xF800, 0x07E0, 0x001F, 0}, {0xF800, 0x001F}, true,
     true, {0xFFFF0000u, 0xFF0000FFu}, {0xFFFF0000u, 0xFF0000FFu}},
    {"16-bit 5-6-5, masks inside a 52-byte header", 52, 16, {0xF800, 0x07E0, 0x001F, 0}, {0x07E0, 0xF800}, true,
     true, {0xFF00FF00u, 0xFFFF0000u}, {0xFF00FF00u, 0xFFFF0000u}},
    {"32-bit with an alpha mask inside a 56-byte header", 56, 32,
     {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}, {0x0000FF80, 0xFF0000FF}, true, true,
     {0xFFFF0000u, 0xFF0000FFu}, {0x80FF0000u, 0xFF0000FFu}},
    {"32-bit with its masks inside a 108-byte header", 108, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
     {0x00FFFFFF, 0x00000000}, true, true, {0xFFFFFFFFu, 0xFF000000u}, {0xFFFFFFFFu, 0xFF000000u}},
    {"masks cut short after a 40-byte header", 40, 16, {0xF800, 0x07E0, 0x001F, 0}, {0, 0}, false, false, {}, {}},
    {"44-byte header", 44, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, {0, 0}, false, false, {}, {}},
    {"48-byte header", 48, 16, {0xF800, 0x07E0, 0x001F, 0}, {0, 0}, false, false, {}, {}},
    {"51-byte header", 51, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, {0, 0}, false, false, {}, {}},
    {"44-byte header with bits after it", 44, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
     {0x00FF0000, 0x0000FF00}, true, false, {}, {}},
};

// A packed DIB of 2 x 1 pixels (2 x 2 in the header when it is an icon's).
// Without bits, the data stops inside the masks: after a 40-byte header, two
// of the three masks are there; a shorter header ends where it says it does.
Bytes PackedDib(const BitfieldsCase& c, bool icon)
{
    Bytes b;
    Put32(b, c.headerSize);
    Put32(b, 2);
    Put32(b, icon ? 2 : 1);
    Put16(b, 1);
    Put16(b, uint16_t(c.bitsPerPixel));
    Put32(b, BiBitfields);
    for (int i = 0; i < 5; ++i)
        Put32(b, 0);
    int maskCount = c.headerSize == 40 || c.headerSize >= 56 ? 4 : c.headerSize >= 52 ? 3 : 0;
    if (c.headerSize == 40)
        maskCount = c.withBits ? 3 : 2;
    for (int i = 0; i < maskCount; ++i)
        Put32(b, c.masks[i]);
    if (c.headerSize != 40)
        b.resize(c.headerSize, 0);
    if (!c.withBits)
        return b;
    for (uint32_t pixel : c.pixels)
        c.bitsPerPixel == 16 ? Put16(b, pixel) : Put32(b, pixel);
    if (icon)
        Put32(b, 0); // the AND mask's one row: both pixels shown
    return b;
}

Bytes BmpFile(const Bytes& packed, uint32_t headerSize)
{
    uint32_t bitsOffset = 14 + headerSize + (headerSize == 40 ? 12 : 0);
    Bytes b{'B', 'M'};
    Put32(b, uint32_t(14 + packed.size()));
    Put32(b, 0);
    Put32(b, bitsOffset);
    b.insert(b.end(), packed.begin(), packed.end());
    return b;
}

void ExpectPixels(const platform::Surface* surface, const uint32_t (&expected)[2], const std::string& what)
{
    ASSERT_NE(surface, nullptr) << what;
    ASSERT_EQ(surface->width, 2) << what;
    ASSERT_EQ(surface->height, 1) << what;
    EXPECT_EQ(surface->At(0, 0), expected[0]) << what;
    EXPECT_EQ(surface->At(1, 0), expected[1]) << what;
}

class DibBitfieldsTest : public GdiTest {
protected:
    void SetUp() override
    {
        platform::InitKernel();
        GdiTest::SetUp();
    }
    void TearDown() override
    {
        GdiTest::TearDown();
        platform::ShutdownKernel();
    }
};

TEST_F(DibBitfieldsTest, MasksAreReadOnlyFromBytesThatAreThere)
{
    for (const BitfieldsCase& c : Cases) {
        const std::string name = c.name;

        GuardedBytes file(BmpFile(PackedDib(c, false), c.headerSize));
        HBITMAP fromFile = LoadBitmapFromBmpData(file.data(), DWORD(file.size()));
        EXPECT_EQ(fromFile != 0, c.decodes) << name << " (.bmp file)";
        if (fromFile && c.decodes)
            ExpectPixels(platform::gdi::SurfaceOfBitmap(fromFile), c.bitmapPixels, name + " (.bmp file)");

        GuardedBytes packed(PackedDib(c, false));
        const platform::ResourceEntry entries[] = {{RT_BITMAP, 77, nullptr, packed.data(), DWORD(packed.size())}};
        const platform::ResourceTable table{entries, 1};
        platform::RegisterResourceTable(&table);
        HBITMAP fromResource = LoadBitmap(0, "#77");
        platform::UnregisterResourceTable(&table);
        EXPECT_EQ(fromResource != 0, c.decodes) << name << " (resource)";
        if (fromResource && c.decodes)
            ExpectPixels(platform::gdi::SurfaceOfBitmap(fromResource), c.bitmapPixels, name + " (resource)");

        GuardedBytes ico(dib::IcoFile({{2, 1, c.bitsPerPixel, PackedDib(c, true)}}));
        HICON icon = LoadIconFromIcoData(ico.data(), DWORD(ico.size()), 32);
        EXPECT_EQ(icon != 0, c.decodes) << name << " (.ico entry)";
        if (icon && c.decodes)
            ExpectPixels(platform::gdi::SurfaceOfIcon(icon), c.iconPixels, name + " (.ico entry)");
    }
}

} // namespace
