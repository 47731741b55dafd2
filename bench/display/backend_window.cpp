// One painted window through our SDL backend alone, without the window
// manager or GDI: what the backend itself adds to the minimal program. The
// backend reports the first frame; the program then exits.

#include "backends/sdl/sdl_backend.h"
#include "core/surface.h"

#include <cstdio>

int main()
{
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend)
        return 1;
    const RECT rect{215, 157, 215 + 186, 157 + 228};
    if (!backend->CreateNativeWindow(1, rect, "backend", platform::NativeWindowKind::Normal))
        return 1;
    backend->ShowNativeWindow(1, true);
    platform::Surface surface(rect.right - rect.left, rect.bottom - rect.top, 0xFFFFFFA0u);
    backend->Present(1, surface, nullptr, 0);
    backend->DestroyNativeWindow(1);
    return 0;
}
