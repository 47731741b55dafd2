#pragma once
// The note store on disk, free of forms and controls, so that the program and
// a command-line tool read and write the same way.
//
// A level is one note file in the store's folder, named by the level's number
// (plain decimal digits, no extension), holding the item texts one directly
// after the other, plus two index keys in section "Index" of stickpad.ini:
// ItemLenList<name> (the items' lengths in bytes) and Children<name> (their
// child level numbers), each a list of numbers with a blank before each
// (" 5 12 4"; a negative child number as " -3"). Without the lengths a note
// file cannot be split back into items, so reading is careful never to drop
// a byte that is on disk: bytes past the lengths become one more item, and a
// file shorter than its lengths gives what it holds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickpad::store {

// The text of the back item that leads from a level up to its parent.
inline constexpr std::string_view BackItemText = "<..<";
// Level numbers are 16-bit: no level is made past this one.
inline constexpr int32_t HighestLevelNumber = 32767;
// Note files larger than this are not read (they count as unreadable).
inline constexpr uint64_t MaxNoteFileBytes = 256ull << 20;

struct Item {
    std::string text;
    int32_t child = 0; // the item's level below; 0 = none

    friend bool operator==(const Item&, const Item&) = default;
};

// The folder of a store: the program's directory.
struct StoreFolder {
    std::string directory;
    std::string IniPath() const;                     // directory joined with "stickpad.ini"
    std::string FilePath(std::string_view name) const; // directory joined with the name
};

// --- Level names ------------------------------------------------------------
// A level name as callers pass it may start with blanks (number text " 7").
// It names a file only when, without those blanks, it is plain decimal digits
// whose value is 1 to 32767; anything else ("7abc", "../x", "-3", "0", "")
// answers nothing and must never become a path or a key.
std::optional<std::string> LevelFileName(std::string_view name);
// The same test for a number (an item's child level).
bool IsLevelNumber(int64_t number);

// --- Number lists -------------------------------------------------------------
// The numbers of a length or child list, as the level loader walks it: the
// list is trimmed of blanks at both ends, one blank is put after it, and each
// text up to the next blank is read as a number (its leading digits with an
// optional minus sign; 0 when it holds none, so two blanks in a row give 0).
// An empty list gives no numbers. Values beyond 64 bits saturate.
std::vector<int64_t> ParseNumberList(std::string_view list);
// " 5 12 4" for {5, 12, 4}; "" for none. Every number has a blank before it,
// a negative one too (" 0 -3 7"): run together as "-3" it would join the
// number before it ("0-3" reads 0) and shift every later number one place.
std::string FormatNumberList(const std::vector<int64_t>& numbers);

// --- Files --------------------------------------------------------------------
enum class FileState {
    Missing,    // no file of that name
    Read,       // read whole
    Unreadable, // there, but not a regular file, not readable, an I/O error, or larger than the bound
};

struct FileRead {
    FileState state = FileState::Missing;
    std::string bytes; // what could be read (all of it when state is Read)
    std::string error; // what failed, for the user, when state is Unreadable
};

// Reads a note file whole, bounded by MaxNoteFileBytes; never blocks on a FIFO
// or a device (opened non-blocking and refused unless it is a regular file).
FileRead ReadNoteFile(const std::string& path);
// Whether a file that must be read (the settings file) is missing, readable or
// there but unreadable; bytes are not kept.
FileState ProbeFile(const std::string& path);

// A whole value of section "Index", however long (the settings reader of the
// program cuts values at 254 characters; the index must not be cut). "" when
// the key or the file is missing.
std::string ReadIndexValue(const std::string& iniPath, const std::string& key);

// --- Levels -------------------------------------------------------------------
// Splits a note file's bytes into items by the lengths: each length takes that
// many bytes (a negative length counts as 0); when the file ends inside an
// item, that item takes what is left and the walk stops (an item that would
// start at the end of the file, with a length above 0, is not made, as no
// byte of it is on disk); bytes left over after
// the last length become one more item. Child numbers go to the items by
// position (the k-th number to the k-th item); numbers beyond the last item are
// dropped, items beyond the last number get 0.
std::vector<Item> SplitLevel(std::string_view bytes, const std::vector<int64_t>& lengths,
                             const std::vector<int64_t>& children);

struct LevelRead {
    std::vector<Item> items;
    // Neither index key holds anything: a level below the top is then new (the
    // caller puts the back item first and saves it). The top level is never new.
    bool hasIndex = false;
    // False when the note file or the settings file is there but could not be
    // read whole: the level must not be saved back until the user changes it.
    bool complete = true;
    std::string unreadablePath; // the file that could not be read, when !complete
    std::string error;          // why
};

// Reads the level `name` (a valid level file name) of the folder: both index
// keys read whole, the note file split by them (SplitLevel). A note file with
// bytes but no lengths gives those bytes as one item, so the next save keeps
// them. A missing note file gives no items; its child list finds no items.
// A name that is not a level name reads nothing and is not complete. When the
// settings file cannot be read, its index is unknown: hasIndex is false, the
// note file's bytes come as one item, and the level is not complete.
LevelRead ReadLevel(const StoreFolder& folder, const std::string& name);

// The level numbers in use in the folder: note files named by plain digits,
// the numbers in the names of the ItemLenListN and ChildrenN keys, and every
// number in the Children lists (only numbers of 1 to HighestLevelNumber
// count). Answers the highest one (0 when none). When the settings file is
// there but cannot be read, the numbers in use are unknown and the answer is
// HighestLevelNumber, so no new level can take a number that may be in use.
int32_t HighestLevelInUse(const StoreFolder& folder);
// The number a new level gets: `counter` when it is at least 1 and above every
// level in use, else one above the highest in use. Nothing when that would
// pass HighestLevelNumber.
std::optional<int32_t> NewLevelNumber(const StoreFolder& folder, int64_t counter);

struct WriteResult {
    bool ok = false;
    std::string error; // what failed, for the user
};

// Writes the texts one after the other as the note file at `path`, whole or not
// at all: through a temporary file that replaces the old file only once every
// byte is written and flushed; on any failure the old file stays as it was.
WriteResult WriteNoteFile(const std::string& path, const std::vector<std::string_view>& texts);
// Deletes a note file; a missing file is no error.
WriteResult RemoveNoteFile(const std::string& path);

} // namespace stickpad::store
