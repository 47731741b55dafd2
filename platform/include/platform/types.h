#pragma once
#pragma GCC visibility push(default)
// The basic types of the 16-bit desktop API as this platform gives them.
//
// Handles are 16-bit numbers into the platform's tables (0 = none). Message
// numbers and wParam are 16 bits. Where the original passed a far pointer in a
// 32-bit value, LPARAM is pointer-wide instead; every value that is a number
// keeps its original width and signedness (LONG is int32_t, LRESULT too).

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using BOOL = int;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = int32_t;
using COLORREF = uint32_t; // 0x00BBGGRR
using ATOM = uint16_t;

using HANDLE = uint16_t;
using HWND = uint16_t;
using HMENU = uint16_t;
using HFONT = uint16_t;
using HBITMAP = uint16_t;
using HICON = uint16_t;
using HCURSOR = uint16_t;
using HBRUSH = uint16_t;
using HPEN = uint16_t;
using HGDIOBJ = uint16_t;
using HDC = uint16_t;
using HGLOBAL = uint16_t;
using HINSTANCE = uint16_t;
using HMODULE = uint16_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using WNDPROC = LRESULT (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND hwnd, UINT msg, UINT idEvent, DWORD time);

struct POINT {
    int x = 0;
    int y = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    HBRUSH hbrBackground = 0;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = 0;
    HMENU hMenu = 0;
    HWND hwndParent = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct PAINTSTRUCT {
    HDC hdc = 0;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd = 0;
    HWND hwndInsertAfter = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Word arithmetic. The platform defines no HIWORD/LOWORD/MAKELONG macros (a
// control library exports functions of those names); these are its own.
constexpr WORD LoWord(uint64_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HiWord(uint64_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr DWORD MakeLong(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
// A packed 32-bit lParam (WM_COMMAND, mouse positions, EM_SETSEL) travels
// sign-extended from its 32 bits, as a LONG would.
constexpr LPARAM MakeLParam(WORD low, WORD high) { return static_cast<LPARAM>(static_cast<LONG>(MakeLong(low, high))); }
constexpr int16_t SignedLoWord(uint64_t value) { return static_cast<int16_t>(LoWord(value)); }
constexpr int16_t SignedHiWord(uint64_t value) { return static_cast<int16_t>(HiWord(value)); }
constexpr COLORREF Rgb(BYTE r, BYTE g, BYTE b) { return r | (g << 8) | (static_cast<COLORREF>(b) << 16); }
constexpr BYTE RedOf(COLORREF c) { return c & 0xFF; }
constexpr BYTE GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr BYTE BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

#pragma GCC visibility pop
