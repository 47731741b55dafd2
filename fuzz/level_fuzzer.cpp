// The note store's level read: the input becomes a program folder (a note
// file and stickpad.ini with the level's ItemLenList and Children values,
// NextFileNumber and TopFile, and stray text around them), then ReadLevel,
// HighestLevelInUse and NewLevelNumber run on it and what they promise is
// checked:
//   - a read of a readable folder is complete, and the items' texts run
//     together give back the note file's bytes, none lost, none made up;
//   - each item but the last is as long as its length says, no item is
//     empty unless its length asked for none, there is at most one item more
//     than lengths, and the child numbers go to the items by position;
//   - an index value of plain text reads back whole, however long;
//   - an unreadable settings file or note file makes the read incomplete,
//     and an unreadable settings file claims every level number;
//   - the highest level in use is at least the level's own number and every
//     child level listed, never past 32767, and a new number is above it;
//   - the program's LoadLevel, through the real forms of the program started
//     once on the same folder, shows every item of a complete read whole and
//     in order, with its child level (after the back item of a new level);
//     an item with a zero byte shows up to it, and the level is held back.
//
// Input: a byte of switches (which files are missing or unreadable, a
// byte-order mark, the keys' case, stray text, whether the program shows the
// level too), a byte choosing the level name, then the lengths value, the children value,
// NextFileNumber, TopFile and stray settings text (each a text or a list of
// numbers, see FuzzInput), and the rest is the note file's bytes.

#include "fuzz_target.h"
#include "fuzz_input.h"
#include "program_once.h"

#include "stick_pad.h"
#include "store/note_store.h"

#include "platform/kernel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzzing::FuzzInput;
namespace store = stickpad::store;

[[noreturn]] void Broken(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "level: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

const std::string& Folder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string made = std::string(tmp && *tmp ? tmp : "/tmp") + "/level_fuzz.XXXXXX";
        if (!mkdtemp(made.data()))
            std::abort();
        static std::string kept = made;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(kept, ignored);
        });
        return made;
    }();
    return folder;
}

void Empty(const std::string& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        fs::remove_all(entry.path(), error);
    if (error)
        Broken("the scratch folder cannot be emptied", error.message());
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        Broken("cannot write", path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Broken("cannot write", path);
    std::fclose(file);
}

// A value of the settings file: text as it comes, or a list of hostile numbers.
std::string IndexValue(FuzzInput& in, std::vector<int64_t>& numbers)
{
    if (in.Byte() % 3 == 0)
        return in.Text();
    const int count = in.Byte() % 40;
    for (int i = 0; i < count && !in.Empty(); ++i)
        numbers.push_back(in.Byte() % 4 == 0 ? in.Number() : in.Byte() % 24);
    return store::FormatNumberList(numbers);
}

// Text the profile reader must hand back exactly, but for the blanks at its
// ends: printable, nothing a reader may take as a quote, a comment or a
// section.
bool IsPlainValue(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\'' && c != ';' && c != '[' && c != ']' && c != '=';
    });
}

std::string_view Trimmed(std::string_view value)
{
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return value;
}

std::string Joined(const std::vector<store::Item>& items)
{
    std::string all;
    for (const store::Item& item : items)
        all += item.text;
    return all;
}

// The program's LoadLevel on the level: a complete read is shown whole.
void CheckShown(engine::Program& program, const std::string& name, const store::LevelRead& read)
{
    stickpad::LoadLevel(name);
    program.DoEvents();
    engine::ControlRef list = program.GetForm("frmStickpad")["RowPick1"];
    const int64_t count = list.Get("ListCount").AsInteger();
    if (!read.complete)
        return;
    const bool backItem = count == int64_t(read.items.size()) + 1 && list.Get("List", 0).AsString() == store::BackItemText;
    if (count != int64_t(read.items.size()) + (backItem ? 1 : 0))
        Broken("the list does not show as many items as were read");
    bool cut = false;
    for (size_t k = 0; k < read.items.size(); ++k) {
        const int32_t row = int32_t(k) + (backItem ? 1 : 0);
        // A list entry ends at a zero byte: such an item shows cut there, and
        // the level must then be held back from saving.
        const std::string& text = read.items[k].text;
        const size_t zero = text.find('\0');
        cut = cut || zero != std::string::npos;
        if (list.Get("List", row).AsString() != text.substr(0, zero))
            Broken("the list shows an item other than was read");
        if (list.Get("ItemData", row).AsInteger() != read.items[k].child)
            Broken("the list holds another child level than was read");
    }
    if (cut && !stickpad::App().LevelHeldBack)
        Broken("a level shown cut at a zero byte may be saved over");
}

constexpr const char* Names[] = {"1", "7", " 12", "32767", "007", "0", "-3", "7abc", "40000", "../1", "", "1 "};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t switches = in.Byte();
    const uint8_t namePick = in.Byte();
    const std::string name = Names[namePick % (sizeof Names / sizeof Names[0])];
    const bool settingsUnreadable = switches & 1;
    const bool noteUnreadable = switches & 2;
    const bool noSettings = switches & 4;
    const bool noNote = switches & 8;
    const bool byteOrderMark = switches & 16;
    const bool lowerCaseKeys = switches & 32;
    const bool showInProgram = switches & 128; // slower: every other input at most

    std::vector<int64_t> lengthNumbers, childNumbers;
    const std::string lengths = IndexValue(in, lengthNumbers);
    const std::string children = IndexValue(in, childNumbers);
    const std::string nextFileNumber = in.Text();
    const std::string topFile = in.Text();
    const std::string stray = (switches & 64) ? in.Text() : std::string();
    const std::string_view noteBytes = in.Bytes(in.Left());

    const std::string& dir = Folder();
    engine::Program& program = fuzzing::ProgramIn(dir);
    Empty(dir);
    const store::StoreFolder folder{dir};
    const std::optional<std::string> fileName = store::LevelFileName(name);
    const std::string noteName = fileName ? *fileName : "1";
    const int32_t levelNumber = fileName ? std::stoi(*fileName) : 0;

    std::string settings = byteOrderMark ? "\xEF\xBB\xBF" : "";
    settings += "[Settings]\nNextFileNumber=" + nextFileNumber + "\nTopFile=" + topFile + "\n[Index]\n";
    settings += std::string(lowerCaseKeys ? "itemlenlist" : "ItemLenList") + noteName + "=" + lengths + "\n";
    settings += std::string(lowerCaseKeys ? "children" : "Children") + noteName + "=" + children + "\n";
    settings += stray;
    if (settingsUnreadable)
        fs::create_directory(folder.IniPath());
    else if (!noSettings)
        WriteFile(folder.IniPath(), settings);
    if (noteUnreadable)
        fs::create_directory(folder.FilePath(noteName));
    else if (!noNote)
        WriteFile(folder.FilePath(noteName), noteBytes);

    const store::LevelRead read = store::ReadLevel(folder, name);
    if (!fileName) {
        if (!read.items.empty() || read.complete)
            Broken("a name that is no level read something", name);
        if (showInProgram)
            CheckShown(program, name, read);
        return 0;
    }

    const bool settingsRead = !settingsUnreadable && !noSettings;
    if ((settingsUnreadable || noteUnreadable) && read.complete)
        Broken("a read past an unreadable file says it is complete");
    if (!settingsUnreadable && !noteUnreadable && !read.complete)
        Broken("a readable folder read incomplete", read.error);
    if (noteUnreadable && !read.items.empty())
        Broken("an unreadable note file gave items");
    if (noteUnreadable || noNote) {
        if (!noteUnreadable && !read.items.empty())
            Broken("a missing note file gave items");
    } else if (Joined(read.items) != noteBytes) {
        Broken("the items do not give back the note file's bytes");
    }

    // The lists as the store reads them, and read whole.
    const std::string lengthRead = settingsRead ? store::ReadIndexValue(folder.IniPath(), "ItemLenList" + noteName) : "";
    const std::string childRead = settingsRead ? store::ReadIndexValue(folder.IniPath(), "Children" + noteName) : "";
    const bool plain = settingsRead && stray.empty() && IsPlainValue(lengths) && IsPlainValue(children) &&
                       IsPlainValue(nextFileNumber) && IsPlainValue(topFile);
    if (plain && (lengthRead != Trimmed(lengths) || childRead != Trimmed(children)))
        Broken("an index value did not read back whole", lengths.size() > 80 ? lengths.substr(0, 80) : lengths);
    if (plain && read.hasIndex != (!Trimmed(lengths).empty() || !Trimmed(children).empty()))
        Broken("the index is there but the level says it has none, or the other way");
    if (settingsUnreadable && read.hasIndex)
        Broken("an unreadable settings file gave an index");

    if (read.complete && !noteUnreadable && !noNote) {
        const std::vector<int64_t> wanted = store::ParseNumberList(lengthRead);
        if (read.items.size() > wanted.size() + 1)
            Broken("more items than lengths and the rest");
        for (size_t k = 0; k < read.items.size(); ++k) {
            const int64_t length = k < wanted.size() ? std::max<int64_t>(wanted[k], 0) : -1;
            const size_t got = read.items[k].text.size();
            if (k + 1 < read.items.size() && int64_t(got) != length)
                Broken("an item is not as long as its length");
            if (got == 0 && length != 0)
                Broken("an empty item where the length asked for bytes");
            if (length >= 0 && int64_t(got) > length)
                Broken("an item is longer than its length");
        }
        const std::vector<int64_t> childList = store::ParseNumberList(childRead);
        for (size_t k = 0; k < read.items.size(); ++k) {
            const int64_t expected =
                k < childList.size() ? std::clamp<int64_t>(childList[k], INT32_MIN, INT32_MAX) : 0;
            if (read.items[k].child != expected)
                Broken("a child number is not the list's at the item's place");
        }
    }

    const int32_t highest = store::HighestLevelInUse(folder);
    if (highest < 0 || highest > store::HighestLevelNumber)
        Broken("the highest level in use is no level number");
    if (settingsUnreadable && highest != store::HighestLevelNumber)
        Broken("an unreadable settings file did not claim every level number");
    if (!noNote && highest < levelNumber)
        Broken("the highest level in use is below the level's own note file");
    if (plain)
        for (int64_t child : store::ParseNumberList(children))
            if (store::IsLevelNumber(child) && child > highest)
                Broken("a listed child level is above the highest level in use");
    // The saved counter, hostile: negative, 0, below, at and past the highest.
    const int64_t counter = int64_t(int32_t(uint32_t(switches) << 24 | uint32_t(namePick) << 8)) >> 8;
    const bool counterTaken = counter >= 1 && counter > highest;
    if (const std::optional<int32_t> fresh = store::NewLevelNumber(folder, counter)) {
        if (*fresh <= highest || !store::IsLevelNumber(*fresh))
            Broken("a new level number is in use or no level number");
    } else if (counterTaken ? counter <= store::HighestLevelNumber : highest < store::HighestLevelNumber) {
        Broken("no new level number while one is free");
    }

    // Last, as showing a new level saves it, which changes the folder.
    if (showInProgram)
        CheckShown(program, name, read);
    return 0;
}
