/*
 * Lets callers draw through handles: a device context holds the selected pen, brush, font and
 * bitmap along with colours, background mode, origin and clip. Line, shape and text calls take
 * their look from that state, so the context is set up first and drawn on afterwards. Create calls
 * hand out objects, SelectObject puts them into a context and gives back the previous one, and
 * DeleteObject ends them once they are deselected. Text is measured with the context's font, so
 * the font must be selected before measuring as well as before drawing.
 */
#pragma once
#pragma GCC visibility push(default)
// GDI: device contexts on 32-bit pixel surfaces, pens, brushes, fonts, bitmaps
// and icons, text and the system colours.

#include "platform/types.h"

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// The same index as NULL_BRUSH: both names ask GetStockObject for one object.
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
// As a brush for FillRect this is written 5 + 1 = 6. The offset keeps colour 0, COLOR_SCROLLBAR,
// distinct from a null brush; without it, 5 would be read as COLOR_MENU.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operation of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
// The third byte of a raster code is its truth table, built from pattern 0xF0, source 0xCC and
// destination 0xAA. Here 0xCC | 0xAA = 0xEE; SRCAND has 0xCC & 0xAA = 0x88 and SRCINVERT has 0xCC
// ^ 0xAA = 0x66.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
// Its table byte 0xF0 is the pattern alone, so no source is involved and it suits PatBlt.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD DSTINVERT = 0x00550009;

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Counts the closing NUL, so a face name has room for 31 characters.
constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    int lfHeight = 0; // negative: character height in pixels; positive: cell height
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    // A default-constructed LOGFONT asks for normal weight, while one cleared with memset holds
    // FW_DONTCARE here.
    int lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    // The cell height, tmAscent + tmDescent. Taking tmInternalLeading off gives the character
    // height, which is what a negative lfHeight asks for.
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
};

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    // Bytes from one row to the next: at 32 bits per pixel and one plane, a width of 10 takes 40.
    int bmWidthBytes = 0;
    BYTE bmPlanes = 1;
    BYTE bmBitsPixel = 32;
    void* bmBits = nullptr;
};

struct LOGPEN {
    int lopnStyle = 0;
    POINT lopnWidth; // x is the width; y is unused
    COLORREF lopnColor = 0;
};

constexpr int BS_SOLID = 0;
constexpr int BS_HOLLOW = 1;
constexpr int BS_NULL = 1;
struct LOGBRUSH {
    int lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    int lbHatch = 0;
};

// GetPixel's answer outside the clip or the surface, and SetPixel's failure.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

COLORREF GetSysColor(int index);
// The two arrays run in parallel: colors[i] is the new value for indices[i], and both need `count`
// entries.
void SetSysColors(int count, const int* indices, const COLORREF* colors);
HGDIOBJ GetStockObject(int index);
// Keep the answer and select it back before deleting the new object or the context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);   // answers the object it replaced
BOOL DeleteObject(HGDIOBJ object);
// `out` must point to the structure that fits the object's kind, such as LOGFONT for a font, and
// `size` limits how much is written there.
int GetObject(HGDIOBJ object, int size, void* out);

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// The answer identifies the saved state and is what RestoreDC takes to return to it.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
POINT SetViewportOrg(HDC hdc, int x, int y);
POINT GetViewportOrg(HDC hdc);

HPEN CreatePen(int style, int width, COLORREF color);
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH GetSysColorBrush(int index);
// The parameters follow the fields of LOGFONT in the same order, so the sign rule of lfHeight
// applies to `height` too.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* face);
HFONT CreateFontIndirect(const LOGFONT* font);
// A font by face, size in points (at 96 dots per inch) and weight: the way the
// form engine asks for its fonts.
HFONT CreatePointFont(const char* face, double points, int weight, BOOL italic, BOOL underline, BOOL strikeOut);

BOOL TextOut(HDC hdc, int x, int y, const char* text, int length);
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// `dx`, when not null, gives the advance of each character and so needs `length` entries; null
// uses the font's own spacing.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int length,
                const int* dx);
// DT_TOP and DT_LEFT are zero, so they are the defaults and cannot be tested for with &.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// Takes effect together with DT_SINGLELINE, as DT_BOTTOM does.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// `rect` is writable because DT_CALCRECT stores the measured size in it instead of drawing. A
// length of -1 means the text ends at its NUL.
int DrawText(HDC hdc, const char* text, int length, RECT* rect, UINT format);
LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int length, int tabCount, const int* tabStops,
                   int tabOrigin);
// Each half has 16 bits: 300 by 16 comes back as 0x0010012C. A width of 65536 or more does not
// fit; GetTextExtentPoint fills separate members instead.
DWORD GetTextExtent(HDC hdc, const char* text, int length);   // MakeLong(width, height)
BOOL GetTextExtentPoint(HDC hdc, const char* text, int length, SIZE* size);
DWORD GetTabbedTextExtent(HDC hdc, const char* text, int length, int tabCount, const int* tabStops);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);

// FillRect also takes a system colour index + 1 in place of a brush, the way
// window classes name their background (COLOR_WINDOW + 1).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
// Drawn by inverting, so a second call with the same rectangle removes it.
void DrawFocusRect(HDC hdc, const RECT* rect);
// Outlined with the selected pen and filled with the selected brush; select NULL_BRUSH to keep
// what is inside.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC hdc, int x, int y);
// Starts at the current position, leaves out the end point itself, and makes that point the new
// position.
BOOL LineTo(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                int sheight, DWORD rop);
// Answers NULLREGION when nothing is left to draw into, SIMPLEREGION
// otherwise, 0 for a bad context.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
// The clip can shrink but not grow through this call, so bracket it with SaveDC and RestoreDC to
// get the old clip back.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Bitmaps and icons from a module's resources ("#8003") or from file data.
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
HICON LoadIcon(HINSTANCE module, const char* name);
HCURSOR LoadCursor(HINSTANCE module, const char* name);
// The standard icons and cursors, for LoadIcon(0, ...) and LoadCursor(0, ...).
constexpr const char* IDI_APPLICATION = "#32512";
constexpr const char* IDI_HAND = "#32513";
constexpr const char* IDI_QUESTION = "#32514";
constexpr const char* IDI_EXCLAMATION = "#32515";
constexpr const char* IDI_ASTERISK = "#32516";
// The same text as IDI_APPLICATION; whether it names a cursor or an icon depends on calling
// LoadCursor or LoadIcon.
constexpr const char* IDC_ARROW = "#32512";
constexpr const char* IDC_IBEAM = "#32513";
constexpr const char* IDC_WAIT = "#32514";
constexpr const char* IDC_CROSS = "#32515";
constexpr const char* IDC_UPARROW = "#32516";
constexpr const char* IDC_SIZE = "#32640";
constexpr const char* IDC_ICON = "#32641";
constexpr const char* IDC_SIZENWSE = "#32642";
constexpr const char* IDC_SIZENESW = "#32643";
constexpr const char* IDC_SIZEWE = "#32644";
constexpr const char* IDC_SIZENS = "#32645";
HBITMAP LoadBitmapFromBmpData(const BYTE* data, DWORD size);
HICON LoadIconFromIcoData(const BYTE* data, DWORD size, int preferredSize);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL GetIconSize(HICON icon, SIZE* size);

// Utilities on rectangles.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
// Right and bottom are exclusive: with left 0 and right 10, x = 9 is inside and x = 10 is not.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Moves every side outward, so negative amounts shrink: {0, 0, 10, 10} by -2, -2 becomes {2, 2, 8,
// 8}.
BOOL InflateRect(RECT* rect, int dx, int dy);
// Rectangles that merely touch share no area: the answer is FALSE and `out` becomes empty.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

#pragma GCC visibility pop
