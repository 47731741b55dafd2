#include "disabled_picture.h"

#include "platform/gdi.h"

#include <vector>

namespace threed {

namespace {

// Pixels lighter than this show as face, so a picture's white fill or
// light edges do not turn into etched blots.
constexpr int LightLevel = 160;

int Brightness(COLORREF c) { return (RedOf(c) * 30 + GreenOf(c) * 59 + BlueOf(c) * 11) / 100; }

void DrawOn(HDC dc, const HostPicture& picture)
{
    if (picture.type == HOST_PICTURE_ICON) {
        DrawIcon(dc, 0, 0, picture.icon);
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    BitBlt(dc, 0, 0, picture.width, picture.height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// Which pixels of the picture are dark and not transparent: the picture is
// drawn over black and over white, and a pixel that comes out the same over
// both is the picture's own.
std::vector<bool> DarkPixels(HDC dc, const HostPicture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    std::vector<bool> dark(size_t(w) * size_t(h), false);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(memory, canvas);
    const RECT all{0, 0, w, h};
    std::vector<COLORREF> overBlack(dark.size());
    FillRect(memory, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    DrawOn(memory, picture);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            overBlack[size_t(y) * size_t(w) + size_t(x)] = GetPixel(memory, x, y);
    FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    DrawOn(memory, picture);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            COLORREF c = GetPixel(memory, x, y);
            dark[i] = c == overBlack[i] && Brightness(c) < LightLevel;
        }
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    return dark;
}

} // namespace

void DrawDisabledPicture(HDC dc, int x, int y, const HostPicture& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return;
    std::vector<bool> dark = DarkPixels(dc, picture);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const COLORREF colour = pass == 0 ? highlight : shadow;
        for (int py = 0; py < picture.height; ++py)
            for (int px = 0; px < picture.width; ++px)
                if (dark[size_t(py) * size_t(picture.width) + size_t(px)])
                    SetPixel(dc, x + px + offset, y + py + offset, colour);
    }
}

} // namespace threed
