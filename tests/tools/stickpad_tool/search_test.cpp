/*
 * Runs searches over the small store the fixture writes to a fresh folder, either through the
 * whole command, to check exit status and printed text, or through SearchStore, to check the
 * returned paths. A test that changes an item's text must keep the level file, its ItemLenList and
 * its Children in step, since items lie end to end in the file with no separator. The expected
 * statuses are 0 for a match, 1 for none and 2 for an error.
 */
#include "store_search.h"
#include "tool_store_fixture.h"

namespace {

class SearchTest : public tooltest::ToolStoreTest {};

TEST_F(SearchTest, FindsItemsDeepInTheTreeWithTheirPathWithoutRegardToCase)
{
    const Run run = Tool({"search", Folder().directory, "mIlK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Shopping > Milk\nShopping > Milk > Buy Oat MILK today\n");
}

TEST_F(SearchTest, MatchesPastTheFirstLineButShowsOnlyIt)
{
    Put("1", "Shopping\nlistWork");
    EXPECT_EQ(stickpad::tool::SearchStore(Folder(), "LIST"), (std::vector<std::string>{"Shopping"}));
}

TEST_F(SearchTest, ControlBytesInTextsAreNotPrinted)
{
    // The second item is now 7 bytes: "Wo", the escape byte and "[2Jk". Only the escape byte turns
    // into "?".
    SetKey("ItemLenList1", " 13 7");
    Put("1", "Shopping\nlistWo\x1b[2Jk");
    EXPECT_EQ(stickpad::tool::SearchStore(Folder(), "wo"), (std::vector<std::string>{"Wo?[2Jk"}));
}

TEST_F(SearchTest, LongFirstLinesAreCutInThePath)
{
    const std::string top(5000, 'x');
    SetKey("ItemLenList1", " 5000");
    // The top level now has one item, so it gets one child number, leading to level 2 with "Milk".
    SetKey("Children1", " 2");
    Put("1", top);
    EXPECT_EQ(stickpad::tool::SearchStore(Folder(), "milk").front(), std::string(200, 'x') + "... > Milk");
}

TEST_F(SearchTest, APathDeepInAChainShowsItsLastStepsOnly)
{
    // Levels 1..40, each leading to the next through an item "stepN".
    for (int n = 1; n <= 40; ++n) {
        const std::string step = "step" + std::to_string(n);
        // The top level has no level above it, so only levels 2 to 40 start with the 4-byte back
        // item.
        const std::string back = n == 1 ? "" : "<..<";
        Put(std::to_string(n), back + step);
        SetKey("ItemLenList" + std::to_string(n), n == 1 ? " " + std::to_string(step.size())
                                                          : " 4 " + std::to_string(step.size()));
        SetKey("Children" + std::to_string(n), n == 1 ? " 2" : " " + std::to_string(n - 1) + " " +
                                                                   std::to_string(n == 40 ? 0 : n + 1));
    }
    const std::vector<std::string> found = stickpad::tool::SearchStore(Folder(), "step40");
    ASSERT_EQ(found.size(), 1u);
    // Of the 40 steps the last 33 are shown, 8 to 40, which leaves 7 to count.
    std::string expected = "... (7 more) > ";
    for (int n = 8; n <= 39; ++n)
        expected += "step" + std::to_string(n) + " > ";
    EXPECT_EQ(found.front(), expected + "step40");
}

TEST_F(SearchTest, UnusableTopIsAnErrorNotNothingFound)
{
    SetKey("TopFile", "x");
    const Run run = Tool({"search", Folder().directory, "milk"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("TopFile"), std::string::npos) << run.err;
}

TEST_F(SearchTest, NothingFoundAndBackItemsAreNoMatches)
{
    EXPECT_EQ(Tool({"search", Folder().directory, "zebra"}).status, 1);
    // Levels 2 and 3 both hold this text, but as back items.
    EXPECT_EQ(Tool({"search", Folder().directory, "<..<"}).status, 1);
    EXPECT_EQ(Tool({"search", Folder().directory, ""}).status, 2);
}

TEST_F(SearchTest, FolderDefaultsToTheCurrentOne)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder().directory);
    const Run run = Tool({"search", "work"});
    // The current folder belongs to the whole process, so it is put back before TearDown deletes
    // the store.
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Work\n");
}

} // namespace
