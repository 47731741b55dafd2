// Icons: choosing the directory entry, the AND mask's transparency, 32-bit
// alpha, PNG entries, icons from resources, the standard icons, and damaged
// files.

#include "gdi_fixture.h"

#include "dib_builder.h"
#include "guarded_bytes.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using platform::Surface;

using IconTest = GdiTest;

// A w x w icon of one colour whose left half is transparent by the mask.
dib::IcoEntry HalfMaskedIcon(int w, int bits, uint32_t colour)
{
    dib::Picture picture;
    picture.width = w;
    picture.height = w;
    picture.bitsPerPixel = bits;
    // Up to 8 bits a pixel is a palette index, above that the colour itself. Either way the masked
    // half is black, the colour that leaves the destination alone when an icon is combined through
    // its AND mask.
    if (bits <= 8) {
        picture.palette = {0x000000, colour};
        picture.pixel = [w](int x, int) { return x < w / 2 ? 0u : 1u; };
    } else {
        picture.pixel = [w, colour](int x, int) { return x < w / 2 ? 0u : colour; };
    }
    // The mask is given as a predicate that is true where the icon is transparent.
    return dib::IcoEntry{w, w, bits, dib::IconImage(picture, [w](int x, int) { return x < w / 2; })};
}

TEST_F(IconTest, TransparentPixelsKeepTheDestination)
{
    dib::Bytes ico = dib::IcoFile({HalfMaskedIcon(32, 4, 0xFF0000)});
    HICON icon = LoadIconFromIcoData(ico.data(), DWORD(ico.size()), 32);
    ASSERT_NE(icon, 0);
    SIZE size;
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 32);

    // A blue canvas differs from both the icon's red and its black masked half, so a wrongly
    // painted pixel shows up.
    HDC dc = MakeCanvas(40, 40, Blue);
    EXPECT_TRUE(DrawIcon(dc, 4, 4, icon));
    // Drawn at 4, 4, the 32 pixel icon covers columns 4 to 35: 4 to 19 are masked, 20 to 35 are
    // red, and the strip from 36 on must stay untouched.
    EXPECT_EQ(CountNot(dc, RECT{4, 4, 20, 36}, Blue), 0) << "the masked half shows what was there";
    EXPECT_EQ(CountNot(dc, RECT{20, 4, 36, 36}, Red), 0);
    EXPECT_EQ(CountNot(dc, RECT{36, 0, 40, 40}, Blue), 0);
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, so destroying it again and drawing with it both
    // have to fail.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
}

TEST_F(IconTest, TheEntryNearestThePreferredSizeWithTheMostColoursIsChosen)
{
    dib::Bytes ico = dib::IcoFile({
        HalfMaskedIcon(16, 4, 0x00FF00),
        HalfMaskedIcon(32, 1, 0xFFFFFF),
        HalfMaskedIcon(32, 8, 0xFF0000),
        HalfMaskedIcon(48, 24, 0x0000FF),
    });
    struct Case {
        int preferred;
        int expectedSide;
        uint32_t expectedColour;
    };
    // Size decides first, then depth. 30 is 2 away from 32 but 14 from 16; 64 is nearest to 48. At
    // 32 two entries tie and the 8-bit red one beats the 1-bit white one.
    const Case cases[] = {{16, 16, 0xFF00FF00u}, {32, 32, 0xFFFF0000u}, {30, 32, 0xFFFF0000u}, {64, 48, 0xFF0000FFu}};
    for (const Case& c : cases) {
        HICON icon = LoadIconFromIcoData(ico.data(), DWORD(ico.size()), c.preferred);
        ASSERT_NE(icon, 0) << c.preferred;
        const Surface* pixels = platform::gdi::SurfaceOfIcon(icon);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->width, c.expectedSide) << c.preferred;
        // The top right pixel lies in the unmasked half, so it carries the entry's colour with
        // full alpha; the top left one lies in the masked half.
        EXPECT_EQ(pixels->At(pixels->width - 1, 0), c.expectedColour) << c.preferred;
        EXPECT_EQ(pixels->At(0, 0) >> 24, 0u) << "masked pixels are transparent";
        DestroyIcon(icon);
    }
}

TEST_F(IconTest, ThirtyTwoBitIconsUseTheirAlpha)
{
    dib::Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.bitsPerPixel = 32;
    // Fully opaque red, then half-transparent white.
    picture.pixel = [](int x, int) { return x == 0 ? 0xFFFF0000u : 0x80FFFFFFu; };
    // The mask marks nothing as transparent, so whatever shows through must come from the alpha
    // channel.
    dib::Bytes ico = dib::IcoFile({{2, 1, 32, dib::IconImage(picture, [](int, int) { return false; })}});
    HICON icon = LoadIconFromIcoData(ico.data(), DWORD(ico.size()), 32);
    ASSERT_NE(icon, 0);
    HDC dc = MakeCanvas(2, 1, Black);
    DrawIcon(dc, 0, 0, icon);
    EXPECT_EQ(GetPixel(dc, 0, 0), Red);
    COLORREF blended = GetPixel(dc, 1, 0);
    // White with alpha 0x80 over black gives 255 * 128 / 255 = 128; the tolerance of 1 leaves room
    // for rounding.
    EXPECT_NEAR(RedOf(blended), 128, 1);
    EXPECT_EQ(RedOf(blended), BlueOf(blended));
}

TEST_F(IconTest, PngEntriesAreRead)
{
    // Everything but the centre pixel has alpha 0, so one drawing checks both the opaque and the
    // transparent case.
    Surface picture(3, 3, 0x00000000u);
    picture.At(1, 1) = 0xFF00FF00u;
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    std::string path = ::testing::TempDir() + "icon_entry_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(platform::gdi::WriteSurfacePng(picture, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    dib::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    // The PNG bytes go in as the entry's image just as they are, without the bitmap header and
    // mask that the other tests build with IconImage.
    dib::Bytes ico = dib::IcoFile({{3, 3, 32, png}});
    HICON icon = LoadIconFromIcoData(ico.data(), DWORD(ico.size()), 32);
    ASSERT_NE(icon, 0);
    HDC dc = MakeCanvas(3, 3, Blue);
    DrawIcon(dc, 0, 0, icon);
    EXPECT_EQ(GetPixel(dc, 1, 1), Rgb(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), Blue);
}

TEST_F(IconTest, DamagedIcoDataIsRefused)
{
    dib::Bytes good = dib::IcoFile({HalfMaskedIcon(16, 4, 0xFF0000)});
    // The undamaged data must load first, otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_NE(LoadIconFromIcoData(good.data(), DWORD(good.size()), 16), 0);
    dib::Bytes wrongType = good;
    // The type field starts at byte 2 of the header; 1 stands for icons and 2 for cursors.
    wrongType[2] = 3;
    dib::Bytes noEntries = good;
    // Byte 4 is the low byte of the entry count, which turns from 1 into 0.
    noEntries[4] = 0;
    dib::Bytes offsetPastEnd = good;
    // The first entry follows the 6-byte header and holds its image offset at byte 12, low byte
    // first. Setting the two low bytes makes the offset at least 65535, well past the end of this
    // small file.
    offsetPastEnd[6 + 12] = 0xFF;
    offsetPastEnd[6 + 13] = 0xFF;
    dib::Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    // Ten bytes hold the header and only 4 of the entry's 16 bytes.
    dib::Bytes directoryOnly(good.begin(), good.begin() + 10);
    for (const dib::Bytes& data : {wrongType, noEntries, offsetPastEnd, truncated, directoryOnly})
        EXPECT_EQ(LoadIconFromIcoData(data.data(), DWORD(data.size()), 16), 0) << data.size();
}

// An entry whose image is shorter than a header, 7 bytes before the end of a
// file of 4 GB: the depth is not looked up past the entry (an offset near
// 2^32 plus the header's length must not wrap round), and the entry is refused.
TEST_F(IconTest, AShortEntryAtTheEndOfAHugeFileIsNotReadPastItsEnd)
{
    constexpr size_t FileSize = 0xFFFFFFFFu;
    // This leaves 0xFFFFFFFF - 0xFFFFFFF8 = 7 bytes. Adding a 40-byte header to the offset in 32
    // bits would wrap round to 32, which looks like a valid position near the start.
    constexpr uint32_t Offset = 0xFFFFFFF8u;
    GuardedBytes file(FileSize);
    dib::Bytes directory = dib::IcoFile({{16, 16, 4, {}}});
    // Keeps just the 6-byte header and one 16-byte entry; the image itself is placed by hand at
    // the far end.
    directory.resize(22);
    directory[6 + 8] = 7; // the entry's size: what is left of the file
    // Writes the offset low byte first, as the format stores it: F8 FF FF FF.
    for (int i = 0; i < 4; ++i)
        directory[size_t(6 + 12 + i)] = uint8_t(Offset >> (8 * i));
    std::memcpy(file.data(), directory.data(), directory.size());
    file.data()[Offset] = 40; // starts as an image header would
    EXPECT_EQ(LoadIconFromIcoData(file.data(), DWORD(file.size()), 16), 0);
}

TEST_F(IconTest, StandardIconsAndCursorsAreThereAndStay)
{
    for (const char* name : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(0, name);
        ASSERT_NE(icon, 0) << name;
        SIZE size;
        GetIconSize(icon, &size);
        EXPECT_EQ(size.cx, 32);
        EXPECT_EQ(LoadIcon(0, name), icon) << "made once";
        // Destroying a standard icon reports success, yet the handle stays valid and the next load
        // returns the same one.
        EXPECT_TRUE(DestroyIcon(icon));
        EXPECT_EQ(LoadIcon(0, name), icon) << "a standard icon is not destroyed";
        // Some of it is drawn, some of it transparent.
        const Surface* pixels = platform::gdi::SurfaceOfIcon(icon);
        // Counts fully opaque pixels. More than 100 means something is drawn, and fewer than all
        // 1024 means that part of the square is left open.
        int opaque = 0;
        for (uint32_t px : pixels->pixels)
            opaque += (px >> 24) == 0xFF;
        EXPECT_GT(opaque, 100) << name;
        EXPECT_LT(opaque, 32 * 32) << name;
    }
    EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
    EXPECT_NE(LoadCursor(0, IDC_IBEAM), LoadCursor(0, IDC_ARROW));
    // A number that belongs to no standard icon and a null name both give 0 instead of some
    // default icon.
    EXPECT_EQ(LoadIcon(0, "#32600"), 0);
    EXPECT_EQ(LoadIcon(0, nullptr), 0);
}

// Adds a resource table with one group icon, number 1, to the GDI fixture. The table points at the
// entries and the entry at the icon's bytes, so all three are members and stay in place while the
// table is registered.
class IconResourceTest : public GdiTest {
protected:
    void SetUp() override
    {
        // The kernel starts before GDI, and TearDown undoes the steps in reverse order.
        platform::InitKernel();
        GdiTest::SetUp();
        m_ico = dib::IcoFile({HalfMaskedIcon(32, 4, 0x00FF00)});
        // Takes the address of the icon's bytes, so m_ico must be filled before this and not
        // resized afterwards.
        m_entries[0] = platform::ResourceEntry{RT_GROUP_ICON, 1, nullptr, m_ico.data(), DWORD(m_ico.size())};
        m_table = platform::ResourceTable{m_entries, 1};
        platform::RegisterResourceTable(&m_table);
    }
    void TearDown() override
    {
        // Comes first, so that nothing can look up the table once its members are destroyed.
        platform::UnregisterResourceTable(&m_table);
        GdiTest::TearDown();
        platform::ShutdownKernel();
    }
    dib::Bytes m_ico;
    platform::ResourceEntry m_entries[1];
    platform::ResourceTable m_table;
};

TEST_F(IconResourceTest, LoadIconFindsTheGroupIconResource)
{
    // "#1" names a resource by number and matches the entry registered in SetUp; "#2" has no
    // entry, so it finds nothing.
    HICON icon = LoadIcon(0, "#1");
    ASSERT_NE(icon, 0);
    HDC dc = MakeCanvas(32, 32, Blue);
    DrawIcon(dc, 0, 0, icon);
    // Column 0 is in the masked half and shows the canvas, column 31 in the green half.
    EXPECT_EQ(GetPixel(dc, 0, 0), Blue);
    EXPECT_EQ(GetPixel(dc, 31, 31), Rgb(0, 255, 0));
    EXPECT_EQ(LoadIcon(0, "#2"), 0);
}

} // namespace
