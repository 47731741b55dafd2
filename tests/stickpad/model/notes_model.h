#pragma once
// A reference model of the notes program, as small as it can be: the tree
// of levels as saved, and the shown level with its selection and editing
// box as the user sees it. Each command does what the program's commands
// promise, in plain code over vectors, so that the program can be checked
// against it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace model {

struct Item {
    std::string text;
    int32_t child = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
using Level = std::vector<Item>;

class NotesModel {
public:
    NotesModel() { Start(""); }

    // What is on disk: every level ever saved or removed (a removed one is empty).
    std::map<int32_t, Level> saved;
    int32_t savedCounter = 2; // NextFileNumber as last saved

    // What is shown.
    int32_t shown = 1;
    Level items;
    int32_t selected = -1;
    bool editing = false;
    int32_t editAt = 0;
    std::string editText;
    std::string boxText; // the editing box's text, shown or not: only a different text is a change
    bool noteChanged = false;
    int32_t counter = 2;

    void Insert();
    void Delete();
    void Up();
    void Down();
    void Select(int32_t index);
    void BeginEdit(); // on the selected item; not on a back item
    void SetEditText(const std::string& text);
    void EndEdit();
    void Open(); // the selected item's level, or up from the back item
    void TimerTick();
    void Close(); // the unload handler's save
    // The top level as saved, nothing edited; the editing box holds `box`.
    void Start(const std::string& box);
    // The process ends without its unload handler: what was not saved is
    // gone. (The next start is Start.)

    // What a save writes now: the shown items with the box's text at its place.
    Level LevelAsSaved() const;
    // A save that reached the disk outside the model's commands.
    void Saved() { Save(); }

    bool IsBack(int32_t index) const { return items[size_t(index)].text == "<..<"; }

private:
    void Save();
    void Load(int32_t level);
};

} // namespace model
