// A library that writes a wrong window long or word on a system control
// changes a public byte at most: the control keeps its state, answers its
// messages and paints. Before the controls kept their state in a private
// slot of the window record, the next message to a ListBox or an Edit
// followed a scribbled pointer.

#include "controls_fixture.h"

#include <climits>
#include <string>

namespace {

class ControlState : public ControlsTest {};

// Every offset a library might get wrong: the extra bytes and past them, and
// negative numbers that name no field. The named fields (procedure, style,
// id, instance, parent) have meanings of their own and are left alone.
std::vector<int> WrongOffsets()
{
    std::vector<int> offsets{INT_MIN, INT_MAX, -100, -7, -5, -3, -2, -1};
    for (int i = 0; i <= 32; ++i)
        offsets.push_back(i);
    return offsets;
}

void Scribble(HWND hwnd)
{
    for (int offset : WrongOffsets()) {
        SetWindowLong(hwnd, offset, LONG(0xDEADBEEF));
        SetWindowWord(hwnd, offset, 0xBEEF);
    }
    // And the extremes, in turn, where a control keeps numbers of its own.
    for (int offset = 0; offset <= 32; offset += 4)
        SetWindowLong(hwnd, offset, offset % 8 == 0 ? INT_MIN : INT_MAX);
}

TEST_F(ControlState, ScribbledExtraBytesLeaveEachSystemControlWorking)
{
    struct Case {
        const char* className;
        LONG style;
    };
    const Case cases[] = {
        {"ListBox", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY},
        {"Edit", WS_CHILD | WS_VISIBLE | ES_MULTILINE},
        {"Edit", WS_CHILD | WS_VISIBLE},
        {"Button", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX},
        {"Static", WS_CHILD | WS_VISIBLE | SS_LEFT},
        {"ScrollBar", WS_CHILD | WS_VISIBLE | SBS_VERT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        HWND hwnd = Create(c.className, "text", c.style, 10, 10, 120, 80);
        ASSERT_NE(hwnd, 0);
        const std::string name = c.className;
        if (name == "ScrollBar") {
            SetScrollRange(hwnd, SB_CTL, 0, 10, FALSE);
            SetScrollPos(hwnd, SB_CTL, 5, FALSE);
        }
        if (name == "Button")
            SendMessage(hwnd, BM_SETCHECK, 1, 0);
        Scribble(hwnd);
        if (name == "ScrollBar") {
            EXPECT_EQ(GetScrollPos(hwnd, SB_CTL), 5);
        }
        if (name == "Button") {
            EXPECT_EQ(SendMessage(hwnd, BM_GETCHECK, 0, 0), 1);
        }
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
        if (std::string(c.className) == "ListBox") {
            EXPECT_EQ(SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row")), 0);
            EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 1);
        }
        if (std::string(c.className) == "Edit") {
            EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 3);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        Pump();
        ClickAt(hwnd, 5, 5);
        Pump();
        EXPECT_TRUE(DestroyWindow(hwnd));
    }
}

// A superclass may keep any number of extra bytes of its own, none of them
// shared with the control's state.
TEST_F(ControlState, ASuperclassOwnsEveryExtraByteItAsksFor)
{
    for (const char* base : {"ListBox", "Edit", "Button", "Static", "ScrollBar"}) {
        SCOPED_TRACE(base);
        WNDCLASS wc;
        ASSERT_TRUE(GetClassInfo(0, base, &wc));
        EXPECT_EQ(wc.cbWndExtra, 0) << "the base keeps no public bytes";
        const std::string name = std::string("Super") + base;
        wc.cbWndExtra = 4;
        wc.lpszClassName = name.c_str();
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND hwnd = Create(name.c_str(), "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100);
        ASSERT_NE(hwnd, 0);
        SetWindowLong(hwnd, 0, LONG(0x12345678));
        EXPECT_EQ(GetWindowLong(hwnd, 0), LONG(0x12345678));
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xy"));
        if (std::string(base) == "ListBox") {
            SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
            EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 1);
        } else if (std::string(base) == "ScrollBar") {
            SetScrollRange(hwnd, SB_CTL, 0, 10, FALSE);
            SetScrollPos(hwnd, SB_CTL, 7, FALSE);
            EXPECT_EQ(GetScrollPos(hwnd, SB_CTL), 7);
        } else {
            EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 2);
        }
        EXPECT_EQ(GetWindowLong(hwnd, 0), LONG(0x12345678)) << "the control left the superclass's bytes alone";
        EXPECT_TRUE(DestroyWindow(hwnd));
    }
}

// One control's procedure called for another control's window finds no
// state of its own there: it answers as the default procedure does.
TEST_F(ControlState, AControlsProcedureOnAnotherControlsWindowFindsNothing)
{
    HWND list = Create("ListBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_NE(list, 0);
    WNDCLASS edit;
    ASSERT_TRUE(GetClassInfo(0, "Edit", &edit));
    EXPECT_EQ(CallWindowProc(WndProcHandle(edit.lpfnWndProc), list, EM_GETLINECOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row")), 0);
}

} // namespace
