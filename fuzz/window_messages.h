#pragma once
// One window message with hostile numbers, sent (or posted) to a window as
// another part of the process could send it. The numbers are the input's,
// but a pointer argument is always a real block of the size the message
// promises (a text ending in NUL, a buffer exactly as long as its count), so
// a read or write past it is the receiver's fault and a sanitizer sees it.
// Messages whose lParam is a procedure to call (WM_TIMER) get none, and the
// host's own control messages (0x1000 to 0x2FFF, which carry the host's
// blocks) are left out: a window cannot tell them from a stranger's.

#include "fuzz_input.h"

#include "platform/messages.h"
#include "platform/types.h"
#include "platform/user.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fuzzing {

// Messages whose wParam and lParam are plain numbers (or handles, which the
// receiver must check).
inline constexpr UINT NumberMessages[] = {
    WM_NULL, WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SETREDRAW,
    WM_GETTEXTLENGTH, WM_PAINT, WM_CLOSE, WM_ERASEBKGND, WM_SYSCOLORCHANGE, WM_SHOWWINDOW, WM_CTLCOLOR,
    WM_CANCELMODE, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_CHILDACTIVATE, WM_SETFONT, WM_GETFONT, WM_NCHITTEST,
    WM_NCPAINT, WM_NCACTIVATE, WM_GETDLGCODE, WM_NCMOUSEMOVE, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYUP,
    WM_SYSCHAR, WM_COMMAND, WM_HSCROLL, WM_VSCROLL, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
    WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP,
    WM_TIMER, LB_DELETESTRING, LB_RESETCONTENT, LB_SETSEL, LB_SETCURSEL, LB_GETSEL, LB_GETCURSEL,
    LB_GETTEXTLEN, LB_GETCOUNT, LB_GETTOPINDEX, LB_GETSELCOUNT, LB_GETHORIZONTALEXTENT,
    LB_SETHORIZONTALEXTENT, LB_SETCOLUMNWIDTH, LB_SETTOPINDEX, LB_GETITEMDATA, LB_SETITEMDATA,
    LB_SELITEMRANGE, LB_SETCARETINDEX, LB_GETCARETINDEX, LB_SETITEMHEIGHT, LB_GETITEMHEIGHT,
};
// Messages whose lParam points to a NUL-terminated text.
inline constexpr UINT TextMessages[] = {WM_SETTEXT,    LB_ADDSTRING,       LB_INSERTSTRING,
                                        LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING};

inline bool IsHostMessage(UINT msg) { return msg >= 0x1000 && msg < 0x3000; }

// Sends one message built from the input to `hwnd`; posts it instead when
// `post` (text and buffer messages are always sent: their blocks live only
// for the call). Answers the receiver's answer.
inline LRESULT SendHostileMessage(HWND hwnd, FuzzInput& in, bool post = false)
{
    const uint8_t kind = in.Byte();
    const WPARAM wParam = in.Word();
    switch (kind % 8) {
    case 0:
    case 1:
    case 2: {
        const UINT msg = NumberMessages[in.Byte() % (sizeof NumberMessages / sizeof NumberMessages[0])];
        const LPARAM lParam = msg == WM_TIMER ? 0 : LPARAM(int32_t(in.DoubleWord()));
        return post ? PostMessage(hwnd, msg, wParam, lParam) : SendMessage(hwnd, msg, wParam, lParam);
    }
    case 3: {
        // A message number of no one's, past the list box's own.
        UINT msg = 0x0430 + in.Word() % 0xFBD0;
        if (IsHostMessage(msg))
            msg += 0x2000;
        const LPARAM lParam = LPARAM(int32_t(in.DoubleWord()));
        return post ? PostMessage(hwnd, msg, wParam, lParam) : SendMessage(hwnd, msg, wParam, lParam);
    }
    case 4: {
        const UINT msg = TextMessages[in.Byte() % (sizeof TextMessages / sizeof TextMessages[0])];
        const std::string text = in.Text();
        return SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case 5: {
        // Exactly wParam bytes: a copy that writes its NUL past the count
        // is caught.
        auto buffer = std::make_unique<char[]>(wParam);
        return SendMessage(hwnd, WM_GETTEXT, wParam, reinterpret_cast<LPARAM>(buffer.get()));
    }
    case 6: {
        // The item's text into a buffer of the length the list gave for it.
        const LRESULT length = SendMessage(hwnd, LB_GETTEXTLEN, wParam, 0);
        auto buffer = std::make_unique<char[]>(length >= 0 && length < (1 << 24) ? size_t(length) + 1 : 1);
        return SendMessage(hwnd, LB_GETTEXT, wParam, reinterpret_cast<LPARAM>(buffer.get()));
    }
    default: {
        switch (in.Byte() % 3) {
        case 0: {
            std::vector<WORD> items(wParam);
            return SendMessage(hwnd, LB_GETSELITEMS, wParam, reinterpret_cast<LPARAM>(items.data()));
        }
        case 1: {
            std::vector<int16_t> stops(wParam % 512);
            for (int16_t& stop : stops)
                stop = int16_t(in.Word());
            return SendMessage(hwnd, LB_SETTABSTOPS, WPARAM(stops.size()), reinterpret_cast<LPARAM>(stops.data()));
        }
        default: {
            RECT rect;
            return SendMessage(hwnd, LB_GETITEMRECT, wParam, reinterpret_cast<LPARAM>(&rect));
        }
        }
    }
    }
}

} // namespace fuzzing
