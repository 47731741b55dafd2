#pragma once
// The notes program's shared state and its routines, reached by the handlers
// of its windows. The state is what the main window holds besides its
// controls: the level counter, a few flags, and the paths of its files. The
// controls themselves (RowPick1's entries, ItemData and Tag, Text1's Tag) hold
// the shown level, so that nothing else can disagree with what the user sees.
//
// The routines, by file:
//   settings_file.cpp   ReadIniValue, WriteIniValue
//   note_levels.cpp     SaveLevel, LoadLevel, open level, remove level, the timer tick
//   list_editor.cpp     the two views, the resize handler, the clipboard commands,
//                       the keys and mouse buttons of the list and the editing box
//   item_commands.cpp   Insert, Delete, Up, Down and the Item menu
//   window_options.cpp  ApplyInterface, the control-menu commands, Stay On Top, Autosave
//   startup.cpp         the start-up procedure, the load and unload handlers, help

#include "engine/form.h"
#include "engine/program.h"
#include "store/note_store.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace stickpad {

// The interfaces that ApplyInterface sets up; Reapply is not a mode but the
// current one again, for the other view.
enum InterfaceModeValue : int16_t { ToolBarMode = 1, MenuBarMode = 2, ControlMenuMode = 3, Reapply = 4 };

// The commands that the control-menu interface adds to the control menu.
constexpr WPARAM CommandMenuBar = 256;
constexpr WPARAM CommandToolBar = 15;

inline constexpr const char* ProgramTitle = "Stick Pad";

struct StickPad {
    engine::Program* program = nullptr;
    engine::Form* main = nullptr; // frmStickpad
    std::string directory;        // the program's directory

    // The next free level number, as read at load and counted up by each new level.
    int32_t NextFileNumber = 0;
    bool NoteChanged = false;
    bool EditPrefix = false;
    int16_t InterfaceMode = 0;
    bool InterfaceRestored = false;
    bool SaveBusy = false;

    // The shown level could not be read whole (a note file or the settings
    // file is there but unreadable): it is not saved back until the user
    // changes it, so what could not be read stays on disk as it is.
    bool LevelHeldBack = false;
    // Files the user has been told could not be read (each once).
    std::set<std::string> ToldUnreadable;
    // The user has been told the program's folder cannot be written.
    bool ToldFolderReadOnly = false;

    std::string IniPath() const;
    std::string HelpPath() const;
    store::StoreFolder Folder() const { return {directory}; }
    engine::Form& Main() const { return *main; }
};

// The one program state of this process (set by AddForms).
StickPad& App();

// --- Settings file -----------------------------------------------------------------
// Integer mode when `integerResult` is nonzero on entry: it gets the key's
// value as a 16-bit integer, or the numeric default when the key is missing.
// Text mode when it is 0: `textResult` gets the value (at most 254
// characters), or the text default.
void ReadIniValue(std::string_view section, std::string_view key, double numericDefault,
                  std::string_view textDefault, std::string& textResult, int16_t& integerResult,
                  const std::string& file);
// Stores the value; a failed store shows "Error updating INI file!" and the
// caller goes on (the answer says whether the value was stored).
bool WriteIniValue(std::string_view section, const std::string& file, std::string_view key, std::string_view value);
// The two reading modes as callers use them.
int16_t ReadIniInteger(std::string_view section, std::string_view key, double numericDefault);
std::string ReadIniText(std::string_view section, std::string_view key, std::string_view textDefault);
// The default autosave interval in seconds when `timerseconds` is missing.
constexpr int16_t DefaultTimerSeconds = 2;
// `timerseconds` as the timer takes it: clamped to 0..60, in milliseconds.
int32_t TimerIntervalFromSettings();

// --- Note store --------------------------------------------------------------------
// The top level's name: TopFile, or "1" when it is missing or names no level file.
std::string TopFileName();
void SaveLevel();
// At start, before anything is read: removes what writers killed mid-write
// left behind and finishes a save of a level that was cut short.
void FinishUnfinishedSave();
void LoadLevel(std::string name);
void OpenLevel();
void RemoveLevel(int32_t level);
void Timer1_Timer();
// The user changed the shown level (text, items): it may be saved again.
void LevelChangedByUser();

// --- List and editor -----------------------------------------------------------------
void Form_Resize();
void EditItem();
void EndEditing();
void EditCopy();
void EditCut();
void EditPaste();
void RowPick1_KeyDown(int16_t& keyCode, int16_t shift);
void RowPick1_MouseUp(int16_t button, int16_t shift, intptr_t x, intptr_t y);
void Text1_Change();
void Text1_KeyDown(int16_t& keyCode, int16_t shift);
void Text1_KeyPress(int16_t& keyAscii);
void Text1_MouseUp(int16_t button, int16_t shift, intptr_t x, intptr_t y);
bool EditingShown();

// --- Item commands ---------------------------------------------------------------------
void ItemMenuOpened();
void ItemInsert();
void ItemDelete();
void ItemUp();
void ItemDown();

// --- Window options ---------------------------------------------------------------------
void ApplyInterface(int16_t mode);
void SubClass1_MsgQueue(int16_t wnd, int16_t msg, int16_t wp, intptr_t lp);
void StayOnTop();
void Autosave();
bool StayOnTopChecked();

// --- Start and end ---------------------------------------------------------------------
void Form_Load();
void Form_Unload();
void HelpContents();
// Tells the user once that `path` could not be read.
void TellUnreadable(const std::string& path, const std::string& why);

} // namespace stickpad
