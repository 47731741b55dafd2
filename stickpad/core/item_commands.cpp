// The Item menu's commands on the shown level's list: insert an empty item,
// delete an item with the level below it, move an item up or down. The text
// and the child level of an item travel together. None of them saves; the
// level reaches its files at its next save. While the editing box is shown
// they do nothing: its text belongs to the item at the place it was opened
// from, and the list must not move under it.

#include "stick_pad.h"

namespace stickpad {

namespace {

engine::ControlRef List() { return App().Main()["RowPick1"]; }

int32_t Count() { return int32_t(List().Get("ListCount").AsInteger()); }
int32_t Selected() { return int32_t(List().Get("ListIndex").AsInteger()); }
bool IsBackItem(int32_t index) { return List().Get("List", index).AsString() == store::BackItemText; }

void Enable(const char* menu, bool enabled) { App().Main().Menu(menu).Set("Enabled", enabled); }

} // namespace

void ItemMenuOpened()
{
    const bool hasItems = Count() > 0;
    Enable("mnuItemDelete", hasItems);
    Enable("mnuItemedit", hasItems);
    Enable("mnuItemup", hasItems);
    Enable("mnuItemdown", hasItems);
    Enable("mnuItemInsert", true);
}

void ItemInsert()
{
    if (EditingShown())
        return;
    engine::ControlRef list = List();
    const int32_t selected = Selected();
    if (selected < 0) {
        list.AddItem("");
        list.Set("ListIndex", Count() - 1);
        ApplyInterface(Reapply);
    } else {
        list.AddItem("", selected + 1);
        list.Set("ListIndex", selected + 1);
    }
    list.Set("ItemData", Selected(), 0);
    LevelChangedByUser();
}

void ItemDelete()
{
    if (EditingShown())
        return;
    engine::ControlRef list = List();
    int32_t at = Selected();
    if (at >= 0 && !IsBackItem(at)) {
        const int32_t child = int32_t(list.Get("ItemData", at).AsInteger());
        if (child != 0)
            RemoveLevel(child);
        list.RemoveItem(at);
        if (at > Count() - 1)
            at = Count() - 1;
        list.Set("ListIndex", at);
        LevelChangedByUser();
    }
    if (Count() == 0)
        ApplyInterface(Reapply);
}

void ItemUp()
{
    if (EditingShown())
        return;
    engine::ControlRef list = List();
    const int32_t at = Selected();
    if (at <= 0 || IsBackItem(at - 1))
        return;
    list.AddItem(list.Get("List", at).AsString(), at - 1);
    list.Set("ItemData", at - 1, list.Get("ItemData", at + 1));
    list.RemoveItem(at + 1);
    list.Set("ListIndex", at - 1);
    LevelChangedByUser();
}

void ItemDown()
{
    if (EditingShown())
        return;
    engine::ControlRef list = List();
    const int32_t at = Selected();
    if (at < 0 || at >= Count() - 1 || IsBackItem(at))
        return;
    const std::string text = list.Get("List", at).AsString();
    if (at + 2 == Count())
        list.AddItem(text);
    else
        list.AddItem(text, at + 2);
    list.Set("ItemData", at + 2, list.Get("ItemData", at));
    list.RemoveItem(at);
    list.Set("ListIndex", at + 1);
    LevelChangedByUser();
}

} // namespace stickpad
