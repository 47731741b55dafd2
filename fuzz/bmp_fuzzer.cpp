// .BMP data: the whole input through the public call, as LoadPicture hands
// it over, and the input after the file header as a packed DIB (a bitmap
// resource) through the decoder itself, reached through its internal header
// because the platform library hides nothing yet.

#include "fuzz_target.h"
#include "platform_once.h"

#include "gdi/dib_decoder.h"
#include "platform/gdi.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::StartPlatformOnce();
    if (size > std::numeric_limits<DWORD>::max())
        return 0;
    if (HBITMAP bitmap = LoadBitmapFromBmpData(data, DWORD(size)))
        DeleteObject(bitmap);
    constexpr size_t FileHeaderSize = 14;
    if (size >= FileHeaderSize)
        platform::gdi::DecodePackedDib(data + FileHeaderSize, size - FileHeaderSize);
    return 0;
}
