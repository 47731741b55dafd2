/*
 * Exports a small note store through the tool and compares the written Markdown and HTML with the
 * expected bytes. A test first shapes the store, then runs Export or Tool, then reads the result
 * back with Slurp and Names. The target, m_out, lies inside the store's folder and is left for the
 * tool to make. Status 0 means a complete export, 1 an export that was written but has problems to
 * report, and 2 a refusal or failure that leaves no documents behind.
 */
#include "export/store_export.h"
#include "tool_store_fixture.h"

#include <csignal>
#include <cstdio>
#include <set>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and odd bytes as they are on disk. A file that is not there gives an
// empty string, so the comparison fails instead of throwing.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A set, because a folder is listed in no fixed order. Comparing the whole set also catches files
// that should not be there.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The fixture's level 3 with items that are multi-line, not UTF-8, and hostile
// to both formats.
class ExportTest : public tooltest::ToolStoreTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as Put and SetKey below work on the folder it sets up.
        tooltest::ToolStoreTest::SetUp();
        // Four items back to back: 4 bytes of back item, 38 of script text with its CR LF and
        // second line (25 + 2 + 11), 7 of link syntax, and 6 ending in two single bytes that are
        // not UTF-8. A change to this text needs the same change in the lengths on the next line.
        Put("3", "<..<<script>alert(1)</script>\r\nsecond line](../x)caf\xe9 \x81");
        SetKey("ItemLenList3", " 4 38 7 6");
        // One number for each item: the back item leads to level 2, and 0 means no child.
        SetKey("Children3", " 2 0 0 0");
        // Only the name is set here. Tests that expect a failure check that no such folder
        // appeared.
        m_out = Folder().directory + "/out";
    }
    // Returns the run without judging it, so each test states the status it expects.
    Run Export(const std::string& format) const
    {
        return Tool({"export", Folder().directory, "--to", m_out, "--format", format});
    }
    std::string m_out;
};

TEST_F(ExportTest, MarkdownKeepsTheTreeAndShowsEveryTextAsText)
{
    const Run run = Export("md");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "exported 3 level(s) to " + m_out + "\n");
    EXPECT_EQ(Names(m_out), (std::set<std::string>{"index.md", "2.md", "3.md"}));
    // The top level becomes index.md whatever its number. A line end inside an item turns into a
    // backslash at the end of the line, and the next line is indented by three, the width of "1.
    // ", to stay inside the list item.
    EXPECT_EQ(Slurp(m_out + "/index.md"), "# Top level (level 1)\n\n"
                                          "1. [Shopping\\\n"
                                          "   list](2.md)\n"
                                          "2. Work\n");
    // Only the first line of "Shopping\nlist" goes into the path. The back item is an ordinary
    // link, here to index.md because the parent is the top level.
    EXPECT_EQ(Slurp(m_out + "/2.md"), "# Level 2\n\nTop level \\> Shopping\n\n"
                                      "1. [\\<\\.\\.\\<](index.md)\n"
                                      "2. [Milk](3.md)\n");
    // The byte e9 is read as Windows-1252 and comes out as a two-byte é; 81 has no character there
    // and becomes U+FFFD.
    EXPECT_EQ(Slurp(m_out + "/3.md"), "# Level 3\n\nTop level \\> Shopping \\> Milk\n\n"
                                      "1. [\\<\\.\\.\\<](2.md)\n"
                                      "2. \\<script\\>alert\\(1\\)\\<\\/script\\>\\\n"
                                      "   second line\n"
                                      "3. \\]\\(\\.\\.\\/x\\)\n"
                                      "4. caf\xc3\xa9 \xef\xbf\xbd\n");
}

TEST_F(ExportTest, HtmlKeepsTheTreeAndEscapesEveryText)
{
    const Run run = Export("html");
    ASSERT_EQ(run.status, 0) << run.err;
    // HTML has one file more than Markdown, the style sheet that the pages link to.
    EXPECT_EQ(Names(m_out), (std::set<std::string>{"index.html", "2.html", "3.html", "style.css"}));
    const std::string page = Slurp(m_out + "/3.html");
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"style.css\">"), std::string::npos) << page;
    // The path and the full list are matched as one block, so an extra item or an unescaped
    // character anywhere between them fails the test.
    EXPECT_NE(page.find("<p class=\"path\">Top level &gt; Shopping &gt; Milk</p>\n"
                        "<ol>\n"
                        "<li><a href=\"2.html\">&lt;..&lt;</a></li>\n"
                        "<li>&lt;script&gt;alert(1)&lt;/script&gt;<br>second line</li>\n"
                        "<li>](../x)</li>\n"
                        "<li>caf\xc3\xa9 \xef\xbf\xbd</li>\n"
                        "</ol>\n"),
              std::string::npos)
        << page;
    EXPECT_NE(Slurp(m_out + "/index.html").find("<li><a href=\"2.html\">Shopping<br>list</a></li>"),
              std::string::npos);
    EXPECT_NE(Slurp(m_out + "/2.html").find("<li><a href=\"index.html\">&lt;..&lt;</a></li>"), std::string::npos);
}

TEST_F(ExportTest, ItemsThatLeadNowhereAreShownWithoutALinkAndSaidSo)
{
    SetKey("Children1", " 2 7"); // "Work" points to a level that is not there
    const Run run = Export("md");
    // A dangling child does not stop the export: the item is written as plain text and status 1
    // says that something was amiss.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("level 1: item 2 points to missing level 7"), std::string::npos) << run.err;
    EXPECT_NE(Slurp(m_out + "/index.md").find("\n2. Work\n"), std::string::npos);
}

TEST_F(ExportTest, DeepLevelsShowOnlyTheLastStepsOfTheirPath)
{
    // Levels 3 to 12 in a chain below "Milk": level 12 is eleven steps down.
    SetKey("ItemLenList3", " 4 2");
    // Item 2 of level 3 becomes "L4", leading to level 4. Each level then holds a back item and
    // one item named after the next level.
    SetKey("Children3", " 2 4");
    Put("3", "<..<L4");
    for (int level = 4; level <= 12; ++level) {
        const std::string down = "L" + std::to_string(level + 1);
        Put(std::to_string(level), "<..<" + (level < 12 ? down : ""));
        // The length follows the name: 2 for "L5" to "L9", 3 for "L10" to "L12". Level 12 has its
        // back item alone, so it gets one length and one child number.
        SetKey("ItemLenList" + std::to_string(level), level < 12 ? " 4 " + std::to_string(down.size()) : " 4");
        SetKey("Children" + std::to_string(level),
               " " + std::to_string(level - 1) + (level < 12 ? " " + std::to_string(level + 1) : ""));
    }
    ASSERT_EQ(Export("md").status, 0);
    // Eleven steps are more than the path shows: Shopping, Milk and L4 give way to dots, and the
    // last eight, L5 to L12, remain after the top level.
    EXPECT_NE(Slurp(m_out + "/12.md")
                  .find("\nTop level \\> \\.\\.\\. \\> L5 \\> L6 \\> L7 \\> L8 \\> L9 \\> L10 \\> L11 \\> L12\n"),
              std::string::npos)
        << Slurp(m_out + "/12.md");
    // Level 9 is eight steps down, the longest path that still appears in full.
    EXPECT_NE(Slurp(m_out + "/9.md").find("\nTop level \\> Shopping \\> Milk \\> L4"), std::string::npos);
}

TEST_F(ExportTest, NoteFileThatCannotBeReadIsSaidInItsDocumentAndOnTheConsole)
{
    // A folder under the note file's name cannot be read as a file by any user, whereas taking
    // away permissions would not stop root.
    fs::remove(Folder().FilePath("3"));
    fs::create_directory(Folder().FilePath("3"));
    const Run run = Export("html");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("level 3: note file cannot be read"), std::string::npos) << run.err;
    // The page is still written, so links to it from level 2 keep working and the reader sees why
    // it is empty.
    EXPECT_NE(Slurp(m_out + "/3.html").find("<p class=\"error\">The note file of this level cannot be read"),
              std::string::npos);
}

TEST_F(ExportTest, TargetThatIsNotAFreshFolderIsRefusedAndLeftAsItWas)
{
    fs::create_directory(m_out);
    Put("out/keep", "mine");
    const Run full = Export("md");
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("is not empty"), std::string::npos) << full.err;
    // The refusal comes before anything is written: the old file is there and no document has
    // joined it.
    EXPECT_EQ(Names(m_out), std::set<std::string>{"keep"});

    // A link to an empty folder, with or without a slash after it: the files
    // would land outside the name given.
    fs::create_directory(Folder().directory + "/elsewhere");
    // The name must be free before the link can be made.
    fs::remove_all(m_out);
    fs::create_directory_symlink(Folder().directory + "/elsewhere", m_out);
    // With a slash after it, the system follows the link and sees a plain folder, so the tool has
    // to notice the link in both spellings.
    for (const std::string& target : {m_out, m_out + "/"}) {
        const Run linked = Tool({"export", Folder().directory, "--to", target, "--format", "html"});
        EXPECT_EQ(linked.status, 2);
        EXPECT_NE(linked.err.find("symbolic link"), std::string::npos) << linked.err;
    }
    EXPECT_TRUE(fs::is_empty(Folder().directory + "/elsewhere"));

    // Removes the link itself, not the folder it leads to, which frees the name for a plain file.
    fs::remove(m_out);
    Put("out", "a file");
    EXPECT_NE(Export("md").err.find("is there and is not a folder"), std::string::npos);
    // The parent "out" is a file at this point, so no folder can be made below it.
    const Run noParent = Tool({"export", Folder().directory, "--to", m_out + "/a/b", "--format", "md"});
    EXPECT_EQ(noParent.status, 2);
    EXPECT_NE(noParent.err.find("cannot make the folder"), std::string::npos) << noParent.err;
}

TEST_F(ExportTest, FailurePartWayLeavesNothingBehind)
{
    // Files past 1,000 bytes cannot be written: the last level fails after the
    // first two are written.
    SetKey("ItemLenList3", " 4 2000");
    // The item alone takes 2,000 bytes, twice the limit, while the documents of levels 1 and 2
    // stay far below it.
    Put("3", "<..<" + std::string(2000, 'x'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process at the first write past the limit. When it is ignored,
    // the write fails with an error the export can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. Lowering the hard limit could not be undone without
    // privileges.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Run run = Export("md");
    // Limit and signal go back before the expectations, so that the test program's own output is
    // not cut by them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(run.status, 2);
    // Documents are written under a ".part" name first, and that is the name the error gives.
    EXPECT_NE(run.err.find("3.md.part: cannot write the file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    // The folder was made by this run, so it goes too, along with the two documents already
    // finished.
    EXPECT_FALSE(fs::exists(m_out));
}

TEST_F(ExportTest, BadCommandLinesAndFoldersWithoutAStore)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string store = Folder().directory;
    fs::create_directory(store + "/empty");
    // Each row breaks one thing in a command line that otherwise works, so the message can only
    // come from that fault. "nowhere" and "empty" tell a missing folder from one that has no
    // store.
    const std::vector<Case> cases = {
        {{"export", store, "--format", "md"}, "--to DIR is needed"},
        {{"export", store, "--to", m_out}, "--format md|html is needed"},
        {{"export", store, "--to", m_out, "--format", "pdf"}, "--format is md or html, not \"pdf\""},
        {{"export", store, "--to", m_out, "--format"}, "--format needs a value"},
        {{"export", store, "extra", "--to", m_out, "--format", "md"}, "unexpected argument \"extra\""},
        {{"export", store + "/nowhere", "--to", m_out, "--format", "md"}, "no such folder"},
        {{"export", store + "/empty", "--to", m_out, "--format", "md"}, "holds no note store"},
    };
    for (const Case& c : cases) {
        const Run run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(m_out));
    // Done after the rows above, since they need a store whose top level can be found.
    SetKey("TopFile", "x");
    EXPECT_NE(Export("md").err.find("TopFile \"x\" is not a level number"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_out));
}

#ifdef CMARK_GFM_PATH
// The Markdown as a renderer with every common extension turns it into HTML:
// no element but the list, its links to our own documents and the breaks.
TEST_F(ExportTest, RenderedMarkdownHoldsOnlyOurOwnMarkup)
{
    // Lines that would start a heading, a list, code, an underlined heading or a quote, along with
    // inline code, emphasis, a table row, an image, a link definition and bare addresses. It has
    // seven line ends, which the expected result counts on.
    const std::string hostile = "# h\n- l\n1. n\n    code\n`c` *e* _u_ ~~s~~ |t|\n===\n"
                                "> q &amp; <b>x</b> ![i](j.png) [r]: /u\n<http://a.b> [l](http://c.d)!";
    // Level 2 gets this text as a third item, so its lengths and its child list both grow to three
    // numbers.
    SetKey("ItemLenList2", " 4 4 " + std::to_string(hostile.size()));
    SetKey("Children2", " 1 3 0");
    Put("2", "<..<Milk" + hostile);
    ASSERT_EQ(Export("md").status, 0);
    const std::string command = std::string(CMARK_GFM_PATH) +
                                " -e table -e strikethrough -e tagfilter -e autolink \"" + m_out + "/2.md\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string html;
    char buffer[4096];
    // fread gives 0 at the end of the output as well as on an error; the exit status checked after
    // the loop tells whether the renderer did its work.
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe))
        html.append(buffer, got);
    ASSERT_EQ(pclose(pipe), 0);
    std::string tags;
    // Keeps the tags in order and drops the text between them. A "<" from the note itself arrives
    // as an entity, so it is not taken for a tag.
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1))
        tags += html.substr(at, html.find('>', at) - at + 1);
    // Seven breaks for the seven line ends, and no element that the note's own text could have
    // made.
    EXPECT_EQ(tags, "<h1></h1><p></p><ol><li><a href=\"index.md\"></a></li><li><a href=\"3.md\"></a></li>"
                    "<li><br /><br /><br /><br /><br /><br /><br /></li></ol>")
        << html;
}
#endif

} // namespace
