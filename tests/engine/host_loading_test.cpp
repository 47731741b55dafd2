// Loading control libraries: VBINITCC with the host's version and run-time
// flag, both model records, VBTERMCC at unload, and the loading errors.

#include "host_fixture.h"

#include "platform/host_slot.h"
#include "platform/kernel.h"
#include "platform/user.h"

using namespace engine;

namespace {

using HostLoading = HostFixture;

TEST_F(HostLoading, InitGetsVersionAndRuntimeFlagAndPicksTheRecord)
{
    struct Case {
        WORD version;
        WORD mode;
        BOOL runtime;
        WORD recordVersion;
        BYTE valueProperty;
    };
    // Hosts 3.00 and 2.00 both end up with the 2.00 record; the 1.00 host gets the 1.00 record,
    // which names no value property.
    const Case cases[] = {
        {HOST_VERSION_300, HOST_MODE_RUN, TRUE, HOST_VERSION_200, TP_DataInt},
        {HOST_VERSION_200, HOST_MODE_DESIGN, FALSE, HOST_VERSION_200, TP_DataInt},
        {HOST_VERSION_100, HOST_MODE_RUN, TRUE, HOST_VERSION_100, HOST_NO_VALUE_PROPERTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Start builds a new engine and clears the probe, so the values checked below come from
        // this case alone.
        Start({c.version, c.mode});
        EXPECT_EQ(m_probe->initVersion, c.version);
        EXPECT_EQ(m_probe->initRuntime, c.runtime);
        // A 1.00 host publishes no slot 47, and its stub answers 0x0100 itself.
        WORD slots = 0;
        GetHostEntry(&slots);
        // Slots count from 0: 48 entries end at slot 47, and 47 entries end at slot 46.
        EXPECT_EQ(slots, c.version >= HOST_VERSION_200 ? 48 : 47);
        EXPECT_EQ(m_probe->stubVersion, c.version);
        // The lookup ignores case, since other tests find the same model as "TestCtl".
        const ModelInfo* model = m_engine->FindModel("testctl");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->version, c.recordVersion);
        EXPECT_EQ(model->valueProperty, c.valueProperty);
        EXPECT_EQ(model->properties.size(), size_t(TP_Count));
        // The TP_ and TE_ constants index these vectors directly, so their order has to match the
        // order in the model record.
        EXPECT_EQ(model->properties[TP_Choice].enumTexts,
                  (std::vector<std::string>{"0 - None", "1 - Some", "2 - All"}));
        EXPECT_TRUE(model->properties[TP_Found].Has(HOST_PROP_NOSHOW));
        EXPECT_EQ(model->events[TE_Report].paramNames, (std::vector<std::string>{"Code", "Value", "Answer"}));
    }
}

TEST_F(HostLoading, ExportsOnlyItsEntries)
{
    EXPECT_TRUE(GetProcAddress(m_module, "VBINITCC"));
    EXPECT_TRUE(GetProcAddress(m_module, "TESTCTLPROC"));
    EXPECT_FALSE(GetProcAddress(m_module, "HostRegisterModel")); // the stubs stay inside
    EXPECT_FALSE(GetProcAddress(m_module, "HostDefControlProc"));
}

TEST_F(HostLoading, LoadingAgainAnswersTheSameLibraryWithoutASecondInit)
{
    LoadResult again = m_engine->LoadControlLibrary("TESTCTL.VBX");
    EXPECT_EQ(again.module, m_module);
    // The one init is from Start. The fixture's own LoadLibrary adds nothing here, because the
    // probe is cleared after it.
    EXPECT_EQ(m_probe->inits, 1);
}

TEST_F(HostLoading, UnloadDestroysControlsCallsTermAndForgetsTheModels)
{
    // The control is left alive on purpose, so that the unload has something to destroy.
    HCTL control = Make("TestCtl");
    HWND hwnd = m_engine->WindowOf(control);
    m_engine->UnloadControlLibrary(m_module);
    // Reading the probe after the unload works only because m_keep still holds the library in
    // memory.
    EXPECT_EQ(m_probe->terms, 1);
    EXPECT_FALSE(m_engine->IsControl(control));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(m_engine->FindModel("TestCtl"));
    WNDCLASS wc;
    EXPECT_FALSE(GetClassInfo(0, "TestCtl", &wc));
    // The container outlives the library, so it must drop the handles of controls destroyed by the
    // unload.
    EXPECT_TRUE(m_container->Controls().empty());
}

TEST_F(HostLoading, BadLibrariesAreClearErrors)
{
    struct Case {
        const char* path;
        const char* reason;
    };
    // The rows fail at successive stages: the file cannot be loaded, the entry point is absent,
    // and the entry point runs but answers 0.
    const Case cases[] = {
        {"NOSUCH.VBX", "cannot load NOSUCH.VBX"},
        {"NOINIT.VBX", "NOINIT.VBX is not a control library: it has no VBINITCC"},
        {"INITZERO.VBX", "INITZERO.VBX did not load: its VBINITCC answered 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LoadResult result = m_engine->LoadControlLibrary(c.path);
        EXPECT_FALSE(result);
        // Only a part of the message is compared, so the engine may put more text around the
        // reason.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(GetModuleHandle(c.path), 0); // freed again
    }
    // The model INITZERO registered before answering 0 is gone with its class.
    EXPECT_FALSE(m_engine->FindModel("ZeroModel"));
    WNDCLASS wc;
    EXPECT_FALSE(GetClassInfo(0, "ZeroModel", &wc));
}

TEST_F(HostLoading, FaultyModelRecordsAreRefusedWithTheReason)
{
    // The host is fixed at 2.00, which leaves room for a record that is "newer than this host".
    Start({HOST_VERSION_200, HOST_MODE_RUN});
    // Occupies a class name beforehand, so that registering a window class under it again fails,
    // as the last reason expects.
    WNDCLASS taken;
    taken.lpfnWndProc = DefWindowProc;
    taken.lpszClassName = "TakenClass";
    ASSERT_TRUE(RegisterClass(&taken));
    // This reference keeps the library loaded across the refused loads. Without it the address in
    // `select` would go stale, and the chosen case would be lost, once the engine frees the
    // module.
    HINSTANCE keep = LoadLibrary("BADMODEL.VBX");
    ASSERT_GE(keep, 32) << GetLastLoadError();
    auto select = reinterpret_cast<void (*)(int)>(GetProcAddress(keep, "BADMODEL_SELECT"));
    ASSERT_TRUE(select);
    // The order is tied to the library's selector: case 1 expects reasons[0], case 10 expects
    // reasons[9]. A new faulty record needs its text at the matching place and a higher loop
    // limit.
    const char* reasons[] = {
        "parent window class NoSuchClass does not exist",
        "property BadType has unknown data type 9",
        "unknown standard property 65523",
        "newer than this host",
        "array property DataArray cannot live in the instance data",
        "no control procedure",
        "property Outside lies outside the instance data",
        "event BadEvent has unknown parameter type 5",
        "is not a loaded control library",
        "the window class cannot be registered",
    };
    for (int which = 1; which <= 10; ++which) {
        SCOPED_TRACE(which);
        select(which);
        LoadResult result = m_engine->LoadControlLibrary("BADMODEL.VBX");
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(reasons[which - 1]), std::string::npos) << result.error;
        // A refused record must not leave a model behind, whichever check turned it down.
        EXPECT_FALSE(m_engine->FindModel("BadModel"));
    }
    // Selector 0 loads without error from the same library and engine, which shows that the
    // refusals came from the records and that ten failed loads do not block a good one.
    select(0);
    LoadResult good = m_engine->LoadControlLibrary("BADMODEL.VBX");
    EXPECT_TRUE(good) << good.error;
    // The engine gives up its load before the test drops the last reference of its own.
    m_engine->UnloadControlLibrary(good.module);
    FreeLibrary(keep);
}

} // namespace
