// The SSCommand model as the host registers it, under every host version,
// and the values a button keeps.

#include "threed_fixture.h"

#include "host/picture.h"
#include "platform/kernel.h"

#include <string>

namespace {

using engine::ModelInfo;

TEST_F(ThreeDTest, RegistersTheButtonModel)
{
    const ModelInfo* model = m_engine->FindModel("SSCommand");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->library, m_library);
    EXPECT_TRUE(model->Has(HOST_MODEL_FOCUS));
    EXPECT_FALSE(model->Has(HOST_MODEL_ARROWS));
    EXPECT_EQ(model->defaultName, "Command3D");
    EXPECT_EQ(model->parentClass, "");
    EXPECT_EQ(model->toolboxBitmap, 8000);

    // The properties a picture button needs, by name.
    for (const char* name : {"Name", "Index", "Left", "Top", "Width", "Height", "Visible", "Enabled", "TabIndex",
                             "TabStop", "Tag", "Parent", "FontName", "FontBold", "FontItalic", "FontStrikethru",
                             "FontUnderline", "FontSize", "Caption", "Picture"})
        EXPECT_GE(model->FindProperty(name), 0) << name;
    const engine::PropertyInfo& picture = model->properties[size_t(model->FindProperty("Picture"))];
    EXPECT_EQ(picture.Type(), HOST_DT_PICTURE);
    EXPECT_TRUE(picture.Has(HOST_PROP_SAVEDATA));
    // Click is the button's own, without parameters; the host's plain press
    // and release is not one of its events.
    ASSERT_EQ(model->FindEvent("Click"), 0);
    EXPECT_EQ(model->events[0].standard, 0);
    EXPECT_TRUE(model->events[0].paramTypes.empty());
    EXPECT_LT(model->FindStandardEvent(HOST_STDEVENT_CLICK), 0);
    for (const char* name : {"GotFocus", "LostFocus", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove",
                             "MouseUp"})
        EXPECT_GE(model->FindEvent(name), 0) << name;

    // Toolbox pictures at 8000 and the offsets the host looks at.
    for (const char* bitmap : {"#8000", "#8001", "#8003", "#8006"}) {
        HBITMAP loaded = LoadBitmap(m_library, bitmap);
        EXPECT_NE(loaded, 0) << bitmap;
        DeleteObject(loaded);
    }
    char text[64] = {};
    EXPECT_GT(GetModuleVersionString(m_library, "OriginalFilename", text, sizeof text), 0);
    EXPECT_STREQ(text, "THREED.VBX");
}

TEST_F(ThreeDTest, LoadsUnderEveryHostVersion)
{
    for (WORD version : {HOST_VERSION_100, HOST_VERSION_200, HOST_VERSION_300}) {
        Start(version);
        ASSERT_NE(m_engine->FindModel("SSCommand"), nullptr) << version;
        std::vector<engine::ControlRef> buttons = MakeButtons(2);
        Click(buttons[1]);
        EXPECT_EQ(TakeClicks(), std::vector<int>{1}) << version;
    }
}

TEST_F(ThreeDTest, KeepsCaptionAndPictureAndNamesNewButtons)
{
    engine::ControlRef first = Wrap(m_engine->CreateControl(*m_form, "SSCommand"));
    engine::ControlRef second = Wrap(m_engine->CreateControl(*m_form, "SSCommand"));
    EXPECT_EQ(first.Name(), "Command3D1");
    EXPECT_EQ(second.Name(), "Command3D2");
    EXPECT_EQ(first.Get("Caption").AsString(), "");
    EXPECT_EQ(first.Get("Picture").AsInteger(), 0);

    first.Set("Caption", "&Close");
    EXPECT_EQ(first.Get("Caption").AsString(), "&Close");
    {
        engine::Picture pin = TestPicture();
        first.Set("Picture", pin);
        EXPECT_EQ(first.Get("Picture").AsInteger(), pin.Handle());
    }
    // The button holds the picture after the program let go of it ...
    EXPECT_EQ(engine::LivePictureCount(), 1u);
    HostPicture info = engine::Picture::Share(HPIC(first.Get("Picture").AsInteger())).Info();
    EXPECT_EQ(info.type, HOST_PICTURE_ICON);
    // ... until it gets another one or ends.
    first.Set("Picture", engine::Picture());
    EXPECT_EQ(engine::LivePictureCount(), 0u);
    first.Set("Picture", TestPicture());
    EXPECT_EQ(engine::LivePictureCount(), 1u);
    m_engine->DestroyControl(first.Handle());
    EXPECT_EQ(engine::LivePictureCount(), 0u);

    // Saved with a form: the caption and the picture.
    std::vector<std::string> saved;
    for (const auto& [name, value] : m_engine->SavedProperties(second.Handle()))
        saved.push_back(name);
    EXPECT_EQ(saved, (std::vector<std::string>{"Caption", "Picture"}));
}

} // namespace
