// The resource compiler's parts: the picture text, the binary forms, the
// manifest. (The resources built into the test module are checked end to
// end by resource_test.cpp.)

#include "compiler.h"
#include "dib_writer.h"
#include "manifest.h"
#include "pix_image.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace rescomp;

TEST(RescompPix, RejectsPicturesThatDoNotAddUp)
{
    const std::string header = "size 2 1\nbits 1\ncolour a 000000\n";
    struct Case {
        std::string text;
        PixUse use;
        const char* mentions;
    };
    const Case cases[] = {
        {"bits 1\ncolour a 000000\npixels\naa\n", PixUse::Bitmap, "size"},
        {"size 2 1\ncolour a 000000\n", PixUse::Bitmap, "bits must come before"},
        {"size 2 1\nbits 3\n", PixUse::Bitmap, "bits is 1, 4, 8 or 24"},
        {"size 0 1\n", PixUse::Bitmap, "above 0"},
        {"size 5000 1\nbits 24\npixels\n", PixUse::Bitmap, "at most 4096"},
        {"size 300 1\nbits 24\npixels\n", PixUse::Icon, "at most 256"},
        {header + "colour b FFFFFF\ncolour c 808080\n", PixUse::Bitmap, "at most 2 colours"},
        {header + "colour a 111111\n", PixUse::Bitmap, "has a colour already"},
        {header + "colour b 12345\n", PixUse::Bitmap, "RRGGBB"},
        {header + "colour b GG0000\n", PixUse::Bitmap, "RRGGBB"},
        {header + "transparent -\n", PixUse::Bitmap, "only icons"},
        {header + "pixels\nab\n", PixUse::Bitmap, "'b' has no colour"},
        {header + "pixels\na\n", PixUse::Bitmap, "has 1 characters, not 2"},
        {header + "pixels\n", PixUse::Bitmap, "0 rows of the 1"},
        {header + "pixels\naa\naa\n", PixUse::Bitmap, "more rows"},
        {header, PixUse::Bitmap, "no `pixels`"},
        {header + "palette\n", PixUse::Bitmap, "unknown header line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto image = ParsePix(c.text, c.use);
        ASSERT_FALSE(image);
        EXPECT_NE(image.Error().find(c.mentions), std::string::npos) << image.Error();
    }
}

TEST(RescompPix, RowsEndingInCarriageReturnAndTrailingBlankLinesAreFine)
{
    auto image = ParsePix("# note\r\nsize 2 1\r\nbits 1\r\ncolour # 000000\r\ncolour . #FFFFFF\r\npixels\r\n#.\r\n\r\n",
                          PixUse::Bitmap);
    ASSERT_TRUE(image) << image.Error();
    // Colours are numbered in the order of their `colour` lines, so `#` is 0 and `.` is 1. The
    // empty line after the row is not taken for a second row.
    EXPECT_EQ(image->At(0, 0), 0u) << "'#' in a row is a pixel, not a comment";
    EXPECT_EQ(image->At(1, 0), 1u);
}

TEST(RescompDib, TrueColourAndEightBitLayouts)
{
    auto rgb = ParsePix("size 2 1\nbits 24\ncolour r FF0000\ncolour b 0000FF\npixels\nrb\n", PixUse::Bitmap);
    ASSERT_TRUE(rgb) << rgb.Error();
    Bytes dib = PackedDib(*rgb);
    ASSERT_EQ(dib.size(), 40u + 8u) << "no palette; 6 bytes of pixels padded to 8";
    EXPECT_EQ(dib[14], 24);
    EXPECT_EQ(dib[20], 8) << "image size";
    EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), (Bytes{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0})) << "blue, green, red";

    auto indexed = ParsePix("size 5 1\nbits 8\ncolour a 010203\ncolour b 040506\npixels\nababa\n", PixUse::Bitmap);
    ASSERT_TRUE(indexed) << indexed.Error();
    dib = PackedDib(*indexed);
    // The palette has all 256 entries of 4 bytes although the picture names two colours. The row
    // of 5 one-byte pixels is padded to 8, as rows end on a multiple of 4.
    ASSERT_EQ(dib.size(), 40u + 256u * 4u + 8u);
    EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 48), (Bytes{3, 2, 1, 0, 6, 5, 4, 0}));
    EXPECT_EQ(Bytes(dib.end() - 8, dib.end()), (Bytes{0, 1, 0, 1, 0, 0, 0, 0}));
}

// An icon is drawn by masking the screen and then combining the colours with XOR. Where the mask
// lets the screen through, the colour has to be black, or it would change what shows there.
TEST(RescompDib, IconTransparencyNeedsBlackInTheColourRows)
{
    // A full two-colour palette without black leaves no room for the clear pixels.
    auto full = ParsePix("size 3 1\nbits 1\ncolour w FFFFFF\ncolour r FF0000\ntransparent -\npixels\nwr-\n", PixUse::Icon);
    ASSERT_TRUE(full) << full.Error();
    // The text itself is a good picture, so ParsePix accepts it; the refusal comes when the icon
    // is built, as both colours of the 1-bit palette are taken.
    auto refused = IcoImage(*full);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("black"), std::string::npos);

    // With black in the palette its index is used; in true colour the bytes are 0.
    auto withBlack = ParsePix("size 3 1\nbits 1\ncolour w FFFFFF\ncolour k 000000\ntransparent -\npixels\n-w-\n",
                              PixUse::Icon);
    ASSERT_TRUE(withBlack) << withBlack.Error();
    auto ico = IcoImage(*withBlack);
    ASSERT_TRUE(ico) << ico.Error();
    // Skips the 6-byte icon header, one 16-byte directory entry, the 40-byte info header and two
    // palette entries of 4 bytes: 22 + 40 + 8 = 70. The single colour row is padded to 4 bytes,
    // which puts the mask at 74.
    const size_t colours = 22 + 40 + 8;
    EXPECT_EQ((*ico)[colours], 0xA0) << "indices 1, 0, 1: black, white, black";
    EXPECT_EQ((*ico)[colours + 4], 0xA0) << "mask: the two clear pixels";

    auto trueColour = ParsePix("size 1 1\nbits 24\ncolour w FFFFFF\ntransparent -\npixels\n-\n", PixUse::Icon);
    ASSERT_TRUE(trueColour) << trueColour.Error();
    ico = IcoImage(*trueColour);
    ASSERT_TRUE(ico) << ico.Error();
    // True colour has no palette, so the pixels start at 22 + 40 = 62. Three bytes for one pixel
    // are padded to 4, and the mask follows at 66 with its top bit set for the clear pixel.
    EXPECT_EQ(Bytes(ico->begin() + 62, ico->begin() + 66), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ((*ico)[66], 0x80);
    EXPECT_EQ((*ico)[8], 0) << "a true-colour directory entry counts no palette";
}

TEST(RescompDib, BmpAndIcoFilesAreCheckedAndKept)
{
    // A 14-byte file header with only its signature filled in; zero in the size and offset fields
    // is accepted, and what follows the header is the result.
    Bytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes info(40, 0);
    info[0] = 40;
    bmp.insert(bmp.end(), info.begin(), info.end());
    auto dib = DibFromBmpFile(bmp);
    ASSERT_TRUE(dib) << dib.Error();
    EXPECT_EQ(*dib, info);
    EXPECT_FALSE(DibFromBmpFile(Bytes{'X', 'M'}));

    // The one directory entry promises 100 bytes of picture at offset 22, which is where the file
    // ends. Grown to 22 + 100 = 122 bytes it just holds them. The added bytes are zeros, so this
    // tests the extent and not the picture.
    Bytes ico = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100, 0, 0, 0, 22, 0, 0, 0};
    auto cut = CheckedIcoFile(ico);
    ASSERT_FALSE(cut) << "its picture lies past the end";
    ico.resize(122);
    EXPECT_TRUE(CheckedIcoFile(ico));
}

TEST(RescompManifest, ParsesEntriesAndRejectsMistakes)
{
    // The file name is the rest of the line and may hold blanks. A relative one is joined to the
    // folder passed in, an absolute one stays as it is.
    auto entries = ParseManifest("# c\nbitmap 8000 a b.pix\n  icon Main x.ico\nrcdata 5 /abs/f\nversion Name  Two words\n",
                                 "/src");
    ASSERT_TRUE(entries) << entries.Error();
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].id, 8000u);
    EXPECT_EQ((*entries)[0].file, "/src/a b.pix");
    EXPECT_EQ((*entries)[1].name, "Main");
    EXPECT_EQ((*entries)[2].file, "/abs/f");
    EXPECT_EQ((*entries)[3].value, "Two words");

    struct Case {
        const char* text;
        const char* mentions;
    };
    // `9x` starts like a number but is accepted neither as one nor as a name. Names are compared
    // without regard to case, so Pin and PIN clash. A version name cannot hold `=`, which
    // separates name and value in the version block.
    for (Case c : {Case{"picture 1 a.pix", "unknown kind"}, Case{"bitmap 0 a.pix", "neither"},
                   Case{"bitmap 70000 a.pix", "neither"}, Case{"bitmap 9x a.pix", "neither"},
                   Case{"bitmap 1", "names no file"}, Case{"bitmap", "needs a name"},
                   Case{"bitmap 1 a\nbitmap 1 b", "line 2: bitmap 1 is given twice"},
                   Case{"icon Pin a\nicon PIN b", "given twice"}, Case{"version A=B x", "cannot hold"},
                   Case{"version A 1\nversion a 2", "given twice"}}) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseManifest(c.text, ".");
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find(c.mentions), std::string::npos) << parsed.Error();
    }
    EXPECT_TRUE(ParseManifest("bitmap 1 a\nicon 1 a\nrcdata 1 a", ".")) << "one number in each type";
}

TEST(RescompCompile, BuildsTheVersionBlockAndNamesMissingFiles)
{
    kerneltest::TempFolder folder;
    kerneltest::WriteFile(folder.File("data.bin"), std::string("\0\1\2", 3));
    kerneltest::WriteFile(folder.File("ok.res"), "rcdata 3 data.bin\nversion A 1\nversion Empty\n");
    auto module = CompileManifest(folder.File("ok.res"));
    ASSERT_TRUE(module) << module.Error();
    // Three lines give two resources, as the version lines are gathered into one block.
    ASSERT_EQ(module->resources.size(), 2u);
    EXPECT_EQ(module->resources[0].bytes, (Bytes{0, 1, 2}));
    EXPECT_EQ(module->resources[1].type, TypeVersion);
    EXPECT_EQ(module->resources[1].id, VersionBlockId);
    const std::string block(module->resources[1].bytes.begin(), module->resources[1].bytes.end());
    // `A=1` and its NUL are 4 bytes, `Empty=` and its NUL are 7, and one more NUL closes the
    // block: 12.
    EXPECT_EQ(block, std::string("A=1\0Empty=\0\0", 12));
    EXPECT_EQ(module->inputs, (std::vector<std::string>{folder.File("ok.res"), folder.File("data.bin")}));

    kerneltest::WriteFile(folder.File("bad.res"), "rcdata 3 data.bin\nbitmap 4 gone.pix\n");
    auto bad = CompileManifest(folder.File("bad.res"));
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.Error().find("line 2: cannot open " + folder.File("gone.pix")), std::string::npos) << bad.Error();
}

} // namespace
