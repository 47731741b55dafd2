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
#include "store/save_journal.h"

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

// Writes the level's note file, its index keys and the counter as one step
// (store/save_journal.h); false when the note file could not be written, and
// then the counter alone is left for the caller to write, as nothing of the
// level changed on disk.
bool WriteShownLevel(const std::string& name)
{
    engine::ControlRef list = List();
    engine::ControlRef editor = Editor();
    const int32_t count = int32_t(list.Get("ListCount").AsInteger());
    const int64_t editedAt = int64_t(engine::Val(editor.Get("Tag").AsString()));
    const bool editing = editor.Get("Visible").AsBool();

    std::vector<std::string> texts;
    store::LevelToSave level;
    texts.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        if (i == editedAt && editing)
            texts.push_back(editor.Get("Text").AsString());
        else
            texts.push_back(list.Get("List", i).AsString());
        level.children.push_back(list.Get("ItemData", i).AsInteger());
    }

    auto fileName = store::LevelFileName(name);
    if (!fileName)
        return false; // a level that names no file is never written anywhere
    level.name = *fileName;
    level.texts.assign(texts.begin(), texts.end());
    level.nextFileNumber = App().NextFileNumber;

    const std::string ini = App().IniPath();
    store::LevelSaved saved = store::SaveLevelAtomically(
        App().Folder(), level, [&ini](std::string_view section, std::string_view key, const std::string& value) {
            return WriteIniValue(section, ini, key, value);
        });
    switch (saved.stage) {
    case store::SaveStage::Saved:
    case store::SaveStage::IndexFailed: // each failing key has told the user
        return true;
    case store::SaveStage::UndoFailed:
        engine::MsgBox("The notes of level " + name + " could not be saved, and the files as they were could not "
                           "all be put back: " + saved.error +
                           "\nThey are still shown; Stick Pad finishes the save or puts the level back whole "
                           "as soon as it can write again.",
                       MB_OK | MB_ICONSTOP, ProgramTitle);
        return true;
    case store::SaveStage::NoteFileFailed:
        break;
    }
    engine::MsgBox("The notes of level " + name + " could not be saved: " + saved.error +
                       "\nThey are still shown; the note file on disk was left as it was.",
                   MB_OK | MB_ICONSTOP, ProgramTitle);
    return false;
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
    // The counter only grows, so it is written even when the level is not.
    if (!app.LevelHeldBack && !WriteShownLevel(List().Get("Tag").AsString()))
        WriteIniValue("Settings", app.IniPath(), "NextFileNumber", engine::Str(app.NextFileNumber));
    Timer().Set("Interval", TimerIntervalFromSettings());
}

void FinishUnfinishedSave()
{
    StickPad& app = App();
    store::SweepTemporaryFiles(app.Folder());
    store::JournalApplied applied = store::ApplyJournal(app.Folder());
    if (applied.outcome == store::JournalOutcome::Pending)
        engine::MsgBox("A save of level " + (applied.level.empty() ? std::string("?") : applied.level) +
                           " that was cut short could not be finished: " + applied.problem +
                           ".\nIts journal " + app.Folder().FilePath(store::JournalFileName) +
                           " is kept; no level is saved over it until it can be finished.",
                       MB_OK | MB_ICONEXCLAMATION, ProgramTitle);
    else if (applied.outcome == store::JournalOutcome::Dropped && !applied.problem.empty())
        engine::MsgBox("A save that was cut short could not be finished: " + applied.problem + ".",
                       MB_OK | MB_ICONEXCLAMATION, ProgramTitle);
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

    // The list holds texts that end at their first zero byte: an item with
    // one inside is shown cut, and saving what is shown would drop the rest
    // of it. Such a level is held back like one that could not be read whole.
    size_t cutItem = 0;
    for (size_t k = 0; k < level.items.size(); ++k) {
        const store::Item& item = level.items[k];
        list.AddItem(item.text);
        list.Set("ItemData", int32_t(list.Get("ListCount").AsInteger()) - 1, item.child);
        if (!cutItem && item.text.find('\0') != std::string::npos)
            cutItem = k + 1;
    }
    if (cutItem && level.complete) {
        level.complete = false;
        level.unreadablePath = app.Folder().FilePath(name);
        level.error = "item " + std::to_string(cutItem - (isNew ? 1 : 0)) +
                      " holds a zero byte, which the list cannot show";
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
