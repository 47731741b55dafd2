// A form's menu tree and the platform's menus that show it.
//
// Every node with items owns a popup menu for its whole life (also while it
// is hidden, so it can open as a floating menu); a node without items has a
// command number. A popup (and the menu bar) always lists exactly the
// visible items of its node, in order, with their captions and states: every
// change of a node rebuilds the list it stands in. Items are taken out with
// RemoveMenu, never DeleteMenu, so the popups they carry survive. The menu
// bar is attached to the window only while it has a visible item, so a form
// whose top-level menus are all hidden has no menu bar at all.
//
// Opening a popup (from the bar or as a floating menu) runs its node's Click
// first, so the handler can set its items' states before they show.

#include "forms/form_state.h"
#include "forms/platform_menus.h"

#include "engine/error_numbers.h"

#include <functional>

namespace engine {

namespace {

void Walk(std::vector<std::unique_ptr<MenuNode>>& nodes, const std::function<void(MenuNode&)>& visit)
{
    for (auto& node : nodes) {
        visit(*node);
        Walk(node->items, visit);
    }
}

std::unique_ptr<MenuNode> MakeNode(FormState& s, const MenuLayout& layout, MenuNode* parent)
{
    auto node = std::make_unique<MenuNode>();
    node->name = layout.name;
    node->index = layout.index;
    node->caption = layout.caption;
    node->visible = layout.visible;
    node->enabled = layout.enabled;
    node->checked = layout.checked;
    node->parent = parent;
    for (const MenuLayout& item : layout.items)
        node->items.push_back(MakeNode(s, item, node.get()));
    if (!node->items.empty()) {
        if (MenusAvailable())
            node->popup = CreatePopupMenu();
    } else {
        node->id = ++s.nextMenuId;
    }
    return node;
}

// The visible items of `nodes` become the items of `menu`.
void Fill(HMENU menu, const std::vector<std::unique_ptr<MenuNode>>& nodes)
{
    if (!menu || !MenusAvailable())
        return;
    while (GetMenuItemCount(menu) > 0)
        if (!RemoveMenu(menu, 0, MF_BYPOSITION))
            break;
    for (const auto& node : nodes) {
        if (!node->visible)
            continue;
        if (node->IsSeparator()) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (node->enabled ? MF_ENABLED : MF_GRAYED) | (node->checked ? MF_CHECKED : 0);
        if (!node->items.empty())
            AppendMenu(menu, flags | MF_POPUP, node->popup, node->caption.c_str());
        else
            AppendMenu(menu, flags, node->id, node->caption.c_str());
    }
}

void SyncBar(Form& form)
{
    FormState& s = form.State();
    if (!MenusAvailable() || !s.menuBar)
        return;
    Fill(s.menuBar, s.menus);
    if (!s.hwnd)
        return;
    bool wanted = GetMenuItemCount(s.menuBar) > 0;
    bool attached = GetMenu(s.hwnd) == s.menuBar;
    if (wanted && !attached)
        SetMenu(s.hwnd, s.menuBar);
    else if (!wanted && attached)
        SetMenu(s.hwnd, 0);
    else if (wanted)
        DrawMenuBar(s.hwnd);
}

const EventInfo& ClickInfo()
{
    static const EventInfo info{"Click", 0, {}, {}, ""};
    return info;
}

} // namespace

void BuildMenus(Form& form)
{
    FormState& s = form.State();
    s.menus.clear();
    s.nextMenuId = 0;
    for (const MenuLayout& layout : form.Layout().menus)
        s.menus.push_back(MakeNode(s, layout, nullptr));
    if (s.menus.empty() || !MenusAvailable())
        return;
    Walk(s.menus, [](MenuNode& node) {
        if (node.popup)
            Fill(node.popup, node.items);
    });
    s.menuBar = CreateMenu();
    Fill(s.menuBar, s.menus);
}

bool HasMenuBar(const FormState& state)
{
    return MenusAvailable() && state.menuBar && GetMenuItemCount(state.menuBar) > 0;
}

void DestroyMenus(Form& form)
{
    FormState& s = form.State();
    if (MenusAvailable()) {
        if (s.hwnd && IsWindow(s.hwnd) && GetMenu(s.hwnd))
            SetMenu(s.hwnd, 0);
        // Empty every menu first, so destroying one never destroys a popup it carried.
        std::vector<HMENU> menus;
        if (s.menuBar)
            menus.push_back(s.menuBar);
        Walk(s.menus, [&](MenuNode& node) {
            if (node.popup)
                menus.push_back(node.popup);
        });
        for (HMENU menu : menus)
            while (GetMenuItemCount(menu) > 0)
                if (!RemoveMenu(menu, 0, MF_BYPOSITION))
                    break;
        for (HMENU menu : menus)
            DestroyMenu(menu);
    }
    s.menuBar = 0;
    s.menus.clear();
}

MenuNode* FindMenu(Form& form, std::string_view name, std::optional<int16_t> index)
{
    MenuNode* found = nullptr;
    Walk(form.State().menus, [&](MenuNode& node) {
        if (!found && SameName(node.name, name) && node.index == index)
            found = &node;
    });
    return found;
}

bool HasMenuNamed(Form& form, std::string_view name)
{
    bool found = false;
    Walk(form.State().menus, [&](MenuNode& node) { found = found || SameName(node.name, name); });
    return found;
}

MenuNode* MenuOfPopup(Form& form, HMENU popup)
{
    MenuNode* found = nullptr;
    if (popup)
        Walk(form.State().menus, [&](MenuNode& node) {
            if (node.popup == popup)
                found = &node;
        });
    return found;
}

MenuNode* MenuOfCommand(Form& form, UINT id)
{
    MenuNode* found = nullptr;
    Walk(form.State().menus, [&](MenuNode& node) {
        if (node.items.empty() && node.id == id)
            found = &node;
    });
    return found;
}

void FireMenuClick(Form& form, MenuNode& node)
{
    std::vector<Binding> bindings;
    for (const Binding& binding : form.State().bindings)
        if (SameName(binding.object, node.name) && SameName(binding.event, "Click"))
            bindings.push_back(binding);
    const std::string name = node.name;
    const std::optional<int16_t> index = node.index;
    for (const Binding& binding : bindings) {
        EventArgs args(0, 0, ClickInfo(), nullptr);
        form.GetProgram().Guarded([&] {
            if (binding.indexed)
                binding.indexed(index.value_or(0), args);
            else if (binding.handler)
                binding.handler(args);
        });
    }
    // The handler may have unloaded the form; a popup shows what its items are now.
    if (form.IsLoaded())
        if (MenuNode* still = FindMenu(form, name, index); still && still->popup)
            Fill(still->popup, still->items);
}

void SyncMenu(Form& form, MenuNode& node)
{
    if (node.parent)
        Fill(node.parent->popup, node.parent->items);
    else
        SyncBar(form);
}

// --- MenuRef -----------------------------------------------------------------------

MenuRef Form::Menu(std::string_view name, std::optional<int16_t> index)
{
    Load();
    MenuNode* node = FindMenu(*this, name, index);
    if (!node)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL,
                           std::string(StandardErrorText(HOST_ERR_NO_SUCH_CONTROL)) + ": " + std::string(name));
    return MenuRef(*this, *node);
}

std::string MenuRef::Name() const { return m_node->name; }

Value MenuRef::Get(std::string_view property) const
{
    if (SameName(property, "Caption"))
        return Value(m_node->caption);
    if (SameName(property, "Enabled"))
        return Value(m_node->enabled);
    if (SameName(property, "Checked"))
        return Value(m_node->checked);
    if (SameName(property, "Visible"))
        return Value(m_node->visible);
    if (SameName(property, "Tag"))
        return Value(m_node->tag);
    if (SameName(property, "Name"))
        return Value(m_node->name);
    if (SameName(property, "Index")) {
        if (!m_node->index)
            throw RuntimeError(HOST_ERR_NOT_AN_ARRAY);
        return Value(int(*m_node->index));
    }
    throw RuntimeError(HOST_ERR_NOT_SUPPORTED,
                       std::string(StandardErrorText(HOST_ERR_NOT_SUPPORTED)) + ": " + std::string(property));
}

void MenuRef::Set(std::string_view property, const Value& value) const
{
    MenuNode& node = *m_node;
    if (SameName(property, "Caption"))
        node.caption = value.AsString();
    else if (SameName(property, "Enabled"))
        node.enabled = value.AsBool();
    else if (SameName(property, "Checked"))
        node.checked = value.AsBool();
    else if (SameName(property, "Visible"))
        node.visible = value.AsBool();
    else if (SameName(property, "Tag"))
        node.tag = value.AsString();
    else if (SameName(property, "Name") || SameName(property, "Index"))
        throw RuntimeError(HOST_ERR_NO_RUNTIME_WRITE);
    else
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED,
                           std::string(StandardErrorText(HOST_ERR_NOT_SUPPORTED)) + ": " + std::string(property));
    SyncMenu(*m_form, node);
}

void MenuRef::Popup() const { m_form->PopupMenu(m_node->name, m_node->index); }

void Form::PopupMenu(std::string_view menu, std::optional<int16_t> index)
{
    Load();
    MenuNode* node = FindMenu(*this, menu, index);
    if (!node)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL,
                           std::string(StandardErrorText(HOST_ERR_NO_SUCH_CONTROL)) + ": " + std::string(menu));
    if (node->items.empty())
        throw RuntimeError(ErrNoMenuItems);
    if (!MenusAvailable() || !node->popup)
        return;
    Fill(node->popup, node->items);
    POINT at;
    GetCursorPos(&at);
    TrackPopupMenu(node->popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, State().hwnd, nullptr);
}

} // namespace engine
