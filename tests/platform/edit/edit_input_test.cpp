// Keys, typed characters, the clipboard commands and the mouse, through the
// headless desktop's input.

#include "edit_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

using headless::ModCtrl;
using headless::ModShift;

namespace {

// Case tables list keys in braces: {VK_RIGHT} leaves mods at 0 for a plain press, and modifiers
// combine with |, as in ModCtrl | ModShift.
struct Key {
    UINT vk;
    unsigned mods = 0;
};

int Count(const std::vector<int>& codes, int code) { return int(std::count(codes.begin(), codes.end(), code)); }

// h0 e1 l2 l3 o4 _5 w6 o7 r8 l9 d10 CR11 LF12 s13 e14 c15 o16 n17 d18 _19 l20 i21 n22 e23 (24 bytes)
constexpr const char* TwoLines = "hello world\r\nsecond line";

} // namespace

// The helpers go through the headless desktop's keyboard and mouse, so a test covers the path from
// input to box, while SetSel and Send only prepare or query state. Positions are byte offsets into
// the text; columns match them within a row only while its characters are single bytes.
class EditInputTest : public EditTest {
protected:
    // Pumps once after the last key, so what the caller checks next is the result of the whole
    // sequence.
    void Keys(const std::vector<Key>& keys)
    {
        for (const Key& key : keys)
            headless::KeyPress(key.vk, key.mods);
        Pump();
    }
    void ClickAt(int column, int row, unsigned mods = 0)
    {
        POINT p = ScreenPointOf(column, row);
        headless::Click(p.x, p.y, headless::Button::Left, mods);
        headless::AdvanceClock(1000); // never a double click with the next one
        Pump();
    }
};

TEST_F(EditInputTest, MovingKeysMoveTheCaretAndWithShiftExtendFromTheAnchor)
{
    // `want` holds the smaller offset first whichever end the caret is on: Shift+Left twice from 5
    // gives {3, 5}, with the caret at 3 and the anchor at 5.
    struct Case {
        int caret;
        std::vector<Key> keys;
        Selection want;
    };
    const Key shiftLeft{VK_LEFT, ModShift}, shiftRight{VK_RIGHT, ModShift};
    // Offsets follow the map above TwoLines. The second row starts at 13, so Down from column 8
    // lands on 13 + 8 = 21 and Up returns to 8. Ctrl+Right from 6 stops at 11, the row's end,
    // before a further step crosses the CR LF to 13.
    const Case cases[] = {
        {0, {{VK_RIGHT}, {VK_RIGHT}}, {2, 2}},
        {0, {shiftRight, shiftRight, shiftRight}, {0, 3}},
        {5, {shiftLeft, shiftLeft}, {3, 5}},
        {5, {shiftLeft, shiftLeft, {VK_LEFT}}, {3, 3}},        // Left takes the selection's start
        {0, {shiftRight, shiftRight, {VK_RIGHT}}, {2, 2}},     // Right its end
        {0, {shiftRight, shiftRight, shiftLeft}, {0, 1}},      // the anchor stays
        {11, {{VK_RIGHT}}, {13, 13}},                          // CR LF is one step
        {13, {{VK_LEFT}}, {11, 11}},
        {0, {{VK_RIGHT, ModCtrl}}, {6, 6}},
        {6, {{VK_RIGHT, ModCtrl}}, {11, 11}},
        {11, {{VK_RIGHT, ModCtrl}}, {13, 13}},
        {13, {{VK_LEFT, ModCtrl}}, {11, 11}},
        {11, {{VK_LEFT, ModCtrl}}, {6, 6}},
        {6, {{VK_RIGHT, ModCtrl | ModShift}, {VK_RIGHT, ModCtrl | ModShift}}, {6, 13}},
        {7, {{VK_END, ModCtrl}}, {24, 24}},
        {20, {{VK_HOME, ModCtrl}}, {0, 0}},
        {7, {{VK_END, ModCtrl | ModShift}}, {7, 24}},
        {20, {{VK_HOME, ModCtrl | ModShift}}, {0, 20}},
        {15, {{VK_END}}, {24, 24}},
        {15, {{VK_HOME}}, {13, 13}},
        {3, {{VK_END, ModShift}}, {3, 11}},
        {3, {{VK_HOME, ModShift}}, {0, 3}},
        {8, {{VK_DOWN}}, {21, 21}},
        {21, {{VK_UP}}, {8, 8}},
        {8, {{VK_UP}}, {8, 8}}, // the first row has nothing above
        {8, {{VK_DOWN, ModShift}}, {8, 21}},
    };
    CreateEdit(ES_MULTILINE, TwoLines);
    Focus();
    for (const Case& c : cases) {
        // All cases share one box, so both ends are set here; otherwise a case would start from
        // the anchor and caret the previous one left.
        SetSel(c.caret, c.caret);
        Keys(c.keys);
        EXPECT_EQ(Sel(), c.want) << "from " << c.caret << ", case " << (&c - cases);
    }
    EXPECT_TRUE(TakeCodes().empty()) << "moving is no change";
}

TEST_F(EditInputTest, UpAndDownKeepAimingAtTheirColumnPastShortRows)
{
    // The rows start at 0, 13 and 17. Column 8 does not exist in "ab", so the first Down stops at
    // 13 + 2 = 15; the second lands on 17 + 8 = 25. Setting the selection between the two presses
    // would spoil the check, since the remembered column is what is tested.
    CreateEdit(ES_MULTILINE, "hello world\r\nab\r\nsecond line");
    Focus();
    SetSel(8, 8);
    Press(VK_DOWN);
    EXPECT_EQ(Sel(), (Selection{15, 15})) << "the end of the short row";
    Press(VK_DOWN);
    EXPECT_EQ(Sel(), (Selection{25, 25})) << "back in the column it started from";
}

TEST_F(EditInputTest, PageKeysMoveByAViewfulAndScrollWithIt)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    CreateEdit(ES_MULTILINE);
    // Exactly five rows fit once both vertical margins are added, which makes a page five lines in
    // the checks below.
    MoveWindow(m_edit, 10, 10, 200, 2 * MarginY + 5 * LineHeight(), TRUE);
    SetText(text.c_str());
    Focus();
    Press(VK_NEXT);
    // 0xFFFF is -1 in 16 bits and asks for the caret's line. Read as a position it would lie past
    // the text and give the last line instead.
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 5);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 5);
    Press(VK_NEXT, ModShift);
    EXPECT_EQ(Sel(), (Selection{int(Send(EM_LINEINDEX, 5)), int(Send(EM_LINEINDEX, 10))}));
    Press(VK_PRIOR);
    Press(VK_PRIOR);
    EXPECT_EQ(Sel(), (Selection{0, 0}));
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditInputTest, BackspaceAndDeleteTakeWholeCharactersOrTheSelection)
{
    struct Case {
        const char* text;
        int start, end;
        UINT key;
        const char* want;
        Selection sel;
    };
    // The euro sign takes three bytes, so in the first case Backspace at 4 must go back to 1. Its
    // literal is split before "b" because a hex escape would otherwise swallow that letter as
    // another digit.
    const Case cases[] = {
        {"a\xE2\x82\xAC" "b", 4, 4, VK_BACK, "ab", {1, 1}},
        {"a\xE2\x82\xAC" "b", 1, 1, VK_DELETE, "ab", {1, 1}},
        {"ab\r\ncd", 4, 4, VK_BACK, "abcd", {2, 2}},
        {"ab\r\ncd", 2, 2, VK_DELETE, "abcd", {2, 2}},
        {"hello", 1, 4, VK_BACK, "ho", {1, 1}},
        {"hello", 1, 4, VK_DELETE, "ho", {1, 1}},
        {"hello", 0, 0, VK_BACK, "hello", {0, 0}},
        {"hello", 5, 5, VK_DELETE, "hello", {5, 5}},
    };
    CreateEdit(ES_MULTILINE);
    Focus();
    for (const Case& c : cases) {
        SetText(c.text);
        SetSel(c.start, c.end);
        // Drops whatever the setup above sent, so the count below belongs to the key alone.
        TakeCodes();
        Press(c.key);
        EXPECT_EQ(Text(), c.want) << "case " << (&c - cases);
        EXPECT_EQ(Sel(), c.sel) << "case " << (&c - cases);
        // A key that removes something reports one change, even for a whole selection; Backspace
        // at the start and Delete at the end report none.
        EXPECT_EQ(Count(TakeCodes(), EN_CHANGE), std::string(c.text) == c.want ? 0 : 1) << "case " << (&c - cases);
    }
}

TEST_F(EditInputTest, EnterAndTabTypeOnlyInAMultiLineBoxAndOtherControlCharactersNowhere)
{
    CreateEdit(ES_MULTILINE, "ab");
    Focus();
    SetSel(1, 1);
    Press(VK_RETURN);
    EXPECT_EQ(Text(), "a\r\nb");
    EXPECT_EQ(Sel(), (Selection{3, 3}));
    Press(VK_TAB);
    EXPECT_EQ(Text(), "a\r\n\tb");
    // On Windows these combinations also produce characters (1, 27, 10 and 127), which must not
    // end up in the text even though the box accepts Enter and Tab.
    Keys({{'A', ModCtrl}, {VK_ESCAPE}, {VK_RETURN, ModCtrl}, {VK_BACK, ModCtrl}});
    EXPECT_EQ(Text(), "a\r\n\tb");

    // From here m_edit is the new single-line box, and Text, Keys and the other helpers act on
    // that one.
    CreateEdit(0, "ab");
    Focus();
    Keys({{VK_RETURN}, {VK_TAB}});
    EXPECT_EQ(Text(), "ab");
}

TEST_F(EditInputTest, TypedTextIsUtf8AndEachCharacterIsOneStep)
{
    CreateEdit(0);
    Focus();
    Type("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); // e acute, euro sign, a face
    EXPECT_EQ(Text(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // 2 + 3 + 4 bytes, the lengths of the three sequences.
    EXPECT_EQ(Sel(), (Selection{9, 9}));
    EXPECT_EQ(Count(TakeCodes(), EN_CHANGE), 3) << "one change per character, not per byte";
    Press(VK_BACK);
    EXPECT_EQ(Text(), "\xC3\xA9\xE2\x82\xAC");
    // After the backspace the caret is at 5. Left steps over the three bytes of the euro sign to
    // 2, and Shift+Right selects them again.
    Keys({{VK_LEFT}, {VK_RIGHT, ModShift}});
    EXPECT_EQ(Sel(), (Selection{2, 5}));

    // Bytes that start no sequence, or whose sequence never completes, are
    // characters of their own (Windows-1252 on the screen).
    SetText("");
    // Sent straight to the box one byte at a time, since this input is not valid UTF-8.
    Send(WM_CHAR, 0x80);
    EXPECT_EQ(Text(), "\x80");
    Send(WM_CHAR, 0xE9);
    EXPECT_EQ(Text(), "\x80") << "a lead byte waits for the rest";
    // 'x' cannot continue the sequence 0xE9 opened, so the held byte goes in first as a character
    // of its own, followed by the 'x'.
    Send(WM_CHAR, 'x');
    EXPECT_EQ(Text(), "\x80\xE9x");
}

TEST_F(EditInputTest, CtrlXCVActOnTheirCharactersAndTheInsertKeysOnTheirKeys)
{
    CreateEdit(0, "hello world");
    Focus();
    SetSel(0, 5);
    Press('C', ModCtrl);
    EXPECT_EQ(headless::ClipboardText(), "hello");
    EXPECT_EQ(Text(), "hello world");
    Press('X', ModCtrl);
    EXPECT_EQ(Text(), " world");
    Press(VK_END);
    Press('V', ModCtrl);
    EXPECT_EQ(Text(), " worldhello");

    // A key filter in front of the box that drops the characters stops them;
    // the Insert and Delete keys act on the key and still work.
    std::vector<BYTE> dropped;
    // 3, 22 and 24 are the characters of Ctrl+C, Ctrl+V and Ctrl+X. The filter stays in place for
    // the rest of the test, so the Insert and Delete keys below are tried with it active.
    FilterCharacters([&](BYTE c) {
        bool drop = c == 3 || c == 22 || c == 24;
        if (drop)
            dropped.push_back(c);
        return drop;
    });
    headless::SetClipboardText("clip");
    // With " world" selected and "clip" on the clipboard, a command that slipped past the filter
    // would show: a copy or cut in the clipboard, a cut or paste in the text.
    SetSel(0, 6);
    Keys({{'C', ModCtrl}, {'X', ModCtrl}, {'V', ModCtrl}});
    EXPECT_EQ(dropped, (std::vector<BYTE>{3, 24, 22}));
    EXPECT_EQ(Text(), " worldhello");
    EXPECT_EQ(headless::ClipboardText(), "clip");

    Press(VK_INSERT, ModCtrl);
    EXPECT_EQ(headless::ClipboardText(), " world");
    // The selection from above is still there, so this cuts " world" and leaves the caret at 0,
    // where the two pastes then go in ahead of "hello".
    Press(VK_DELETE, ModShift);
    EXPECT_EQ(Text(), "hello");
    Press(VK_INSERT, ModShift);
    Press(VK_INSERT, ModShift);
    EXPECT_EQ(Text(), " world world" "hello");
}

TEST_F(EditInputTest, TheClipboardCommandsActOnTheSelectionOrTheCaret)
{
    CreateEdit(ES_MULTILINE, "one two");
    Focus();
    // Seeded so that the empty result below proves the copy replaced the contents rather than
    // doing nothing.
    headless::SetClipboardText("old");
    SetSel(3, 3);
    Send(WM_COPY);
    EXPECT_EQ(headless::ClipboardText(), "") << "an empty selection puts empty text";

    headless::SetClipboardText("a\nb"); // the desktop's LF comes in as CR LF
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "onea\r\nb two");
    // The three desktop bytes became four in the box, so the caret moves from 3 to 7.
    EXPECT_EQ(Sel(), (Selection{7, 7}));
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);

    SetSel(0, 3);
    Send(WM_CUT);
    EXPECT_EQ(headless::ClipboardText(), "one");
    EXPECT_EQ(Text(), "a\r\nb two");
    Send(WM_UNDO);
    EXPECT_EQ(Text(), "onea\r\nb two");

    SetSel(0, 4);
    Send(WM_CLEAR);
    EXPECT_EQ(Text(), "\r\nb two");
    EXPECT_EQ(headless::ClipboardText(), "one") << "clearing leaves the clipboard alone";

    headless::SetClipboardText("");
    TakeCodes();
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "\r\nb two");
    EXPECT_TRUE(TakeCodes().empty()) << "nothing to paste, nothing changes";

    // A single line takes the pasted text up to its first line break.
    CreateEdit(0, "x");
    headless::SetClipboardText("first\nsecond");
    SetSel(1, 1);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "xfirst");
}

// Line breaks are CR LF inside the box and LF on the desktop, both ways; a CR
// LF from the desktop is not doubled and a lone CR passes as it is.
TEST_F(EditInputTest, TheClipboardTurnsLineBreaksBothWays)
{
    struct Case {
        const char* desktop;
        const char* pasted;
    };
    for (const Case& c : {Case{"a\nb\n", "a\r\nb\r\n"}, Case{"\n\n", "\r\n\r\n"},
                          Case{"a\r\nb", "a\r\nb"}, Case{"a\rb", "a\rb"}}) {
        CreateEdit(ES_MULTILINE, "");
        headless::SetClipboardText(c.desktop);
        Send(WM_PASTE);
        EXPECT_EQ(Text(), c.pasted) << "pasting " << testing::PrintToString(std::string(c.desktop));
    }

    CreateEdit(ES_MULTILINE, "one\r\ntwo\r\n\r\nx\ry");
    // -1 as the end selects to the end of the text.
    SetSel(0, -1);
    Send(WM_COPY);
    EXPECT_EQ(headless::ClipboardText(), "one\ntwo\n\nx\ry");
}

TEST_F(EditInputTest, AClickTakesTheFocusAndPutsTheCaretAtTheNearestCharacter)
{
    CreateEdit(ES_MULTILINE, TwoLines);
    // Moves the focus away first, so that the check after the click shows the click brought it to
    // the box.
    SetFocus(m_parent);
    Pump();
    ClickAt(4, 0);
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), (Selection{4, 4}));
    ClickAt(14, 0);
    EXPECT_EQ(Sel(), (Selection{11, 11})) << "right of a row: its end";
    // Row 5 is below the two rows of text, so the click counts in the last one: 13 + 3 = 16. That
    // also sets the anchor for the Shift click that follows.
    ClickAt(3, 5);
    EXPECT_EQ(Sel(), (Selection{16, 16})) << "below the text: the last row";
    ClickAt(8, 0, ModShift);
    EXPECT_EQ(Sel(), (Selection{8, 16})) << "Shift extends from the anchor";

    POINT word = ScreenPointOf(7, 0);
    headless::DoubleClick(word.x, word.y);
    Pump();
    EXPECT_EQ(Sel(), (Selection{6, 11}));
}

TEST_F(EditInputTest, DraggingSelectsWithTheCaptureAndScrollsOutsideTheBox)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    CreateEdit(ES_MULTILINE);
    MoveWindow(m_edit, 10, 10, 200, 2 * MarginY + 5 * LineHeight(), TRUE);
    SetText(text.c_str());

    POINT from = ScreenPointOf(2, 0);
    POINT to = ScreenPointOf(3, 1);
    headless::MouseDown(headless::Button::Left, from.x, from.y);
    headless::MouseMove(to.x, to.y);
    Pump();
    EXPECT_EQ(GetCapture(), m_edit);
    int line1 = int(Send(EM_LINEINDEX, 1));
    EXPECT_EQ(Sel(), (Selection{2, line1 + 3}));

    // Row 8 lies below the five visible rows, so the pointer is outside the box and its moves
    // reach it only through the capture.
    POINT below = ScreenPointOf(3, 8);
    headless::MouseMove(below.x, below.y);
    Pump();
    LRESULT first = Send(EM_GETFIRSTVISIBLELINE);
    EXPECT_GT(first, 0) << "the view follows the pointer out of the box";
    // Only the clock advances, with no further mouse move, so the additional scrolling has to come
    // from time passing.
    headless::AdvanceClock(500);
    Pump();
    EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), first) << "and keeps going while it stays out";

    headless::MouseUp(headless::Button::Left, below.x, below.y);
    Pump();
    EXPECT_EQ(GetCapture(), 0);
    // The anchor stays at 2 although its row has scrolled out of view.
    EXPECT_EQ(Sel().start, 2);
    EXPECT_GT(Sel().end, line1 + 3);
}

// A box whose parent fills it and selects everything as it gets the focus
// (as the autosave dialog's seconds box does): the click that gives it the
// focus leaves that selection alone.
TEST_F(EditInputTest, AClickThatGivesTheFocusKeepsWhatTheParentSelectedOnIt)
{
    CreateEdit(0, "Text1");
    SetFocus(m_parent);
    Pump();
    // Runs while the box is still taking the focus from the click, so text and selection change
    // before the click is finished. A click that then placed the caret at column 0 would leave {0,
    // 0} instead of {0, 1}.
    m_onNotify = [this](HWND edit, int code) {
        if (code == EN_SETFOCUS) {
            SetWindowText(edit, "2");
            SendMessage(edit, EM_SETSEL, 0, MakeLParam(0, WORD(-1)));
        }
    };
    ClickAt(0, 0);
    EXPECT_EQ(Text(), "2");
    EXPECT_EQ(Sel(), (Selection{0, 1}));
    // Typing replaces the selected "2"; had the selection been lost, the text would hold both
    // digits.
    Type("5");
    EXPECT_EQ(Text(), "5");
}

TEST_F(EditInputTest, TheCaseStylesConvertWhatIsTypedAndPasted)
{
    struct Case {
        LONG style;
        const char* typed;
        const char* pasted;
        const char* want;
    };
    // The pasted part goes in after the typed one and is converted by the same style: under
    // ES_UPPERCASE "aBc1" becomes "ABC1" and "xY" becomes "XY".
    const Case cases[] = {
        {ES_UPPERCASE, "aBc1\xC3\xA9", "xY", "ABC1\xC3\xA9XY"},
        {ES_LOWERCASE, "aBc1\xC3\x89", "xY", "abc1\xC3\x89xy"}, // only ASCII letters change
        {0, "aBc", "xY", "aBcxY"},
    };
    for (const Case& c : cases) {
        CreateEdit(c.style);
        Focus();
        Type(c.typed);
        headless::SetClipboardText(c.pasted);
        Send(WM_PASTE);
        EXPECT_EQ(Text(), c.want);
        DestroyWindow(m_edit);
    }
}
