// The checks of one level against its index, and of the store as a whole.

#include "store_check.h"

#include "store/save_journal.h"

#include "platform/kernel.h"

#include <algorithm>
#include <charconv>

namespace stickpad::tool {

using store::FileState;
using store::StoreFolder;

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Tests the form only, not the range: a number too long for any integer type passes, while a lone
// "-" does not.
bool IsNumberText(std::string_view entry)
{
    if (!entry.empty() && entry.front() == '-')
        entry.remove_prefix(1);
    if (entry.empty())
        return false;
    for (char c : entry)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The sum stops at UINT64_MAX instead of wrapping round, so absurd lengths cannot add up to a
// small total that happens to match the file. Zero and negative lengths add nothing: 5, -3 and 7
// give 12.
uint64_t LengthsTotal(const std::vector<int64_t>& lengths)
{
    uint64_t total = 0;
    for (int64_t length : lengths)
        if (length > 0)
            total = (total > UINT64_MAX - uint64_t(length)) ? UINT64_MAX : total + uint64_t(length);
    return total;
}

void CheckLevel(const LevelVisit& level, std::vector<Finding>& findings)
{
    auto report = [&](std::string what) { findings.push_back({level.number, std::move(what)}); };
    // Without the note's bytes the size comparison would only add a misleading finding, so an
    // unreadable level gets this one alone.
    if (level.note.state == FileState::Unreadable) {
        report("note file cannot be read: " + level.note.error);
        return;
    }
    // A bad entry does not end the checks: the comparisons below still run on what ParseNumberList
    // makes of the text, so one damaged list can lead to several findings.
    if (std::string bad = BadListEntry(level.lengthList); !bad.empty())
        report("ItemLenList " + bad);
    if (std::string bad = BadListEntry(level.childList); !bad.empty())
        report("Children " + bad);

    const std::vector<int64_t> lengths = store::ParseNumberList(level.lengthList);
    const std::vector<int64_t> children = store::ParseNumberList(level.childList);
    const uint64_t total = LengthsTotal(lengths);
    const uint64_t size = level.note.bytes.size();
    // Lengths of 5 and 7 call for 12 bytes: a file of 10 is reported as shorter, one of 15 as
    // longer.
    if (size < total)
        report("note file is shorter than its lengths (" + std::to_string(size) + " bytes, lengths give " +
               std::to_string(total) + ")");
    else if (size > total)
        report("note file is longer than its lengths (" + std::to_string(size) + " bytes, lengths give " +
               std::to_string(total) + ")");
    if (children.size() != lengths.size())
        report("Children list has " + std::to_string(children.size()) + " numbers for " +
               std::to_string(lengths.size()) + " items");

    // A level below the top leads back up through its first item; the
    // program never moves or deletes that item, so any other first item or
    // target is damage (the way up would be lost, or lead elsewhere).
    if (level.isTop)
        return;
    const std::string parent = std::to_string(level.parent);
    // The empty test must come first, as front() needs an item. The target is compared only when
    // the first item has the back item's text, so a level gets one of these findings at most.
    if (level.items.empty() || level.items.front().text != store::BackItemText)
        report("has no back item leading to its parent, level " + parent);
    else if (level.items.front().child != level.parent)
        report("back item leads to level " + std::to_string(level.items.front().child) +
               ", not to its parent, level " + parent);
}

// `present` tells a missing or blank setting from one that reads as 0. Text that does not start
// with a number, or one out of range, leaves the value at 0 with `present` true; "12x" reads as
// 12.
int64_t CounterValue(const StoreFolder& folder, bool& present)
{
    char buffer[256];
    int copied = GetPrivateProfileString("Settings", "NextFileNumber", "", buffer, int(sizeof buffer),
                                         folder.IniPath().c_str());
    std::string_view text = TrimBlanks(std::string_view(buffer, size_t(copied > 0 ? copied : 0)));
    present = !text.empty();
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Blanks at either end are allowed, and only the first bad entry is told. The separator is the
// blank alone, so a tab between two numbers makes them one bad entry. In "1  2" the second search
// finds a blank at once, and the empty entry is reported as two blanks in a row.
std::string BadListEntry(std::string_view list)
{
    list = TrimBlanks(list);
    while (!list.empty()) {
        const size_t blank = list.find(' ');
        const std::string_view entry = list.substr(0, blank);
        if (!IsNumberText(entry))
            return entry.empty() ? "holds two blanks in a row" : "holds \"" + DisplayLine(entry) + "\", not a number";
        // Needed before the step below: npos + 1 is 0, which would remove nothing and repeat the
        // last entry for ever.
        if (blank == std::string_view::npos)
            break;
        list.remove_prefix(blank + 1);
    }
    return {};
}

bool HoldsStore(const StoreFolder& folder)
{
    // Anything but Missing counts, so a settings file that cannot be read still marks a store, and
    // CheckStore can then report it.
    if (store::ProbeFile(folder.IniPath()) != FileState::Missing)
        return true;
    std::string setting;
    const std::optional<int32_t> top = TopLevel(folder, setting);
    return top && store::ProbeFile(folder.FilePath(std::to_string(*top))) != FileState::Missing;
}

CheckReport CheckStore(const StoreFolder& folder)
{
    CheckReport report;
    if (store::ProbeFile(folder.IniPath()) == FileState::Unreadable) {
        // Every index value would read as empty: nothing below can be told.
        report.findings.push_back({0, "stickpad.ini is there but cannot be read"});
        return report;
    }
    // A journal that is there but cannot be read is reported as well.
    if (store::ProbeFile(folder.FilePath(store::JournalFileName)) != FileState::Missing)
        report.findings.push_back({0, std::string("a save was left unfinished (") +
                                          std::string(store::JournalFileName) + " is pending)"});

    std::string setting;
    const std::optional<int32_t> top = TopLevel(folder, setting);
    // One more than the highest number, so that a level number is its own index. When there is no
    // top level, nothing is marked.
    std::vector<bool> reached(size_t(store::HighestLevelNumber) + 1, false);
    if (!top) {
        report.findings.push_back({0, "TopFile \"" + DisplayLine(setting) + "\" is not a level number"});
    } else {
        if (LevelIsMissing(folder, *top))
            report.findings.push_back({*top, "the top level has no note file and no index keys"});
        // What CheckLevel finds goes into the report during the walk; the findings about links
        // come back from WalkTree and follow after them.
        std::vector<Finding> links = WalkTree(
            folder, *top, [&](const LevelVisit& level) { CheckLevel(level, report.findings); }, reached);
        report.findings.insert(report.findings.end(), links.begin(), links.end());
    }

    const int32_t highest = store::HighestLevelInUse(folder);
    bool present = false;
    const int64_t counter = CounterValue(folder, present);
    // The counter must be strictly above: with level 12 the highest in use, 12 is reported and 13
    // is not. When no level is in use, even a missing counter is no finding.
    if (highest > 0 && counter <= highest)
        report.findings.push_back({highest, present ? "NextFileNumber " + std::to_string(counter) +
                                                          " is not above this level, which is in use"
                                                    : "NextFileNumber is missing, and this level is in use"});

    if (!top)
        return report; // nothing was reached, so no note file can be told an orphan
    std::error_code error;
    // A note file whose number the walk did not mark is an orphan. Orphans stay out of the
    // findings, so Whole() can still be true.
    for (const int32_t number : LevelFilesOnDisk(folder, error))
        if (!reached[size_t(number)])
            report.orphans.push_back(number);
    return report;
}

} // namespace stickpad::tool
