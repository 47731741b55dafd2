/*
 * Builds the environment that the engine tests share. The platform, the holder window and an extra
 * reference on TESTCTL.VBX are set up once, while each Start replaces the engine, its loaded
 * library and the container. Messages to the holder window are offered to the current engine
 * before the default procedure. Teardown runs in the opposite order, engine first.
 */
#include "host_fixture.h"

#include "platform/kernel.h"
#include "platform/platform.h"
#include "platform/user.h"

namespace {

LRESULT HolderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    // The holder window exists before the first engine and after the last one, so its messages
    // must also work without an engine.
    if (engine::Engine* engine = engine::Engine::Current())
        if (engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
            return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void HostFixture::Start(engine::EngineOptions options)
{
    if (!PlatformIsRunning()) {
        PlatformOptions platform;
        platform.backend = BackendKind::Headless;
        ASSERT_TRUE(PlatformInit(platform));
        WNDCLASS wc;
        wc.lpfnWndProc = HolderProc;
        wc.lpszClassName = "TestHolder";
        ASSERT_TRUE(RegisterClass(&wc));
        m_holder = CreateWindow("TestHolder", "holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0,
                                nullptr);
        ASSERT_TRUE(m_holder);
        m_keep = LoadLibrary("TESTCTL.VBX");
        // Results below 32 are error codes, not module handles; TearDown applies the same limit
        // before freeing.
        ASSERT_GE(m_keep, 32) << GetLastLoadError();
        auto probe = reinterpret_cast<TestCtlProbeProc>(GetProcAddress(m_keep, "TESTCTL_PROBE"));
        ASSERT_TRUE(probe);
        m_probe = probe();
    }
    // The old engine goes before the probe is cleared, because its unload can still write to the
    // probe.
    Stop();
    *m_probe = TestCtlProbe{};
    m_engine = std::make_unique<engine::Engine>(options);
    m_engine->SetErrorReporter([this](const engine::RuntimeError& error) { m_reported.push_back(error); });
    engine::LoadResult loaded = m_engine->LoadControlLibrary("TESTCTL.VBX");
    ASSERT_TRUE(loaded) << loaded.error;
    m_module = loaded.module;
    m_container = std::make_unique<engine::ControlContainer>(*m_engine, m_holder);
}

void HostFixture::Stop()
{
    // The container was built on the engine, so it has to go first.
    m_container.reset();
    m_engine.reset();
    m_reported.clear();
}

void HostFixture::TearDown()
{
    Stop();
    if (m_keep >= 32)
        FreeLibrary(m_keep);
    if (m_holder)
        DestroyWindow(m_holder);
    PlatformShutdown();
}

HCTL HostFixture::Make(const char* className, const engine::ControlSetup& setup)
{
    return m_engine->CreateControl(*m_container, className, setup);
}
