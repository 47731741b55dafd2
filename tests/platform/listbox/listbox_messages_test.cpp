// The LB_ messages through SendMessage: their answers on single, multiple
// and extended lists, sorted and not, bad indices included, and the state
// they leave behind. None of them may notify the parent.

#include "listbox_fixture.h"

#include "platform/listbox_testing.h"

#include <array>
#include <cstring>

namespace {

// Unscoped because its values index StyleBits, StyleNames and the `answers` of a MessageCase; all
// four must keep the same order.
enum Style { Single, Multiple, Extended };
constexpr LONG StyleBits[] = {0, LBS_MULTIPLESEL, LBS_EXTENDEDSEL};
constexpr const char* StyleNames[] = {"single", "multiple", "extended"};
// Which lists a case runs on; a case needs one order only when its answer depends on where the
// items stand.
enum class Order { Unsorted, Sorted, Both };

// lParam stands-ins replaced by real pointers when a case runs.
constexpr LPARAM UseBuffer = -7001;

// One message and what it must answer. Each case gets a new list, so the table can be reordered
// freely and a case that deletes or selects does not affect the next.
struct MessageCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    // Either the value to send or UseBuffer, which the test replaces by the address of its own
    // buffer; a pointer to a local could not stand in a static table.
    LPARAM lParam;
    Order order;
    // Some styles lack a message: LB_SETCURSEL with 2 answers 2 on a single list and LB_ERR on the
    // others. LB_GETCURSEL answers LB_ERR on a single list with no selection, but 0 on the others,
    // where it reports the caret. The order matters too: item 3 is "apple pie" with 9 characters
    // unsorted, and "cherry" with 6 sorted.
    std::array<LRESULT, 3> answers; // single, multiple, extended
};

constexpr LRESULT E = LB_ERR;
// Not constexpr like E, because a reinterpret_cast is not allowed in a constant expression.
const LPARAM Blue = reinterpret_cast<LPARAM>("blue");
// Differs in case from both items it should find, as a search ignores case: in the unsorted list
// it matches 1 from the start and 3 after 1. It is no whole item, so LB_FINDSTRINGEXACT finds
// nothing.
const LPARAM App = reinterpret_cast<LPARAM>("APP");
const LPARAM Apple = reinterpret_cast<LPARAM>("apple");
const LPARAM Ch = reinterpret_cast<LPARAM>("ch");
const LPARAM Zz = reinterpret_cast<LPARAM>("zz");

// The list holds, unsorted: banana, Apple, cherry, apple pie;
// sorted: Apple, apple pie, banana, cherry.
const MessageCase Cases[] = {
    {"GETCOUNT", LB_GETCOUNT, 0, 0, Order::Both, {4, 4, 4}},
    {"ADDSTRING appends", LB_ADDSTRING, 0, Blue, Order::Unsorted, {4, 4, 4}},
    {"ADDSTRING in order", LB_ADDSTRING, 0, Blue, Order::Sorted, {3, 3, 3}},
    {"INSERTSTRING at 1", LB_INSERTSTRING, 1, Blue, Order::Both, {1, 1, 1}},
    {"INSERTSTRING 0xFFFF", LB_INSERTSTRING, 0xFFFF, Blue, Order::Both, {4, 4, 4}},
    {"INSERTSTRING at count", LB_INSERTSTRING, 4, Blue, Order::Both, {4, 4, 4}},
    {"INSERTSTRING beyond", LB_INSERTSTRING, 5, Blue, Order::Both, {E, E, E}},
    {"DELETESTRING", LB_DELETESTRING, 0, 0, Order::Both, {3, 3, 3}},
    {"DELETESTRING beyond", LB_DELETESTRING, 4, 0, Order::Both, {E, E, E}},
    {"DELETESTRING 0xFFFF", LB_DELETESTRING, 0xFFFF, 0, Order::Both, {E, E, E}},
    {"RESETCONTENT", LB_RESETCONTENT, 0, 0, Order::Both, {0, 0, 0}},
    {"SETSEL one", LB_SETSEL, TRUE, 2, Order::Both, {E, 0, 0}},
    {"SETSEL all", LB_SETSEL, TRUE, -1, Order::Both, {E, 0, 0}},
    {"SETSEL beyond", LB_SETSEL, TRUE, 4, Order::Both, {E, E, E}},
    {"SETCURSEL", LB_SETCURSEL, 2, 0, Order::Both, {2, E, E}},
    {"SETCURSEL -1", LB_SETCURSEL, 0xFFFF, 0, Order::Both, {E, E, E}},
    {"SETCURSEL beyond", LB_SETCURSEL, 4, 0, Order::Both, {E, E, E}},
    {"GETSEL", LB_GETSEL, 0, 0, Order::Both, {0, 0, 0}},
    {"GETSEL beyond", LB_GETSEL, 4, 0, Order::Both, {E, E, E}},
    {"GETSEL -1", LB_GETSEL, 0xFFFF, 0, Order::Both, {E, E, E}},
    {"GETCURSEL", LB_GETCURSEL, 0, 0, Order::Both, {E, 0, 0}},
    {"GETTEXTLEN", LB_GETTEXTLEN, 3, 0, Order::Unsorted, {9, 9, 9}},
    {"GETTEXTLEN sorted", LB_GETTEXTLEN, 3, 0, Order::Sorted, {6, 6, 6}},
    {"GETTEXTLEN beyond", LB_GETTEXTLEN, 4, 0, Order::Both, {E, E, E}},
    {"GETTEXT", LB_GETTEXT, 1, UseBuffer, Order::Unsorted, {5, 5, 5}},
    {"GETTEXT beyond", LB_GETTEXT, 4, UseBuffer, Order::Both, {E, E, E}},
    {"GETTEXT no buffer", LB_GETTEXT, 1, 0, Order::Both, {E, E, E}},
    {"GETTOPINDEX", LB_GETTOPINDEX, 0, 0, Order::Both, {0, 0, 0}},
    {"SETTOPINDEX", LB_SETTOPINDEX, 3, 0, Order::Both, {0, 0, 0}},
    {"SETTOPINDEX beyond", LB_SETTOPINDEX, 4, 0, Order::Both, {E, E, E}},
    {"FINDSTRING from start", LB_FINDSTRING, 0xFFFF, App, Order::Unsorted, {1, 1, 1}},
    {"FINDSTRING from start sorted", LB_FINDSTRING, 0xFFFF, App, Order::Sorted, {0, 0, 0}},
    {"FINDSTRING after 1", LB_FINDSTRING, 1, App, Order::Unsorted, {3, 3, 3}},
    {"FINDSTRING wraps", LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("BAN"), Order::Unsorted, {0, 0, 0}},
    {"FINDSTRING none", LB_FINDSTRING, 0xFFFF, Zz, Order::Both, {E, E, E}},
    {"FINDSTRINGEXACT", LB_FINDSTRINGEXACT, 0xFFFF, Apple, Order::Unsorted, {1, 1, 1}},
    {"FINDSTRINGEXACT prefix only", LB_FINDSTRINGEXACT, 0xFFFF, App, Order::Both, {E, E, E}},
    {"SELECTSTRING", LB_SELECTSTRING, 0xFFFF, Ch, Order::Unsorted, {2, 2, 2}},
    {"SELECTSTRING sorted", LB_SELECTSTRING, 0xFFFF, Ch, Order::Sorted, {3, 3, 3}},
    {"SELECTSTRING none", LB_SELECTSTRING, 0xFFFF, Zz, Order::Both, {E, E, E}},
    {"GETSELCOUNT", LB_GETSELCOUNT, 0, 0, Order::Both, {E, 0, 0}},
    {"GETSELITEMS", LB_GETSELITEMS, 4, UseBuffer, Order::Both, {E, 0, 0}},
    {"GETITEMDATA", LB_GETITEMDATA, 0, 0, Order::Both, {0, 0, 0}},
    {"GETITEMDATA beyond", LB_GETITEMDATA, 4, 0, Order::Both, {E, E, E}},
    {"SETITEMDATA", LB_SETITEMDATA, 0, 99, Order::Both, {0, 0, 0}},
    {"SETITEMDATA beyond", LB_SETITEMDATA, 4, 99, Order::Both, {E, E, E}},
    {"GETITEMRECT", LB_GETITEMRECT, 0, UseBuffer, Order::Both, {0, 0, 0}},
    {"GETITEMRECT beyond", LB_GETITEMRECT, 4, UseBuffer, Order::Both, {E, E, E}},
    {"SETCARETINDEX", LB_SETCARETINDEX, 2, 0, Order::Both, {0, 0, 0}},
    {"SETCARETINDEX beyond", LB_SETCARETINDEX, 4, 0, Order::Both, {E, E, E}},
    {"GETCARETINDEX", LB_GETCARETINDEX, 0, 0, Order::Both, {0, 0, 0}},
    {"SELITEMRANGE", LB_SELITEMRANGE, TRUE, MakeLParam(1, 2), Order::Both, {E, 0, 0}},
    {"SELITEMRANGE beyond", LB_SELITEMRANGE, TRUE, MakeLParam(5, 9), Order::Both, {E, E, E}},
    {"SETITEMHEIGHT", LB_SETITEMHEIGHT, 0, 20, Order::Both, {0, 0, 0}},
    {"SETITEMHEIGHT 0", LB_SETITEMHEIGHT, 0, 0, Order::Both, {E, E, E}},
    {"SETITEMHEIGHT 256", LB_SETITEMHEIGHT, 0, 256, Order::Both, {E, E, E}},
    {"SETTABSTOPS default", LB_SETTABSTOPS, 0, 0, Order::Both, {TRUE, TRUE, TRUE}},
    {"GETDLGCODE", WM_GETDLGCODE, 0, 0, Order::Both, {DLGC_WANTARROWS | DLGC_WANTCHARS, 0x81, 0x81}},
};

} // namespace

TEST_F(ListBoxTest, EveryMessageAnswersAsTheApiDoesInEachStyle)
{
    for (bool sorted : {false, true}) {
        for (int style : {Single, Multiple, Extended}) {
            for (const MessageCase& c : Cases) {
                // Skips a case written for the other order: Unsorted gives false on the left,
                // which differs from `sorted` only on the sorted lists.
                if (c.order != Order::Both && (c.order == Order::Sorted) != sorted)
                    continue;
                CreateList(StyleBits[style] | LBS_NOTIFY | (sorted ? LBS_SORT : 0));
                Add({"banana", "Apple", "cherry", "apple pie"});
                // New and zeroed for each case; it takes the text, the item numbers or the RECT,
                // whichever the message writes.
                char buffer[64] = {};
                LPARAM lParam = c.lParam == UseBuffer ? reinterpret_cast<LPARAM>(buffer) : c.lParam;
                EXPECT_EQ(Send(c.msg, c.wParam, lParam), c.answers[size_t(style)])
                    << c.name << " on a " << (sorted ? "sorted " : "") << StyleNames[style] << " list";
                DestroyWindow(m_list);
            }
        }
    }
    // The record was never emptied in the loops, so this one check covers all the cases. It looks
    // only for LBN_SELCHANGE; other codes would pass.
    for (const Notification& n : TakeNotifications())
        EXPECT_NE(n.code, LBN_SELCHANGE) << "an LB_ message notified a selection change";
}

// Everything a request could disturb: items, their values, the selection,
// the caret and the scroll position.
struct ListState {
    std::vector<std::string> texts;
    std::vector<LRESULT> data;
    std::vector<int> selected;
    LRESULT curSel = 0;
    LRESULT caret = 0;
    LRESULT top = 0;
    // Compares every member, so a new one is covered as soon as the `state` lambda below fills it.
    bool operator==(const ListState&) const = default;
};

TEST_F(ListBoxTest, RequestsForItemsThatDoNotExistAnswerLbErrAndChangeNothing)
{
    struct BadRequest {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    char buffer[64] = {};
    RECT rect{};
    const LPARAM Buffer = reinterpret_cast<LPARAM>(buffer);
    // With four items the valid indices are 0 to 3, so 4 is the first bad one. 0x8000, 0xFFFE and
    // 0xFFFF are negative as 16-bit values: -32768, -2 and -1. Requests in which -1 or the count
    // has a meaning are left out: LB_SETSEL and LB_SETCURSEL with -1, and LB_INSERTSTRING at 4 or
    // 0xFFFF, which appends.
    const BadRequest requests[] = {
        {"DELETESTRING at count", LB_DELETESTRING, 4, 0},
        {"DELETESTRING 0x8000", LB_DELETESTRING, 0x8000, 0},
        {"DELETESTRING -1", LB_DELETESTRING, 0xFFFF, 0},
        {"INSERTSTRING beyond", LB_INSERTSTRING, 5, TextParam("x")},
        {"INSERTSTRING 0x8000", LB_INSERTSTRING, 0x8000, TextParam("x")},
        {"SETSEL at count", LB_SETSEL, TRUE, 4},
        {"SETSEL off at count", LB_SETSEL, FALSE, 4},
        {"SETSEL -2", LB_SETSEL, TRUE, 0xFFFE},
        {"SETCURSEL at count", LB_SETCURSEL, 4, 0},
        {"SETCURSEL 0x8000", LB_SETCURSEL, 0x8000, 0},
        {"GETSEL at count", LB_GETSEL, 4, 0},
        {"GETTEXT at count", LB_GETTEXT, 4, Buffer},
        {"GETTEXT -1", LB_GETTEXT, 0xFFFF, Buffer},
        {"GETTEXTLEN -1", LB_GETTEXTLEN, 0xFFFF, 0},
        {"SETTOPINDEX at count", LB_SETTOPINDEX, 4, 0},
        {"SETTOPINDEX -1", LB_SETTOPINDEX, 0xFFFF, 0},
        {"GETITEMDATA at count", LB_GETITEMDATA, 4, 0},
        {"SETITEMDATA at count", LB_SETITEMDATA, 4, 5},
        {"SETITEMDATA -1", LB_SETITEMDATA, 0xFFFF, 5},
        {"SETCARETINDEX at count", LB_SETCARETINDEX, 4, 0},
        {"SELITEMRANGE beyond", LB_SELITEMRANGE, TRUE, MakeLParam(4, 9)},
        {"GETITEMRECT at count", LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rect)},
        {"FINDSTRING no match", LB_FINDSTRING, 0xFFFF, TextParam("zz")},
        {"SELECTSTRING no match", LB_SELECTSTRING, 0xFFFF, TextParam("zz")},
    };
    // Reads the list through query messages only, so taking the state does not change what is
    // compared.
    auto state = [&] {
        ListState s;
        s.texts = {TextOf(0), TextOf(1), TextOf(2), TextOf(3)};
        for (int i = 0; i < 4; ++i)
            s.data.push_back(Send(LB_GETITEMDATA, WPARAM(i)));
        s.selected = Selected();
        s.curSel = Send(LB_GETCURSEL);
        s.caret = Send(LB_GETCARETINDEX);
        s.top = Send(LB_GETTOPINDEX);
        return s;
    };
    for (bool sorted : {false, true}) {
        for (int style : {Single, Multiple, Extended}) {
            // Two rows shown, so the list can scroll; a selection, item values
            // and a scroll position that a stray change would disturb.
            CreateList(StyleBits[style] | LBS_NOTIFY | WS_VSCROLL | (sorted ? LBS_SORT : 0), 2);
            Add({"banana", "Apple", "cherry", "apple pie"});
            // Values 100 to 103 rather than 0, which is what a new item holds, so a lost value
            // would show.
            for (int i = 0; i < 4; ++i)
                Send(LB_SETITEMDATA, WPARAM(i), 100 + i);
            if (style == Single) {
                Send(LB_SETCURSEL, 2);
            } else {
                Send(LB_SETSEL, TRUE, 1);
                Send(LB_SETSEL, TRUE, 3);
            }
            // Done last, so that scrolling by the selection messages cannot undo it. With two of
            // four items shown the top can be 0 to 2, so 1 can be disturbed either way.
            Send(LB_SETTOPINDEX, 1);
            const ListState before = state();
            ASSERT_EQ(before.top, 1);
            // Drops whatever the preparation sent, so that the check after the loop sees the bad
            // requests alone.
            TakeNotifications();
            for (const BadRequest& r : requests) {
                SCOPED_TRACE(std::string(r.name) + " on a " + (sorted ? "sorted " : "") + StyleNames[style] +
                             " list");
                EXPECT_EQ(Send(r.msg, r.wParam, r.lParam), LB_ERR);
                EXPECT_TRUE(state() == before) << "the request changed the list";
            }
            EXPECT_TRUE(TakeNotifications().empty());
            DestroyWindow(m_list);
        }
    }
}

TEST_F(ListBoxTest, SortedListsInsertWithoutRegardToCaseAndKeepEqualTextsInOrder)
{
    CreateList(LBS_SORT);
    // Three spellings of fig and two of pear: equal texts keep the order of adding, each new one
    // going after those already there.
    Add({"pear", "Fig", "fig", "apple", "FIG", "Pear"});
    Send(LB_INSERTSTRING, 0, TextParam("zebra")); // an explicit place is honoured
    std::vector<std::string> texts;
    for (int i = 0; i < Send(LB_GETCOUNT); ++i)
        texts.push_back(TextOf(i));
    EXPECT_EQ(texts, (std::vector<std::string>{"zebra", "apple", "Fig", "fig", "FIG", "pear", "Pear"}));
}

TEST_F(ListBoxTest, TextsAndItemDataRoundTripWhole)
{
    CreateList(0);
    // A line break, a tab and a byte above 0x7F must come back unchanged.
    const char* note = "first line\r\nsecond\tline \xE9";
    Send(LB_ADDSTRING, 0, TextParam(note));
    Send(LB_ADDSTRING, 0, 0); // no text at all is an empty item
    EXPECT_EQ(TextOf(0), note);
    EXPECT_EQ(TextOf(1), "");
    // The value has its top bit set and goes in as a negative LPARAM; the DWORD cast below
    // compares the 32 bits without their sign.
    EXPECT_EQ(Send(LB_SETITEMDATA, 0, LPARAM(int32_t(0xDEADBEEF))), 0);
    EXPECT_EQ(DWORD(Send(LB_GETITEMDATA, 0)), 0xDEADBEEFu);
    EXPECT_EQ(Send(LB_GETITEMDATA, 1), 0);
}

TEST_F(ListBoxTest, SingleSelectionFollowsSetCurSel)
{
    CreateList(0);
    Add({"a", "b", "c"});
    EXPECT_EQ(Send(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(Send(LB_SETCURSEL, 7), LB_ERR); // changes nothing
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Also answers LB_ERR although it succeeds, so only LB_GETCURSEL tells the two apart.
    EXPECT_EQ(Send(LB_SETCURSEL, 0xFFFF), LB_ERR); // clears
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(Selected().empty());

    Send(LB_SETCURSEL, 2);
    Send(LB_INSERTSTRING, 0, TextParam("new"));
    EXPECT_EQ(Send(LB_GETCURSEL), 3); // the selection stays with its item
    Send(LB_DELETESTRING, 3);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_SELECTSTRING, 0xFFFF, TextParam("B")), 2);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, MultipleSelectionMessagesLeaveTheirState)
{
    for (LONG style : {LBS_MULTIPLESEL, LBS_EXTENDEDSEL}) {
        CreateList(style);
        Add({"a", "b", "c", "d", "e"});
        Send(LB_SETSEL, TRUE, -1);
        EXPECT_EQ(Send(LB_GETSELCOUNT), 5);
        // Clears 1 to 3 out of 0 to 4, leaving 0 and 4.
        Send(LB_SELITEMRANGE, FALSE, MakeLParam(3, 1)); // either order
        EXPECT_EQ(Selected(), (std::vector<int>{0, 4}));
        Send(LB_SETSEL, TRUE, 2);
        EXPECT_EQ(Send(LB_GETCARETINDEX), 2); // selecting one item brings the caret
        EXPECT_EQ(Send(LB_GETCURSEL), 2);     // which is what GETCURSEL answers here
        Send(LB_SETSEL, FALSE, 0);
        EXPECT_EQ(Send(LB_GETCARETINDEX), 2);

        // Entries are 16 bits, never more than asked for.
        std::array<WORD, 4> items = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
        // Two items, 2 and 4, are selected, but room is given for one: the untouched 0xAAAA
        // entries prove that nothing is written past it.
        EXPECT_EQ(Send(LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items.data())), 1);
        EXPECT_EQ(items, (std::array<WORD, 4>{2, 0xAAAA, 0xAAAA, 0xAAAA}));
        EXPECT_EQ(Send(LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items.data())), 2);
        EXPECT_EQ(items[1], 4);

        Send(LB_SETCARETINDEX, 3);
        EXPECT_EQ(Send(LB_GETCARETINDEX), 3);
        EXPECT_EQ(Selected(), (std::vector<int>{2, 4})); // the caret alone selects nothing
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxTest, NoMoreThan32767Items)
{
    CreateList(LBS_NOTIFY);
    Send(WM_SETREDRAW, FALSE);
    // 32767 is the largest index a signed 16-bit value can hold. 0xFFFF appends, so each answer
    // must be the number of items before it.
    for (int i = 0; i < 32767; ++i)
        ASSERT_EQ(Send(LB_INSERTSTRING, 0xFFFF, TextParam("x")), i);
    TakeNotifications();
    // Both ways in are tried on the full list; each must be refused, leave the count alone and
    // send one LBN_ERRSPACE.
    EXPECT_EQ(Send(LB_ADDSTRING, 0, TextParam("one too many")), LB_ERRSPACE);
    EXPECT_EQ(Send(LB_INSERTSTRING, 0, TextParam("one too many")), LB_ERRSPACE);
    EXPECT_EQ(Send(LB_GETCOUNT), 32767);
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{m_list, ListId, LBN_ERRSPACE},
                                                               {m_list, ListId, LBN_ERRSPACE}}));
}

TEST_F(ListBoxTest, TheTestHookFailsExactlyTheNextInsertion)
{
    // CreateList leaves m_list on the newest list, so this test names the handles instead of using
    // Send.
    HWND quiet = CreateList(0);
    HWND noisy = CreateList(LBS_NOTIFY);
    SendMessage(noisy, LB_ADDSTRING, 0, TextParam("kept"));

    // The hook works once: the insert that follows fails and the add after it succeeds, at index 1
    // behind "kept".
    ListBoxFailNextInsertion();
    EXPECT_EQ(SendMessage(noisy, LB_INSERTSTRING, 0, TextParam("lost")), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(noisy, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(TakeCodes(), std::vector<int>{LBN_ERRSPACE});
    EXPECT_EQ(SendMessage(noisy, LB_ADDSTRING, 0, TextParam("next")), 1);

    ListBoxFailNextInsertion(); // any list: this time the one without LBS_NOTIFY
    EXPECT_EQ(SendMessage(quiet, LB_ADDSTRING, 0, TextParam("lost")), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(quiet, LB_GETCOUNT, 0, 0), 0);
    // The caller still learns of the failure from the answer; only the notification depends on
    // LBS_NOTIFY.
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_EQ(SendMessage(quiet, LB_ADDSTRING, 0, TextParam("next")), 0);
}

TEST_F(ListBoxTest, TheStyleIsReadAfterASuperclassHasChangedIt)
{
    // Builds a class on top of "ListBox" by copying its class record, replacing the procedure and
    // registering it under another name.
    WNDCLASS listClass;
    ASSERT_TRUE(GetClassInfo(0, "ListBox", &listClass));
    EXPECT_TRUE(listClass.style & CS_DBLCLKS);
    // Static because the lambda becomes a plain function pointer and cannot capture it.
    static WNDPROC listProc = listClass.lpfnWndProc;
    listClass.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The bits are set before the message is passed on, so the list must read its style no
        // earlier than its own WM_NCCREATE.
        if (msg == WM_NCCREATE)
            SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | LBS_SORT | LBS_EXTENDEDSEL);
        return CallWindowProc(listProc, hwnd, msg, wParam, lParam);
    };
    listClass.lpszClassName = "SortedPick";
    ASSERT_NE(RegisterClass(&listClass), 0);

    HWND list = CreateWindow("SortedPick", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_parent, 1, 0, nullptr);
    ASSERT_NE(list, 0);
    for (const char* text : {"b", "a"})
        SendMessage(list, LB_ADDSTRING, 0, TextParam(text));
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, 0xFFFF, TextParam("a")), 0);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0); // not LB_ERR: a multiple-selection list
}

TEST_F(ListBoxTest, TheRowHeightIsTheLineHeightOfTheListsFont)
{
    CreateList(0);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), SystemFontHeight());
    EXPECT_EQ(Send(WM_GETFONT), 0);

    HFONT big = CreatePointFont("Arial", 20, FW_NORMAL, FALSE, FALSE, FALSE);
    // Measures the font the way SystemFontHeight does. The old font is selected back before the
    // release.
    HDC dc = GetDC(m_parent);
    HGDIOBJ old = SelectObject(dc, big);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_parent, dc);
    // With equal heights the checks below would pass even if WM_SETFONT did nothing.
    ASSERT_NE(metrics.tmHeight, SystemFontHeight());

    Send(WM_SETFONT, big, FALSE);
    EXPECT_EQ(Send(WM_GETFONT), big);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), metrics.tmHeight);
    Add({"a", "b"});
    RECT row;
    // Item 1 is the second row, so it spans one to two row heights; its right edge is the 200
    // pixels CreateList gives the list.
    Send(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.top, metrics.tmHeight);
    EXPECT_EQ(row.bottom, 2 * metrics.tmHeight);
    EXPECT_EQ(row.right, 200);

    Send(LB_SETITEMHEIGHT, 0, 30);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 30);
    // A new font overrides the height of 30 set by hand.
    Send(WM_SETFONT, 0, FALSE); // back to the system font, and its height
    EXPECT_EQ(Send(WM_GETFONT), 0);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), SystemFontHeight());
    // The font is deleted after the list, so that no window can still refer to it.
    DestroyWindow(m_list);
    DeleteObject(big);
}

