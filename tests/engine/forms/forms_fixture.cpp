/*
 * Builds and tears down the world each form test runs in, and supplies the layouts, files and
 * icons the tests feed to it. SetUp starts the platform, makes the folder and then the Program,
 * and TearDown undoes them in reverse. Time moves in Wait only as the test asks, and each step
 * pumps the program's loop. The file helpers resolve names inside the test's own folder, so tests
 * leave nothing behind for one another.
 */
#include "forms_fixture.h"

#include "engine/runtime.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void FormsTest::SetUp()
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    ASSERT_TRUE(PlatformInit(options));
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/forms_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    engine::SetAppPath(m_dir);
    m_program = std::make_unique<engine::Program>();
    // Errors are kept here for the test to inspect; a Program without a reporter shows a message
    // box instead, which would wait for an answer.
    m_program->GetEngine().SetErrorReporter([this](const engine::RuntimeError& error) { m_reported.push_back(error); });
}

void FormsTest::TearDown()
{
    // The Program goes first: its end writes out files still open, which needs the folder, and its
    // windows need the platform.
    m_program.reset();
    engine::ReleaseInstanceLock();
    PlatformShutdown();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

void FormsTest::Wait(unsigned ms, unsigned step)
{
    // Time is rounded up to whole steps: Wait(25, 10) advances 30 ms. A step of 0 would never
    // finish.
    for (unsigned waited = 0; waited < ms; waited += step) {
        headless::AdvanceClock(step);
        Pump();
    }
}

POINT FormsTest::ScreenPointOf(HWND hwnd, int dx, int dy) const
{
    POINT point{dx, dy};
    ClientToScreen(hwnd, &point);
    return point;
}

std::string FormsTest::PathOf(const std::string& name) const { return m_dir + "/" + name; }

std::string FormsTest::ReadFile(const std::string& name) const
{
    // Binary mode keeps CR LF pairs as they are. A file that can't be opened reads as an empty
    // string.
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void FormsTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(PathOf(name), std::ios::binary);
    out << bytes;
}

engine::FormLayout MakeForm(std::string name, LONG width, LONG height)
{
    engine::FormLayout layout;
    layout.name = std::move(name);
    // Reads layout.name because the parameter has just been moved from.
    layout.window.caption = layout.name;
    // Layout units are 15 to a pixel, so 1500 puts the form 100 pixels from the left and top.
    layout.window.left = 1500;
    layout.window.top = 1500;
    layout.window.width = width;
    layout.window.height = height;
    return layout;
}

engine::ControlLayout MakeControl(std::string kind, std::string name, LONG left, LONG top, LONG width, LONG height,
                                  std::vector<std::pair<std::string, engine::Value>> settings)
{
    engine::ControlLayout control;
    control.kind = std::move(kind);
    control.name = std::move(name);
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.settings = std::move(settings);
    return control;
}

std::string MakeIco(int size, COLORREF colour)
{
    std::string ico;
    auto put16 = [&](int v) { ico += char(v & 0xFF), ico += char((v >> 8) & 0xFF); };
    auto put32 = [&](uint32_t v) { put16(int(v & 0xFFFF)), put16(int(v >> 16)); };
    // Mask rows hold one bit per pixel, padded to 4 bytes: 4 for size 32, 8 for size 33.
    const int maskRow = ((size + 31) / 32) * 4;
    // For size 32 this is 40 + 4096 + 128 = 4264 bytes, header, colours and mask together.
    const uint32_t imageSize = 40 + uint32_t(size * size * 4 + maskRow * size);
    put16(0), put16(1), put16(1);                                   // the directory: one icon
    ico += char(size), ico += char(size), ico += '\0', ico += '\0'; // the entry
    // The image starts at byte 22, after the 6-byte directory and one 16-byte entry.
    put16(1), put16(32), put32(imageSize), put32(22);
    // The header's height counts the colour rows and the mask rows, hence twice the size.
    put32(40), put32(uint32_t(size)), put32(uint32_t(size * 2));     // BITMAPINFOHEADER
    put16(1), put16(32), put32(0), put32(0), put32(0), put32(0), put32(0), put32(0);
    for (int y = size - 1; y >= 0; --y) // bottom-up
        for (int x = 0; x < size; ++x) {
            bool clear = x < size / 2 && y < size / 2;
            ico += char(BlueOf(colour)), ico += char(GreenOf(colour)), ico += char(RedOf(colour));
            ico += char(clear ? 0 : 0xFF);
        }
    for (int y = size - 1; y >= 0; --y)
        for (int b = 0; b < maskRow; ++b) {
            // The leftmost pixel is the high bit, and a set bit means transparent. With size 32, a
            // row of the top half is FF FF 00 00, matching the zero alpha above.
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int x = b * 8 + bit;
                if (x < size && x < size / 2 && y < size / 2)
                    bits |= 0x80 >> bit;
            }
            ico += char(bits);
        }
    return ico;
}
