// The control's own face under a version-1.00 host at design time: always
// 28 x 28 pixels, showing bitmap 8003, never erased first.

#include "design_time.h"
#include "msgtap_data.h"

#include "host/services.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace msgtap {

bool DrawsOwnPicture() { return HostMode() == HOST_MODE_DESIGN && HostVersion() == HOST_VERSION_100; }

void KeepPictureSize(HWND hwnd, LPARAM sizeParam)
{
    if (LoWord(sizeParam) != PictureSize || HiWord(sizeParam) != PictureSize)
        SetWindowPos(hwnd, 0, 0, 0, PictureSize, PictureSize, SWP_NOMOVE);
}

void PaintPicture(HWND hwnd, HINSTANCE instance)
{
    const HBITMAP picture = LoadBitmap(instance, PictureResource);
    const HDC window = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(window);
    const HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(window, 0, 0, PictureSize, PictureSize, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
}

} // namespace msgtap
