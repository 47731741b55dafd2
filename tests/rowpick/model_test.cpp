// The RowPick model as the host registers it, the creation styles of its
// windows, and the toolbox pictures built into the library.

#include "rowpick_fixture.h"

#include "platform/kernel.h"

#include <cstring>
#include <set>

namespace {

using engine::ModelInfo;
using engine::PropertyInfo;

TEST_F(RowPickTest, RegistersTheModelRecord)
{
    const ModelInfo* model = m_engine->FindModel("RowPick");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->version, HOST_VERSION_100);
    EXPECT_EQ(model->flags, DWORD(HOST_MODEL_FOCUS | HOST_MODEL_ARROWS));
    EXPECT_EQ(model->classStyle, 0x0003);
    EXPECT_EQ(model->defaultStyle, 0x40A00081);
    // The size has to cover the highest instance offset in the property table, FindIndex at 10,
    // which leaves two bytes for that field.
    EXPECT_EQ(model->instanceSize, 12);
    EXPECT_EQ(model->toolboxBitmap, 8000);
    EXPECT_EQ(model->defaultName, "RowPick");
    EXPECT_EQ(model->parentClass, "ListBox");
    EXPECT_EQ(model->defaultProperty, 0);
    EXPECT_EQ(model->defaultEvent, 0);
    EXPECT_EQ(model->library, m_library);
}

// Indices are what saved forms and the program use, so each own property
// must sit at its place with its flags and instance offset.
TEST_F(RowPickTest, OwnPropertiesSitAtTheirIndices)
{
    struct Expected {
        int index;
        const char* name;
        DWORD flags;
        WORD offset;
    };
    // The nonzero offsets mark the fields at 4, 6 and 10, so Sorted has two bytes and FindString
    // four before the next field begins. Moving one of them means checking its neighbours and the
    // instance size.
    const Expected table[] = {
        {23, "ListCount", 0x00005802, 0}, {24, "SelCount", 0x00005802, 0}, {25, "ListIndex", 0x00004C02, 0},
        {26, "TopIndex", 0x00004C02, 0},  {27, "List", 0x00004D01, 0},     {28, "Empty", 0x00004C04, 0},
        {29, "SelList", 0x00005902, 0},   {30, "Style", 0x00212406, 0},    {31, "Text", 0x00004C01, 0},
        {32, "Sorted", 0x00212404, 4},    {33, "Selected", 0x00004D04, 0}, {34, "FindString", 0x00002C01, 6},
        {35, "FindIndex", 0x00003802, 10}, {36, "ItemData", 0x00004D03, 0}, {37, "hWnd", 0x00005802, 0},
    };
    const ModelInfo& model = *m_engine->FindModel("RowPick");
    // 23 standard entries and 15 own ones make 38. This is an ASSERT because the code below
    // indexes up to entry 37 and would run past a shorter vector.
    ASSERT_EQ(model.properties.size(), 38u);
    for (int i = 0; i < 23; ++i)
        EXPECT_NE(model.properties[size_t(i)].standard, 0) << "entry " << i << " is not a standard property";
    EXPECT_EQ(model.properties[0].standard, HOST_STDPROP_NAME);
    EXPECT_EQ(model.properties[22].standard, HOST_STDPROP_FONTSIZE);
    for (const Expected& e : table) {
        const PropertyInfo& p = model.properties[size_t(e.index)];
        SCOPED_TRACE(e.name);
        // A zero here marks an own property, the opposite of the check on the first 23 entries.
        EXPECT_EQ(p.standard, 0);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.flags, e.flags);
        EXPECT_EQ(p.dataOffset, e.offset);
        EXPECT_EQ(p.defaultValue, 0);
    }
    const PropertyInfo& style = model.properties[30];
    // enumMax is the highest value, not the number of choices: 2 goes with three texts, for 0, 1
    // and 2.
    EXPECT_EQ(style.enumMax, 2);
    EXPECT_EQ(style.enumTexts, (std::vector<std::string>{"0 - Single Selection", "1 - Entended Selection",
                                                         "2 - Multiple Selection"}));
}

TEST_F(RowPickTest, EventsAreClickAndDblClickThenTheStandardOnes)
{
    const ModelInfo& model = *m_engine->FindModel("RowPick");
    // Two own events and ten standard ones; the ASSERT protects the indexing up to entry 11.
    ASSERT_EQ(model.events.size(), 12u);
    EXPECT_EQ(model.events[0].name, "Click");
    EXPECT_EQ(model.events[1].name, "DblClick");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(model.events[size_t(i)].standard, 0);
        EXPECT_TRUE(model.events[size_t(i)].paramTypes.empty());
    }
    const WORD standard[] = {HOST_STDEVENT_DRAGDROP, HOST_STDEVENT_DRAGOVER, HOST_STDEVENT_GOTFOCUS,
                             HOST_STDEVENT_KEYDOWN,  HOST_STDEVENT_KEYPRESS, HOST_STDEVENT_KEYUP,
                             HOST_STDEVENT_LOSTFOCUS, HOST_STDEVENT_MOUSEDOWN, HOST_STDEVENT_MOUSEMOVE,
                             HOST_STDEVENT_MOUSEUP};
    for (size_t i = 0; i < std::size(standard); ++i)
        EXPECT_EQ(model.events[i + 2].standard, standard[i]) << "event " << i + 2;
    // Click and DblClick are the model's own events, with a standard number of 0, so a search by
    // the standard numbers must find neither.
    EXPECT_EQ(model.FindStandardEvent(HOST_STDEVENT_CLICK), -1);
    EXPECT_EQ(model.FindStandardEvent(HOST_STDEVENT_DBLCLICK), -1);
}

// VBINITCC pays no attention to the host's version.
class RowPickHostVersionTest : public RowPickTest, public ::testing::WithParamInterface<WORD> {
protected:
    // Takes the place of the inherited SetUp instead of adding to it, so the engine is started
    // once per test, with the version from the test parameter.
    void SetUp() override { Start(GetParam(), HOST_MODE_RUN); }
};

TEST_P(RowPickHostVersionTest, LoadsAndWorksUnderEveryHostVersion)
{
    ASSERT_NE(m_engine->FindModel("RowPick"), nullptr);
    engine::ControlRef list = MakeList(0, 0, {"one", "two"});
    EXPECT_EQ(list.Name(), "RowPick1");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"one", "two"}));
}

INSTANTIATE_TEST_SUITE_P(Versions, RowPickHostVersionTest,
                         ::testing::Values(HOST_VERSION_100, HOST_VERSION_200, HOST_VERSION_300));

TEST_F(RowPickTest, NewControlStartsSingleSelectionAndUnsorted)
{
    engine::ControlRef list = MakeList();
    m_engine->DestroyControl(list.Handle());
    // Made directly through the engine, without the Style and Sorted arguments MakeList takes, so
    // the values read below are the model's defaults.
    engine::ControlRef fresh = Wrap(m_engine->CreateControl(*m_form, "RowPick"));
    EXPECT_EQ(fresh.Get("Style").AsInteger(), 0);
    EXPECT_FALSE(fresh.Get("Sorted").AsBool());
    LONG style = GetWindowLong(fresh.Window(), GWL_STYLE);
    EXPECT_EQ(style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL | LBS_SORT), 0);
    const LONG childBorderTabsNotify = WS_CHILD | WS_BORDER | LBS_USETABSTOPS | LBS_NOTIFY;
    // Comparing with the whole mask requires all four bits; a test for nonzero would pass with
    // just one of them set.
    EXPECT_EQ(style & childBorderTabsNotify, childBorderTabsNotify);
    // The scroll bar's bit shows while there is something to scroll.
    for (int i = 0; i < 30; ++i)
        fresh.AddItem("item");
    Pump();
    EXPECT_EQ(GetWindowLong(fresh.Window(), GWL_STYLE) & WS_VSCROLL, WS_VSCROLL);
}

// The saved Style and Sorted reach the instance data before the window is
// made, and WM_NCCREATE turns them into the list's style bits. (A saved Style
// outside 0..2 is refused by the host before it reaches the instance data.)
TEST_F(RowPickTest, CreationStylesFollowStyleAndSorted)
{
    struct Case {
        int style;
        int sorted;
        LONG expected;
        int selCount; // SelCount of the empty list: -1 only for single selection
    };
    // Any nonzero Sorted counts as true, so -1 and 5 both give LBS_SORT. Style 1 and Style 2 each
    // set one selection bit of their own, and Style 0 sets neither.
    const Case cases[] = {
        {0, 0, 0, -1},
        {1, -1, LBS_EXTENDEDSEL | LBS_SORT, 0},
        {2, 0, LBS_MULTIPLESEL, 0},
        {0, 5, LBS_SORT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Style " + std::to_string(c.style) + ", Sorted " + std::to_string(c.sorted));
        engine::ControlRef list = MakeList(c.style, c.sorted);
        LONG style = GetWindowLong(list.Window(), GWL_STYLE);
        // Masking leaves out the border, scroll and other bits, while a selection or sort bit that
        // should be clear still shows up as a difference.
        EXPECT_EQ(style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL | LBS_SORT), c.expected);
        EXPECT_EQ(style & LBS_NOTIFY, LBS_NOTIFY);
        EXPECT_EQ(list.Get("SelCount").AsInteger(), c.selCount);
        m_engine->DestroyControl(list.Handle());
    }
}

// --- Toolbox pictures ---------------------------------------------------------

struct Dib {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<COLORREF> palette;
    // Stays empty when the pixels could not be read, which is how a caller tells a failed read.
    std::vector<std::vector<int>> rows; // palette indices, top row first
};

// Decodes the resource by hand in the order it is stored: header, palette, packed pixels. A
// missing or too short resource gives an all-zero Dib. A depth other than 4 bits, or pixels that
// would run past the resource's end, gives the header values and palette but no rows.
Dib ReadDib(HINSTANCE module, int number)
{
    Dib dib;
    ResourceData data;
    // The "#8000" form is the Windows way to name a resource by its number.
    std::string name = "#" + std::to_string(number);
    if (!FindModuleResource(module, RT_BITMAP, name.c_str(), &data) || data.size < 40)
        return dib;
    // memcpy reads the fields without needing aligned data. The bytes are taken in the machine's
    // own order, which has to be little-endian to match the format.
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, data.bytes + at, 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, data.bytes + at, 2); return v; };
    uint32_t headerSize = u32(0);
    dib.width = int32_t(u32(4));
    // Read as signed because a negative height is meaningful: it marks rows stored from the top
    // down.
    int32_t height = int32_t(u32(8));
    dib.bits = u16(14);
    uint32_t used = u32(32);
    // A count of 0 means the full palette for the depth, so 4 bits give 16 entries.
    size_t colours = used ? used : (size_t(1) << dib.bits);
    for (size_t i = 0; i < colours; ++i) {
        const BYTE* q = data.bytes + headerSize + 4 * i;
        // Palette entries are stored as blue, green, red and a spare byte, hence the reversed
        // indices.
        dib.palette.push_back(Rgb(q[2], q[1], q[0]));
    }
    dib.height = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes. A width of 28 at 4 bits is 112 bits or 14
    // bytes, and (112 + 31) / 32 * 4 gives a stride of 16.
    size_t stride = ((size_t(dib.width) * dib.bits + 31) / 32) * 4;
    const BYTE* pixels = data.bytes + headerSize + 4 * colours;
    if (dib.bits != 4 || pixels + stride * dib.height > data.bytes + data.size)
        return dib;
    for (int y = 0; y < dib.height; ++y) {
        // In a bottom-up picture of height 28, row 0 of the result comes from stored row 27.
        int stored = height < 0 ? y : dib.height - 1 - y; // bottom-up unless the height is negative
        std::vector<int> row;
        for (int x = 0; x < dib.width; ++x) {
            BYTE b = pixels[size_t(stored) * stride + size_t(x) / 2];
            // Two pixels share a byte with the left one in the high half: 0x1F gives index 1 at an
            // even x and 15 at the odd x after it.
            row.push_back(x % 2 ? (b & 0x0F) : (b >> 4));
        }
        dib.rows.push_back(row);
    }
    return dib;
}

// An unweighted sum from 0 to 765, good enough for telling light from dark.
int Brightness(COLORREF c)
{
    return RedOf(c) + GreenOf(c) + BlueOf(c);
}

TEST_F(RowPickTest, ToolboxPicturesHaveTheirSizesAndDepth)
{
    struct Case {
        int number;
        int width;
        int height;
        bool blackAndWhite;
    };
    const Case cases[] = {{8000, 28, 28, false}, {8001, 28, 28, false}, {8003, 28, 28, true}, {8006, 28, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Dib dib = ReadDib(m_library, c.number);
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.bits, 4);
        EXPECT_EQ(dib.palette.size(), 16u);
        // An ASSERT, since empty rows mean the picture was not decoded and the colour checks below
        // would say nothing useful.
        ASSERT_EQ(dib.rows.size(), size_t(c.height));
        // Collects the colours that pixels really use; the 16-entry palette may hold others that
        // never appear.
        std::set<COLORREF> used;
        for (const auto& row : dib.rows)
            for (int index : row)
                used.insert(dib.palette[size_t(index)]);
        // Equality of the sets needs both colours to occur, so an all-black or all-white picture
        // fails too.
        if (c.blackAndWhite)
            EXPECT_EQ(used, (std::set<COLORREF>{Rgb(0, 0, 0), Rgb(255, 255, 255)}));
        else
            EXPECT_GT(used.size(), 2u);
        // ReadDib does its own parsing, so this also checks that the platform's loader accepts the
        // resource.
        HBITMAP bitmap = LoadBitmap(m_library, ("#" + std::to_string(c.number)).c_str());
        EXPECT_NE(bitmap, 0);
        DeleteObject(bitmap);
    }
}

// At rest the button's top-left edge is light and its bottom-right edge
// dark; pressed, the other way round.
TEST_F(RowPickTest, ToolboxButtonEdgesShowRaisedAndPressed)
{
    auto edges = [&](int number) {
        Dib dib = ReadDib(m_library, number);
        // Turns a pixel's palette index into a brightness, with x first although rows is indexed
        // by y first.
        auto at = [&](int x, int y) { return Brightness(dib.palette[size_t(dib.rows[size_t(y)][size_t(x)])]); };
        // Samples the middle of each edge, away from the corners where a light and a dark edge
        // meet. For a 28 by 28 picture these are (14, 0) and (0, 14), against (14, 27) and (27,
        // 14) for the other side.
        int topLeft = at(dib.width / 2, 0) + at(0, dib.height / 2);
        int bottomRight = at(dib.width / 2, dib.height - 1) + at(dib.width - 1, dib.height / 2);
        return std::pair{topLeft, bottomRight};
    };
    // Only the order of the two sums is checked, so the shades may change as long as the light and
    // dark sides stay distinct.
    auto [restTopLeft, restBottomRight] = edges(8000);
    EXPECT_GT(restTopLeft, restBottomRight);
    auto [pressedTopLeft, pressedBottomRight] = edges(8001);
    EXPECT_LT(pressedTopLeft, pressedBottomRight);
}

} // namespace
