// The list and the editing box: switching views, the keys by exact shift
// state, Alt+E and its letters, right-click editing, the clipboard commands.

#include "stickpad_fixture.h"

#include "stick_pad.h"

#include <fstream>
#include <sstream>

using Strings = std::vector<std::string>;

class ListEditorTest : public StickPadTest {
protected:
    // Builds level 1 from the given texts, none of them leading to a level. For {"first",
    // "second"} the lengths are " 5 6", the children " 0 0" and the file "firstsecond". Lengths
    // count bytes, not characters, so a text outside ASCII still cuts correctly.
    void StartWith(const Strings& items)
    {
        std::string lengths, children, file;
        for (const std::string& item : items) {
            lengths += " " + std::to_string(item.size());
            children += " 0";
            file += item;
        }
        WriteIni("[Index]\nItemLenList1=" + lengths + "\nChildren1=" + children + "\n");
        WriteFile("1", file);
        Start();
    }
};

TEST_F(ListEditorTest, CtrlEnterOpensTheItemAndEndsEditing)
{
    StartWith({"first", "second"});
    Select(1);
    // Ctrl+Enter works both ways: from the list it opens the box on the selected item, and in the
    // box it writes the text back and shows the list. The focus has to follow each time, or the
    // next keys would go to the hidden control.
    Key(VK_RETURN, headless::ModCtrl);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "second");
    EXPECT_FALSE(Main()["RowPick1"].Get("Visible").AsBool());
    EXPECT_EQ(Main()["Text1"].Get("Tag").AsString(), " 1");
    EXPECT_EQ(GetFocus(), Main()["Text1"].Window());
    // The caret goes to the end first, so the typing extends "second" instead of landing inside or
    // replacing it.
    Key(VK_END);
    Type(" edited");
    Key(VK_RETURN, headless::ModCtrl);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Items(), (Strings{"first", "second edited"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(GetFocus(), Main()["RowPick1"].Window());
}

TEST_F(ListEditorTest, AltEThenALetterPicksAnEditCommand)
{
    StartWith({"hello"});
    Key(VK_RETURN, headless::ModCtrl);
    // All five letters are selected, so the copy has something to take and the later "x" has
    // something to replace.
    Main()["Text1"].Set("SelStart", 0);
    Main()["Text1"].Set("SelLength", 5);
    AltKey('E');
    Type("c");
    EXPECT_EQ(headless::ClipboardText(), "hello");
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "hello");
    AltKey('E');
    // A letter that is no command still uses up the prefix and reaches the box as ordinary typing,
    // which is why the "c" after it is typed and not a copy.
    Type("x"); // not a command: typed over the selection
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "x");
    Type("c"); // the prefix is gone
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "xc");
    AltKey('E');
    // The caret stands after "xc", and the clipboard still holds "hello" from the first copy, so
    // the paste gives "xchello".
    Type("p");
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "xchello");
}

TEST_F(ListEditorTest, TheListKeysActOnlyWithTheirExactShiftState)
{
    StartWith({"a", "b"});
    Select(0);
    // Shift+Delete and Ctrl+Insert are the customary cut and copy keys; the list must not take
    // them for its own Delete and Insert.
    Key(VK_DELETE, headless::ModShift);
    EXPECT_EQ(Items(), (Strings{"a", "b"}));
    Key(VK_INSERT, headless::ModCtrl);
    EXPECT_EQ(Items(), (Strings{"a", "b"}));
    Key(VK_INSERT);
    EXPECT_EQ(Items(), (Strings{"a", "", "b"}));
    EXPECT_EQ(Selected(), 1);
    Key(VK_DELETE);
    EXPECT_EQ(Items(), (Strings{"a", "b"}));
    Select(1);
    // Alt goes down as a key of its own before the arrow and is released afterwards, as on a
    // keyboard; the arrow then moves "b" up and the selection goes with it.
    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::KeyPress(VK_UP, headless::ModAlt);
    headless::KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(Items(), (Strings{"b", "a"}));
    EXPECT_EQ(Selected(), 0);
}

TEST_F(ListEditorTest, ARightClickEditsTheRowUnderThePointer)
{
    Strings items;
    for (int i = 0; i < 40; ++i)
        items.push_back("item " + std::to_string(i));
    StartWith(items);
    HWND list = Main()["RowPick1"].Window();
    // The height is asked of the list, not assumed, because it depends on the font. The click goes
    // to the middle of the third visible row: with a height of 16 that is y = 2 * 16 + 8 = 40, and
    // with 10 as the top index it hits item 12.
    const int row = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // Scrolled: the row shown third is item TopIndex + 2.
    Main()["RowPick1"].Set("TopIndex", 10);
    Pump();
    ClickControl("RowPick1", -1, headless::Button::Right, 5, 2 * row + row / 2);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Main()["Text1"].Get("Text").AsString(), "item 12");
    ClickControl("Text1", -1, headless::Button::Right);
    EXPECT_FALSE(Editing());
}

TEST_F(ListEditorTest, ARightClickBelowTheLastItemDoesNothing)
{
    StartWith({"only"});
    RECT client{};
    GetClientRect(Main()["RowPick1"].Window(), &client);
    // Three pixels above the lower edge is still inside the list but well below its single row, so
    // no item lies under the pointer.
    ClickControl("RowPick1", -1, headless::Button::Right, 5, client.bottom - 3);
    EXPECT_FALSE(Editing());
}

TEST_F(ListEditorTest, TheBackItemAndAnEmptyLevelCannotBeEdited)
{
    WriteIni("[Index]\nItemLenList1= 1\nChildren1= 2\nItemLenList2= 4\nChildren2= 1\n");
    WriteFile("1", "a");
    WriteFile("2", "<..<");
    Start();
    // Enter opens level 2, whose only item is the back item, so it is the one selected when
    // Ctrl+Enter is tried.
    Key(VK_RETURN);
    ASSERT_EQ(Items(), Strings{"<..<"});
    Key(VK_RETURN, headless::ModCtrl);
    EXPECT_FALSE(Editing());
    Restart();
    // Deleting the only item of the top level leaves nothing selected, the second case in which
    // editing must be refused.
    Key(VK_DELETE);
    Key(VK_RETURN, headless::ModCtrl);
    EXPECT_FALSE(Editing());
}

TEST_F(ListEditorTest, OpeningAnItemMarksTheNoteChanged)
{
    StartWith({"one", "two"});
    Key(VK_RETURN, headless::ModCtrl); // "one" into a box that held nothing
    Key(VK_RETURN, headless::ModCtrl);
    Select(1);
    // The box is closed and nothing was typed, so this change does not mark the note by itself.
    // The autosave writes "TWO" only because opening "one" had already marked it.
    Main()["RowPick1"].Set("List", 1, "TWO"); // changed in the list only
    Wait(2500);
    EXPECT_EQ(ReadFile("1"), "oneTWO");
}

TEST_F(ListEditorTest, TheClipboardCommandsActOnTheEditingBoxWhicheverViewIsShown)
{
    StartWith({"abc"});
    Key(VK_RETURN, headless::ModCtrl);
    Key(VK_RETURN, headless::ModCtrl); // the list is shown; the box still holds "abc"
    engine::ControlRef box = Main()["Text1"];
    // Start 1 and length 1 select the "b" of "abc".
    box.Set("SelStart", 1);
    box.Set("SelLength", 1);
    stickpad::EditCopy();
    EXPECT_EQ(headless::ClipboardText(), "b");
    // Emptied so that the "b" found after the cut comes from the cut and is not left over from the
    // copy.
    headless::SetClipboardText("");
    stickpad::EditCut();
    EXPECT_EQ(headless::ClipboardText(), "b");
    EXPECT_EQ(box.Get("Text").AsString(), "ac");
    box.Set("SelStart", 0);
    box.Set("SelLength", 0);
    headless::SetClipboardText("Z");
    stickpad::EditPaste();
    EXPECT_EQ(box.Get("Text").AsString(), "Zac");
    stickpad::EditCopy(); // an empty selection puts empty text there
    EXPECT_EQ(headless::ClipboardText(), "");
    // Cutting and pasting changed the box only; with editing already ended, nothing carries its
    // text into the list.
    EXPECT_EQ(Items(), Strings{"abc"});
}

// F1 in the editing box of a pinned window: the help comes in front of it,
// and the window is pinned again.
TEST_F(ListEditorTest, HelpFromAPinnedWindowStandsInFrontOfIt)
{
    // The real help file is copied into the program's folder, in binary so its bytes stay as they
    // are; without it F1 would show a message instead of the help window.
    std::ifstream help(STICKPAD_HELP_FILE, std::ios::binary);
    std::ostringstream text;
    text << help.rdbuf();
    WriteFile("stickpad.hlp", text.str());
    WriteIni("[Settings]\nStayOnTop=-1\n[Index]\nItemLenList1= 1\nChildren1= 0\n");
    WriteFile("1", "a");
    Start();
    Key(VK_RETURN, headless::ModCtrl);
    ASSERT_TRUE(Editing());
    Key(VK_F1);
    // The top-level windows from the front: the help window first.
    HWND helpWindow = GetWindow(MainWindow(), GW_HWNDFIRST);
    char className[64] = "";
    GetClassName(helpWindow, className, sizeof className);
    ASSERT_STREQ(className, "StickPadHelpWindow");
    // Both windows must be topmost: an ordinary help window would be covered by the pinned one.
    // Ownership matters too, since Windows keeps an owned window above its owner.
    EXPECT_TRUE(headless::IsNativeTopmost(MainWindow()));
    EXPECT_TRUE(headless::IsNativeTopmost(helpWindow));
    EXPECT_EQ(GetWindow(helpWindow, GW_OWNER), MainWindow());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListEditorTest, F1InTheListOpensTheHelp)
{
    StartWith({"a"});
    Key(VK_F1);
    EXPECT_TRUE(BoxShown("stickpad.hlp")); // no help file in this folder: the viewer says so
}
