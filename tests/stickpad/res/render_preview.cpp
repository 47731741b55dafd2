// stickpad_res_preview OUT.png: the notes program's pictures as the platform
// decodes and draws them, saved with the platform's PNG writer, so that a
// person can look at them. The top row is every icon at its size, the next
// row the tool-bar pictures on 25 x 25 buttons as the tool bar shows them,
// then the about box picture.

#include "platform/classic_painter.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/kernel.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <cstdio>
#include <string>

namespace {

const int IconIds[] = {1, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 120, 121};
constexpr int Step = 40;
constexpr int Button = 25;

void DrawResource(HDC dc, int id, int x, int y)
{
    const std::string name = "#" + std::to_string(id);
    HICON icon = LoadIcon(GetProgramInstance(), name.c_str());
    if (!icon) {
        std::fprintf(stderr, "stickpad_res_preview: no icon %s\n", name.c_str());
        return;
    }
    DrawIcon(dc, x, y, icon);
    if (id != 1) {
        // As the tool bar's 3-D button draws it: centred, clipped to the face.
        RECT button{x, y + Step, x + Button, y + Step + Button};
        RECT face = platform::gdi::classic::DrawPushButtonFace(dc, button, platform::gdi::classic::ButtonNormal);
        int saved = SaveDC(dc);
        IntersectClipRect(dc, face.left, face.top, face.right, face.bottom);
        DrawIcon(dc, x + (Button - 32) / 2, y + Step + (Button - 32) / 2, icon);
        RestoreDC(dc, saved);
    }
    DestroyIcon(icon);
}

LRESULT PreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT all;
    GetClientRect(hwnd, &all);
    FillRect(dc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    int x = 8;
    for (int id : IconIds) {
        DrawResource(dc, id, x, 8);
        x += Step;
    }
    HBITMAP about = LoadBitmap(GetProgramInstance(), "#200");
    if (about) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, about);
        BitBlt(dc, 8, 8 + 2 * Step, 83, 93, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        DeleteObject(about);
    } else {
        std::fprintf(stderr, "stickpad_res_preview: no bitmap #200\n");
    }
    EndPaint(hwnd, &paint);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stickpad_res_preview OUT.png\n");
        return 2;
    }
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    if (!PlatformInit(options)) {
        std::fprintf(stderr, "stickpad_res_preview: the platform did not start\n");
        return 1;
    }
    WNDCLASS wc;
    wc.lpfnWndProc = PreviewProc;
    wc.hInstance = GetProgramInstance();
    wc.lpszClassName = "StickPadResourcePreview";
    RegisterClass(&wc);
    const int width = 16 + Step * int(std::size(IconIds));
    HWND hwnd = CreateWindow("StickPadResourcePreview", "Preview", WS_POPUP | WS_VISIBLE, 0, 0, width,
                             16 + 2 * Step + 93, 0, 0, GetProgramInstance(), nullptr);
    headless::Pump();
    const bool saved = hwnd && headless::SavePresentedPng(hwnd, argv[1]);
    PlatformShutdown();
    if (!saved) {
        std::fprintf(stderr, "stickpad_res_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
