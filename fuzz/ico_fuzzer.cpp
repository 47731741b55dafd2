// .ICO and .CUR data: the whole input through the public call at two
// preferred sizes (which choose different entries), each icon drawn once
// (mask, inversion and alpha), and the input as one entry's image through
// the decoder itself, reached through its internal header because the
// platform library hides nothing yet.

#include "fuzz_target.h"
#include "platform_once.h"

#include "gdi/dib_decoder.h"
#include "platform/gdi.h"

#include <cstdlib>
#include <limits>

namespace {

// A memory context on a 64 x 64 colour bitmap, made once.
HDC Canvas()
{
    static const HDC dc = [] {
        HDC memory = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateBitmap(64, 64, 1, 32, nullptr);
        if (!memory || !bitmap || !SelectObject(memory, bitmap))
            std::abort();
        return memory;
    }();
    return dc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::StartPlatformOnce();
    if (size > std::numeric_limits<DWORD>::max())
        return 0;
    for (int preferred : {16, 32}) {
        if (HICON icon = LoadIconFromIcoData(data, DWORD(size), preferred)) {
            DrawIcon(Canvas(), 0, 0, icon);
            DestroyIcon(icon);
        }
    }
    platform::gdi::DecodeIconDib(data, size);
    return 0;
}
