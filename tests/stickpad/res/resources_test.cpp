// The notes program's pictures and version block, found by number through
// the platform as the program finds them, and the push-pin icon files that
// the build puts beside the program.

#include "program_folder.h"
#include "support/platform_test.h"

#include "engine/picture.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

struct IconCase {
    int id;
    const char* what;
    bool toolBar; // drawn inside the dotted frame of the tool-bar pictures
};

// Both icon tests below walk this table, so a new icon is covered by adding its row. The toolBar
// flag decides whether the frame and the margin are checked as well.
const IconCase Icons[] = {
    {1, "the window icon", false},
    {100, "copy", true},
    {101, "cut", true},
    {102, "delete", true},
    {103, "arrow down", true},
    {104, "question mark", true},
    {105, "insert", true},
    {106, "arrow left", true},
    {107, "check list", true},
    {108, "glue bottle", true},
    {109, "arrow right", true},
    {110, "push pin", true},
    {111, "arrow up", true},
    {120, "pin pushed in", true},
    {121, "pin pulled out", true},
};

std::string NameOf(int id)
{
    // A resource with a number is asked for by a string of "#" and its decimal digits, so 100
    // becomes "#100".
    return "#" + std::to_string(id);
}

Bytes ReadBytes(const std::string& path)
{
    // A missing file gives an empty vector, which then shows up as a mismatch where the bytes are
    // compared.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Which pixels of a 32 x 32 icon are drawn: it is drawn once on blue and once
// on yellow, and a pixel that came out the same both times is the icon's own.
class IconCoverage {
public:
    explicit IconCoverage(HICON icon)
    {
        // The two colours differ in all three channels, so a background pixel that shows through
        // can't come out equal. A pixel that inverts what lies under it differs too and counts as
        // not drawn.
        const COLORREF blue = Rgb(0, 0, 255), yellow = Rgb(255, 255, 0);
        std::vector<COLORREF> onBlue = Draw(icon, blue), onYellow = Draw(icon, yellow);
        for (size_t i = 0; i < m_opaque.size(); ++i)
            m_opaque[i] = onBlue[i] == onYellow[i];
    }
    // Row by row, the order in which Draw reads the pixels: (5, 2) is element 2 * 32 + 5 = 69.
    // Both coordinates must be 0 to 31, as nothing checks them here.
    bool Opaque(int x, int y) const { return m_opaque[size_t(y) * 32 + size_t(x)]; }
    int Count() const
    {
        int count = 0;
        for (bool opaque : m_opaque)
            count += opaque;
        return count;
    }

private:
    static std::vector<COLORREF> Draw(HICON icon, COLORREF background)
    {
        HDC dc = CreateCompatibleDC(0);
        // A new memory DC holds only a one-pixel monochrome bitmap, so a 32-bit canvas is selected
        // to keep the colours the comparison depends on.
        HBITMAP canvas = CreateBitmap(32, 32, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, canvas);
        RECT all{0, 0, 32, 32};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIcon(dc, 0, 0, icon);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        // The canvas has to be out of the DC before it is deleted, so the old bitmap goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(dc);
        return pixels;
    }
    std::vector<bool> m_opaque = std::vector<bool>(32 * 32);
};

// The pixels of the outermost ring, clockwise from the top-left corner.
std::vector<POINT> Ring()
{
    // Each side takes 31 pixels and leaves its last corner to the next side, so no corner comes
    // twice: 4 * 31 = 124 pixels, with the corners at 0, 31, 62 and 93.
    std::vector<POINT> ring;
    for (int x = 0; x < 31; ++x)
        ring.push_back({x, 0});
    for (int y = 0; y < 31; ++y)
        ring.push_back({31, y});
    for (int x = 31; x > 0; --x)
        ring.push_back({x, 31});
    for (int y = 31; y > 0; --y)
        ring.push_back({0, y});
    return ring;
}

using StickpadResources = PlatformTest;

TEST_F(StickpadResources, EveryIconIsAThirtyTwoPixelDrawingOnAClearBackground)
{
    for (const IconCase& c : Icons) {
        SCOPED_TRACE(std::string("icon ") + NameOf(c.id) + ", " + c.what);
        HICON icon = LoadIcon(GetProgramInstance(), NameOf(c.id).c_str());
        ASSERT_NE(icon, 0);
        SIZE size{};
        ASSERT_TRUE(GetIconSize(icon, &size));
        EXPECT_EQ(size.cx, 32);
        EXPECT_EQ(size.cy, 32);

        IconCoverage coverage(icon);
        // The dotted frame alone makes up 62 pixels, so a framed picture needs at least 59 more to
        // pass. The upper bound leaves more than 100 of the 1024 pixels clear.
        EXPECT_GT(coverage.Count(), 120) << "a drawing, not a few dots";
        EXPECT_LT(coverage.Count(), 32 * 32 - 100) << "with its background clear";
        // This pixel lies just inside the outermost ring, so it must be clear with or without a
        // frame.
        EXPECT_FALSE(coverage.Opaque(1, 1));
        DestroyIcon(icon);
    }
}

TEST_F(StickpadResources, ToolBarPicturesStandInADottedFrameAndKeepToTheMiddleOfTheButton)
{
    // A 25-pixel button shows the middle of a centred 32-pixel picture, less
    // its bevel: the drawing keeps to the middle 22 x 22.
    const int first = 5, last = 26;
    const std::vector<POINT> ring = Ring();
    for (const IconCase& c : Icons) {
        if (!c.toolBar)
            continue;
        SCOPED_TRACE(std::string("icon ") + NameOf(c.id) + ", " + c.what);
        HICON icon = LoadIcon(GetProgramInstance(), NameOf(c.id).c_str());
        ASSERT_NE(icon, 0);
        IconCoverage coverage(icon);
        // Even places are drawn and odd ones clear: (0, 0) is drawn, (1, 0) clear, and the corner
        // (31, 0) at place 31 clear. As 124 is even, the last pixel, (0, 1), is clear and the
        // pattern closes at the start.
        for (size_t i = 0; i < ring.size(); ++i)
            EXPECT_EQ(coverage.Opaque(ring[i].x, ring[i].y), i % 2 == 0)
                << "frame pixel " << ring[i].x << ", " << ring[i].y;
        int outside = 0;
        // The loops run from 1 to 30 to leave out the frame, which is meant to lie outside the
        // middle. A drawn pixel at (4, 10) counts as outside, one at (5, 10) does not.
        for (int y = 1; y < 31; ++y)
            for (int x = 1; x < 31; ++x)
                outside += coverage.Opaque(x, y) && (x < first || x > last || y < first || y > last);
        EXPECT_EQ(outside, 0) << "pixels drawn where the button cuts them off";
        DestroyIcon(icon);
    }
}

TEST_F(StickpadResources, TheAboutPictureIs83By93In256Colours)
{
    HBITMAP bitmap = LoadBitmap(GetProgramInstance(), "#200");
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 83);
    EXPECT_EQ(info.bmHeight, 93);
    DeleteObject(bitmap);

    // A loaded bitmap may have been converted to another colour depth, so the depth is checked on
    // the stored resource bytes.
    ResourceData data;
    ASSERT_TRUE(FindModuleResource(GetProgramInstance(), RT_BITMAP, "#200", &data));
    // Bitmap rows are padded to a multiple of four bytes, so 83 pixels take 84. The whole comes to
    // 40 + 1024 + 84 * 93 = 8876 bytes.
    const size_t stride = (83 + 3) / 4 * 4;
    ASSERT_EQ(data.size, 40u + 256u * 4u + stride * 93u) << "a header, a full palette and 8-bit rows";
    // The bit count follows the header's size, width and height of four bytes each and the
    // two-byte plane count, which puts its low byte at offset 14.
    EXPECT_EQ(data.bytes[14], 8) << "bits per pixel";
}

TEST_F(StickpadResources, TheVersionBlockNamesTheProgram)
{
    struct Entry {
        const char* name;
        const char* value;
    };
    for (Entry e : {Entry{"FileDescription", "Stick Pad notes organiser"}, Entry{"ProductName", "Stick Pad"},
                    Entry{"FileVersion", "2.0"}, Entry{"ProductVersion", "2.0"},
                    Entry{"CompanyName", "The Stick Pad for Linux project"}}) {
        // Zeroed for each entry, so text from the entry before can't be taken for this one's
        // value.
        char value[128] = {};
        EXPECT_GT(GetModuleVersionString(GetProgramInstance(), e.name, value, sizeof value), 0) << e.name;
        EXPECT_STREQ(value, e.value) << e.name;
    }
}

TEST_F(StickpadResources, PinFilesBesideTheProgramLoadAsPicturesAndMatchTheBuiltInPins)
{
    struct Pin {
        const char* file;
        const char* builtIn;
    };
    // Empty on the first round, where the last check therefore proves that the first file has
    // content; on the second round it holds the first pin's bytes.
    Bytes previous;
    for (Pin pin : {Pin{"tackin.ico", "#120"}, Pin{"tackout.ico", "#121"}}) {
        SCOPED_TRACE(pin.file);
        const std::string path = ProgramFolderFile(pin.file);
        engine::Picture picture = engine::LoadPicture(path);
        HostPicture info = picture.Info();
        EXPECT_EQ(info.type, HOST_PICTURE_ICON);
        EXPECT_EQ(info.width, 32);
        EXPECT_EQ(info.height, 32);

        ResourceData data;
        // The resource is compared with the entire .ico file, so the test needs the group resource
        // to hold the file's bytes unchanged.
        ASSERT_TRUE(FindModuleResource(GetProgramInstance(), RT_GROUP_ICON, pin.builtIn, &data));
        const Bytes file = ReadBytes(path);
        EXPECT_EQ(file, Bytes(data.bytes, data.bytes + data.size)) << "the file and the stand-in are one picture";
        EXPECT_NE(file, previous) << "pushed in and pulled out differ";
        previous = file;
    }
}

} // namespace
