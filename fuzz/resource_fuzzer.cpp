// Resources found through the program's own table: one entry of a chosen
// type holds the input's bytes, under the number 5 and under the name "PIC";
// the input also says by which name it is looked for. Bitmaps, icons and
// cursors are decoded from the entry and version blocks searched.
//
// Input: a byte that picks the type (low two bits) and the size of the
// version string's buffer (the other six), a name ended by a NUL, then the
// resource's bytes.

#include "fuzz_target.h"
#include "platform_once.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr WORD RtGroupCursor = 12;
constexpr WORD Types[4] = {RT_BITMAP, RT_GROUP_ICON, RtGroupCursor, RT_VERSION};

// Static storage, as a module's table is: the platform keeps its address.
platform::ResourceEntry g_entries[2];
const platform::ResourceTable g_table{g_entries, 2};

void RegisterOnce()
{
    static const bool registered = [] {
        platform::RegisterResourceTable(&g_table);
        return true;
    }();
    (void)registered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::StartPlatformOnce();
    RegisterOnce();
    if (size < 1)
        return 0;
    const WORD type = Types[data[0] & 3];
    const int bufferSize = data[0] >> 2;
    const uint8_t* nameEnd = static_cast<const uint8_t*>(std::memchr(data + 1, 0, size - 1));
    if (!nameEnd)
        return 0;
    const std::string name(reinterpret_cast<const char*>(data + 1), size_t(nameEnd - (data + 1)));
    const uint8_t* bytes = nameEnd + 1;
    const DWORD count = DWORD(size - size_t(bytes - data));
    g_entries[0] = platform::ResourceEntry{type, 5, nullptr, bytes, count};
    g_entries[1] = platform::ResourceEntry{type, 0, "PIC", bytes, count};

    ResourceData found;
    FindModuleResource(0, type, name.c_str(), &found);
    switch (type) {
    case RT_BITMAP:
        for (const char* lookup : {name.c_str(), MakeIntResource(5)})
            if (HBITMAP bitmap = LoadBitmap(0, lookup))
                DeleteObject(bitmap);
        break;
    case RT_GROUP_ICON:
        if (HICON icon = LoadIcon(0, name.c_str()))
            DestroyIcon(icon);
        break;
    case RtGroupCursor:
        if (HCURSOR cursor = LoadCursor(0, name.c_str()))
            DestroyIcon(cursor);
        break;
    case RT_VERSION: {
        // Exactly as large as it says, so a write past it is caught.
        auto buffer = std::make_unique<char[]>(bufferSize > 0 ? size_t(bufferSize) : 1);
        int copied = GetModuleVersionString(0, name.c_str(), buffer.get(), bufferSize);
        if (copied < 0 || (bufferSize > 0 && copied >= bufferSize) || (bufferSize == 0 && copied != 0))
            std::abort();
        if (bufferSize > 0 && std::strlen(buffer.get()) != size_t(copied))
            std::abort();
        break;
    }
    }
    g_entries[0] = g_entries[1] = platform::ResourceEntry{};
    return 0;
}
