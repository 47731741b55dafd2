// Own properties by their descriptor flags: instance data and message paths,
// check and refusals, arrays, re-entrant reads and writes, errors with and
// without custom text, saved values and values loaded before the window.

#include "host_fixture.h"

#include "platform/user.h"

using namespace engine;

namespace {

class HostProperties : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_ctl = Make("TestCtl");
    }
    HCTL m_ctl = 0;
};

TEST_F(HostProperties, NewControlStartsWithTheDescriptorsDefaults)
{
    ControlRef ctl = Ref(m_ctl);
    EXPECT_EQ(ctl.Get("DataInt"), Value(7));
    EXPECT_EQ(ctl.Get("PreLoad"), Value(100000));
    EXPECT_EQ(ctl.Get("Choice"), Value(1));
    EXPECT_EQ(ctl.Get("Flag"), Value(-1));
    EXPECT_EQ(ctl.Get("StrData"), Value(""));
    EXPECT_EQ(ctl.Get("Found"), Value("")); // handle 0 reads as ""
    EXPECT_EQ(ctl.Get("NoSet"), Value("fixed"));
    EXPECT_EQ(m_probe->created, 1);
}

TEST_F(HostProperties, EachWritablePathRoundTrips)
{
    struct Case {
        int property;
        Value written;
        Value read;
    };
    const Case cases[] = {
        {TP_DataInt, -5, -5},                 // instance data
        {TP_PreLoad, 123456789, 123456789},   // 32-bit instance data
        {TP_MsgInt, 321, 321},                // messages both ways
        {TP_Checked, 4, 4},                   // check message, set message, stored by the default procedure
        {TP_StrData, "hello", "hello"},       // a host string in the instance data
        {TP_Found, "ab", "found:ab"},         // written by message, read from the control's string
        {TP_StrMsg, "by message", "by message"},
        {TP_Choice, 2, 2},
        {TP_Flag, false, 0},
        {TP_Tint, 0x00FF8000u, 0x00FF8000u},
        {TP_Rebuild, 3, 3},
        {TP_DataInt, "12", 12}, // a numeric text converts
    };
    ControlRef ctl = Ref(m_ctl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        ctl.Set(c.property, c.written);
        EXPECT_EQ(ctl.Get(c.property), c.read);
    }
}

TEST_F(HostProperties, RefusalsAreRunTimeErrorsAndChangeNothing)
{
    struct Case {
        const char* what;
        int property;
        Value value;
        int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {"read-only at run time", TP_ReadOnly, 1, 382, "Property cannot be set at run time"},
        {"no set path", TP_NoSet, "x", 383, "Property is read-only"},
        {"enumeration above its highest", TP_Choice, 3, 380, "Invalid property value"},
        {"enumeration below 0", TP_Choice, -1, 380, "Invalid property value"},
        {"refused by the check", TP_Checked, -1, 380, "Invalid property value"},
        {"custom error text", TP_Checked, 13, 31000, "Thirteen is not allowed"},
        {"own number, no text", TP_Checked, 99, 31001, "Application-defined or object-defined error"},
        {"too big for 16 bits", TP_DataInt, 40000, 6, "Overflow"},
        {"not a number", TP_DataInt, "abc", 13, "Type mismatch"},
        {"standard read-only at run time", 0, "Other", 382, nullptr},
        {"standard never writable", 14, 1, 383, nullptr},
    };
    ControlRef ctl = Ref(m_ctl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value before = ctl.Get(c.property);
        int sets = m_probe->sets;
        ExpectError(c.number, [&] { ctl.Set(c.property, c.value); }, c.text);
        EXPECT_EQ(ctl.Get(c.property), before);
        EXPECT_EQ(m_probe->sets, sets); // no set message after a refusal
    }
    ExpectError(394, [&] { ctl.Get(TP_WriteOnly); }, "Property is write-only");
    ExpectError(438, [&] { ctl.Get("NoSuchProperty"); });
    ExpectError(438, [&] { ctl.Set("NoSuchProperty", 1); });
    ExpectError(438, [&] { ctl.Get(TP_Count); });
    ExpectError(438, [&] { ctl.Get(-1); });
}

TEST_F(HostProperties, TheCheckMessageComesBeforeTheSet)
{
    Ref(m_ctl).Set(TP_Checked, 5);
    EXPECT_EQ(m_probe->checks, 1);
    EXPECT_EQ(m_probe->sets, 1);
    Ref(m_ctl).Set(TP_DataInt, 5); // instance data only: no message at all
    EXPECT_EQ(m_probe->checks, 1);
    EXPECT_EQ(m_probe->sets, 1);
}

TEST_F(HostProperties, DesignTimeWritesWhatRunTimeRefuses)
{
    Start({HOST_VERSION_300, HOST_MODE_DESIGN});
    ControlRef ctl = Ref(Make("TestCtl"));
    ctl.Set(TP_ReadOnly, 9);
    EXPECT_EQ(ctl.Get(TP_ReadOnly), Value(9));
    ctl.Set("Name", "Renamed");
    EXPECT_EQ(ctl.Get("Name"), Value("Renamed"));
    EXPECT_EQ(m_probe->renames, 1); // the control saw the rename as a set message
    EXPECT_EQ(m_container->Find("renamed"), ctl.Handle());
}

TEST_F(HostProperties, ArraysGoThroughTheRequestBlock)
{
    ControlRef ctl = Ref(m_ctl);
    ctl.Set("Cells", 2, 0x7FFFFFFF);
    ctl.Set("Cells", 0, -8);
    EXPECT_EQ(ctl.Get("Cells", 2), Value(0x7FFFFFFF));
    EXPECT_EQ(ctl.Get("Cells", 0), Value(-8));
    EXPECT_EQ(m_probe->headerCount, 1);
    EXPECT_EQ(m_probe->headerType, HOST_DT_LONG);
    ExpectError(381, [&] { ctl.Get("Cells", 4); }, "Invalid property array index");
    ExpectError(381, [&] { ctl.Set("Cells", -1, 1); });
    ExpectError(385, [&] { ctl.Get("Cells"); });
    ExpectError(450, [&] { ctl.Get("DataInt", 0); });
}

TEST_F(HostProperties, ControlsReadAndWriteThemselvesThroughTheHost)
{
    ControlRef ctl = Ref(m_ctl);
    ctl.Set("DataInt", 30);
    ctl.Set("MsgInt", 12);
    EXPECT_EQ(ctl.Get("Sum"), Value(42)); // two nested reads inside one read
    ctl.Set("Relay", 6);                 // a nested write through check and set
    EXPECT_EQ(ctl.Get("Checked"), Value(6));
    // A nested refusal comes out of the outer request with the nested text.
    ExpectError(31000, [&] { ctl.Set("Relay", 13); }, "Thirteen is not allowed");
    EXPECT_EQ(ctl.Get("Checked"), Value(6));
}

TEST_F(HostProperties, CustomTextBelongsToOneError)
{
    ControlRef ctl = Ref(m_ctl);
    ExpectError(31000, [&] { ctl.Set("Checked", 13); }, "Thirteen is not allowed");
    ExpectError(31001, [&] { ctl.Set("Checked", 99); }, "Application-defined or object-defined error");
}

TEST_F(HostProperties, StringsAreCopiesAndTheInstanceReleasesItsOwn)
{
    const size_t before = m_engine->LiveStringCount();
    ControlRef ctl = Ref(m_ctl);
    ctl.Set("Found", "one");
    ctl.Set("Found", "two"); // the control destroys the string it had
    ctl.Set("StrData", "kept");
    ctl.Set("StrData", "by the host"); // the host destroys the one before
    ctl.Set("StrMsg", "msg");
    const size_t held = m_engine->LiveStringCount();
    EXPECT_EQ(held, before + 2);
    for (int i = 0; i < 5; ++i) {
        ctl.Get("Found");
        ctl.Get("StrData");
        ctl.Get("NoSet");
        ctl.Get("StrMsg"); // a new string the control makes for the caller
        ctl.Get("Name");
    }
    EXPECT_EQ(m_engine->LiveStringCount(), held);
    EXPECT_EQ(ctl.Get("Found"), Value("found:two"));

    // The end of the instance releases what its string properties hold;
    // NoSet, which the control destroys itself without clearing the field,
    // comes to no harm.
    const size_t empty = before - 1; // NoSet of this control
    m_engine->DestroyControl(m_ctl);
    EXPECT_EQ(m_engine->LiveStringCount(), empty);
    EXPECT_EQ(m_probe->ncDestroys, 1);
}

TEST_F(HostProperties, SavedValuesComeFromTheInstanceData)
{
    ControlRef ctl = Ref(m_ctl);
    ctl.Set("DataInt", 3);
    ctl.Set("StrData", "saved");
    auto saved = m_engine->SavedProperties(m_ctl);
    std::vector<std::pair<std::string, Value>> expected = {
        {"DataInt", 3}, {"PreLoad", 100000}, {"StrData", "saved"}, {"Choice", 1}, {"Flag", -1}};
    EXPECT_EQ(saved, expected);
}

TEST_F(HostProperties, SetupLoadsSavedValuesBeforeTheWindowAndTheRestAfter)
{
    ControlSetup setup;
    setup.properties = {{"PreLoad", 42}, {"DataInt", 9}, {"Left", 150}, {"Tag", "t"}, {"MsgInt", 3}};
    ControlRef ctl = Ref(Make("TestCtl", setup));
    EXPECT_EQ(m_probe->preLoadAtCreate, 42); // in the instance data at WM_NCCREATE
    EXPECT_EQ(ctl.Get("DataInt"), Value(9));
    EXPECT_EQ(ctl.Get("Left"), Value(150));
    EXPECT_EQ(ctl.Get("Tag"), Value("t"));
    EXPECT_EQ(ctl.Get("MsgInt"), Value(3));
    RECT rect;
    GetWindowRect(ctl.Window(), &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(m_holder, &corner);
    EXPECT_EQ(corner.x, 10);
}

TEST_F(HostProperties, ARefusedSetupLeavesNothingBehind)
{
    const size_t strings = m_engine->LiveStringCount();
    const size_t controls = m_container->Controls().size();
    ControlSetup setup;
    setup.properties = {{"DataInt", 1}, {"Choice", 7}};
    ExpectError(380, [&] { Make("TestCtl", setup); });
    setup.properties = {{"Nonsense", 1}};
    ExpectError(438, [&] { Make("TestCtl", setup); });
    EXPECT_EQ(m_container->Controls().size(), controls);
    EXPECT_EQ(m_engine->LiveStringCount(), strings);
    ExpectError(424, [&] { Make("NoSuchModel"); });
}

TEST_F(HostProperties, TheValuePropertyOfASecondVersionModel)
{
    m_engine->SetValue(m_ctl, 17);
    EXPECT_EQ(m_engine->GetValue(m_ctl), Value(17));
    EXPECT_EQ(Ref(m_ctl).Get("DataInt"), Value(17));
    Start({HOST_VERSION_100, HOST_MODE_RUN});
    HCTL old = Make("TestCtl");
    ExpectError(438, [&] { m_engine->GetValue(old); });
}

} // namespace
