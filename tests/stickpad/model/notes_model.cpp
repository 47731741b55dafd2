/*
 * Commands change `items`, the level on screen, and Save copies it into `saved` together with the
 * counter; Start goes back to what was last saved, so unsaved work is lost there. Typed text stays
 * in `editText` until EndEdit puts it into the item, and LevelAsSaved lays it over the item for a
 * save made in between. Delete also writes to `saved` directly, emptying the level below.
 */
#include "notes_model.h"

namespace model {

void NotesModel::Insert()
{
    if (editing)
        return;
    if (selected < 0) {
        items.push_back({});
        selected = int32_t(items.size()) - 1;
    } else {
        items.insert(items.begin() + selected + 1, Item{});
        ++selected;
    }
}

void NotesModel::Delete()
{
    if (editing || selected < 0 || IsBack(selected))
        return;
    // The level below is emptied at once, while the shown level waits for a save. The emptied
    // entry keeps its key, so a check over `saved` still expects that level to read as empty.
    if (int32_t child = items[size_t(selected)].child; child != 0)
        saved[child] = {};
    items.erase(items.begin() + selected);
    if (selected > int32_t(items.size()) - 1)
        selected = int32_t(items.size()) - 1;
}

void NotesModel::Up()
{
    if (editing || selected <= 0 || IsBack(selected - 1))
        return;
    std::swap(items[size_t(selected - 1)], items[size_t(selected)]);
    --selected;
}

void NotesModel::Down()
{
    if (editing || selected < 0 || selected >= int32_t(items.size()) - 1 || IsBack(selected))
        return;
    std::swap(items[size_t(selected)], items[size_t(selected + 1)]);
    ++selected;
}

void NotesModel::Select(int32_t index)
{
    if (!editing)
        selected = index;
}

void NotesModel::BeginEdit()
{
    if (editing || selected < 0 || IsBack(selected))
        return;
    editing = true;
    editAt = selected;
    editText = items[size_t(selected)].text;
    // The box keeps its text between edits, so opening an item with another text counts as a
    // change before anything is typed.
    if (editText != boxText)
        noteChanged = true;
    boxText = editText;
}

void NotesModel::SetEditText(const std::string& text)
{
    if (!editing)
        return;
    if (text != boxText)
        noteChanged = true;
    editText = boxText = text;
}

void NotesModel::EndEdit()
{
    if (!editing)
        return;
    editing = false;
    items[size_t(editAt)].text = editText;
    selected = editAt;
}

void NotesModel::Open()
{
    if (editing || selected < 0)
        return;
    Item& item = items[size_t(selected)];
    // The number is given before the save, so the parent's link and the raised counter are stored
    // together: with counter 5 the item gets 5 and 6 is saved.
    if (item.child <= 0) {
        item.child = counter;
        ++counter;
    }
    const int32_t level = item.child;
    Save();
    Load(level);
}

void NotesModel::TimerTick()
{
    if (!noteChanged)
        return;
    Save();
    noteChanged = false;
}

void NotesModel::Close()
{
    Save();
}

void NotesModel::Start(const std::string& box)
{
    boxText = box;
    editing = false;
    noteChanged = false;
    counter = savedCounter;
    shown = 1; // the Tag names the top level before it loads
    Load(1);
}

Level NotesModel::LevelAsSaved() const
{
    Level level = items;
    if (editing)
        level[size_t(editAt)].text = editText;
    return level;
}

void NotesModel::Save()
{
    saved[shown] = LevelAsSaved();
    savedCounter = counter;
}

void NotesModel::Load(int32_t level)
{
    const int32_t previous = shown;
    auto found = saved.find(level);
    items = found == saved.end() ? Level{} : found->second;
    const bool isNew = items.empty() && level != 1;
    if (isNew)
        items.push_back(Item{"<..<", previous});
    selected = -1;
    if (!items.empty()) {
        selected = 0;
        // Coming back from level 2 selects the item whose child is 2; of several, the last wins,
        // and with none the first item stays selected.
        for (int32_t i = int32_t(items.size()) - 1; i >= 0; --i)
            if (items[size_t(i)].child == previous) {
                selected = i;
                break;
            }
    }
    // Save writes under `shown`, so this must be set before a new level is saved.
    shown = level;
    if (isNew)
        Save();
}

} // namespace model
