/*
 * Start builds the platform, the engine, the parent window, its control container and the loaded
 * library, each step needing those before it, and Stop takes them down from the container back to
 * the platform. A test's Click becomes mouse input on the headless desktop; Pump dispatches it,
 * and the handler set in MakeButtons adds the button's index to m_clicks. Errors that reach the
 * engine's reporter collect in m_unhandledErrors, and TearDown fails the test if there are any.
 * MakeIcoFile builds the icon bytes from which TestPicture makes its picture.
 */
#include "threed_fixture.h"

namespace {

// Low byte first, as icon files store numbers: 0x1234 is written as 34 12.
void Put16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

// `pixel` is asked twice for each point, once for the colour and once for the mask, so it must
// give the same answer both times.
std::vector<BYTE> MakeIcoFile(const std::function<std::optional<COLORREF>(int x, int y)>& pixel)
{
    constexpr int Side = 32;
    constexpr unsigned ColourBytes = Side * Side * 3; // rows of 96 bytes, already 4-aligned
    // One bit a pixel makes 4 bytes a row, 128 in all; with the header's 40 and 3072 of colour the
    // image has 3240 bytes.
    constexpr unsigned MaskBytes = Side * 4;
    constexpr unsigned ImageBytes = 40 + ColourBytes + MaskBytes;
    std::vector<BYTE> out;
    Put16(out, 0); // directory: reserved, icon type, one entry
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(Side);
    out.push_back(Side);
    out.push_back(0); // colours
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, ImageBytes);
    // The 6-byte directory and its single 16-byte entry come first.
    Put32(out, 22); // offset of the image
    Put32(out, 40); // BITMAPINFOHEADER, at twice the height for the mask
    Put32(out, Side);
    Put32(out, Side * 2);
    Put16(out, 1);
    Put16(out, 24);
    // The header's last 24 bytes, which bring it to the 40 it declares.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    // Bitmap rows are stored bottom up, so y runs downwards while `pixel` still counts from the
    // top.
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x) {
            // Transparent pixels are written black, because a colour under a set mask bit could
            // otherwise alter the background.
            COLORREF c = pixel(x, y).value_or(0);
            out.push_back(BlueOf(c));
            out.push_back(GreenOf(c));
            out.push_back(RedOf(c));
        }
    for (int y = Side - 1; y >= 0; --y) {
        unsigned bits = 0;
        // x = 0 sets the top bit and x = 31 the lowest.
        for (int x = 0; x < Side; ++x)
            if (!pixel(x, y))
                bits |= 0x80000000u >> x;
        out.push_back(BYTE(bits >> 24)); // the mask's rows run from the left, most significant bit first
        out.push_back(BYTE(bits >> 16));
        out.push_back(BYTE(bits >> 8));
        out.push_back(BYTE(bits));
    }
    return out;
}

engine::Picture TestPicture()
{
    std::vector<BYTE> file = MakeIcoFile([](int x, int y) -> std::optional<COLORREF> {
        if (x >= 12 && x < 20 && y >= 12 && y < 20)
            return PictureRed;
        if (x < 4 && y < 4)
            return PictureBlue;
        return std::nullopt;
    });
    return engine::Picture::FromIcon(LoadIconFromIcoData(file.data(), DWORD(file.size()), 32));
}

void ThreeDTest::Start(WORD hostVersion)
{
    // SetUp has already started everything for the default host version; a test that calls Start
    // again with another gets a fresh platform and engine.
    Stop();
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    // Set right after PlatformInit, so that Stop still cleans up when a later ASSERT leaves this
    // method early.
    m_running = true;
    engine::EngineOptions engineOptions;
    engineOptions.hostVersion = hostVersion;
    m_engine = std::make_unique<engine::Engine>(engineOptions);
    m_engine->SetErrorReporter([this](const engine::RuntimeError& error) { m_unhandledErrors.push_back(error); });

    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ThreeDTestForm";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_parent = CreateWindow("ThreeDTestForm", "form", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(m_parent, 0);
    SetActiveWindow(m_parent);
    m_form = std::make_unique<engine::ControlContainer>(*m_engine, m_parent);

    engine::LoadResult loaded = m_engine->LoadControlLibrary("THREED.VBX");
    ASSERT_TRUE(loaded) << loaded.error;
    m_library = loaded.module;
}

void ThreeDTest::Stop()
{
    if (!m_running)
        return;
    // The container was built on the engine and its window, so it goes first, and the platform
    // goes last.
    m_form.reset();
    m_engine.reset();
    PlatformShutdown();
    m_running = false;
    m_clicks.clear();
    m_unhandledErrors.clear();
}

void ThreeDTest::TearDown()
{
    // The streamed part is evaluated only on failure, so front() is not reached on an empty list.
    // The check comes before Stop, which clears the errors.
    EXPECT_TRUE(m_unhandledErrors.empty()) << "a handler let a run-time error through: "
                                           << m_unhandledErrors.front().Text();
    Stop();
}

std::vector<engine::ControlRef> ThreeDTest::MakeButtons(int count)
{
    std::vector<engine::ControlRef> buttons;
    for (int i = 0; i < count; ++i) {
        engine::ControlSetup setup;
        setup.name = "Command3D1";
        setup.index = int16_t(i);
        // Positions and sizes are set at 15 units to a pixel: button 2 gets Left 750, which is 50
        // pixels.
        setup.properties = {{"Left", i * ButtonPixels * 15},
                            {"Top", 0},
                            {"Width", ButtonPixels * 15},
                            {"Height", ButtonPixels * 15}};
        engine::ControlRef button = Wrap(m_engine->CreateControl(*m_form, "SSCommand", setup));
        // The engine hands the control-array index to the one handler.
        button.On("Click", [this](engine::EventArgs& args) {
            engine::ControlRef clicked = Wrap(args.Control());
            m_clicks.push_back(int(clicked.Get("Index").AsInteger()));
            if (onClick)
                onClick(clicked);
        });
        buttons.push_back(button);
    }
    // Handles the messages the new buttons have queued, paints included, before the test goes on.
    Pump();
    return buttons;
}

POINT ThreeDTest::OnScreen(const engine::ControlRef& button, int x, int y) const
{
    POINT p{x, y};
    ClientToScreen(button.Window(), &p);
    return p;
}

void ThreeDTest::Click(const engine::ControlRef& button, int x, int y)
{
    POINT p = OnScreen(button, x, y);
    headless::Click(p.x, p.y);
    Pump();
}

// Reads what the window shows now, so changes that still wait for a paint need a Pump first.
COLORREF ThreeDTest::PixelAt(const engine::ControlRef& button, int x, int y)
{
    HDC dc = GetDC(button.Window());
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(button.Window(), dc);
    return colour;
}

LRESULT ThreeDTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    // With no current engine, or a message it does not take, the form behaves as a plain window.
    if (engine::Engine* engine = engine::Engine::Current();
        engine && engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
        return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
