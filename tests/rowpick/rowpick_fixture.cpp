/*
 * Runs RowPick controls inside an engine on a headless platform and watches them from outside.
 * Start brings up the platform, the engine, the parent window and the form in that order, then
 * loads the control library; Stop goes from the form back to the platform. The window procedures
 * are static, so they reach the running test through s_current, which also tells Stop whether
 * there is anything to take down. Messages to the parent are offered to the engine first, and
 * messages to a control pass the paint counter before its own procedure.
 */
#include "rowpick_fixture.h"

RowPickTest* RowPickTest::s_current = nullptr;

void RowPickTest::Start(WORD hostVersion, WORD mode)
{
    Stop();
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    // Set as soon as the platform is up, so that Stop cleans up even when a later assertion leaves
    // Start half way.
    s_current = this;

    engine::EngineOptions engineOptions;
    engineOptions.hostVersion = hostVersion;
    engineOptions.mode = mode;
    m_engine = std::make_unique<engine::Engine>(engineOptions);
    m_engine->SetErrorReporter([this](const engine::RuntimeError& error) { m_unhandledErrors.push_back(error); });

    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "RowPickTestForm";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_parent = CreateWindow("RowPickTestForm", "form", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(m_parent, 0);
    m_form = std::make_unique<engine::ControlContainer>(*m_engine, m_parent);

    engine::LoadResult loaded = m_engine->LoadControlLibrary("ROWPICK.VBX");
    ASSERT_TRUE(loaded) << loaded.error;
    m_library = loaded.module;
}

void RowPickTest::Stop()
{
    if (!s_current)
        return;
    // The form refers to the engine, so it goes first. s_current and m_previousProcs outlast both,
    // because PaintCountingProc needs them for messages that arrive while windows are destroyed.
    m_form.reset();
    m_engine.reset();
    PlatformShutdown();
    s_current = nullptr;
    m_events.clear();
    m_paints.clear();
    m_previousProcs.clear();
    m_unhandledErrors.clear();
}

void RowPickTest::TearDown()
{
    // Checked before Stop empties the list. The message, with its front(), is evaluated only when
    // the check fails, so not on an empty list.
    EXPECT_TRUE(m_unhandledErrors.empty()) << "a handler let a run-time error through: "
                                           << m_unhandledErrors.front().Text();
    Stop();
}

engine::ControlRef RowPickTest::MakeList(int style, int sorted, std::initializer_list<const char*> items)
{
    engine::ControlSetup setup;
    setup.properties = {{"Style", style}, {"Sorted", sorted}, {"Width", 150 * 15}, {"Height", 100 * 15}};
    engine::ControlRef list = Wrap(m_engine->CreateControl(*m_form, "RowPick", setup));
    list.On("Click", [this](engine::EventArgs&) { m_events.push_back("Click"); });
    list.On("DblClick", [this](engine::EventArgs&) { m_events.push_back("DblClick"); });
    for (const char* item : items)
        list.AddItem(item);
    CountPaints(list);
    return list;
}

void RowPickTest::CountPaints(const engine::ControlRef& list)
{
    HWND hwnd = list.Window();
    m_paints[hwnd] = 0;
    // Call this once per window: a second call would save PaintCountingProc as its own
    // predecessor, and it would then call itself without end.
    m_previousProcs[hwnd] = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(PaintCountingProc));
}

std::vector<std::string> RowPickTest::Items(const engine::ControlRef& list)
{
    std::vector<std::string> items;
    int64_t count = list.Get("ListCount").AsInteger();
    for (int32_t i = 0; i < count; ++i)
        items.push_back(list.Get("List", i).AsString());
    return items;
}

std::vector<std::string> RowPickTest::TakeEvents()
{
    return std::exchange(m_events, {});
}

void RowPickTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

COLORREF RowPickTest::PixelAt(const engine::ControlRef& list, int x, int y)
{
    HDC dc = GetDC(list.Window());
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(list.Window(), dc);
    return colour;
}

LRESULT RowPickTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    if (engine::Engine* engine = engine::Engine::Current();
        engine && engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
        return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT RowPickTest::PaintCountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!s_current)
        return 0;
    if (msg == WM_PAINT)
        ++s_current->m_paints[hwnd];
    return CallWindowProc(s_current->m_previousProcs[hwnd], hwnd, msg, wParam, lParam);
}
