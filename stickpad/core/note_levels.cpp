// The shown level and the store: saving it (SaveLevel), loading another one
// (LoadLevel), going down into an item's level and back up, removing a level,
// and the automatic save on the timer.
//
// The list RowPick1 holds the shown level: its entries are the item texts,
// each entry's ItemData the item's child level, its Tag the level's name. The
// files are read and written by the note store (store/note_store.h); this file
// moves what they hold in and out of the controls.

#include "stick_pad.h"

#include "engine/number_text.h"
#include "engine/runtime.h"

#include <string>
#include <vector>

namespace stickpad {

namespace {

engine::ControlRef List() { return App().Main()["RowPick1"]; }
engine::ControlRef Editor() { return App().Main()["Text1"]; }
engine::ControlRef Timer() { return App().Main()["Timer1"]; }

// Clears SaveBusy however the save ends, so that one failure cannot stop
// every later save.
class SaveBusyScope {
public:
    SaveBusyScope() { App().SaveBusy = true; }
    ~SaveBusyScope() { App().SaveBusy = false; }
    SaveBusyScope(const SaveBusyScope&) = delete;
    SaveBusyScope& operator=(const SaveBusyScope&) = delete;
};

std::string TrimLeadingBlanks(std::string name)
{
    size_t start = name.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : name.substr(start);
}

// Writes the level's note file and index keys; false when the note file
// could not be written (the index then keeps matching the file on disk).
bool WriteShownLevel(const std::string& name)
{
    engine::ControlRef list = List();
    engine::ControlRef editor = Editor();
    const int32_t count = int32_t(list.Get("ListCount").AsInteger());
    const int64_t editedAt = int64_t(engine::Val(editor.Get("Tag").AsString()));
    const bool editing = editor.Get("Visible").AsBool();

    std::vector<std::string> texts;
    std::vector<int64_t> lengths, children;
    texts.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        if (i == editedAt && editing)
            texts.push_back(editor.Get("Text").AsString());
        else
            texts.push_back(list.Get("List", i).AsString());
        lengths.push_back(int64_t(texts.back().size()));
        children.push_back(list.Get("ItemData", i).AsInteger());
    }

    auto fileName = store::LevelFileName(name);
    if (!fileName)
        return false; // a level that names no file is never written anywhere
    std::vector<std::string_view> views(texts.begin(), texts.end());
    store::WriteResult written = store::WriteNoteFile(App().Folder().FilePath(*fileName), views);
    const std::string& level = *fileName;
    if (!written.ok) {
        engine::MsgBox("The notes of level " + name + " could not be saved: " + written.error +
                           "\nThey are still shown; the note file on disk was left as it was.",
                       MB_OK | MB_ICONSTOP, ProgramTitle);
        return false;
    }
    const std::string ini = App().IniPath();
    WriteIniValue("Index", ini, "ItemLenList" + level, store::FormatNumberList(lengths));
    WriteIniValue("Index", ini, "Children" + level, store::FormatNumberList(children));
    return true;
}

} // namespace

std::string TopFileName()
{
    std::string top = TrimLeadingBlanks(ReadIniText("Settings", "TopFile", "1"));
    return store::LevelFileName(top) ? top : "1";
}

void LevelChangedByUser() { App().LevelHeldBack = false; }

void SaveLevel()
{
    StickPad& app = App();
    if (app.SaveBusy)
        return;
    SaveBusyScope busy;
    Timer().Set("Interval", 0);
    if (!app.LevelHeldBack) {
        WriteShownLevel(List().Get("Tag").AsString());
        WriteIniValue("Settings", app.IniPath(), "NextFileNumber", engine::Str(app.NextFileNumber));
    }
    Timer().Set("Interval", TimerIntervalFromSettings());
}

void LoadLevel(std::string name)
{
    StickPad& app = App();
    engine::ControlRef list = List();
    name = TrimLeadingBlanks(std::move(name));

    for (int32_t i = int32_t(list.Get("ListCount").AsInteger()) - 1; i >= 0; --i)
        list.RemoveItem(i);

    store::LevelRead level;
    if (auto fileName = store::LevelFileName(name)) {
        name = *fileName; // one spelling ("007" is 7) for the file, the keys and the Tag
        level = store::ReadLevel(app.Folder(), name);
    } else
        level.complete = false; // names no file: shown empty and never written

    const int32_t previous = int32_t(engine::Val(list.Get("Tag").AsString()));
    const bool isNew = !level.hasIndex && engine::Val(name) != engine::Val(TopFileName());
    if (isNew)
        level.items.insert(level.items.begin(), store::Item{std::string(store::BackItemText), previous});

    for (const store::Item& item : level.items) {
        list.AddItem(item.text);
        list.Set("ItemData", int32_t(list.Get("ListCount").AsInteger()) - 1, item.child);
    }

    const int32_t count = int32_t(list.Get("ListCount").AsInteger());
    if (count > 0) {
        int32_t select = 0;
        for (int32_t i = count - 1; i >= 0; --i) {
            if (list.Get("ItemData", i).AsInteger() == previous) {
                select = i;
                break;
            }
        }
        list.Set("ListIndex", select);
    }
    list.Set("Tag", name);

    app.LevelHeldBack = !level.complete;
    if (!level.complete && !level.unreadablePath.empty())
        TellUnreadable(level.unreadablePath, level.error);
    if (isNew && level.complete)
        SaveLevel();
}

void OpenLevel()
{
    StickPad& app = App();
    engine::ControlRef list = List();
    const int32_t selected = int32_t(list.Get("ListIndex").AsInteger());
    if (selected < 0)
        return;
    int64_t child = list.Get("ItemData", selected).AsInteger();
    if (!store::IsLevelNumber(child)) {
        // No level yet (0), or a number that names no level file: the item
        // gets a new level, one above every level in use.
        auto number = store::NewLevelNumber(app.Folder(), app.NextFileNumber);
        if (!number) {
            engine::MsgBox("No new level can be made: every level number up to " +
                               std::to_string(store::HighestLevelNumber) + " is in use.",
                           MB_OK | MB_ICONEXCLAMATION, ProgramTitle);
            return;
        }
        child = *number;
        list.Set("ItemData", selected, int32_t(child));
        app.NextFileNumber = int32_t(child) + 1;
        LevelChangedByUser();
    }
    SaveLevel();
    LoadLevel(engine::Str(double(child)));
}

void RemoveLevel(int32_t level)
{
    const std::string name = std::to_string(level);
    const std::string ini = App().IniPath();
    WriteIniValue("Index", ini, "ItemLenList" + name, "");
    WriteIniValue("Index", ini, "Children" + name, "");
    if (auto fileName = store::LevelFileName(name))
        store::RemoveNoteFile(App().Folder().FilePath(*fileName));
}

void Timer1_Timer()
{
    StickPad& app = App();
    if (!app.NoteChanged)
        return;
    SaveLevel();
    app.NoteChanged = false;
}

} // namespace stickpad
