// What a window holds: extra bytes, ids, properties, text and its class.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <climits>

namespace {

// These tests cover the data kept with a window and its class: extra bytes, fixed fields, text,
// named properties and registered message numbers. The fixture creates one window with known
// sizes, title and instance value, and each test writes through one call and reads back through
// another. Refused accesses are checked twice, by their zero result and by the stored data staying
// as it was.
class WindowData : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "WithExtra";
        // Six bytes hold one LONG and one word, so a LONG at offset 4 starts inside the area but
        // runs past its end.
        wc.cbWndExtra = 6;
        wc.cbClsExtra = 4;
        ASSERT_TRUE(RegisterClass(&wc));
        hwnd = CreateWindow("WithExtra", "Title", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 3, nullptr);
        ASSERT_NE(hwnd, 0);
    }
    HWND hwnd = 0;
};

TEST_F(WindowData, ExtraBytesAreReadAndWrittenWithinTheirSize)
{
    EXPECT_EQ(GetWindowLong(hwnd, 0), 0) << "extra bytes start as zero";
    EXPECT_EQ(SetWindowLong(hwnd, 0, LONG(0x89ABCDEF)), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 0), LONG(0x89ABCDEF));
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0xCDEF);
    EXPECT_EQ(GetWindowWord(hwnd, 2), 0x89AB);
    EXPECT_EQ(SetWindowWord(hwnd, 4, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(hwnd, 4), 0x1234);
    // The low byte is stored first, so bytes 2 to 5 are AB 89 34 12 and read as 0x123489AB. A LONG
    // may start at an offset that is not a multiple of four.
    EXPECT_EQ(GetWindowLong(hwnd, 2), LONG(0x123489AB));
    // Past the end: nothing read, nothing written.
    EXPECT_EQ(SetWindowLong(hwnd, 4, 1), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0);
    // The refused LONG would have covered bytes 4 to 7. The word at 4 is intact, so the write was
    // not carried out in part.
    EXPECT_EQ(GetWindowWord(hwnd, 4), 0x1234);
    EXPECT_EQ(SetWindowWord(hwnd, 6, 1), 0);
    // A word at 5 needs bytes 5 and 6, and the last valid byte is 5.
    EXPECT_EQ(GetWindowWord(hwnd, 5), 0);
    // Offsets that fit nowhere are refused, however far out.
    for (int offset : {INT_MAX, INT_MAX - 1, INT_MIN, -1, -2, -100}) {
        // Near INT_MAX, adding the access size to the offset would overflow and could appear to
        // fit, so the bounds check must not rely on that sum. The negative offsets here name no
        // fixed field.
        EXPECT_EQ(SetWindowLong(hwnd, offset, 7), 0) << offset;
        EXPECT_EQ(SetWindowWord(hwnd, offset, 7), 0) << offset;
        EXPECT_EQ(GetWindowLong(hwnd, offset), 0) << offset;
    }
    EXPECT_EQ(GetWindowLong(hwnd, 0), LONG(0x89ABCDEF));
    EXPECT_EQ(GetWindowWord(hwnd, 4), 0x1234);
}

TEST_F(WindowData, FixedFieldsAnswerWhatCreationGave)
{
    EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), 3);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE), WS_OVERLAPPEDWINDOW);
    // Setting a field returns its previous value, here 0 because the window was created without
    // extended styles.
    EXPECT_EQ(SetWindowLong(hwnd, GWL_EXSTYLE, WS_EX_ACCEPTFILES), 0);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), LONG(WS_EX_ACCEPTFILES));
    EXPECT_EQ(GetClassWord(hwnd, GCW_CBWNDEXTRA), 6);
    EXPECT_EQ(GetClassLong(hwnd, 0), 0);
    // Reading four bytes from offset 1 would need byte 4, while the class area ends at byte 3.
    EXPECT_EQ(GetClassLong(hwnd, 1), 0) << "past the class's 4 bytes";
}

TEST_F(WindowData, TextGoesThroughTheMessagesAndTheNativeTitle)
{
    char buffer[16];
    EXPECT_EQ(GetWindowTextLength(hwnd), 5);
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Title");
    EXPECT_EQ(GetWindowText(hwnd, buffer, 3), 2) << "cut to the buffer, with its NUL";
    EXPECT_STREQ(buffer, "Ti");
    SetWindowText(hwnd, "Notes - level 3");
    EXPECT_EQ(headless::NativeTitle(hwnd), "Notes - level 3");
}

TEST_F(WindowData, PropertiesAreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(SetProp(hwnd, "Owner", 12));
    EXPECT_EQ(GetProp(hwnd, "OWNER"), 12);
    // A name differing only in case replaces the existing value instead of adding a second entry,
    // which is why one RemoveProp is enough to clear it.
    EXPECT_TRUE(SetProp(hwnd, "owner", 13));
    EXPECT_EQ(GetProp(hwnd, "Owner"), 13);
    EXPECT_EQ(RemoveProp(hwnd, "Owner"), 13);
    EXPECT_EQ(GetProp(hwnd, "Owner"), 0);
    EXPECT_EQ(RemoveProp(hwnd, "Owner"), 0);
}

TEST_F(WindowData, RegisteredMessagesAreStablePerName)
{
    UINT a = RegisterWindowMessage("StickPadPing");
    // Registered messages are numbered from 0xC000 up, which keeps them apart from system and
    // WM_USER messages.
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("stickpadping"), a);
    EXPECT_NE(RegisterWindowMessage("Other"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
}

} // namespace
