/*
 * Damages a small note store in one way at a time and compares what the checker finds, once by
 * calling CheckStore and once by running the tool's check command on the same folder. Tests change
 * settings with SetKey and files with Put, and must do so before either reader looks at the store.
 * The tool's exit status carries the verdict: 0 for a whole store, 1 for findings, 2 when there is
 * nothing it can check. Orphans are reported apart from findings and leave the store whole.
 */
#include "store_check.h"
#include "tool_store_fixture.h"

#include <algorithm>

namespace {

using stickpad::tool::CheckReport;
using stickpad::tool::CheckStore;
using stickpad::tool::Finding;

// Gives each finding a line of its own, so a failed expectation shows what the checker did report.
std::string Describe(const CheckReport& report)
{
    std::string text;
    for (const Finding& finding : report.findings)
        text += std::to_string(finding.level) + ": " + finding.what + "\n";
    return text;
}

// Level and text must match in the same finding. The text is matched in part, and further findings
// do no harm, since one damage may upset more than one rule.
bool HasFinding(const CheckReport& report, int32_t level, const std::string& part)
{
    return std::any_of(report.findings.begin(), report.findings.end(), [&](const Finding& finding) {
        return finding.level == level && finding.what.find(part) != std::string::npos;
    });
}

class CheckTest : public tooltest::ToolStoreTest {};

TEST_F(CheckTest, WholeStoreWithBackItemsIsWhole)
{
    // Every level below the top starts with a back item to its parent: that
    // link is never taken for a second way into the parent.
    const CheckReport report = CheckStore(Folder());
    EXPECT_TRUE(report.Whole()) << Describe(report);
    EXPECT_TRUE(report.orphans.empty());
    const Run run = Tool({"check", Folder().directory});
    EXPECT_EQ(run.status, 0) << run.out;
}

struct Damage {
    const char* name;
    std::string key, value;  // a settings key to change, when not empty
    std::string file, bytes; // a file to write, when not empty
    // 0 stands for the store itself, which the tool prints as "store: " instead of a level number.
    int32_t level;
    std::string finding;
};

// GoogleTest finds this through the argument's namespace; without it a failing row would be
// printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// beside the fixture's.
class CheckDamageTest : public CheckTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CheckDamageTest, IsReportedAtItsLevel)
{
    const Damage& damage = GetParam();
    // Only the key decides: a row with a key and an empty value still calls SetKey, which is how
    // the missing lengths and the missing counter are made.
    if (!damage.key.empty())
        SetKey(damage.key, damage.value);
    if (!damage.file.empty())
        Put(damage.file, damage.bytes);
    const CheckReport report = CheckStore(Folder());
    EXPECT_TRUE(HasFinding(report, damage.level, damage.finding)) << Describe(report);
    const Run run = Tool({"check", Folder().directory});
    EXPECT_EQ(run.status, 1);
    const std::string where = damage.level == 0 ? "store: " : "level " + std::to_string(damage.level) + ": ";
    EXPECT_NE(run.out.find(where), std::string::npos) << run.out;
}

// Lengths count bytes. Level 3 has items of 4 and 18 bytes, so "<..<Buy" is 7 bytes against 22;
// level 2 has 4 and 4, so "<..<MilkXX" is 10 against 8. ChildReachedTwice is reported at level 2,
// not level 1: the items of level 1 are followed first, so level 3 is already reached when level 2
// points to it. The row names become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Damages, CheckDamageTest,
    ::testing::Values(
        Damage{"ShortNoteFile", "", "", "3", "<..<Buy", 3, "shorter than its lengths (7 bytes, lengths give 22)"},
        Damage{"LongNoteFile", "", "", "2", "<..<MilkXX", 2, "longer than its lengths (10 bytes, lengths give 8)"},
        Damage{"NoteFileWithoutLengths", "ItemLenList2", "", "", "", 2, "longer than its lengths"},
        Damage{"LengthNotANumber", "ItemLenList2", " 4 4x", "", "", 2, "\"4x\", not a number"},
        Damage{"LengthTwoBlanks", "ItemLenList2", " 4  4", "", "", 2, "two blanks in a row"},
        Damage{"LengthLoneMinus", "ItemLenList1", " 13 - 4", "", "", 1, "\"-\", not a number"},
        Damage{"ChildrenLonger", "Children1", " 2 0 5", "", "", 1, "3 numbers for 2 items"},
        Damage{"ChildrenShorter", "Children3", " 2", "", "", 3, "1 numbers for 2 items"},
        Damage{"ChildToMissingLevel", "Children1", " 2 7", "", "", 1, "item 2 points to missing level 7"},
        Damage{"ChildNotALevel", "Children1", " 2 -4", "", "", 1, "has child -4, not a level number"},
        Damage{"ChildReachedTwice", "Children1", " 2 3", "", "", 2, "item 2 points to level 3, already reached"},
        // Only the first item of a level is its back item: a later one leading
        // to the parent is a second way in.
        Damage{"LaterItemBackToParent", "Children3", " 2 2", "", "", 3, "item 2 points to level 2, already"},
        Damage{"TopLevelAsChild", "Children3", " 2 1", "", "", 3, "points to level 1, already reached"},
        Damage{"BackItemToAnotherLevel", "Children3", " 1 0", "", "", 3,
               "back item leads to level 1, not to its parent, level 2"},
        Damage{"NoBackItem", "ItemLenList3", " 22", "", "", 3, "has no back item leading to its parent, level 2"},
        Damage{"CounterNotAbove", "NextFileNumber", " 3", "", "", 3, "NextFileNumber 3 is not above"},
        Damage{"CounterMissing", "NextFileNumber", "", "", "", 3, "NextFileNumber is missing"},
        Damage{"PendingJournal", "", "", ".stickpad.journal", "Level 2\n", 0, "left unfinished"},
        Damage{"TopFileNotALevel", "TopFile", "../1", "", "", 0, "TopFile \"../1\" is not a level number"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(CheckTest, OrphansAreListedApartAndOurDotFilesAreNoLevels)
{
    Put("7", "stray note");
    Put("5", "another");
    Put(".stickpad.lock", "");
    Put(".4.~Ab12Cd", "half written");
    Put("007", "not a name the program makes");
    const CheckReport report = CheckStore(Folder());
    EXPECT_TRUE(report.Whole()) << Describe(report);
    // Ascending order, although 7 was written before 5. "007" is left out because a level's file
    // name has no leading zeros.
    EXPECT_EQ(report.orphans, (std::vector<int32_t>{5, 7}));
    const Run run = Tool({"check", Folder().directory});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("orphan: level 5"), std::string::npos) << run.out;
}

TEST_F(CheckTest, FolderWithoutStoreCannotBeChecked)
{
    const Run missing = Tool({"check", Folder().directory + "/nowhere"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;

    std::filesystem::create_directory(Folder().directory + "/empty");
    const Run empty = Tool({"check", Folder().directory + "/empty"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("holds no note store"), std::string::npos) << empty.err;

    // An unknown command shares status 2 with a store that cannot be checked, so scripts can tell
    // both from findings.
    EXPECT_EQ(Tool({"frobnicate"}).status, 2);
}

} // namespace
