// The "Edit" class through its messages: the text, the selection in the
// 16-bit form, lines of a wrapped box, the limit, the modified flag, undo,
// read-only and password boxes, scrolling, the font and the dialog code.

#include "edit_fixture.h"

#include <algorithm>
#include <cstring>

// Drives an "Edit" window by messages and simulated keys and compares what it answers with figures
// worked out by hand. A test makes its box with CreateEdit, changes it through Send, SetText,
// SetSel, Type or Press, then reads it back through Text, Sel, the line messages or the
// notifications taken since the last look. Positions and lengths are byte offsets, so a two-byte
// letter counts as two and a "\r\n" break as two more. Steps within a test share one box, and many
// of them depend on the text, caret or selection the step before left behind.
TEST_F(EditTest, TheTextIsBytesAndLengthsCountThem)
{
    // Four characters in five bytes: the accented letter is two bytes in UTF-8, and the length
    // answers 5.
    CreateEdit(0, "caf\xC3\xA9"); // the window's name is the first text
    EXPECT_EQ(Text(), "caf\xC3\xA9");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 5);
    EXPECT_TRUE(TakeNotifications().empty()) << "creating the box is no change";

    // Four bytes hold "caf" and the terminator; the answer, 3, does not count the terminator.
    char small[4];
    EXPECT_EQ(Send(WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_STREQ(small, "caf");
    char buffer[16];
    EXPECT_EQ(GetWindowText(m_edit, buffer, sizeof buffer), 5);

    // \xE9 before a line break is not valid UTF-8, so this shows that the bytes are stored as
    // given, neither checked nor converted. The lone "\n" at the end is not widened to "\r\n"
    // either.
    EXPECT_EQ(Send(WM_SETTEXT, 0, TextParam("a\xE9\r\nb\n")), TRUE); // a Windows-1252 byte, line breaks kept
    EXPECT_EQ(Text(), "a\xE9\r\nb\n");
    EXPECT_EQ(Sel(), (Selection{0, 0})) << "new text puts the caret at the start";
    // A null text pointer empties the box.
    Send(WM_SETTEXT, 0, 0);
    EXPECT_EQ(Text(), "");
}

// Both ends travel in one LPARAM, the start in the low word and the end in the high word, so -1
// arrives as 0xFFFF and has to be recognised in that form.
TEST_F(EditTest, SetSelTakesThe16BitFormAndGetSelAnswersStartAndEnd)
{
    CreateEdit(0, "hello world");
    struct Case {
        int start, end;
        Selection want;
    };
    // The cases run in order on one box. The last one gets {11, 11} because {2, 99} before it left
    // the caret at 11.
    const Case cases[] = {
        {0, 5, {0, 5}},
        {5, 0, {0, 5}},    // an end before the start swaps
        {3, -1, {3, 11}},  // -1 runs to the end
        {2, 99, {2, 11}},  // clamped to the text
        {-1, 0, {11, 11}}, // -1 as start takes the selection away, the caret stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Send(EM_SETSEL, 0, MakeLParam(WORD(c.start), WORD(c.end))), TRUE);
        EXPECT_EQ(Sel(), c.want) << c.start << ", " << c.end;
    }
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xAC escape. The text is "a", three bytes of one character, then "b", so the valid positions
    // are 0, 1, 4 and 5; an end of 2 moves on to 4.
    SetText("a\xE2\x82\xAC" "b");
    SetSel(0, 2);
    EXPECT_EQ(Sel(), (Selection{0, 4})) << "never half a character";
    // The codes cover the whole test since creation, so this also shows that none of the selection
    // changes above notified.
    EXPECT_EQ(TakeCodes(), (std::vector<int>{EN_UPDATE, EN_CHANGE})) << "only the WM_SETTEXT notified";
}

TEST_F(EditTest, ReplaceSelReplacesTheSelectionOrInsertsAtTheCaretAndCanBeUndone)
{
    CreateEdit(0, "hello world");
    // Five bytes go and seven come in, so the caret lands at 0 + 7 = 7, behind the new text.
    SetSel(0, 5);
    Send(EM_REPLACESEL, 0, TextParam("goodbye"));
    EXPECT_EQ(Text(), "goodbye world");
    EXPECT_EQ(Sel(), (Selection{7, 7}));
    // With no selection left the replacement becomes an insertion at the caret, still at 7.
    SetSel(-1, 0);
    Send(EM_REPLACESEL, 0, TextParam("!"));
    EXPECT_EQ(Text(), "goodbye! world");
    EXPECT_EQ(TakeCodes(), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));

    EXPECT_EQ(Send(EM_CANUNDO), TRUE);
    // The undo takes back the "!" alone and leaves the earlier "goodbye" in place. A second undo
    // reverses the first, and the text it brings back, bytes 7 to 8, comes back selected.
    EXPECT_EQ(Send(EM_UNDO), TRUE);
    EXPECT_EQ(Text(), "goodbye world");
    EXPECT_EQ(Send(WM_UNDO), TRUE) << "undoing the undo";
    EXPECT_EQ(Text(), "goodbye! world");
    EXPECT_EQ(Sel(), (Selection{7, 8}));

    SetText("fresh");
    EXPECT_EQ(Send(EM_CANUNDO), FALSE) << "new text leaves nothing to undo";
    EXPECT_EQ(Send(EM_UNDO), FALSE);
    EXPECT_EQ(Text(), "fresh");
}

// Rows are what the box shows: a wrapped paragraph counts as several lines.
TEST_F(EditTest, LineMessagesAnswerForTheRowsShown)
{
    // Ten characters fit a row: "two words " wraps before "here".
    CreateEdit(ES_MULTILINE);
    // Margins on both sides, ten characters and half a character to spare: the tenth surely fits
    // and an eleventh surely does not, whatever the font's width in pixels.
    const int width = 2 * MarginX + 10 * CharWidth() + CharWidth() / 2;
    MoveWindow(m_edit, 10, 10, width, 100, TRUE);
    SetText("one\r\ntwo words here\r\n\r\nend");
    // Rows: 0 "one" (0..3), 1 "two words " (5..15), 2 "here" (15..19), 3 "" (21), 4 "end" (23..26).
    EXPECT_EQ(Send(EM_GETLINECOUNT), 5);
    const int starts[] = {0, 5, 15, 21, 23};
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(Send(EM_LINEINDEX, WPARAM(line)), starts[line]) << "line " << line;
    // The rows are numbered 0 to 4, so row 5 does not exist and answers -1, not the end of the
    // text.
    EXPECT_EQ(Send(EM_LINEINDEX, 5), -1);

    struct At {
        int pos, line, length;
    };
    // The edges decide these. Position 3 is the line break and still belongs to row 0; 15 is both
    // the end of row 1 and the start of row 2 and counts as row 2; 99 is past the text and answers
    // for the last row.
    const At cases[] = {{0, 0, 3}, {3, 0, 3}, {7, 1, 10}, {15, 2, 4}, {21, 3, 0}, {26, 4, 3}, {99, 4, 3}};
    for (const At& c : cases) {
        EXPECT_EQ(Send(EM_LINEFROMCHAR, WPARAM(c.pos)), c.line) << "at " << c.pos;
        EXPECT_EQ(Send(EM_LINELENGTH, WPARAM(c.pos)), c.length) << "at " << c.pos;
    }

    // The selection starts in row 1 (5..15) and ends in row 2 (15..19), so the three -1 questions
    // below can be told apart. 0xFFFF is -1 in 16 bits.
    SetSel(7, 17); // "o words he"
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 1) << "-1: the selection's first line";
    EXPECT_EQ(Send(EM_LINEINDEX, 0xFFFF), 15) << "-1: the caret's line";
    // Row 1 keeps 5..7, "tw", and row 2 keeps 17..19, "re": two bytes each.
    EXPECT_EQ(Send(EM_LINELENGTH, 0xFFFF), 2 + 2) << "-1: what is not selected on those lines";

    char buffer[16] = {};
    // EM_GETLINE takes the capacity from the first WORD of the buffer that it then fills. The
    // bytes are copied in with memcpy because a char array need not be aligned for a WORD.
    WORD size = sizeof buffer;
    std::memcpy(buffer, &size, sizeof size);
    EXPECT_EQ(Send(EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 10);
    EXPECT_EQ(std::string(buffer, 10), "two words ");
    // The row just read has overwritten the size, so it must be written again before the next
    // call.
    size = 2;
    std::memcpy(buffer, &size, sizeof size);
    EXPECT_EQ(Send(EM_GETLINE, 4, reinterpret_cast<LPARAM>(buffer)), 2) << "no more than the buffer holds";
    // The string is built from the answered length, since no terminator is counted on.
    EXPECT_EQ(std::string(buffer, 2), "en");
    EXPECT_EQ(Send(EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer)), 0);

    // Resizing re-wraps: wide enough, the paragraph is one row again.
    MoveWindow(m_edit, 10, 10, 300, 100, TRUE);
    // "two words here" joins up again, which leaves "one", the paragraph, the empty row and "end".
    EXPECT_EQ(Send(EM_GETLINECOUNT), 4);
}

// Without ES_MULTILINE a line break is ordinary text: all four bytes belong to row 0, wherever the
// question points, and there is no row to scroll to.
TEST_F(EditTest, ASingleLineBoxIsOneLineWhateverItHolds)
{
    CreateEdit(0, "a\r\nb");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    EXPECT_EQ(Send(EM_LINELENGTH, 3), 4);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 3), 0);
    EXPECT_EQ(Send(EM_SCROLL, SB_LINEDOWN), FALSE);
}

TEST_F(EditTest, TheLimitStopsWhatTheUserEntersButNotWhatTheProgramSets)
{
    CreateEdit(0);
    Focus();
    Send(EM_LIMITTEXT, 5);
    // Five of the seven characters go in with one EN_CHANGE each; "f" and "g" are refused with one
    // EN_MAXTEXT each.
    Type("abcdefg");
    EXPECT_EQ(Text(), "abcde");
    std::vector<int> codes = TakeCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);

    Send(EM_LIMITTEXT, 4);
    SetText("");
    // The limit counts bytes. "ab" uses two of the four, and the next character needs three where
    // two are left, so the paste stops before it.
    headless::SetClipboardText("ab\xE2\x82\xAC");
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "ab") << "cut before the character that does not fit whole";

    SetText("longer than four");
    EXPECT_EQ(Text(), "longer than four");
    // Sixteen bytes less the six selected leave ten, still over the limit of 4. The refused "x"
    // must also leave the selection alone, because the Backspace below deletes exactly those six
    // bytes.
    SetSel(0, 6);
    Type("x"); // ten bytes stay, which is over the limit already: nothing goes in
    EXPECT_EQ(Text(), "longer than four");
    Press(VK_BACK);
    EXPECT_EQ(Text(), " than four") << "deleting is always allowed";
}

// The first text, given at creation, does not count as a modification; typing does.
TEST_F(EditTest, TheModifiedFlagFollowsTheUserAndIsClearedByNewText)
{
    CreateEdit(0, "start");
    Focus();
    EXPECT_EQ(Send(EM_GETMODIFY), FALSE);
    Type("x");
    EXPECT_EQ(Send(EM_GETMODIFY), TRUE);
    Send(EM_SETMODIFY, FALSE);
    EXPECT_EQ(Send(EM_GETMODIFY), FALSE);
    // Typing sets the flag again first. Without this it would already be FALSE, and the check
    // after SetText would prove nothing.
    Type("y");
    SetText("other");
    EXPECT_EQ(Send(EM_GETMODIFY), FALSE);
}

// Tries typing, the deleting keys, both cut keys, pasting, clearing and undo, and expects the text
// to stay and no EN_CHANGE to be sent.
TEST_F(EditTest, AReadOnlyBoxMovesAndCopiesButNeverChanges)
{
    CreateEdit(ES_MULTILINE, "read me");
    Focus();
    EXPECT_EQ(Send(EM_SETREADONLY, TRUE), TRUE);
    EXPECT_TRUE(GetWindowLong(m_edit, GWL_STYLE) & ES_READONLY);
    // "read" has to stay selected through all the refused edits, since the copy near the end
    // relies on it.
    SetSel(0, 4);
    Type("x");
    Press(VK_BACK);
    Press(VK_DELETE);
    Press(VK_RETURN);
    Press('X', headless::ModCtrl);
    Press(VK_DELETE, headless::ModShift);
    // Gives the paste something to insert, and makes sure that the "read" found on the clipboard
    // later comes from Ctrl+C and not from the Ctrl+X above.
    headless::SetClipboardText("pasted");
    Press('V', headless::ModCtrl);
    Send(WM_CLEAR);
    EXPECT_EQ(Send(EM_UNDO), FALSE);
    EXPECT_EQ(Text(), "read me");
    std::vector<int> codes = TakeCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 0);

    Press('C', headless::ModCtrl);
    EXPECT_EQ(headless::ClipboardText(), "read");
    Press(VK_END);
    EXPECT_EQ(Sel(), (Selection{7, 7}));

    // Lifting the style brings editing back at once, at the caret that End left behind the last
    // byte.
    Send(EM_SETREADONLY, FALSE);
    Type("!");
    EXPECT_EQ(Text(), "read me!");
}

// WM_GETTEXT still answers the real text, since the program needs it; the clipboard is what the
// box keeps it from.
TEST_F(EditTest, APasswordBoxKeepsItsTextButNeverGivesItAway)
{
    CreateEdit(ES_PASSWORD, "secret");
    Focus();
    EXPECT_EQ(Text(), "secret");
    // A known clipboard text shows that the refused copy and cut neither put the secret there nor
    // emptied it. The cut must not delete the text either.
    headless::SetClipboardText("before");
    SetSel(0, -1);
    Send(WM_COPY);
    Send(WM_CUT);
    EXPECT_EQ(headless::ClipboardText(), "before");
    EXPECT_EQ(Text(), "secret");

    // Taking the mask character away also clears ES_PASSWORD. The selection made above still
    // stands, so the same WM_COPY now succeeds.
    Send(EM_SETPASSWORDCHAR, 0);
    EXPECT_FALSE(GetWindowLong(m_edit, GWL_STYLE) & ES_PASSWORD);
    Send(WM_COPY);
    EXPECT_EQ(headless::ClipboardText(), "secret");
}

TEST_F(EditTest, ScrollMessagesMoveTheFirstVisibleLineWithinTheText)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    CreateEdit(ES_MULTILINE, "", 200, 100);
    const int rows = 5;
    MoveWindow(m_edit, 10, 10, 200, 2 * MarginY + rows * LineHeight(), TRUE);
    SetText(text.c_str());

    RECT format;
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format, (RECT{MarginX, MarginY, 200 - MarginX, MarginY + rows * LineHeight()}));

    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    // The low word of the answer is the number of lines moved, the high word TRUE for a message
    // that was handled.
    EXPECT_EQ(Send(EM_SCROLL, SB_LINEDOWN), LRESULT(MakeLong(1, TRUE)));
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 1);
    Send(EM_SCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 1 + rows);
    EXPECT_EQ(Send(EM_LINESCROLL, 0, MakeLParam(100, 0)), TRUE);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 21 - rows) << "no further than a full last page";
    // -3 travels as the unsigned word 65533 and must be read as signed: 16 - 3 = 13.
    Send(EM_LINESCROLL, 0, MakeLParam(WORD(-3), 0));
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 18 - rows);
    EXPECT_EQ(Send(EM_SCROLL, SB_THUMBTRACK), FALSE);

    // Moving the caret brings its line into view.
    SetSel(0, 0);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    SetSel(-1, 0);
    SetSel(int(text.size()), int(text.size()));
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 21 - rows);
}

// Twenty characters in a box ten wide, so the caret cannot reach the end without the text moving
// left.
TEST_F(EditTest, ASingleLineScrollsSidewaysToFollowTheCaret)
{
    CreateEdit(ES_AUTOHSCROLL);
    MoveWindow(m_edit, 10, 10, 2 * MarginX + 10 * CharWidth(), 30, TRUE);
    SetText("0123456789abcdefghij");
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0) << "a single line answers its first visible character";
    SetSel(20, 20);
    LRESULT first = Send(EM_GETFIRSTVISIBLELINE);
    // Starting at character 10 would put a caret at 20 exactly on the right edge, just out of
    // view, so at least 11 must be scrolled off; past 20 the caret would be hidden on the left.
    // How far the box scrolls between these bounds is left open.
    EXPECT_GE(first, 11);
    EXPECT_LE(first, 20);
    SetSel(0, 0);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditTest, ANewFontMeasuresAndWrapsAgain)
{
    CreateEdit(ES_MULTILINE, "wrap these words");
    // The text is sixteen characters, and the box fits sixteen and one pixel, so a wider font is
    // bound to wrap it.
    MoveWindow(m_edit, 10, 10, 2 * MarginX + 16 * CharWidth() + 1, 100, TRUE);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    HFONT fixed = HFONT(GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(HFONT(Send(WM_GETFONT)), fixed);
    HFONT large = CreatePointFont("Courier", 24, FW_NORMAL, FALSE, FALSE, FALSE);
    Send(WM_SETFONT, large, TRUE);
    EXPECT_EQ(HFONT(Send(WM_GETFONT)), large);
    EXPECT_GT(Send(EM_GETLINECOUNT), 1);
    // The redraw flag is FALSE this time, yet the rows must still be counted afresh: wrapping may
    // not wait for a repaint. This also takes the large font out of use before it is deleted.
    Send(WM_SETFONT, fixed, FALSE);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    DeleteObject(large);
}

TEST_F(EditTest, TheDialogCodeAsksForCharactersAndArrowsAndAMultiLineBoxForEveryKey)
{
    const LRESULT basic = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    CreateEdit(0);
    EXPECT_EQ(Send(WM_GETDLGCODE), basic);
    // WM_GETDLGCODE can carry a pointer to the key message in question, which lets the box answer
    // differently for Enter and for Tab. With a null pointer it answers in general.
    MSG enter{m_edit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG tab{m_edit, WM_KEYDOWN, VK_TAB, 0, 0, {}};

    CreateEdit(ES_MULTILINE);
    EXPECT_EQ(Send(WM_GETDLGCODE), basic | DLGC_WANTALLKEYS);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&tab)), basic | DLGC_WANTALLKEYS);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), basic)
        << "without ES_WANTRETURN, Enter is left to the dialog";
    CreateEdit(ES_MULTILINE | ES_WANTRETURN);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), basic | DLGC_WANTALLKEYS);
}

// Typing past the right edge: the word that no longer fits moves down, a
// word wider than the row breaks between characters, and the caret follows.
TEST_F(EditTest, TypingPastTheEdgeWrapsAndTheCaretFollowsToTheNewRow)
{
    CreateEdit(ES_MULTILINE);
    MoveWindow(m_edit, 10, 10, 2 * MarginX + 10 * CharWidth() + CharWidth() / 2, 100, TRUE);
    Focus();
    // Ten characters, which fill the row exactly; one more has to wrap.
    Type("one two th");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 0);
    Type("r");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);
    EXPECT_EQ(Send(EM_LINEINDEX, 1), 8) << "the whole word moved down";
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 1);
    // The word is now twelve letters from position 8. Ten fit the row, so the next row starts at 8
    // + 10 = 18 with the last two.
    Type("eeeeeeeee");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 3) << "a word wider than the row breaks";
    EXPECT_EQ(Send(EM_LINEINDEX, 2), 18);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 2);
    // Removing those two letters leaves a ten-letter word that just fits. The third row
    // disappears, and the caret must go back to the end of the second.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 0xFFFF), 1);
}

TEST_F(EditTest, AMultiLineBoxWithAutoHScrollDoesNotWrapButScrollsSideways)
{
    CreateEdit(ES_MULTILINE | ES_AUTOHSCROLL);
    MoveWindow(m_edit, 10, 10, 2 * MarginX + 10 * CharWidth(), 100, TRUE);
    SetText("a paragraph far wider than the box\r\nsecond");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);
    Focus();
    // The first paragraph is 34 characters long, so End scrolls the view well to the right.
    Press(VK_END);
    // In a multi-line box EM_GETFIRSTVISIBLELINE answers rows, so the sideways offset is found by
    // a click at the left edge of the text: unscrolled it would hit position 0. The click takes
    // screen coordinates, hence the conversion.
    POINT left{MarginX, MarginY + LineHeight() / 2};
    ClientToScreen(m_edit, &left);
    headless::Click(left.x, left.y);
    Pump();
    EXPECT_GT(Sel().start, 10) << "the row's start was scrolled out of view";
}

// Typing early in a long wrapped note, then late, then early again moves the
// rows below each change; the box must answer for them as a box given the
// same text afresh does, and give its text back whole.
TEST_F(EditTest, ALongNoteEditedInManyPlacesAnswersAsTheSameTextSetAfresh)
{
    // Gets each edit by plain string operations, so it holds the expected text independently of
    // the box.
    std::string model;
    for (int i = 0; i < 300; ++i)
        model += "word word\r\n"; // one row each while ten characters fit
    const int width = 2 * MarginX + 10 * CharWidth() + CharWidth() / 2;
    // The handle is kept because the second CreateEdit below makes m_edit the fresh box, and both
    // are questioned side by side.
    HWND edited = CreateEdit(ES_MULTILINE, model.c_str(), width, 100);
    Focus();

    struct Step {
        int at;
        const char* typed; // "\b" for a Backspace
    };
    // Each position counts in the text as the earlier steps left it, and none may fall between
    // "\r" and "\n". model.size() is read while the array is built, so that step lands at 3296 in
    // a text already grown to 3302 bytes, between the two words of the last full row.
    const Step steps[] = {
        {5, "ab"},                              // "word abword": a row more, early
        {int(model.size()) - 4, "xyz"},         // near the end
        {7, "\b"},                              // back early, into the typed word
        {1500, "\r"},                           // a new paragraph in the middle
        {0, "long words that wrap over rows "}, // the very start
    };
    for (const Step& s : steps) {
        SetSel(s.at, s.at);
        if (std::string_view(s.typed) == "\b") {
            Send(WM_CHAR, 8);
            model.erase(size_t(s.at) - 1, 1);
        } else {
            Type(s.typed);
            // Enter is typed as "\r" but stored as "\r\n", so the model has to gain both bytes.
            model.insert(size_t(s.at), std::string_view(s.typed) == "\r" ? "\r\n" : s.typed);
        }
    }
    // Text() reads m_edit, so this must come before the fresh box is made. It is an ASSERT because
    // comparing rows of different texts would tell nothing.
    ASSERT_EQ(Text(), model);

    HWND fresh = CreateEdit(ES_MULTILINE, model.c_str(), width, 100);
    const int lines = int(SendMessage(fresh, EM_GETLINECOUNT, 0, 0));
    ASSERT_EQ(SendMessage(edited, EM_GETLINECOUNT, 0, 0), lines);
    for (int line = 0; line < lines; ++line) {
        ASSERT_EQ(SendMessage(edited, EM_LINEINDEX, WPARAM(line), 0), SendMessage(fresh, EM_LINEINDEX, WPARAM(line), 0))
            << "line " << line;
        char got[16] = {};
        char want[16] = {};
        // Both buffers need their capacity written anew for each row, as the rows overwrite it.
        WORD size = sizeof got;
        std::memcpy(got, &size, sizeof size);
        std::memcpy(want, &size, sizeof size);
        LRESULT length = SendMessage(edited, EM_GETLINE, WPARAM(line), reinterpret_cast<LPARAM>(got));
        ASSERT_EQ(length, SendMessage(fresh, EM_GETLINE, WPARAM(line), reinterpret_cast<LPARAM>(want)));
        ASSERT_EQ(std::string(got, size_t(length)), std::string(want, size_t(length))) << "line " << line;
    }
}
