/*
 * Owns the menus through one handle table and searches them. A popup item refers to its submenu by
 * handle, so each step down the tree is a fresh lookup that may find nothing. Pointers and
 * ItemRefs handed out here stay owned by the table and must not be kept past the menu's
 * destruction.
 */
#include "user/menus/menu_table.h"

#include "core/handle_table.h"
#include "platform/styles.h"

#include <algorithm>
#include <cctype>

namespace platform::user {

namespace {

HandleTable<Menu>& Table()
{
    static HandleTable<Menu> table;
    return table;
}

// Items of this menu are tried before any submenu, so with a duplicate id the outer one wins.
// Popup items and separators never match by id.
ItemRef FindByCommand(Menu* menu, UINT id, int depth)
{
    // The tree has no cycles; the depth is a second guard against a menu
    // linked to itself behind the table's back.
    if (!menu || depth > 64)
        return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id)
            return {menu, int(i)};
    }
    for (const MenuItem& item : menu->items)
        if (item.flags & MF_POPUP)
            if (ItemRef found = FindByCommand(FindMenu(item.popup), id, depth + 1))
                return found;
    return {};
}

} // namespace

Menu* FindMenu(HMENU handle) { return Table().Get(handle); }

HMENU NewMenu(bool popup)
{
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    Menu* raw = menu.get();
    HMENU handle = Table().Add(std::move(menu));
    // The pointer outlives the move, since only ownership went to the table; a zero handle means
    // there is no entry to write to.
    if (handle)
        raw->handle = handle;
    return handle;
}

bool DestroyMenuTree(HMENU handle)
{
    // Taken out of the table before its submenus, so a handle met a second time finds nothing and
    // the recursion ends.
    std::unique_ptr<Menu> menu = Table().Remove(handle);
    if (!menu)
        return false;
    for (const MenuItem& item : menu->items)
        if (item.flags & MF_POPUP)
            DestroyMenuTree(item.popup);
    return true;
}

bool MenuContains(HMENU outer, HMENU inner)
{
    std::vector<HMENU> pending{outer};
    std::vector<HMENU> seen;
    while (!pending.empty()) {
        HMENU handle = pending.back();
        pending.pop_back();
        if (handle == inner)
            return true;
        // A submenu reached twice is expanded once, which also ends the walk on a cycle.
        if (std::find(seen.begin(), seen.end(), handle) != seen.end())
            continue;
        seen.push_back(handle);
        if (Menu* menu = FindMenu(handle))
            for (const MenuItem& item : menu->items)
                if (item.flags & MF_POPUP)
                    pending.push_back(item.popup);
    }
    return false;
}

void ShutdownMenus()
{
    std::vector<HMENU> handles;
    // Handles are gathered first so that the table isn't changed while it is being walked.
    Table().ForEach([&](uint16_t handle, Menu&) { handles.push_back(handle); });
    for (HMENU handle : handles)
        Table().Remove(handle);
}

ItemRef FindItem(HMENU handle, UINT idOrPosition, UINT flags)
{
    Menu* menu = FindMenu(handle);
    if (!menu)
        return {};
    if (flags & MF_BYPOSITION) {
        if (idOrPosition >= menu->items.size())
            return {};
        return {menu, int(idOrPosition)};
    }
    return FindByCommand(menu, idOrPosition, 0);
}

char AccessKeyOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled ampersand is literal text: "Save && &Exit" skips the pair and answers 'e'. An
        // ampersand at the very end is never examined.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool IsChoosable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

} // namespace platform::user
