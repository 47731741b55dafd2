// stickpad.hlp, the help file beside the program: it reads as our help
// format with the topics a user looks for, covers every command, button and
// key of the program, its cross-references name real topics, and WinHelp
// shows it through a running engine.

#include "help_document.h"
#include "program_folder.h"

#include "engine/engine.h"
#include "engine/help_viewer.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::help::Document;
using engine::help::Topic;

// A file that can't be opened gives an empty string rather than an exception, and SetUp turns that
// into a failure naming the path. Binary mode keeps each byte as stored, which
// IsPlainPrintableText relies on.
std::string HelpFileText()
{
    std::ifstream in(ProgramFolderFile("stickpad.hlp"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A topic's title, headings, paragraphs and bullets as one text.
std::string TextOf(const Topic& topic)
{
    // The title and each block are joined by line breaks, so a phrase looked up in this text has
    // to stand whole within the title or one block; the end of one paragraph and the start of the
    // next can't form it together.
    std::string text = topic.title;
    for (const auto& block : topic.blocks)
        text += "\n" + block.text;
    return text;
}

// Titles must match exactly, upper and lower case included, and the first of two equal titles
// wins. The pointer goes into the document's own topics, so it holds only while that document
// lives unchanged.
const Topic* FindTopic(const Document& document, const std::string& title)
{
    for (const Topic& topic : document.topics)
        if (topic.title == title)
            return &topic;
    return nullptr;
}

// Each test gets a fresh object and so reads and parses the file anew. A failed ASSERT in SetUp
// keeps the test body from running, so the bodies can take a non-empty text for granted.
class StickpadHelpFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_text = HelpFileText();
        ASSERT_FALSE(m_text.empty()) << "no help file at " << ProgramFolderFile("stickpad.hlp");
        m_document = engine::help::ParseDocument(m_text);
    }

    // The text of a topic, failing the test when the file has no such topic.
    std::string Topic(const std::string& title)
    {
        // Inside this class the method's name hides the type Topic, hence the auto. The check
        // below is an EXPECT because an ASSERT can't be used in a function that returns a value;
        // the empty string returned then makes the caller's phrase checks fail too.
        const auto* topic = FindTopic(m_document, title);
        EXPECT_NE(topic, nullptr) << "no topic \"" << title << "\"";
        return topic ? TextOf(*topic) : std::string();
    }

    std::string m_text;
    Document m_document;
};

TEST_F(StickpadHelpFile, HasItsTitleAnIntroductionAndTheTopicsAUserLooksFor)
{
    EXPECT_EQ(m_document.title, "Stick Pad Help");
    EXPECT_FALSE(m_document.intro.empty());
    for (const char* title : {"Getting started", "The list of notes", "Levels: notes inside notes", "Editing a note",
                              "Adding, deleting and moving items", "The tool bar", "The menus",
                              "Tool bar, menu bar or neither", "Stay On Top", "Saving by itself: Autosave",
                              "Keys and the mouse", "Where your notes are kept"})
        EXPECT_NE(FindTopic(m_document, title), nullptr) << title;
    // This goes over the topics actually in the file, so one added later without any content fails
    // here even though its title is not in the list above.
    for (const auto& topic : m_document.topics)
        EXPECT_FALSE(topic.blocks.empty()) << "topic \"" << topic.title << "\" says nothing";
}

TEST_F(StickpadHelpFile, IsPlainPrintableText)
{
    for (size_t i = 0; i < m_text.size(); ++i) {
        // Line feed is the one control character let through: a tab (9) or a carriage return (13)
        // fails. The cast makes a byte such as 0xE9 show as 233 in the message instead of a
        // negative number, and the ASSERT stops at the first bad byte rather than reporting each
        // one.
        const unsigned char c = static_cast<unsigned char>(m_text[i]);
        ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "byte " << int(c) << " at offset " << i;
    }
}

TEST_F(StickpadHelpFile, ExplainsEveryCommandButtonAndKey)
{
    struct Coverage {
        const char* topic;
        std::vector<const char*> mentions;
    };
    // Phrases are searched for as plain substrings with case respected, which is why "Control
    // Menu" and "control menu" are separate entries. The first string of a row must be the exact
    // topic title; a renamed topic or a new command needs its row changed here.
    const Coverage cases[] = {
        {"The menus",
         {"Item", "Delete", "Edit", "Insert", "Up", "Down", "Undo", "Cut", "Copy", "Paste", "End", "Options",
          "Stay On Top", "Menu Bar", "Tool Bar", "Control Menu", "Autosave ...", "Help", "Contents", "About ...",
          "Credits ..."}},
        {"The tool bar",
         {"push pin", "arrow head between two bars", "large red X", "arrow pointing up", "arrow pointing down",
          "check list", "yellow question mark", "two overlapping sheets", "scissors", "glue bottle", "greyed"}},
        {"Keys and the mouse",
         {"Enter", "double click", "Ctrl+Enter", "right mouse button", "Insert", "Delete", "Alt+Up", "Alt+Down", "F1",
          "Alt+E, then C", "Alt+E, then T", "Alt+E, then P", "Alt+F4", "Alt+Space"}},
        {"Levels: notes inside notes", {"<..<", "double-click", "Enter", "back up"}},
        {"Tool bar, menu bar or neither", {"Tool Bar", "Menu Bar", "Control Menu", "control menu", "remembers"}},
        {"Stay On Top", {"push pin", "check mark", "tackin.ico", "tackout.ico"}},
        {"Saving by itself: Autosave", {"0 to 60", "0 turns", "2 seconds", "another level", "close"}},
        {"Where your notes are kept", {"stickpad.ini", "named by its number", "file 1", "folder that holds the program"}},
    };
    for (const Coverage& c : cases) {
        const std::string text = Topic(c.topic);
        for (const char* mention : c.mentions)
            EXPECT_NE(text.find(mention), std::string::npos) << "\"" << c.topic << "\" never mentions " << mention;
    }
}

TEST_F(StickpadHelpFile, EveryTopicItRefersToExists)
{
    // References read: see "Topic title".
    const std::string mark = "see \"";
    int references = 0;
    // The raw text is searched, not the parsed blocks. The mark is five characters long, so for a
    // reference found at offset 100 the title begins at 105 and runs up to the next quote; a
    // missing closing quote ends the test, since no title could be cut out.
    for (size_t at = m_text.find(mark); at != std::string::npos; at = m_text.find(mark, at + 1)) {
        const size_t begin = at + mark.size();
        const size_t end = m_text.find('"', begin);
        ASSERT_NE(end, std::string::npos);
        std::string title = m_text.substr(begin, end - begin);
        // A reference may be wrapped in the file, so "The tool", a line break and "bar" has to
        // become "The tool bar" before it can equal a title.
        for (char& c : title)
            if (c == '\n')
                c = ' ';
        EXPECT_NE(FindTopic(m_document, title), nullptr) << "a reference to \"" << title << "\"";
        ++references;
    }
    // Without this, a file with no references, or with them worded differently, would pass with
    // nothing checked.
    EXPECT_GT(references, 0);
}

TEST(StickpadHelpViewer, WinHelpShowsTheFileAndClosesIt)
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    {
        // The engine lives in an inner block so that it is destroyed before PlatformShutdown takes
        // away the platform it runs on.
        auto running = std::make_unique<engine::Engine>();
        std::vector<std::string> messages;
        engine::help::SetMessageReporter([&](HWND, const std::string& text) { messages.push_back(text); });
        const std::string file = ProgramFolderFile("stickpad.hlp");

        EXPECT_TRUE(WinHelp(0, file.c_str(), HELP_CONTENTS, 1812));
        // The message after << is evaluated only when the check fails, and then the vector has an
        // element, so front() is never called on an empty one.
        EXPECT_TRUE(messages.empty()) << messages.front();
        HWND viewer = engine::help::ViewerWindow();
        ASSERT_NE(viewer, 0);
        char caption[64] = {};
        GetWindowText(viewer, caption, sizeof caption);
        EXPECT_STREQ(caption, "Stick Pad Help");

        EXPECT_TRUE(WinHelp(0, file.c_str(), HELP_QUIT, 1812));
        EXPECT_EQ(engine::help::ViewerWindow(), 0);
        // The reporter holds a reference to the local messages, so it is replaced before that
        // vector goes out of scope.
        engine::help::SetMessageReporter({});
    }
    PlatformShutdown();
}

} // namespace
