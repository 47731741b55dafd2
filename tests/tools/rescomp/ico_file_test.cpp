// rescomp --ico: a `.pix` icon written as an .ico file that the platform's
// icon reader loads with its colours and its clear pixels, failures that
// name the file, and a command that leaves either the whole file or none.

#include "compiler.h"
#include "platform/kernel/temp_folder.h"
#include "support/platform_test.h"

#include "platform/gdi.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using kerneltest::ReadFile;
using kerneltest::TempFolder;
using kerneltest::WriteFile;

// Red and green on a clear background, no black in the palette: rescomp
// has to add it for the clear pixels.
const char* const TwoColourIcon = "size 4 2\n"
                                  "bits 4\n"
                                  "colour r FF0000\n"
                                  "colour g 00FF00\n"
                                  "transparent .\n"
                                  "pixels\n"
                                  "r.g.\n"
                                  ".rr.\n";

using RescompIcoFile = PlatformTest;

// Compiles the icon in memory, loads it through the platform and draws it on a blue canvas. Blue
// is not among the icon's colours, so a blue pixel afterwards is one the icon left untouched.
TEST_F(RescompIcoFile, ThePlatformReadsTheIconItWrites)
{
    TempFolder folder;
    WriteFile(folder.File("pin.pix"), TwoColourIcon);
    auto ico = rescomp::CompileIconFile(folder.File("pin.pix"));
    ASSERT_TRUE(ico) << ico.Error();

    HICON icon = LoadIconFromIcoData(ico->data(), DWORD(ico->size()), 32);
    ASSERT_NE(icon, 0);
    SIZE size{};
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 2);

    const COLORREF blue = Rgb(0, 0, 255);
    HDC dc = CreateCompatibleDC(0);
    // 32 bits a pixel, so GetPixel returns the drawn colours exactly, without rounding to a
    // smaller palette.
    HBITMAP canvas = CreateBitmap(4, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 4, 2};
    HBRUSH brush = CreateSolidBrush(blue);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ASSERT_TRUE(DrawIcon(dc, 0, 0, icon));

    const COLORREF red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
    // The rows of the source in order: "r.g." gives red, blue, green, blue and ".rr." gives blue,
    // red, red, blue. The two rows differ, so an image written upside down would fail.
    const COLORREF expected[2][4] = {{red, blue, green, blue}, {blue, red, red, blue}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << "at " << x << ", " << y;

    // The canvas must leave the device context before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    DestroyIcon(icon);
}

// Gives each input one fault of its own and expects a message that holds both the full path and
// the reason.
TEST(RescompIcoFileErrors, NameTheFileAndTheReason)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("folder.pix"));
    WriteFile(folder.File("broken.pix"), "size 2 1\nbits 1\ncolour a 000000\npixels\nab\n");
    // The size promises one row, so "more" is read as a second one and refused.
    WriteFile(folder.File("bitmap.pix"), "size 1 1\nbits 8\ncolour a 000000\npixels\na\nmore\n");
    // One bit a pixel allows two colours, and white and red take both. The clear pixel needs black
    // as well, which no longer fits.
    WriteFile(folder.File("full.pix"),
              "size 3 1\nbits 1\ncolour w FFFFFF\ncolour r FF0000\ntransparent -\npixels\nwr-\n");
    WriteFile(folder.File("huge.pix"), "");
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(folder.File("huge.pix"), rescomp::MaxInputSize + 1); // sparse: no disk used
    struct Case {
        const char* file;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing.pix", "cannot open"},
        {"folder.pix", "is not a regular file"},
        {"broken.pix", "'b' has no colour"},
        {"bitmap.pix", "more rows"},
        {"full.pix", "no black for its transparent pixels"},
        {"huge.pix", "is larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto ico = rescomp::CompileIconFile(folder.File(c.file));
        ASSERT_FALSE(ico);
        EXPECT_NE(ico.Error().find(folder.File(c.file)), std::string::npos) << ico.Error();
        EXPECT_NE(ico.Error().find(c.mentions), std::string::npos) << ico.Error();
    }
}

// Returns the command's exit status, or -1 if it did not exit normally, which matches none of the
// expected codes. The arguments pass through the shell, which splits them at spaces; error output
// is dropped to keep the expected failures out of the test log.
int RunRescomp(const std::string& arguments)
{
    const std::string command = std::string(RESCOMP_PATH) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the real program and checks its exit status and what it leaves on disk: 0 for success, 1
// when the icon cannot be compiled or written, 2 when the options do not go together.
TEST(RescompIcoCommand, WritesTheWholeFileOrLeavesTheOldOne)
{
    TempFolder folder;
    WriteFile(folder.File("pin.pix"), TwoColourIcon);
    // Promises a row of two pixels but ends after "pixels", so compiling it fails.
    WriteFile(folder.File("broken.pix"), "size 2 1\nbits 4\npixels\n");
    const std::string out = folder.File("pin.ico");

    ASSERT_EQ(RunRescomp("--ico " + folder.File("pin.pix") + " -o " + out), 0);
    // The same source compiled inside the test gives the bytes to expect, so the command must
    // write exactly what the library function returns.
    auto expected = rescomp::CompileIconFile(folder.File("pin.pix"));
    ASSERT_TRUE(expected) << expected.Error();
    EXPECT_EQ(ReadFile(out), std::string(expected->begin(), expected->end()));

    EXPECT_EQ(RunRescomp("--ico " + folder.File("broken.pix") + " -o " + out), 1);
    EXPECT_EQ(ReadFile(out), std::string(expected->begin(), expected->end())) << "a failure keeps the old file";
    // The same failure with no earlier output: the target must not appear at all, not even empty.
    EXPECT_EQ(RunRescomp("--ico " + folder.File("broken.pix") + " -o " + folder.File("new.ico")), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("new.ico")));

    // The source is good here; the output folder does not exist, so it is the writing that fails.
    EXPECT_EQ(RunRescomp("--ico " + folder.File("pin.pix") + " -o " + folder.File("no/such/folder.ico")), 1);
    EXPECT_EQ(RunRescomp("--ico " + folder.File("pin.pix") + " -o x.ico --depfile x.d"), 2)
        << "an .ico file has no dependency file";
    // Counting the entries also catches a leftover under a name the test could not predict, such
    // as a temporary file.
    EXPECT_EQ(folder.EntryCount(), 3u) << "pin.pix, broken.pix and pin.ico, no part-written file";
}

} // namespace
