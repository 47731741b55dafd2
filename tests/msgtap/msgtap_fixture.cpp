/*
 * Runs the control library inside a real engine on the headless backend and records what reaches
 * the test. SetUp starts the platform, registers the two window classes and starts a host;
 * StartHost and StopHost can then be called in turn to change version or mode. Messages arrive at
 * static window procedures, which find the running fixture through one global pointer. Target
 * messages and control events go into the same log, so their relative order can be compared.
 */
#include "msgtap_fixture.h"

#include "platform/headless.h"
#include "platform/platform.h"

namespace msgtap_test {
namespace {

// Window procedures are static and get no fixture pointer, so they read this one. It is null
// outside a test, and they then fall back to their default answers.
MsgTapTest* g_current = nullptr;

constexpr const char* TargetClass = "TapTarget";
constexpr const char* FormClass = "TapForm";

} // namespace

// GoogleTest finds this by argument type and uses it to show log entries in failures. The window
// prints in decimal; std::dec at the end undoes std::hex, which would otherwise stay set on the
// stream.
void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << seen.what << "(hwnd " << seen.hwnd << ", msg 0x" << std::hex << seen.msg << ", wp 0x"
         << seen.wParam << ", lp 0x" << seen.lParam << std::dec << ")";
}

Seen Event(const char* what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return {what, hwnd, msg, wParam, lParam};
}

Seen Window(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return {"window", hwnd, msg, wParam, lParam}; }

void MsgTapTest::SetUp()
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    g_current = this;

    WNDCLASS target;
    target.lpfnWndProc = &TargetProc;
    target.lpszClassName = TargetClass;
    ASSERT_NE(RegisterClass(&target), 0);
    WNDCLASS form;
    form.lpfnWndProc = &FormProc;
    form.lpszClassName = FormClass;
    ASSERT_NE(RegisterClass(&form), 0);

    StartHost(HOST_VERSION_300, HOST_MODE_RUN);
}

void MsgTapTest::TearDown()
{
    // The host stops while g_current is still set, so messages sent during its teardown are still
    // handled. The platform goes last because the steps before it destroy windows.
    StopHost();
    g_current = nullptr;
    PlatformShutdown();
}

// Stop a running host first: assigning m_engine would destroy the old engine while m_form, built
// on it, is still alive.
void MsgTapTest::StartHost(WORD hostVersion, WORD mode)
{
    engine::EngineOptions options;
    options.hostVersion = hostVersion;
    options.mode = mode;
    m_engine = std::make_unique<engine::Engine>(options);
    const engine::LoadResult loaded = m_engine->LoadControlLibrary("MSGTAP.VBX");
    ASSERT_TRUE(loaded) << loaded.error;
    m_library = loaded.module;
    m_formWindow = CreateWindow(FormClass, "Form1", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    ASSERT_NE(m_formWindow, 0);
    m_form = std::make_unique<engine::ControlContainer>(*m_engine, m_formWindow);
}

void MsgTapTest::StopHost()
{
    // Reverse of the order in StartHost. The engine outlives the form window, so FormProc can
    // still offer it the messages that DestroyWindow causes.
    m_form.reset();
    if (m_formWindow)
        DestroyWindow(m_formWindow);
    m_formWindow = 0;
    m_engine.reset();
    m_library = 0;
}

HCTL MsgTapTest::NewTapper()
{
    const HCTL control = m_engine->CreateControl(*m_form, "MsgTapper");
    engine::ControlRef tapper = m_engine->Control(control);
    tapper.On("MsgQueue", [this](engine::EventArgs& args) {
        // Logged before the hook runs, so the entry keeps the parameters as they arrived even if
        // the hook changes them.
        log.push_back(Event("MsgQueue", HWND(args.Integer("wnd")), UINT(args.Integer("msg")),
                            WPARAM(args.Integer("wp")), args.Long("lp")));
        if (onMsgQueue)
            onMsgQueue(args);
    });
    tapper.On("AfterDefProcess", [this](engine::EventArgs& args) {
        log.push_back(Event("AfterDefProcess", HWND(args.Integer("wnd")), UINT(args.Integer("msg"))));
        if (onAfterDefProcess)
            onAfterDefProcess(args);
    });
    return control;
}

void MsgTapTest::Subclass(HCTL control, HWND target) { Tapper(control).Set("HwndParam", int(target)); }

HWND MsgTapTest::NewTarget()
{
    const HWND hwnd = CreateWindow(TargetClass, "", WS_POPUP, 0, 0, 40, 30, 0, 0, 0, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

HWND MsgTapTest::NewPlainWindow()
{
    const HWND hwnd = CreateWindow(FormClass, "", WS_POPUP, 0, 0, 40, 30, 0, 0, 0, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

int MsgTapTest::Beeps() { return headless::BeepCount(); }

void MsgTapTest::Pump() { headless::Pump(); }

LONG MsgTapTest::TargetProcHandle() { return WndProcHandle(&TargetProc); }

// Logs first, then lets the hook answer. Otherwise messages from WM_USER up get a recognisable
// number, such as 0x103 for WM_USER + 3, and the rest get default handling.
LRESULT MsgTapTest::TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_current) {
        g_current->log.push_back(Window(hwnd, msg, wParam, lParam));
        LRESULT answer = 0;
        if (g_current->onTargetMessage && g_current->onTargetMessage(hwnd, msg, wParam, lParam, &answer))
            return answer;
    }
    if (msg >= WM_USER)
        return TargetAnswer(msg);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT MsgTapTest::FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (g_current && g_current->m_engine &&
        g_current->m_engine->HandleParentMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace msgtap_test
