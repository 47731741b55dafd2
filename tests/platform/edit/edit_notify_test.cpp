// Notifications: EN_UPDATE and EN_CHANGE after every change of the text, by
// the user or by a message, none for the same text or a mere move; the focus
// notifications; and a parent that changes the text again inside them.

#include "edit_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// Records what a box reports to its parent while its text, selection or focus changes, and lets
// the parent interfere from inside the report. The first two tests compare the list from
// TakeNotifications with the expected codes, ids and texts. The others install m_onNotify, which
// runs while the edit that caused the notification is still under way, so they check that the box
// does not carry on with positions, text or a window that the handler has replaced. A handler that
// sets the text is itself called again for that change and needs a condition that ends the
// nesting.
TEST_F(EditTest, EveryChangeOfTheTextNotifiesAtOnceAndNothingElseDoes)
{
    CreateEdit(ES_MULTILINE, "start");
    Focus();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool changes;
    };
    // The steps share one box and their order matters: the cut needs the selection made before it,
    // the paste needs what was cut, and the undo takes back the paste. From "new" on, the selected
    // bytes are replaced by themselves, "ne" by "ne" and "w" by "w", which must stay silent, until
    // "t" makes "net".
    const Step steps[] = {
        {"typing", [&] { Type("x"); }, true},
        {"a caret move", [&] { headless::KeyPress(VK_LEFT); Pump(); }, false},
        {"selecting", [&] { SetSel(0, 3); }, false},
        {"copying", [&] { Send(WM_COPY); }, false},
        {"cutting", [&] { Send(WM_CUT); }, true},
        {"pasting", [&] { Send(WM_PASTE); }, true},
        {"undoing", [&] { Send(EM_UNDO); }, true},
        {"replacing", [&] { Send(EM_REPLACESEL, 0, TextParam("r")); }, true},
        {"the same text", [&] { SetText(Text().c_str()); }, false},
        {"a new text", [&] { SetText("new"); }, true},
        {"clearing nothing", [&] { SetSel(1, 1); Send(WM_CLEAR); }, false},
        {"the same bytes over the selection", [&] { SetSel(0, 2); Send(EM_REPLACESEL, 0, TextParam("ne")); }, false},
        {"typing the selected character", [&] { SetSel(2, 3); Type("w"); }, false},
        {"undoing that", [&] { Send(EM_UNDO); }, false},
        {"another character over it", [&] { SetSel(2, 3); Type("t"); }, true},
    };
    for (const Step& step : steps) {
        // Drops what was recorded before, such as the focus notification, so that just this step
        // is judged.
        TakeNotifications();
        step.act();
        std::vector<Notification> got = TakeNotifications();
        if (step.changes) {
            // An ASSERT, because the lines below index both entries.
            ASSERT_EQ(got.size(), 2u) << step.name;
            EXPECT_EQ(got[0].code, EN_UPDATE) << step.name;
            EXPECT_EQ(got[1].code, EN_CHANGE) << step.name;
            EXPECT_EQ(got[1].id, EditId) << step.name;
            EXPECT_EQ(got[1].text, Text()) << step.name << ": sent after the text changed";
        } else {
            EXPECT_TRUE(got.empty()) << step.name;
        }
    }
}

TEST_F(EditTest, TheFocusComesAndGoesWithItsNotifications)
{
    CreateEdit(0);
    // Made directly and not through CreateEdit, so m_edit remains the first box. The id 6 tells
    // the two apart in the list.
    HWND other = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 10, 200, 100, 20, m_parent, 6, 0, nullptr);
    SetFocus(m_edit);
    SetFocus(other);
    std::vector<Notification> got = TakeNotifications();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Notification{EditId, EN_SETFOCUS, ""}));
    // The box that loses the focus reports before the one that gains it.
    EXPECT_EQ(got[1], (Notification{EditId, EN_KILLFOCUS, ""}));
    EXPECT_EQ(got[2], (Notification{6, EN_SETFOCUS, ""}));
}

// The autosave dialog's seconds box: its change handler puts "60" in place of
// anything above 60, from inside the change notification.
TEST_F(EditTest, AReplacementInsideTheChangeNotificationIsTheTextThatStays)
{
    CreateEdit(0);
    Focus();
    std::vector<std::string> seen;
    m_onNotify = [&](HWND edit, int code) {
        if (code != EN_CHANGE)
            return;
        std::string text = TextOf(edit);
        // Noted before the replacement, so the outer change is listed ahead of the nested one it
        // causes: "75", then "60". The nested call finds 60, which is not above 60, and the
        // nesting ends.
        seen.push_back(text);
        if (std::atoi(text.c_str()) > 60)
            SetWindowText(edit, "60");
    };
    Type("7");
    Type("5");
    EXPECT_EQ(Text(), "60");
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "75", "60"}));
    // Typing "5" would have left the caret at 2; SetWindowText puts it at 0, and the typing must
    // not move it afterwards.
    EXPECT_EQ(Sel(), (Selection{0, 0})) << "the caret the replacement left, not the typing's";

    // Pasting -3 with Shift+Insert: the handler clamps it to 0.
    m_onNotify = [&](HWND edit, int code) {
        if (code == EN_CHANGE && std::atoi(TextOf(edit).c_str()) < 0)
            SetWindowText(edit, "0");
    };
    // Selects the whole "60", so the paste replaces it and the handler sees "-3" in one change.
    // The "0" it sets is not negative, so its own notification does nothing more.
    SetSel(0, -1);
    headless::SetClipboardText("-3");
    headless::KeyPress(VK_INSERT, headless::ModShift);
    Pump();
    EXPECT_EQ(Text(), "0");
}

// A longer replacement with its own selection, inside EN_UPDATE or EN_CHANGE
// of a multi-line box: the outer edit must not finish on its stale positions.
TEST_F(EditTest, TheOuterEditNeverFinishesOnStalePositions)
{
    // The two differ in what is still to come: inside EN_UPDATE the outer edit has its EN_CHANGE
    // ahead, inside EN_CHANGE the typing is almost done.
    for (int when : {EN_UPDATE, EN_CHANGE}) {
        CreateEdit(ES_MULTILINE, "short");
        Focus();
        bool replaced = false;
        m_onNotify = [&](HWND edit, int code) {
            if (code != when || replaced)
                return;
            // Set before the text is replaced, because SetWindowText notifies with the same codes
            // and would bring the handler back here without end.
            replaced = true;
            SetWindowText(edit, "replaced text\r\nline two\r\nline three");
            SendMessage(edit, EM_SETSEL, 0, MakeLParam(3, 7));
        };
        SetSel(5, 5);
        Type("!");
        EXPECT_EQ(Text(), "replaced text\r\nline two\r\nline three");
        EXPECT_EQ(Sel(), (Selection{3, 7}));
        EXPECT_EQ(Send(EM_GETLINECOUNT), 3);
        // "replaced text" and its break take 15 bytes, "line two" and its break 10, so the third
        // row starts at 25.
        EXPECT_EQ(Send(EM_LINEINDEX, 2), 25);
        Press(VK_END);
        EXPECT_EQ(Sel(), (Selection{13, 13})) << "the caret moves within the new rows";
        // The handler refers to variables of this loop pass, so it is removed before they go out
        // of scope and before the box is destroyed.
        m_onNotify = nullptr;
        DestroyWindow(m_edit);
    }
}

TEST_F(EditTest, ABoxDestroyedInsideItsChangeNotificationGoesQuietly)
{
    CreateEdit(ES_MULTILINE, "text");
    Focus();
    // EN_UPDATE comes first, so the window vanishes with half of the notifying still ahead. The
    // typing code has to notice this before it touches the box again.
    m_onNotify = [&](HWND edit, int code) {
        if (code == EN_UPDATE)
            DestroyWindow(edit);
    };
    Type("x");
    EXPECT_FALSE(IsWindow(m_edit));
    std::vector<int> codes;
    for (const Notification& n : TakeNotifications())
        codes.push_back(n.code);
    ASSERT_FALSE(codes.empty());
    // Just the first code and the absence of EN_CHANGE are checked, which leaves room for others
    // that destroying a focused window may bring.
    EXPECT_EQ(codes.front(), EN_UPDATE);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 0) << "no change reported after the box was gone";
}
