// The library as the engine sees it once loaded: the model record chosen by
// host version with its property and event lists, the arithmetic exports,
// and the resources (toolbox pictures and version block).

#include "msgtap_fixture.h"

#include "platform/gdi.h"
#include "platform/kernel.h"

#include <cstring>

namespace msgtap_test {
namespace {

using MsgTapRegistration = MsgTapTest;

// 0x01FF and 0x0200 stand on either side of the switch: the older record is expected up to the
// last value below 0x0200, and the newer one from there on.
TEST_F(MsgTapRegistration, TheModelRecordFollowsTheHostVersion)
{
    struct Case {
        WORD hostVersion;
        WORD modelVersion;
        DWORD modelFlags;
    };
    const Case cases[] = {
        {0x0100, 0x0100, 0x00000020},
        {0x01FF, 0x0100, 0x00000020},
        {0x0200, 0x0200, 0x00000080},
        {0x0300, 0x0200, 0x00000080},
    };
    for (const Case& c : cases) {
        // The trace prints the version in decimal, so 0x01FF appears as 511.
        SCOPED_TRACE(c.hostVersion);
        // SetUp has already started a 3.00 host, and each pass leaves one running, so it must go
        // before the next starts.
        StopHost();
        StartHost(c.hostVersion, HOST_MODE_RUN);
        const engine::ModelInfo* model = Host().FindModel("MsgTapper");
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->version, c.modelVersion);
        EXPECT_EQ(model->flags, c.modelFlags);
        EXPECT_EQ(model->valueProperty, HOST_NO_VALUE_PROPERTY);
        EXPECT_EQ(model->instanceSize, 6);
        EXPECT_EQ(model->toolboxBitmap, 8000);
        EXPECT_EQ(model->defaultName, "SubClass");
        EXPECT_EQ(model->parentClass, "");
        EXPECT_EQ(model->defaultProperty, 0);
        // Event 1 is MsgQueue in the event list, where AfterDefProcess comes first.
        EXPECT_EQ(model->defaultEvent, 1);
        EXPECT_EQ(model->library, Library());
    }
}

// The order matters as much as the content, since a property is addressed by its place in the
// list. Other tests use 6 for the "(About)" pop-up and 7 to set HwndParam by message, so a
// property inserted earlier would shift both.
TEST_F(MsgTapRegistration, PropertyAndEventLists)
{
    const engine::ModelInfo* model = Host().FindModel("MsgTapper");
    ASSERT_NE(model, nullptr);
    const WORD standard[] = {HOST_STDPROP_NAME, HOST_STDPROP_INDEX, HOST_STDPROP_LEFT,
                             HOST_STDPROP_TOP,  HOST_STDPROP_PARENT, HOST_STDPROP_TAG};
    // Fatal, because the lines below index up to 7 and would read past a shorter list.
    ASSERT_EQ(model->properties.size(), 8u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(model->properties[i].standard, standard[i]) << i;

    const engine::PropertyInfo& about = model->properties[6];
    EXPECT_EQ(about.name, "(About)");
    EXPECT_EQ(about.standard, 0);
    EXPECT_EQ(about.flags, 0x00002001u);
    EXPECT_EQ(about.dataOffset, 0);
    const engine::PropertyInfo& hwndParam = model->properties[7];
    EXPECT_EQ(hwndParam.name, "HwndParam");
    EXPECT_EQ(hwndParam.flags, 0x0000AE02u);
    // Offset 4 in the 6-byte instance record leaves two bytes, room for a 16-bit window handle.
    EXPECT_EQ(hwndParam.dataOffset, 4);
    EXPECT_EQ(hwndParam.defaultValue, 0);

    ASSERT_EQ(model->events.size(), 2u);
    EXPECT_EQ(model->events[0].name, "AfterDefProcess");
    // The comparison is case-sensitive: the last "integer" is expected in lower case, unlike in
    // the MsgQueue profile.
    EXPECT_EQ(model->events[0].profile, "wnd As Integer, msg As integer");
    EXPECT_EQ(model->events[0].paramTypes, (std::vector<BYTE>{1, 1}));
    EXPECT_EQ(model->events[1].name, "MsgQueue");
    EXPECT_EQ(model->events[1].profile,
              "wnd As Integer, msg As Integer, wp As Integer, lp As Long, retval As Long, doDef As Integer");
    // One code for each parameter, in profile order: lp and retval, the two Longs, have 2 and the
    // four Integers have 1.
    EXPECT_EQ(model->events[1].paramTypes, (std::vector<BYTE>{1, 1, 1, 2, 2, 1}));

    // New instances are named from the default name.
    EXPECT_EQ(Host().NameOf(NewTapper()), "SubClass1");
    EXPECT_EQ(Host().NameOf(NewTapper()), "SubClass2");
}

// GetProcAddress returns an untyped address, so the aliases must match the exported signatures;
// the compiler cannot check these casts.
TEST_F(MsgTapRegistration, ArithmeticAndLookupExports)
{
    using WordOf = WORD (*)(LONG);
    using MakeLongOf = LONG (*)(WORD, WORD);
    using ControlWindowOf = HWND (*)(HCTL);
    using Answer = int (*)(int);
    using Stub = WORD (*)();
    const auto hiword = reinterpret_cast<WordOf>(GetProcAddress(Library(), "HIWORD"));
    const auto loword = reinterpret_cast<WordOf>(GetProcAddress(Library(), "LOWORD"));
    const auto makelong = reinterpret_cast<MakeLongOf>(GetProcAddress(Library(), "MAKELONG"));
    const auto controlWindow = reinterpret_cast<ControlWindowOf>(GetProcAddress(Library(), "GETCONTROLHWND"));
    const auto wep = reinterpret_cast<Answer>(GetProcAddress(Library(), "WEP"));
    const auto stub = reinterpret_cast<Stub>(GetProcAddress(Library(), "___EXPORTEDSTUB"));
    // Fatal, since calling an export that was not found would jump through a null pointer.
    ASSERT_TRUE(hiword && loword && makelong && controlWindow && wep && stub);

    // The low word comes first: 1 and 2 give 2 * 65536 + 1.
    EXPECT_EQ(makelong(1, 2), 0x00020001);
    EXPECT_EQ(hiword(0x00020001), 2);
    EXPECT_EQ(loword(0x00020001), 1);
    EXPECT_EQ(hiword(LONG(0xFFFFFFFF)), 0xFFFF);
    // The same 16 bits read as signed: HIWORD returns 65535, which a program with signed integers
    // sees as -1.
    EXPECT_EQ(int16_t(hiword(LONG(0xFFFFFFFF))), -1);
    // 0x8000 in the high word sets the sign bit, so the expected LONG is negative and no bit may
    // be lost.
    EXPECT_EQ(makelong(0xFFFF, 0x8000), LONG(0x8000FFFF));
    EXPECT_EQ(loword(LONG(0x8000FFFF)), 0xFFFF);

    const HCTL tapper = NewTapper();
    EXPECT_EQ(controlWindow(tapper), Host().WindowOf(tapper));
    // Without this, the comparison above would also pass if both sides answered 0.
    EXPECT_NE(controlWindow(tapper), 0);
    EXPECT_EQ(wep(0), 1);
    EXPECT_EQ(stub(), 0);
}

struct BitmapHeader {
    int32_t width;
    int32_t height;
    uint16_t bitsPerPixel;
};

// Reads the width, height and bit count at offsets 4, 8 and 14 of a BITMAPINFOHEADER. A bitmap
// resource starts directly with that header, without the file header of a .bmp file. The fields
// are copied bytewise, so the data needs no alignment, but the caller must have checked that at
// least 16 bytes are there.
BitmapHeader HeaderOf(const ResourceData& data)
{
    BitmapHeader header{};
    std::memcpy(&header.width, data.bytes + 4, 4);
    std::memcpy(&header.height, data.bytes + 8, 4);
    std::memcpy(&header.bitsPerPixel, data.bytes + 14, 2);
    return header;
}

TEST_F(MsgTapRegistration, ToolboxPicturesHaveTheirSizesAndDepths)
{
    struct Case {
        const char* name;
        int width, height, bits;
    };
    const Case cases[] = {
        {"#8000", 28, 28, 4}, {"#8001", 28, 28, 4}, {"#8003", 28, 28, 1}, {"#8006", 28, 22, 4}, {"#8007", 28, 22, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceData data;
        ASSERT_TRUE(FindModuleResource(Library(), RT_BITMAP, c.name, &data));
        // 40 bytes is a whole BITMAPINFOHEADER; a shorter resource must stop the test before
        // HeaderOf reads it.
        ASSERT_GE(data.size, 40u);
        const BitmapHeader header = HeaderOf(data);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.bitsPerPixel, c.bits);
    }
}

// The resting button: white edge top-left, dark grey bottom-right, a green
// hub in a blue ring with yellow spokes on the light grey face.
TEST_F(MsgTapRegistration, TheRestingButtonShowsTheWheel)
{
    const HBITMAP picture = LoadBitmap(Library(), "#8000");
    ASSERT_NE(picture, 0);
    // Pixels are read through a device context, so the bitmap is selected into a memory one, and
    // the object it replaces is kept to be put back.
    const HDC memory = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(memory, picture);
    EXPECT_EQ(GetPixel(memory, 0, 0), Rgb(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 27, 27), Rgb(128, 128, 128));
    EXPECT_EQ(GetPixel(memory, 2, 2), Rgb(192, 192, 192));
    // Row 13 runs through the middle of the 28 x 28 picture: the hub at x = 13, the ring at 3 and
    // a spoke at 7 between them.
    EXPECT_EQ(GetPixel(memory, 13, 13), Rgb(0, 255, 0));
    EXPECT_EQ(GetPixel(memory, 3, 13), Rgb(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 7, 13), Rgb(255, 255, 0));
    // The order counts: a bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(picture);
}

TEST_F(MsgTapRegistration, VersionBlock)
{
    const std::pair<const char*, const char*> entries[] = {
        {"FileVersion", "1.01"},
        {"ProductVersion", "1.01"},
        {"FileDescription", "Visual Basic Generic Subclass Custom Control"},
        {"InternalName", "MSGTAP"},
        {"OriginalFilename", "MSGTAP.VBX"},
        {"ProductName", "MsgTapper"},
        {"ModuleDescription", "Visual Basic MsgTapper Custom Control"},
    };
    for (const auto& [entry, expected] : entries) {
        // Cleared on every pass, so a lookup that writes nothing is compared as an empty text and
        // not as the previous entry's value.
        char buffer[128] = {};
        EXPECT_GT(GetModuleVersionString(Library(), entry, buffer, sizeof buffer), 0) << entry;
        EXPECT_STREQ(buffer, expected);
    }
}

} // namespace
} // namespace msgtap_test
