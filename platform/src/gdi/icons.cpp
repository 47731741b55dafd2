// Icons and cursors: read from .ICO / .CUR file images (from data, or from a
// module's RT_GROUP_ICON / RT_GROUP_CURSOR resource that holds one), the
// standard system icons and cursors, DrawIcon with the mask's transparency,
// and their pixels for a backend.
//
// An .ICO file image is a 6-byte directory header (reserved 0, type 1 for
// icons or 2 for cursors, count) and 16-byte entries (width, height, colour
// count, reserved, planes or hotspot x, bits per pixel or hotspot y, size,
// offset), each naming a DIB of doubled height with its AND mask, or a PNG.

#include "gdi/dc.h"
#include "gdi/dib_decoder.h"
#include "gdi/png_reader.h"
#include "gdi/rect_math.h"
#include "gdi/raster.h"
#include "gdi/surface_dc.h"
#include "gdi/system_icons.h"
#include "platform/kernel.h"

#include <cstdlib>
#include <optional>

namespace platform::gdi {

namespace {

constexpr WORD RtGroupCursor = 12;

uint16_t Read16(const BYTE* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const BYTE* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct DirectoryEntry {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    POINT hotspot;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// The bits per pixel of the entry's image, read from its own header where it
// has one (directories often leave the field 0). The entry lies within the
// data, so its own size bounds the read.
int EntryDepth(const BYTE* data, const DirectoryEntry& entry)
{
    if (entry.size >= 16 && Read32(data + entry.offset) >= 40)
        return Read16(data + entry.offset + 14);
    return entry.bitsPerPixel;
}

// The nearest in size to what is wanted, and of those the one with most
// colours.
std::optional<DirectoryEntry> ChooseEntry(const BYTE* data, size_t size, int preferredSize, bool& cursor)
{
    if (!data || size < 6 || Read16(data) != 0)
        return std::nullopt;
    int type = Read16(data + 2);
    if (type != 1 && type != 2)
        return std::nullopt;
    cursor = type == 2;
    int count = Read16(data + 4);
    if (count == 0 || size < 6 + size_t(count) * 16)
        return std::nullopt;
    std::optional<DirectoryEntry> best;
    int bestDistance = 0;
    int bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = data + 6 + i * 16;
        DirectoryEntry entry;
        entry.width = e[0] ? e[0] : 256;
        entry.height = e[1] ? e[1] : 256;
        entry.hotspot = POINT{Read16(e + 4), Read16(e + 6)};
        entry.bitsPerPixel = Read16(e + 6);
        entry.size = Read32(e + 8);
        entry.offset = Read32(e + 12);
        if (entry.offset > size || entry.size > size - entry.offset || entry.size == 0)
            continue;
        int distance = std::abs(entry.width - preferredSize) + std::abs(entry.height - preferredSize);
        int depth = EntryDepth(data, entry);
        if (!best || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = entry;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    return best;
}

HICON AddIcon(Icon icon) { return AddObject({std::move(icon)}); }

// The C-shaped calls below allocate pixels, masks and an object: when memory
// runs out they answer 0, as for any other failure, and let no exception
// through to a caller that cannot take one.
template <class Make>
HICON ZeroOnException(Make make) noexcept
{
    try {
        return make();
    } catch (...) {
        return 0;
    }
}

// The icon's image with straight alpha: 32-bit images keep their own alpha;
// the others are transparent where the AND mask is set over black, and
// invert the destination where it is set over another colour.
std::optional<Icon> IconFromDib(const BYTE* data, size_t size)
{
    auto decoded = DecodeIconDib(data, size);
    if (!decoded)
        return std::nullopt;
    Icon icon;
    icon.image = std::move(decoded->image.surface);
    if (decoded->image.hasAlpha)
        return icon;
    bool anyInvert = false;
    std::vector<bool> invert(icon.image.pixels.size(), false);
    for (size_t i = 0; i < icon.image.pixels.size(); ++i) {
        if (!decoded->mask[i])
            continue;
        uint32_t& px = icon.image.pixels[i];
        if ((px & 0xFFFFFF) != 0) {
            invert[i] = true;
            anyInvert = true;
        }
        px &= 0x00FFFFFFu;
    }
    if (anyInvert)
        icon.invert = std::move(invert);
    return icon;
}

HICON IconFromIcoData(const BYTE* data, size_t size, int preferredSize)
{
    bool cursor = false;
    auto entry = ChooseEntry(data, size, preferredSize, cursor);
    if (!entry)
        return 0;
    const BYTE* image = data + entry->offset;
    std::optional<Icon> icon;
    if (IsPngData(image, entry->size)) {
        if (auto pixels = DecodePng(image, entry->size)) {
            icon.emplace();
            icon->image = std::move(*pixels);
        }
    } else {
        icon = IconFromDib(image, entry->size);
    }
    if (!icon)
        return 0;
    icon->cursor = cursor;
    if (cursor)
        icon->hotspot = entry->hotspot;
    return AddIcon(std::move(*icon));
}

bool IsSystemName(HINSTANCE module, const char* name, WORD& id)
{
    if (module != 0 || !name)
        return false;
    auto asNumber = reinterpret_cast<uintptr_t>(name);
    if (asNumber < 0x10000) {
        id = WORD(asNumber);
    } else if (name[0] == '#') {
        char* end = nullptr;
        long value = std::strtol(name + 1, &end, 10);
        if (*end != '\0' || value <= 0 || value > 0xFFFF)
            return false;
        id = WORD(value);
    } else {
        return false;
    }
    return id >= 32512;
}

} // namespace

const Surface* SurfaceOfIcon(HICON icon)
{
    Icon* i = Lookup<Icon>(icon);
    return i ? &i->image : nullptr;
}

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HICON LoadIconFromIcoData(const BYTE* data, DWORD size, int preferredSize)
{
    return ZeroOnException([&] { return IconFromIcoData(data, size, preferredSize > 0 ? preferredSize : 32); });
}

// A program's own icons come first; with module 0 the standard icons
// (IDI_APPLICATION, IDI_HAND, ...) answer where the program has none of
// that number.
HICON LoadIcon(HINSTANCE module, const char* name)
{
    return ZeroOnException([&]() -> HICON {
        ResourceData resource;
        if (name && FindModuleResource(module, RT_GROUP_ICON, name, &resource) && resource.bytes)
            return IconFromIcoData(resource.bytes, resource.size, 32);
        WORD id = 0;
        if (IsSystemName(module, name, id))
            return SystemIcon(id);
        return 0;
    });
}

HCURSOR LoadCursor(HINSTANCE module, const char* name)
{
    return ZeroOnException([&]() -> HCURSOR {
        ResourceData resource;
        if (name && FindModuleResource(module, RtGroupCursor, name, &resource) && resource.bytes)
            return IconFromIcoData(resource.bytes, resource.size, 32);
        WORD id = 0;
        if (IsSystemName(module, name, id))
            return SystemCursor(id);
        return 0;
    });
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON handle)
{
    Icon* icon = Lookup<Icon>(handle);
    if (!icon || !LookupDc(hdc))
        return FALSE;
    auto t = BeginDraw(hdc);
    if (!t)
        return TRUE;
    const Surface& image = icon->image;
    POINT at = t->ToSurface(x, y);
    RECT area = Intersect(RECT{at.x, at.y, at.x + image.width, at.y + image.height}, t->clip);
    for (int sy = area.top; sy < area.bottom; ++sy)
        for (int sx = area.left; sx < area.right; ++sx) {
            int ix = sx - at.x;
            int iy = sy - at.y;
            size_t i = size_t(iy) * size_t(image.width) + size_t(ix);
            uint32_t& dst = t->surface.At(sx, sy);
            if (!icon->invert.empty() && icon->invert[i]) {
                dst ^= image.pixels[i] & 0x00FFFFFFu;
                continue;
            }
            uint32_t px = image.pixels[i];
            dst = Blend(dst, px | 0xFF000000u, px >> 24);
        }
    return TRUE;
}

BOOL DestroyIcon(HICON handle)
{
    GdiObject* object = LookupObject(handle);
    if (!object || object->Kind() != ObjectKind::Icon)
        return FALSE;
    if (object->stock)
        return TRUE;
    ObjectTable().Remove(handle);
    return TRUE;
}

BOOL GetIconSize(HICON handle, SIZE* size)
{
    Icon* icon = Lookup<Icon>(handle);
    if (!icon || !size)
        return FALSE;
    *size = SIZE{icon->image.width, icon->image.height};
    return TRUE;
}
