// The text model: replacing bytes, the selection on unit boundaries, the
// modified flag and the one level of undo with its runs of typing.

#include "controls/edit_document.h"

#include <gtest/gtest.h>

using namespace platform::controls::edit;

namespace {

EditDocument WithText(std::string_view text)
{
    EditDocument doc;
    doc.SetText(text);
    return doc;
}

void Type(EditDocument& doc, std::string_view chars)
{
    for (char c : chars)
        doc.ReplaceSelection(std::string_view(&c, 1), EditKind::Typing);
}

void Backspace(EditDocument& doc)
{
    doc.Replace(PrevUnit(doc.View(), doc.Caret()), doc.Caret(), "", EditKind::Backspace);
}

std::string Undone(EditDocument& doc)
{
    TextChange change;
    EXPECT_TRUE(doc.Undo(&change));
    return doc.Text();
}

} // namespace

TEST(EditDocument, ReplaceAnswersWhatChangedAndLeavesTheCaretAfterTheNewBytes)
{
    EditDocument doc = WithText("hello world");
    TextChange change = doc.Replace(6, 11, "there", EditKind::Other);
    EXPECT_EQ(doc.Text(), "hello there");
    EXPECT_EQ(change.start, 6u);
    EXPECT_EQ(change.removed, 5u);
    EXPECT_EQ(change.inserted, 5u);
    EXPECT_EQ(doc.Caret(), 11u);
    EXPECT_FALSE(doc.HasSelection());
    EXPECT_TRUE(doc.Modified());

    // Ends inside a character or a CR LF are widened to take it whole.
    doc.SetText("a\xE2\x82\xAC\r\nb");
    change = doc.Replace(2, 5, "", EditKind::Other);
    EXPECT_EQ(doc.Text(), "ab");
    EXPECT_EQ(change.start, 1u);
    EXPECT_EQ(change.removed, 5u);
}

TEST(EditDocument, BytesThatJoinTheirNeighboursNeverLeaveTheCaretInsideTheUnit)
{
    EditDocument doc = WithText("x\r\n");
    doc.SetSelection(2, 2); // between CR and LF is no place: the caret snaps back
    EXPECT_EQ(doc.Caret(), 1u);

    doc.SetText("x\xC3");
    doc.Replace(2, 2, "\xA9", EditKind::Typing); // completes the sequence
    EXPECT_EQ(doc.Caret(), 3u);

    doc.SetText("\rX\n");
    doc.Replace(1, 2, "", EditKind::Backspace); // CR and LF now meet
    EXPECT_EQ(doc.Text(), "\r\n");
    EXPECT_EQ(doc.Caret(), 2u);
}

TEST(EditDocument, TheSelectionCoversWholeCharactersAndKeepsItsDirection)
{
    EditDocument doc = WithText("a\xE2\x82\xAC" "b"); // a, euro sign, b
    struct Case {
        size_t anchor, caret, wantAnchor, wantCaret;
    };
    const Case cases[] = {
        {2, 3, 1, 4}, // inside the euro sign: grows to take it
        {3, 2, 4, 1}, // the same backwards
        {3, 3, 1, 1}, // an empty selection stays empty
        {0, 99, 0, 5}, // clamped to the text
        {5, 0, 5, 0},
    };
    for (const Case& c : cases) {
        doc.SetSelection(c.anchor, c.caret);
        EXPECT_EQ(doc.Anchor(), c.wantAnchor) << c.anchor << "," << c.caret;
        EXPECT_EQ(doc.Caret(), c.wantCaret) << c.anchor << "," << c.caret;
    }
    doc.SetSelection(4, 0);
    EXPECT_EQ(doc.SelectedText(), "a\xE2\x82\xAC");
    doc.MoveCaret(5, true);
    EXPECT_EQ(doc.SelectionStart(), 4u);
    EXPECT_EQ(doc.SelectionEnd(), 5u);
}

TEST(EditDocument, SetTextPutsTheCaretAtTheStartAndForgetsUndoAndModified)
{
    EditDocument doc = WithText("abc");
    doc.SetSelection(1, 3);
    Type(doc, "x");
    ASSERT_TRUE(doc.CanUndo());
    ASSERT_TRUE(doc.Modified());
    uint64_t revision = doc.TextRevision();
    doc.SetText("new");
    EXPECT_EQ(doc.Caret(), 0u);
    EXPECT_FALSE(doc.HasSelection());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Modified());
    EXPECT_GT(doc.TextRevision(), revision);
    TextChange change;
    EXPECT_FALSE(doc.Undo(&change));
}

TEST(EditDocument, TypingInARowIsOneEditAndACaretMoveEndsTheRun)
{
    EditDocument doc = WithText("x");
    doc.SetSelection(1, 1);
    Type(doc, "abc");
    EXPECT_EQ(Undone(doc), "x");
    EXPECT_EQ(doc.Caret(), 1u);
    EXPECT_EQ(Undone(doc), "xabc") << "undoing the undo puts the text back";
    EXPECT_EQ(doc.SelectedText(), "abc");

    doc.SetText("x");
    doc.SetSelection(1, 1);
    Type(doc, "ab");
    doc.SetSelection(0, 0);
    doc.SetSelection(3, 3); // back where it was, but the run has ended
    Type(doc, "c");
    EXPECT_EQ(Undone(doc), "xab");
}

TEST(EditDocument, BackspacesAndDeletesInARowAreOneEdit)
{
    EditDocument doc = WithText("hello");
    doc.SetSelection(5, 5);
    Backspace(doc);
    Backspace(doc);
    Backspace(doc);
    EXPECT_EQ(doc.Text(), "he");
    EXPECT_EQ(Undone(doc), "hello");
    EXPECT_EQ(doc.SelectedText(), "llo");

    doc.SetText("hello");
    doc.SetSelection(1, 1);
    doc.Replace(1, 2, "", EditKind::ForwardDelete);
    doc.Replace(1, 2, "", EditKind::ForwardDelete);
    EXPECT_EQ(doc.Text(), "hlo");
    EXPECT_EQ(Undone(doc), "hello");
    EXPECT_EQ(doc.SelectedText(), "el");
}

TEST(EditDocument, UndoBringsBackWhatTypingReplacedAndKeepsOnlyTheLastEdit)
{
    EditDocument doc = WithText("hello");
    doc.SetSelection(1, 4);
    Type(doc, "XY");
    EXPECT_EQ(doc.Text(), "hXYo");
    EXPECT_EQ(Undone(doc), "hello");
    EXPECT_EQ(doc.SelectedText(), "ell");

    doc.SetText("ab");
    doc.SetSelection(2, 2);
    doc.ReplaceSelection("1", EditKind::Other);
    doc.ReplaceSelection("2", EditKind::Other); // pastes never join
    EXPECT_EQ(Undone(doc), "ab1");
}
