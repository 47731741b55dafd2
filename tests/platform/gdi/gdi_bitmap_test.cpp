// Bitmaps: .BMP and packed-DIB decoding of every depth, resources found by
// number, damaged data, and the blits (raster operations, monochrome
// conversion, stretching, overlapping copies).

#include "gdi_fixture.h"

#include "dib_builder.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <array>

namespace {

using platform::Surface;

using BitmapTest = GdiTest;

// The first two entries are black and red, not black and white, so a one-bit picture made from
// them still counts as a colour one.
const std::array<uint32_t, 6> Colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x808080};

// The colour the test pictures have at (x, y), with the alpha byte set to opaque. For x = 3, y = 2
// and six colours the index is 7 % 6 = 1, which gives 0xFFFF0000.
uint32_t Expected(int x, int y, int count) { return 0xFF000000u | Colours[size_t(x + 2 * y) % size_t(count)]; }

// Without a surface this records a failure and returns an empty one, so the caller gets a valid
// reference; it is static because the reference outlives the call.
const Surface& PixelsOf(HBITMAP bitmap)
{
    const Surface* s = platform::gdi::SurfaceOfBitmap(bitmap);
    EXPECT_NE(s, nullptr);
    static Surface none;
    return s ? *s : none;
}

TEST_F(BitmapTest, BmpFilesOfEveryDepthDecodeExactly)
{
    struct Case {
        int bits;
        int height; // negative: top-down rows
        int colours;
    };
    const Case cases[] = {{1, 3, 2}, {4, 3, 6}, {8, 3, 6}, {24, 3, 6}, {32, 3, 6},
                          {1, -3, 2}, {4, -3, 6}, {8, -3, 6}, {24, -3, 6}, {32, -3, 6}};
    for (const Case& c : cases) {
        dib::Picture picture;
        picture.width = 11; // odd, so every row needs padding
        picture.height = c.height;
        picture.bitsPerPixel = c.bits;
        if (c.bits <= 8) {
            picture.palette.assign(Colours.begin(), Colours.begin() + c.colours);
            // The 200 entries move the pixels to offset 14 + 40 + 800 = 854, so the decoder has to
            // follow the stored count and offset instead of the six colours in use.
            if (c.bits == 8)
                picture.palette.resize(200, 0x123456); // a palette longer than it needs
        }
        // Up to 8 bits the stored value is a palette index, above that the colour itself. The
        // lambda refers to the loop's case and is called by BmpFile within the same round.
        picture.pixel = [&](int x, int y) -> uint32_t {
            int index = (x + 2 * y) % c.colours;
            return c.bits <= 8 ? uint32_t(index) : Colours[size_t(index)];
        };
        dib::Bytes file = dib::BmpFile(picture);
        HBITMAP bitmap = LoadBitmapFromBmpData(file.data(), DWORD(file.size()));
        ASSERT_NE(bitmap, 0) << c.bits << " bits, height " << c.height;
        const Surface& s = PixelsOf(bitmap);
        ASSERT_EQ(s.width, 11);
        // The sign of the stored height gives the row order alone; -3 still makes a bitmap three
        // rows high.
        ASSERT_EQ(s.height, 3);
        // The same picture is expected for both row orders. The 32-bit files store 0 in their
        // fourth byte, yet the pixels must come out with alpha 0xFF.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(s.At(x, y), Expected(x, y, c.colours)) << c.bits << " bits at " << x << "," << y;
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmBitsPixel, 32) << "black and red is a colour picture, whatever its depth";
    }
}

TEST_F(BitmapTest, DamagedDataIsRefused)
{
    dib::Picture picture;
    picture.width = 4;
    picture.height = 4;
    picture.bitsPerPixel = 24;
    picture.pixel = [](int, int) { return 0xFFFFFFu; };
    dib::Bytes good = dib::BmpFile(picture);
    // The undamaged file, 54 bytes of headers and four rows of 12 bytes, must load first; each
    // refusal below then follows from the one thing changed.
    ASSERT_NE(LoadBitmapFromBmpData(good.data(), DWORD(good.size())), 0);

    // The width is stored low byte first at offset 18: 14 bytes of file header, then the 4-byte
    // header size.
    auto withWidth = [&](uint32_t width) {
        dib::Bytes b = good;
        b[18] = uint8_t(width);
        b[19] = uint8_t(width >> 8);
        b[20] = uint8_t(width >> 16);
        b[21] = uint8_t(width >> 24);
        return b;
    };
    // One byte short of 102, so the last row is incomplete.
    dib::Bytes truncated(good.begin(), good.end() - 1);
    dib::Bytes notBmp = good;
    notBmp[0] = 'X';
    dib::Bytes badDepth = good;
    // Offset 28 is the low byte of the bits per pixel, and 7 is no valid depth.
    badDepth[28] = 7;
    dib::Bytes compressed = good;
    compressed[30] = 1; // run-length encoded: not read
    dib::Bytes offsetPastEnd = good;
    // The offset of the pixels becomes 0xFFFF, far beyond the 102 bytes of the file.
    offsetPastEnd[10] = 0xFF;
    offsetPastEnd[11] = 0xFF;
    // The largest width makes a row size that overflows 32-bit arithmetic, and 0x80000000 is
    // negative when read as signed. The last case is empty data of size 0.
    const dib::Bytes cases[] = {truncated, notBmp, badDepth, compressed, offsetPastEnd,
                                withWidth(0), withWidth(0x7FFFFFFF), withWidth(0x80000000u), {}};
    for (const dib::Bytes& data : cases)
        EXPECT_EQ(LoadBitmapFromBmpData(data.data(), DWORD(data.size())), 0) << data.size();
    // A null pointer is refused even when the size claims there is data.
    EXPECT_EQ(LoadBitmapFromBmpData(nullptr, 100), 0);

    // A 2 MB one-bit file that would take 64 MB of pixels: refused, not allocated.
    dib::Picture huge;
    huge.width = 16384;
    huge.height = 1;
    huge.bitsPerPixel = 1;
    huge.palette = {0x000000, 0xFFFFFF};
    huge.pixel = [](int, int) { return 0u; };
    dib::Bytes big = dib::BmpFile(huge);
    // The height at offset 22 is patched from 1 to 0x0401 = 1025, and the resize below adds the
    // 1024 missing rows of 2048 bytes. The data is then complete, so the refusal comes from the
    // pixel size: 16384 x 1025 x 4 bytes is just over 64 MB.
    big[22] = 0x01; // height 1025
    big[23] = 0x04;
    big.resize(big.size() + 2048 * 1024, 0);
    EXPECT_EQ(LoadBitmapFromBmpData(big.data(), DWORD(big.size())), 0);
    // The byte after it still holds 0x04, so the height reads 0x0400 and the pixels take exactly
    // 64 MB. The one row left over at the end does no harm.
    big[22] = 0x00; // height 1024: just within the limit
    EXPECT_NE(LoadBitmapFromBmpData(big.data(), DWORD(big.size())), 0);
}

TEST_F(BitmapTest, TheCoreHeaderFormIsRead)
{
    // The 12-byte header with three-byte palette entries.
    dib::Bytes b{'B', 'M'};
    dib::Put32(b, 0);
    dib::Put32(b, 0);
    // The pixels follow the 14-byte file header, the 12-byte header and two palette entries of
    // three bytes, at offset 32.
    dib::Put32(b, 14 + 12 + 6);
    dib::Put32(b, 12);
    // In this form the fields are 16 bits wide: width 2, height 1, one plane, one bit per pixel.
    dib::Put16(b, 2);
    dib::Put16(b, 1);
    dib::Put16(b, 1);
    dib::Put16(b, 1);
    for (uint8_t c : {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}) // red, then blue (B, G, R order)
        b.push_back(c);
    // Written low byte first, the row begins with 0x40, binary 01000000. The leftmost pixel is the
    // highest bit, and the three zero bytes pad the row to four.
    dib::Put32(b, 0x40); // the one row: index 0, then 1
    HBITMAP bitmap = LoadBitmapFromBmpData(b.data(), DWORD(b.size()));
    ASSERT_NE(bitmap, 0);
    EXPECT_EQ(PixelsOf(bitmap).At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelsOf(bitmap).At(1, 0), 0xFF0000FFu);
}

// The resource path: LoadBitmap(module, "#8003") finds an RT_BITMAP packed
// DIB, and the picture goes through a memory context onto a window.
class BitmapResourceTest : public GdiTest {
protected:
    // The kernel is started before the fixture and stopped after it, so TearDown runs in the
    // reverse order.
    void SetUp() override
    {
        platform::InitKernel();
        GdiTest::SetUp();
        dib::Picture picture;
        picture.width = 28;
        picture.height = 28;
        picture.bitsPerPixel = 1;
        picture.palette = {0x000000, 0xFFFFFF};
        // Squares of four pixels, with index 0 (black) at the top left.
        picture.pixel = [](int x, int y) { return uint32_t((x / 4 + y / 4) % 2); };
        m_dib = dib::PackedDib(picture);
        m_entries[0] = platform::ResourceEntry{RT_BITMAP, 8003, nullptr, m_dib.data(), DWORD(m_dib.size())};
        m_table = platform::ResourceTable{m_entries, 1};
        // The table is registered by address and its entry points into m_dib, so all three are
        // members and live until TearDown unregisters the table.
        platform::RegisterResourceTable(&m_table);
    }
    void TearDown() override
    {
        platform::UnregisterResourceTable(&m_table);
        GdiTest::TearDown();
        platform::ShutdownKernel();
    }
    dib::Bytes m_dib;
    platform::ResourceEntry m_entries[1];
    platform::ResourceTable m_table;
};

TEST_F(BitmapResourceTest, LoadBitmapAndBitBltDrawTheResourceExactly)
{
    // Green appears nowhere in the resource, so a pixel the blit should have left alone is easy to
    // tell.
    Surface window(40, 40, 0xFF00FF00u);
    // The context's origin is (5, 5), so drawing at (0, 0) lands there on the surface, while the
    // clip rectangle leaves the whole window open.
    HDC windowDc = platform::gdi::CreateSurfaceDc(&window, POINT{5, 5}, RECT{0, 0, 40, 40}, 7);

    HBITMAP bitmap = LoadBitmap(0, "#8003");
    ASSERT_NE(bitmap, 0);
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "a black-and-white picture is monochrome";
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ASSERT_NE(previous, 0);
    EXPECT_TRUE(BitBlt(windowDc, 0, 0, 28, 28, memory, 0, 0, SRCCOPY));
    // The old bitmap is selected back before the new one is deleted, since a bitmap still selected
    // into a context must not be deleted.
    EXPECT_EQ(SelectObject(memory, previous), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    platform::gdi::DeleteSurfaceDc(windowDc);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // 28 pixels from 5 on end before 33. Inside, surface pixel (9, 5) is picture pixel (4,
            // 0), in the second square, and so white.
            bool inside = x >= 5 && x < 33 && y >= 5 && y < 33;
            uint32_t expected = !inside ? 0xFF00FF00u
                                : ((x - 5) / 4 + (y - 5) / 4) % 2 ? 0xFFFFFFFFu
                                                                  : 0xFF000000u;
            ASSERT_EQ(window.At(x, y), expected) << x << "," << y;
        }
    // A number that is not registered and a null name both answer 0.
    EXPECT_EQ(LoadBitmap(0, "#8004"), 0);
    EXPECT_EQ(LoadBitmap(0, nullptr), 0);
}

TEST_F(BitmapTest, RasterOperationsCombinePatternSourceAndDestination)
{
    // Destination 0x0F0F0F-ish, source 0x3C3C3C, brush 0x55AA00: every
    // operation's answer per channel.
    const COLORREF dest = Rgb(0x0F, 0xF0, 0x33);
    const COLORREF source = Rgb(0x3C, 0x3C, 0xCC);
    const COLORREF pattern = Rgb(0x55, 0xAA, 0x00);
    // Works out the expected colour by applying f to red, green and blue in turn. For SRCAND, 3C
    // 3C CC and 0F F0 33 give 0C 30 00. Every f takes pattern, source and destination, even where
    // it ignores some, so that one pointer type fits them all.
    auto op = [](BYTE (*f)(BYTE p, BYTE s, BYTE d), COLORREF p, COLORREF s, COLORREF d) {
        return Rgb(f(RedOf(p), RedOf(s), RedOf(d)), f(GreenOf(p), GreenOf(s), GreenOf(d)),
                   f(BlueOf(p), BlueOf(s), BlueOf(d)));
    };
    struct Case {
        DWORD rop;
        COLORREF expected;
        const char* name;
    };
    const Case cases[] = {
        {SRCCOPY, source, "SRCCOPY"},
        {SRCAND, op([](BYTE, BYTE s, BYTE d) { return BYTE(s & d); }, pattern, source, dest), "SRCAND"},
        {SRCPAINT, op([](BYTE, BYTE s, BYTE d) { return BYTE(s | d); }, pattern, source, dest), "SRCPAINT"},
        {SRCINVERT, op([](BYTE, BYTE s, BYTE d) { return BYTE(s ^ d); }, pattern, source, dest), "SRCINVERT"},
        {PATCOPY, pattern, "PATCOPY"},
        {BLACKNESS, Black, "BLACKNESS"},
        {WHITENESS, White, "WHITENESS"},
        {DSTINVERT, op([](BYTE, BYTE, BYTE d) { return BYTE(~d); }, pattern, source, dest), "DSTINVERT"},
        // An operation without a direct path: the pattern XOR the
        // destination (PATINVERT), and "source AND NOT destination".
        {0x005A0049, op([](BYTE p, BYTE, BYTE d) { return BYTE(p ^ d); }, pattern, source, dest), "PATINVERT"},
        {0x00440328, op([](BYTE, BYTE s, BYTE d) { return BYTE(s & ~d); }, pattern, source, dest), "SRCERASE"},
    };
    HDC src = MakeCanvas(4, 4, source);
    for (const Case& c : cases) {
        // Each operation gets a fresh destination, because the blit overwrites it and several
        // results depend on its old colour.
        HDC dst = MakeCanvas(4, 4, dest);
        HGDIOBJ old = SelectObject(dst, CreateSolidBrush(pattern));
        // The 2 x 2 block covers (1, 1) to (2, 2), so the corners (0, 0) and (3, 3) must keep
        // their colour.
        EXPECT_TRUE(BitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(dst, 1, 1), c.expected) << c.name;
        EXPECT_EQ(GetPixel(dst, 2, 2), c.expected) << c.name;
        EXPECT_EQ(GetPixel(dst, 0, 0), dest) << c.name;
        EXPECT_EQ(GetPixel(dst, 3, 3), dest) << c.name;
        // Selecting the old brush back returns the pattern brush, which is then free to be
        // deleted.
        DeleteObject(SelectObject(dst, old));
        DeleteDC(dst);
    }
    // PatBlt takes the operations that need no source and refuses the others.
    HDC dst = MakeCanvas(4, 4, dest);
    SelectObject(dst, CreateSolidBrush(pattern));
    // From (3, 3) a size of -2 covers columns and rows 1 and 2; the starting point itself stays
    // outside.
    EXPECT_TRUE(PatBlt(dst, 3, 3, -2, -2, PATCOPY));
    EXPECT_EQ(GetPixel(dst, 1, 1), pattern) << "a negative size reaches back from the point";
    EXPECT_EQ(GetPixel(dst, 3, 3), dest);
    EXPECT_FALSE(PatBlt(dst, 0, 0, 1, 1, SRCCOPY));
}

TEST_F(BitmapTest, MonochromeBitmapsTakeTheContextColours)
{
    // A 1-bit device bitmap: rows padded to 16 bits, 1 = white.
    const uint8_t bits[] = {0xA0, 0x00, 0x50, 0x00}; // 4 x 2: ".#.#" over "#.#." ('.' white)
    // 0xA0 begins with bits 1010 and 0x50 with 0101. Each row's second byte is padding.
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    ASSERT_NE(mono, 0);
    HDC src = CreateCompatibleDC(0);
    SelectObject(src, mono);
    HDC dst = MakeCanvas(4, 2);
    // The colours are set on the destination: converting from monochrome uses the colours of the
    // context drawn to.
    SetTextColor(dst, Red);
    SetBkColor(dst, Blue);
    BitBlt(dst, 0, 0, 4, 2, src, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst, 0, 0), Blue) << "white becomes the background colour";
    EXPECT_EQ(GetPixel(dst, 1, 0), Red) << "black becomes the text colour";
    EXPECT_EQ(GetPixel(dst, 0, 1), Red);
    EXPECT_EQ(GetPixel(dst, 1, 1), Blue);

    // Colour into monochrome: the source's background colour is white.
    HDC colour = MakeCanvas(2, 1, Red);
    SetPixel(colour, 1, 0, Blue);
    // In this direction the source context's background colour decides: blue pixels become white
    // and the red one black.
    SetBkColor(colour, Blue);
    HDC maskDc = CreateCompatibleDC(0);
    // A new memory context holds a one-bit bitmap until another is selected, so this must be done
    // before the mask goes in.
    HBITMAP mask = CreateCompatibleBitmap(maskDc, 2, 1);
    BITMAP info;
    GetObject(mask, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "compatible with a fresh memory context's bitmap";
    SelectObject(maskDc, mask);
    BitBlt(maskDc, 0, 0, 2, 1, colour, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDc, 0, 0), Black);
    EXPECT_EQ(GetPixel(maskDc, 1, 0), White);

    Surface window(4, 4);
    HDC windowDc = platform::gdi::CreateSurfaceDc(&window, POINT{}, RECT{0, 0, 4, 4}, 1);
    HBITMAP fromWindow = CreateCompatibleBitmap(windowDc, 3, 3);
    GetObject(fromWindow, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32) << "compatible with a window: colour";
    platform::gdi::DeleteSurfaceDc(windowDc);
}

TEST_F(BitmapTest, StretchBltScalesAndMirrors)
{
    HDC src = MakeCanvas(2, 1);
    SetPixel(src, 0, 0, Red);
    SetPixel(src, 1, 0, Blue);
    HDC dst = MakeCanvas(4, 2);
    // Each source pixel covers two columns and both rows: red in columns 0 and 1, blue in 2 and 3.
    EXPECT_TRUE(StretchBlt(dst, 0, 0, 4, 2, src, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(GetPixel(dst, 0, 1), Red);
    EXPECT_EQ(GetPixel(dst, 1, 0), Red);
    EXPECT_EQ(GetPixel(dst, 2, 1), Blue);
    EXPECT_EQ(GetPixel(dst, 3, 0), Blue);
    // A negative width mirrors the picture.
    EXPECT_TRUE(StretchBlt(dst, 4, 0, -4, 1, src, 0, 0, 2, 1, SRCCOPY));
    // The area runs from 4 back to 0, so the first source pixel, red, ends up on the right. Row 1
    // is untouched by this call and keeps the earlier picture.
    EXPECT_EQ(GetPixel(dst, 0, 0), Blue);
    EXPECT_EQ(GetPixel(dst, 3, 0), Red);
    // Shrinking picks one source pixel per destination pixel.
    HDC one = MakeCanvas(1, 1);
    // Reads the four pixels of row 1. Which of them is chosen is left open, but a blend of red and
    // blue would fail.
    StretchBlt(one, 0, 0, 1, 1, dst, 0, 1, 4, 1, SRCCOPY);
    COLORREF c = GetPixel(one, 0, 0);
    EXPECT_TRUE(c == Red || c == Blue);
}

TEST_F(BitmapTest, BitBltWithinOneSurfaceReadsTheOldPixels)
{
    // Scrolling a row to the right by one: each pixel must come from the
    // unchanged original, not from a pixel already moved.
    HDC dc = MakeCanvas(5, 1);
    const COLORREF row[] = {Red, Blue, Black, Rgb(1, 2, 3), Rgb(4, 5, 6)};
    for (int x = 0; x < 5; ++x)
        SetPixel(dc, x, 0, row[x]);
    // Columns 0 to 3 move to 1 to 4. A plain left-to-right copy in place would read its own output
    // and turn the whole row red.
    BitBlt(dc, 1, 0, 4, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dc, 0, 0), Red);
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(GetPixel(dc, x, 0), row[x - 1]) << x;
    // A source partly outside its bitmap copies only what exists.
    HDC dst = MakeCanvas(3, 1, Rgb(9, 9, 9));
    // Column 3 now holds row[2] and column 4 holds row[3]. Column 5 does not exist, so the third
    // destination pixel keeps its fill.
    BitBlt(dst, 0, 0, 3, 1, dc, 3, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst, 0, 0), row[2]);
    EXPECT_EQ(GetPixel(dst, 1, 0), row[3]);
    EXPECT_EQ(GetPixel(dst, 2, 0), Rgb(9, 9, 9));
    EXPECT_FALSE(BitBlt(dst, 0, 0, 1, 1, 0, 0, 0, SRCCOPY)) << "no source context";
}

TEST_F(BitmapTest, CreateBitmapReadsDeviceBits)
{
    // 24 bits, rows padded to 16 bits: 1 x 2 = 3 bytes + 1 pad per row.
    const uint8_t bits[] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
    // Device bits start with the top row, unlike a DIB of positive height. Each pixel is stored
    // blue, green, red, so 00 00 FF is red on top and FF 00 00 is blue below it.
    HBITMAP bitmap = CreateBitmap(1, 2, 1, 24, bits);
    EXPECT_EQ(PixelsOf(bitmap).At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelsOf(bitmap).At(0, 1), 0xFF0000FFu);
    // Refused in turn: a width of zero, two planes, and a depth of 7 bits.
    EXPECT_EQ(CreateBitmap(0, 1, 1, 32, nullptr), 0);
    EXPECT_EQ(CreateBitmap(1, 1, 2, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(1, 1, 1, 7, nullptr), 0);
    // The pixels would take just 400,000 bytes, so it is the width itself that is too large here.
    EXPECT_EQ(CreateBitmap(100000, 1, 1, 32, nullptr), 0);
}

} // namespace
