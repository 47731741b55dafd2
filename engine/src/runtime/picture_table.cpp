// The host's picture table: entries by HPIC, each with its bitmap or icon
// and a count of references. The last reference deletes the GDI object (when
// the platform still runs: after PlatformShutdown the objects are gone
// already). Handles are not reused while the process runs, so a stale
// handle finds nothing rather than another picture.

#include "host_state.h"

#include "engine/picture.h"
#include "platform/gdi.h"
#include "platform/platform.h"

#include <unordered_map>

namespace engine {

namespace {

struct PictureEntry {
    HostPicture info{};
    long references = 0;
};

struct PictureTable {
    std::unordered_map<HPIC, PictureEntry> entries;
    HPIC next = 0;
};

PictureTable& Table()
{
    static PictureTable table;
    return table;
}

// Enters a picture with one reference, which belongs to the caller. The loop passes over 0, which
// means no picture, and any handle still in the table, should the counter wrap.
HPIC Add(const HostPicture& info)
{
    PictureTable& table = Table();
    do
        ++table.next;
    while (table.next == 0 || table.entries.count(table.next));
    table.entries[table.next] = PictureEntry{info, 1};
    return table.next;
}

} // namespace

// Answers 0 for a handle not in the table, so copying or sharing a stale one yields an empty
// Picture.
HPIC RefPicture(HPIC picture)
{
    auto found = Table().entries.find(picture);
    if (found == Table().entries.end())
        return 0;
    ++found->second.references;
    return picture;
}

void ReleasePicture(HPIC picture)
{
    auto& entries = Table().entries;
    auto found = entries.find(picture);
    // The count drops only for a handle that was found; releasing 0 or a stale handle does
    // nothing.
    if (found == entries.end() || --found->second.references > 0)
        return;
    // Copied out first, because erase destroys the entry. The entry goes even when the platform
    // has stopped, and only the GDI call is left out.
    HostPicture info = found->second.info;
    entries.erase(found);
    if (!PlatformIsRunning())
        return;
    if (info.type == HOST_PICTURE_BITMAP && info.bitmap)
        DeleteObject(info.bitmap);
    if (info.type == HOST_PICTURE_ICON && info.icon)
        DestroyIcon(info.icon);
}

namespace services {

HPIC RefPicture(HPIC picture) { return engine::RefPicture(picture); }
void ReleasePicture(HPIC picture) { engine::ReleasePicture(picture); }

BOOL PictureInfo(HPIC picture, HostPicture* info)
{
    if (!info)
        return FALSE;
    auto found = Table().entries.find(picture);
    // An unknown handle clears the caller's struct, so no earlier picture's data remains in it.
    if (found == Table().entries.end()) {
        *info = HostPicture{};
        return FALSE;
    }
    *info = found->second.info;
    return TRUE;
}

} // namespace services

Picture Picture::Share(HPIC handle) { return Picture(RefPicture(handle)); }

// The table takes over the bitmap and deletes it with the last reference, so the caller must not
// delete it as well.
Picture Picture::FromBitmap(HBITMAP bitmap)
{
    if (!bitmap)
        return Picture();
    BITMAP bm;
    HostPicture info{};
    info.type = HOST_PICTURE_BITMAP;
    info.bitmap = bitmap;
    // If the size cannot be read, the picture is still made, with width and height 0.
    if (GetObject(bitmap, sizeof bm, &bm)) {
        info.width = bm.bmWidth;
        info.height = bm.bmHeight;
    }
    return Picture(Add(info));
}

// Ownership passes as in FromBitmap, but the last release ends in DestroyIcon, chosen by the type
// set here.
Picture Picture::FromIcon(HICON icon)
{
    if (!icon)
        return Picture();
    HostPicture info{};
    info.type = HOST_PICTURE_ICON;
    info.icon = icon;
    SIZE size;
    if (GetIconSize(icon, &size)) {
        info.width = size.cx;
        info.height = size.cy;
    }
    return Picture(Add(info));
}

Picture::Picture(const Picture& other) : m_handle(RefPicture(other.m_handle)) {}
// The reference moves without a change of count; the source is left with 0, which its destructor
// releases to no effect.
Picture::Picture(Picture&& other) noexcept : m_handle(other.m_handle) { other.m_handle = 0; }

// The parameter is already a copy or a moved value, so the swap cannot fail, and the old handle is
// released when other goes out of scope. Assigning a picture to itself therefore keeps its entry
// alive.
Picture& Picture::operator=(Picture other) noexcept
{
    std::swap(m_handle, other.m_handle);
    return *this;
}

Picture::~Picture() { ReleasePicture(m_handle); }

HostPicture Picture::Info() const
{
    HostPicture info{};
    services::PictureInfo(m_handle, &info);
    return info;
}

// Counts table entries, not references: three copies of one Picture count as one.
size_t LivePictureCount() { return Table().entries.size(); }

} // namespace engine
