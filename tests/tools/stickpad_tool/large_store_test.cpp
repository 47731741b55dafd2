// A note file of 50 MB goes through check, search and export whole.

#include "store_check.h"
#include "store_search.h"
#include "tool_store_fixture.h"

namespace {

class LargeNoteTest : public tooltest::ToolStoreTest {};

TEST_F(LargeNoteTest, FiftyMegabyteNoteFileIsCheckedSearchedAndExported)
{
    // One item of 50 MB on level 3: lines of text with a word to find at its end.
    constexpr size_t Size = 50u << 20;
    std::string text = "<..<";
    const std::string line = "A long note line with <markup> & [links](x)\r\n";
    while (text.size() + line.size() < Size)
        text += line;
    text += "needle";
    Put("3", text);
    SetKey("ItemLenList3", " 4 " + std::to_string(text.size() - 4));

    const Run check = Tool({"check", Folder().directory});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(stickpad::tool::SearchStore(Folder(), "NEEDLE"),
              (std::vector<std::string>{"Shopping > Milk > A long note line with <markup> & [links](x)"}));

    const std::string out = Folder().directory + "/out";
    const Run run = Tool({"export", Folder().directory, "--to", out, "--format", "html"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream page(out + "/3.html", std::ios::binary | std::ios::ate);
    EXPECT_GT(size_t(page.tellg()), Size);
    page.seekg(-40, std::ios::end);
    std::string tail(40, '\0');
    page.read(tail.data(), 40);
    EXPECT_NE(tail.find("<br>needle</li>\n</ol>"), std::string::npos) << tail;
}

} // namespace
