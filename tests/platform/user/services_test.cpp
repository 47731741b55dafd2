// The clipboard's text as global memory, and the beep.

#include "support/platform_test.h"

#include "platform/kernel.h"

#include <cstring>
#include <string>

namespace {

// These tests check the services a program gets from the desktop through a headless backend:
// clipboard text, beeps and the screen size. Clipboard text travels in movable global memory
// blocks and has its line breaks converted on the way in and out, and reading or writing it
// requires the clipboard to be open. The backend's own calls play the part of the desktop, either
// supplying a value or reporting what reached it.
class Services : public PlatformTest {};

HGLOBAL TextBlock(const char* text)
{
    // The extra byte holds the terminating NUL that strcpy writes. A movable block has an address
    // only while locked, so the text is copied between lock and unlock and the handle is what gets
    // returned.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::strlen(text) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    return block;
}

TEST_F(Services, ClipboardTextRoundTripsThroughTheDesktop)
{
    EXPECT_EQ(SetClipboardData(CF_TEXT, TextBlock("x")), 0) << "not open";
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(0)) << "open once at a time";
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("line one\r\nline two");
    // Success returns the same handle that was passed in. From then on the block belongs to the
    // clipboard and the caller must not free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(headless::ClipboardText(), "line one\nline two") << "the desktop's line break is LF";

    headless::SetClipboardText("from\nelsewhere");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "not open";
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "from\r\nelsewhere");
    GlobalUnlock(got);
    EXPECT_EQ(GetClipboardData(2), 0) << "only text is kept";
    CloseClipboard();

    // Empty text counts as no text at all, so the format is reported as unavailable.
    headless::SetClipboardText("");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(Services, MessageBeepAsksTheBackend)
{
    int before = headless::BeepCount();
    MessageBeep(UINT(-1));
    MessageBeep(MB_ICONHAND);
    // Counting from a starting value keeps the test independent of earlier beeps.
    EXPECT_EQ(headless::BeepCount(), before + 2);
}

TEST_F(Services, ScreenSizeComesFromTheBackend)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    headless::SetScreenSize(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT r;
    GetWindowRect(GetDesktopWindow(), &r);
    EXPECT_EQ(r.right, 800);
}

} // namespace
