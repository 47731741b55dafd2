// When memory runs out while a picture is read or a bitmap made, the call
// answers 0 like any other failure: no std::bad_alloc crosses the C-shaped
// API (it would end the program from inside a window procedure). While a
// call runs here, any allocation of a megabyte or more fails.

#include "gdi_fixture.h"

#include "dib_builder.h"
#include "failing_allocator.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// The resource type LoadCursor looks under; entry 92 in the table below is registered with it.
constexpr WORD RtGroupCursor = 12;

// 1024 x 1024 pixels take 4 MB as a surface.
dib::Picture LargePicture(int bitsPerPixel)
{
    // At one bit per pixel a row takes 128 bytes, so the encoded picture is about 128 KB. That is
    // well under the megabyte that fails, and leaves the decoded 4 MB surface as the large
    // allocation.
    dib::Picture picture;
    picture.width = 1024;
    picture.height = 1024;
    picture.bitsPerPixel = bitsPerPixel;
    if (bitsPerPixel == 1)
        picture.palette = {0x000000, 0xFFFFFF};
    picture.pixel = [](int x, int y) { return uint32_t((x + y) & 1); };
    return picture;
}

dib::Bytes PngBytes(const platform::Surface& surface)
{
    // The PNG writer takes a path, so the bytes go through a temporary file. The process id in its
    // name keeps test processes running at the same time from overwriting each other's file.
    std::string path = ::testing::TempDir() + "large_entry_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(platform::gdi::WriteSurfacePng(surface, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    dib::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return png;
}

class AllocationFailureTest : public GdiTest {
protected:
    void SetUp() override
    {
        platform::InitKernel();
        GdiTest::SetUp();
    }
    void TearDown() override
    {
        // Disarmed first, so that a test left early cannot make the rest of the teardown run out
        // of memory.
        testalloc::StopFailing();
        GdiTest::TearDown();
        platform::ShutdownKernel();
    }
};

TEST_F(AllocationFailureTest, ReadersAndMakersAnswerZeroWhenMemoryRunsOut)
{
    // The inputs are built before the allocator is armed, so a failure later belongs to the call
    // under test.
    const dib::Bytes bmp = dib::BmpFile(LargePicture(1));
    const dib::Bytes packed = dib::PackedDib(LargePicture(1));
    dib::Picture iconPicture = LargePicture(1);
    // The directory stores width and height in one byte each, which cannot hold 1024, so 0 is
    // written; the real size stands in the image's own header.
    const dib::Bytes dibIco = dib::IcoFile({{0, 0, 1, dib::IconImage(iconPicture, [](int, int) { return false; })}});
    const dib::Bytes pngIco = dib::IcoFile({{0, 0, 32, PngBytes(platform::Surface(1024, 1024, 0xFF102030u))}});
    // The entries point into the vectors above without owning them, so the vectors must stay alive
    // and unchanged until the table is unregistered.
    const platform::ResourceEntry entries[] = {
        {RT_BITMAP, 90, nullptr, packed.data(), DWORD(packed.size())},
        {RT_GROUP_ICON, 91, nullptr, dibIco.data(), DWORD(dibIco.size())},
        {RtGroupCursor, 92, nullptr, pngIco.data(), DWORD(pngIco.size())},
    };
    const platform::ResourceTable table{entries, 3};
    platform::RegisterResourceTable(&table);
    HDC screen = CreateCompatibleDC(0);

    struct Call {
        const char* name;
        std::function<UINT()> make; // a handle, 0 for none
    };
    const Call calls[] = {
        {"LoadBitmapFromBmpData", [&] { return UINT(LoadBitmapFromBmpData(bmp.data(), DWORD(bmp.size()))); }},
        {"LoadBitmap", [&] { return UINT(LoadBitmap(0, "#90")); }},
        {"LoadIconFromIcoData (DIB)", [&] { return UINT(LoadIconFromIcoData(dibIco.data(), DWORD(dibIco.size()), 32)); }},
        {"LoadIconFromIcoData (PNG)", [&] { return UINT(LoadIconFromIcoData(pngIco.data(), DWORD(pngIco.size()), 32)); }},
        {"LoadIcon", [&] { return UINT(LoadIcon(0, "#91")); }},
        {"LoadCursor", [&] { return UINT(LoadCursor(0, "#92")); }},
        {"CreateBitmap", [&] { return UINT(CreateBitmap(1024, 1024, 1, 32, nullptr)); }},
        {"CreateCompatibleBitmap", [&] { return UINT(CreateCompatibleBitmap(screen, 1024, 1024)); }},
    };
    for (const Call& call : calls) {
        // The threshold is 1 MB: the 4 MB of pixels fail while small allocations still succeed.
        testalloc::FailAllocationsFrom(size_t(1) << 20);
        // Starts at 1 so that a call which throws, and so assigns nothing, also fails the check
        // for 0.
        UINT handle = 1;
        EXPECT_NO_THROW(handle = call.make()) << call.name;
        testalloc::StopFailing();
        EXPECT_EQ(handle, 0u) << call.name << " without memory";
        // The same call must succeed once memory is back, which shows that the 0 came from the
        // allocator and not from bad input.
        EXPECT_NE(call.make(), 0u) << call.name << " with memory: the data itself is good";
    }

    DeleteDC(screen);
    platform::UnregisterResourceTable(&table);
}

} // namespace
