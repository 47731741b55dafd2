// The menu functions of the API: making and destroying menus, adding,
// changing and removing items, and reading and setting their states. Each
// answers as the original does: FALSE, 0 or -1 (0xFFFF in 16 bits) for a menu
// or an item that does not exist, and nothing changes then.

#include "platform/user.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_table.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace platform;
using namespace platform::user;

namespace {

constexpr UINT StateBits = MF_GRAYED | MF_DISABLED;

// The item that AppendMenu, InsertMenu or ModifyMenu would put into
// `target`; nothing when the request cannot be honoured: pictures and
// owner-drawn items are not offered, and a popup item must lead to a menu
// that exists and does not contain `target` (which would make a cycle).
std::optional<MenuItem> MakeItem(const Menu* target, UINT flags, UINT idOrPopup, const char* text)
{
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return std::nullopt;
    MenuItem item;
    item.flags = flags & StoredItemFlags;
    if (item.flags & MF_SEPARATOR) {
        if (item.flags & MF_POPUP)
            return std::nullopt;
        item.id = idOrPopup;
        return item;
    }
    if (item.flags & MF_POPUP) {
        HMENU popup = HMENU(idOrPopup);
        if (!FindMenu(popup) || MenuContains(popup, target->handle))
            return std::nullopt;
        item.popup = popup;
    } else {
        item.id = idOrPopup;
    }
    item.text = text ? text : "";
    return item;
}

BOOL Insert(Menu* menu, size_t index, std::optional<MenuItem> item)
{
    if (!item)
        return FALSE;
    menu->items.insert(menu->items.begin() + long(std::min(index, menu->items.size())), std::move(*item));
    MenuChanged(menu);
    return TRUE;
}

BOOL Remove(HMENU handle, UINT position, UINT flags, bool destroyPopup)
{
    ItemRef ref = FindItem(handle, position, flags);
    if (!ref)
        return FALSE;
    MenuItem item = ref.Item();
    ref.menu->items.erase(ref.menu->items.begin() + ref.index);
    MenuChanged(ref.menu);
    if (destroyPopup && (item.flags & MF_POPUP))
        DestroyMenuTree(item.popup);
    return TRUE;
}

} // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu)
{
    if (!FindMenu(menu))
        return FALSE;
    // A window whose bar this was loses its bar rather than keep a dead handle.
    DetachMenuBar(menu);
    return DestroyMenuTree(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT idOrPopup, const char* text)
{
    Menu* menu = FindMenu(handle);
    if (!menu)
        return FALSE;
    return Insert(menu, menu->items.size(), MakeItem(menu, flags, idOrPopup, text));
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT idOrPopup, const char* text)
{
    Menu* menu = FindMenu(handle);
    if (!menu)
        return FALSE;
    if (flags & MF_BYPOSITION) // a position past the end (0xFFFF) appends
        return Insert(menu, position, MakeItem(menu, flags & ~MF_BYPOSITION, idOrPopup, text));
    ItemRef ref = FindItem(handle, position, MF_BYCOMMAND);
    if (!ref)
        return FALSE;
    return Insert(ref.menu, size_t(ref.index), MakeItem(ref.menu, flags, idOrPopup, text));
}

BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT idOrPopup, const char* text)
{
    ItemRef ref = FindItem(handle, position, flags);
    if (!ref)
        return FALSE;
    std::optional<MenuItem> item = MakeItem(ref.menu, flags & ~MF_BYPOSITION, idOrPopup, text);
    if (!item)
        return FALSE;
    MenuItem old = ref.Item();
    ref.Item() = std::move(*item);
    MenuChanged(ref.menu);
    // The menu that the replaced popup item led to goes with it, unless the
    // new item leads to the same one.
    if ((old.flags & MF_POPUP) && !((ref.Item().flags & MF_POPUP) && ref.Item().popup == old.popup))
        DestroyMenuTree(old.popup);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, false); }

namespace {

// Sets the item's bits under `mask` to those of `flags`; answers the bits it
// had, or -1 when there is no such item.
BOOL ChangeItemBits(HMENU menu, UINT idOrPosition, UINT flags, UINT mask)
{
    ItemRef ref = FindItem(menu, idOrPosition, flags);
    if (!ref)
        return -1;
    MenuItem& item = ref.Item();
    BOOL previous = BOOL(item.flags & mask);
    UINT wanted = (item.flags & ~mask) | (flags & mask);
    if (wanted != item.flags) {
        item.flags = wanted;
        MenuChanged(ref.menu);
    }
    return previous;
}

} // namespace

BOOL EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags)
{
    return ChangeItemBits(menu, idOrPosition, flags, StateBits);
}

BOOL CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags)
{
    return ChangeItemBits(menu, idOrPosition, flags, MF_CHECKED);
}

int GetMenuItemCount(HMENU handle)
{
    Menu* menu = FindMenu(handle);
    return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position)
{
    ItemRef ref = position < 0 ? ItemRef{} : FindItem(handle, UINT(position), MF_BYPOSITION);
    if (!ref || (ref.Item().flags & MF_POPUP))
        return 0xFFFF;
    return ref.Item().id;
}

int GetMenuString(HMENU menu, UINT idOrPosition, char* buffer, int size, UINT flags)
{
    ItemRef ref = FindItem(menu, idOrPosition, flags);
    if (!ref) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    const std::string& text = ref.Item().text;
    if (!buffer)
        return int(text.size());
    if (size <= 0)
        return 0;
    int length = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), size_t(length));
    buffer[length] = '\0';
    return length;
}

UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags)
{
    ItemRef ref = FindItem(menu, idOrPosition, flags);
    if (!ref)
        return 0xFFFF;
    const MenuItem& item = ref.Item();
    if (item.flags & MF_POPUP) {
        // A popup item answers its flags in the low byte and the number of
        // items of its menu in the high byte.
        int count = std::max(0, GetMenuItemCount(item.popup));
        return UINT((std::min(count, 0xFF) << 8) | (item.flags & 0xFF));
    }
    return item.flags;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    ItemRef ref = position < 0 ? ItemRef{} : FindItem(menu, UINT(position), MF_BYPOSITION);
    if (!ref || !(ref.Item().flags & MF_POPUP) || !FindMenu(ref.Item().popup))
        return 0;
    return ref.Item().popup;
}
