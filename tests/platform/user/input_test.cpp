// Input from the desktop: keys to the focus, characters, mouse messages to
// the window under the pointer or to the capture, double clicks, disabled
// windows, and the ways a close request arrives.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <csignal>
#include <functional>
#include <vector>

namespace {

// Feeds keys, text, mouse actions, close requests and signals into the headless desktop and checks
// which window gets which messages, with what values. SetUp provides a top-level window with one
// child and an empty log. A test queues its input, calls Pump to have it delivered, and then reads
// the Recorder, often through the two message lists here. Double clicks depend on the headless
// clock, so tests that care about them move it by hand. The signal test uses GetMessage in place
// of Pump, since that is where a signal is acted on.
const std::vector<UINT> KeyMessages = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR};
const std::vector<UINT> MouseMessages = {WM_MOUSEMOVE,   WM_LBUTTONDOWN,   WM_LBUTTONUP,    WM_LBUTTONDBLCLK,
                                         WM_RBUTTONDOWN, WM_RBUTTONUP,     WM_NCLBUTTONDOWN, WM_NCLBUTTONUP,
                                         WM_NCMOUSEMOVE, WM_NCLBUTTONDBLCLK};

class Input : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        top = rec->CreateTopLevel(100, 100, 300, 200);
        // The child covers only the upper left of the client area, so a point such as 250, 150
        // belongs to the parent alone.
        child = rec->CreateChild(top, 10, 10, 100, 50, 1);
        Pump();
        rec->Clear();
    }
    // The headless mouse works in screen coordinates, while tests name points in a window's client
    // area.
    POINT ScreenOf(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // Only queues the click. The caller has to Pump, which lets a test put several inputs in the
    // queue before any is handled.
    void ClickAt(HWND hwnd, int x, int y, headless::Button button = headless::Button::Left, unsigned mods = 0)
    {
        POINT p = ScreenOf(hwnd, x, y);
        headless::Click(p.x, p.y, button, mods);
    }
    std::unique_ptr<Recorder> rec;
    HWND top = 0, child = 0;
};

TEST_F(Input, KeysGoToTheFocusWithTheirFlagsAndKeyStateFollows)
{
    SetFocus(child);
    rec->Clear();
    bool downSeen = false;
    // All three key events are queued before Pump, so the key is already up on the desktop when
    // the handler runs. Finding it down shows that GetKeyState follows the message being handled,
    // not the latest input.
    rec->handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_KEYDOWN)
            downSeen = GetKeyState(VK_DELETE) < 0;
        return std::nullopt;
    };
    headless::KeyDown(VK_DELETE);
    // The last argument marks the press as an automatic repeat, which shows up as bit 30 of lParam
    // below.
    headless::KeyDown(VK_DELETE, 0, true);
    headless::KeyUp(VK_DELETE);
    Pump();
    ASSERT_EQ(rec->MessagesOf(child, KeyMessages), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP}));
    // Every recorded message is taken, not just the key messages, so the indexes below hold only
    // because the log was cleared after SetFocus and this key makes no character.
    std::vector<LPARAM> flags;
    for (const auto& m : rec->messages)
        flags.push_back(m.lParam);
    // The low word is the repeat count, 1 in all three, and the flags sit in the high word: 0x4000
    // is bit 30 and 0xC000 is bits 30 and 31.
    EXPECT_EQ(flags[0], MakeLParam(1, 0));
    EXPECT_EQ(flags[1], MakeLParam(1, 0x4000)) << "a repeat has bit 30";
    EXPECT_EQ(flags[2], MakeLParam(1, 0xC000)) << "a key up has bits 30 and 31";
    EXPECT_LT(flags[2], 0) << "bit 31 makes the packed value negative";
    EXPECT_TRUE(downSeen);
    EXPECT_GE(GetKeyState(VK_DELETE), 0);
}

TEST_F(Input, AltMakesSystemKeysAndNoFocusSendsThemToTheActiveWindow)
{
    SetFocus(child);
    rec->Clear();
    headless::KeyDown(VK_UP, headless::ModAlt);
    Pump();
    auto down = rec->Last(child, WM_SYSKEYDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->wParam, VK_UP);
    EXPECT_EQ(HiWord(uint64_t(down->lParam)) & 0x2000, 0x2000) << "bit 29: Alt is down";
    EXPECT_TRUE(GetKeyState(VK_MENU) < 0);
    headless::KeyUp(VK_UP);
    Pump();
    // With no focus window the keys go to the active window, and as system keys, although this key
    // is pressed without Alt.
    SetFocus(0);
    rec->Clear();
    headless::KeyPress(VK_INSERT);
    Pump();
    EXPECT_EQ(rec->MessagesOf(top, KeyMessages), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(Input, TranslateMessageMakesOnlyTheControlCharactersAndSystemCharacters)
{
    SetFocus(child);
    struct Case {
        UINT key;
        unsigned mods;
        UINT message; // 0: nothing
        WPARAM character;
    };
    // Ctrl with a letter gives the letter's place in the alphabet, so Z gives 26. Alt gives
    // WM_SYSCHAR in the case Shift asks for. A plain letter gives nothing, because typed text
    // arrives separately through TypeText. The last row uses the function key after F4, since
    // Alt+F4 would close the window.
    const Case cases[] = {
        {VK_BACK, 0, WM_CHAR, 8},      {VK_TAB, 0, WM_CHAR, 9},          {VK_RETURN, 0, WM_CHAR, 13},
        {VK_ESCAPE, 0, WM_CHAR, 27},   {'A', headless::ModCtrl, WM_CHAR, 1}, {'Z', headless::ModCtrl, WM_CHAR, 26},
        {'A', 0, 0, 0},                {VK_DELETE, 0, 0, 0},             {VK_F1, 0, 0, 0},
        {'E', headless::ModAlt, WM_SYSCHAR, 'e'},
        {'E', headless::ModAlt | headless::ModShift, WM_SYSCHAR, 'E'},
        {'7', headless::ModAlt, WM_SYSCHAR, '7'},  {VK_F4 + 1, headless::ModAlt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        rec->Clear();
        headless::KeyPress(c.key, c.mods);
        Pump();
        std::vector<RecordedMessage> chars;
        for (const auto& m : rec->messages)
            if (m.message == WM_CHAR || m.message == WM_SYSCHAR)
                chars.push_back(m);
        if (c.message == 0) {
            EXPECT_TRUE(chars.empty());
        } else {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].message, c.message);
            EXPECT_EQ(chars[0].wParam, c.character);
            EXPECT_EQ(chars[0].hwnd, child);
        }
    }
}

TEST_F(Input, TypedTextArrivesByteByByteAndNotWhileAltIsHeld)
{
    SetFocus(child);
    rec->Clear();
    // One ASCII byte and one two-byte UTF-8 sequence: a handler gets three WM_CHAR messages and
    // has to join the last two itself.
    headless::TypeText("a\xC3\xA9");
    Pump();
    std::vector<WPARAM> bytes;
    for (const auto& m : rec->messages)
        if (m.message == WM_CHAR)
            bytes.push_back(m.wParam);
    EXPECT_EQ(bytes, (std::vector<WPARAM>{'a', 0xC3, 0xA9}));
    rec->Clear();
    // No key up follows, so Alt still counts as held when the text arrives and the text is
    // dropped.
    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::TypeText("x");
    Pump();
    EXPECT_EQ(rec->Count(child, WM_CHAR), 0);
}

TEST_F(Input, MouseGoesToTheChildMostWindowInClientCoordinates)
{
    ClickAt(child, 7, 8);
    Pump();
    EXPECT_EQ(rec->MessagesOf(child, MouseMessages),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    auto down = rec->Last(child, WM_LBUTTONDOWN);
    EXPECT_EQ(SignedLoWord(uint64_t(down->lParam)), 7);
    EXPECT_EQ(SignedHiWord(uint64_t(down->lParam)), 8);
    // wParam holds the buttons that are down after the event: the left one at the press, none at
    // the release.
    EXPECT_EQ(down->wParam, MK_LBUTTON);
    EXPECT_EQ(rec->Last(child, WM_LBUTTONUP)->wParam, 0);
    EXPECT_TRUE(rec->MessagesOf(top, MouseMessages).empty());

    rec->Clear();
    RECT r;
    GetWindowRect(top, &r);
    // Ten pixels down is inside the caption. Over the frame the window gets the non-client
    // messages instead, with the hit code in wParam.
    headless::Click(r.left + 100, r.top + 10); // the caption
    Pump();
    EXPECT_EQ(rec->MessagesOf(top, MouseMessages),
              (std::vector<UINT>{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}));
    EXPECT_EQ(rec->Last(top, WM_NCLBUTTONDOWN)->wParam, WPARAM(HTCAPTION));
}

TEST_F(Input, CaptureTakesTheMouseWhereverItIs)
{
    SetCapture(child);
    // The point is over the parent and outside the child, so without the capture the parent would
    // get these messages. The position is still given in the child's client coordinates, which is
    // what expected works out.
    POINT far = ScreenOf(top, 250, 150);
    headless::MouseMove(far.x, far.y, 0);
    headless::MouseDown(headless::Button::Right, far.x, far.y);
    Pump();
    auto move = rec->Last(child, WM_MOUSEMOVE);
    ASSERT_TRUE(move);
    POINT expected = far;
    ScreenToClient(child, &expected);
    EXPECT_EQ(SignedLoWord(uint64_t(move->lParam)), expected.x);
    EXPECT_EQ(SignedHiWord(uint64_t(move->lParam)), expected.y);
    EXPECT_EQ(rec->Count(child, WM_RBUTTONDOWN), 1);
    EXPECT_EQ(rec->Count(top, WM_RBUTTONDOWN), 0);
    // The capture is let go while the button is down, so the release goes to the window under the
    // pointer, not to the one that got the press.
    ReleaseCapture();
    headless::MouseUp(headless::Button::Right, far.x, far.y);
    Pump();
    EXPECT_EQ(rec->Count(top, WM_RBUTTONUP), 1);
}

TEST_F(Input, DisabledWindowsTakeNoInput)
{
    SetFocus(child);
    // Only the ancestor is disabled. The child keeps the focus and its own enabled state, yet
    // neither keys nor clicks reach it or any other window.
    EnableWindow(top, FALSE);
    rec->Clear();
    headless::KeyPress('A');
    ClickAt(child, 5, 5);
    Pump();
    EXPECT_EQ(GetFocus(), child) << "disabling an ancestor moves nothing";
    EXPECT_TRUE(rec->MessagesOf(0, KeyMessages).empty());
    EXPECT_TRUE(rec->MessagesOf(0, MouseMessages).empty());

    EnableWindow(top, TRUE);
    // Now the other way round: the child is disabled under an enabled parent, so the click has
    // somewhere to go.
    EnableWindow(child, FALSE);
    rec->Clear();
    ClickAt(child, 5, 5);
    Pump();
    EXPECT_TRUE(rec->MessagesOf(child, MouseMessages).empty());
    EXPECT_EQ(rec->Count(top, WM_LBUTTONDOWN), 1) << "the click falls through to the enabled parent";
}

TEST_F(Input, SecondClickSoonAndCloseIsADoubleClickOnlyForClassesThatAskForIt)
{
    struct Case {
        const char* name;
        DWORD waitMs;
        int dx;
        bool expectDouble;
    };
    // Both limits are inclusive: 500 ms still makes a double click and 501 does not; 2 pixels
    // still do and 3 do not.
    const Case cases[] = {
        {"at once, same place", 0, 0, true},
        {"within 500 ms", 500, 0, true},
        {"too late", 501, 0, false},
        {"two pixels away", 0, 2, true},
        {"three pixels away", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves far past the time limit, so the last click of one case cannot pair with the first
        // click of the next.
        headless::AdvanceClock(10000);
        rec->Clear();
        ClickAt(child, 20, 20);
        Pump();
        headless::AdvanceClock(c.waitMs);
        ClickAt(child, 20 + c.dx, 20);
        Pump();
        EXPECT_EQ(rec->Count(child, WM_LBUTTONDBLCLK), c.expectDouble ? 1 : 0);
        // A double click replaces the second press instead of adding to it: one WM_LBUTTONDOWN and
        // one WM_LBUTTONDBLCLK, against two WM_LBUTTONDOWN otherwise.
        EXPECT_EQ(rec->Count(child, WM_LBUTTONDOWN), c.expectDouble ? 1 : 2);
    }
    // A third click after a double click starts again.
    headless::AdvanceClock(10000);
    rec->Clear();
    for (int i = 0; i < 3; ++i)
        ClickAt(child, 20, 20);
    Pump();
    EXPECT_EQ(rec->MessagesOf(child, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, ClassWithoutDoubleClicksGetsTwoButtonDowns)
{
    // The old recorder goes before the platform it made its windows on is shut down. After the
    // restart, top and child are stale and must not be used here.
    rec.reset();
    PlatformShutdown();
    ASSERT_TRUE(PlatformInit(Options()));
    // A recorder made with 0 has a window class that does not ask for double clicks. Being a
    // local, it is gone before the fixture is torn down.
    Recorder plain(0);
    HWND w = plain.CreateTopLevel(0, 0, 200, 200);
    Pump();
    POINT p{30, 30};
    ClientToScreen(w, &p);
    headless::DoubleClick(p.x, p.y);
    Pump();
    EXPECT_EQ(plain.Count(w, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(plain.Count(w, WM_LBUTTONDOWN), 2);
}

TEST_F(Input, AltF4AndTheDesktopsCloseEndInWmCloseAndDestruction)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> request;
    };
    const Case cases[] = {
        {"Alt+F4", [](HWND) { headless::KeyPress(VK_F4, headless::ModAlt); }},
        {"the desktop's close", [](HWND w) { headless::RequestClose(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = rec->CreateTopLevel(0, 0, 100, 100);
        // Alt+F4 is a key press and goes to the focus window, so the new window must have the
        // focus; the desktop's request names its window itself.
        SetFocus(w);
        rec->Clear();
        c.request(w);
        Pump();
        // Both paths enter as a system command, whose default handling sends WM_CLOSE, whose
        // default in turn destroys the window. A program can step in at either stage.
        EXPECT_EQ(rec->MessagesOf(w, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
                  (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
        EXPECT_EQ(rec->Last(w, WM_SYSCOMMAND)->wParam, SC_CLOSE);
        EXPECT_FALSE(IsWindow(w));
    }
}

TEST_F(Input, SessionEndAsksTellsAndClosesEveryTopLevelWindow)
{
    HWND second = rec->CreateTopLevel(0, 0, 100, 100);
    // Answering WM_CLOSE here keeps the default from destroying the window, so second is asked,
    // told and sent WM_CLOSE like top but stays alive.
    rec->handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CLOSE && h == second)
            return 0; // refuses to close
        return std::nullopt;
    };
    // A request that names no window is the end of the whole session, unlike the request for one
    // window in the test above.
    headless::RequestClose(0);
    Pump();
    for (HWND w : {top, second})
        EXPECT_EQ(rec->MessagesOf(w, {WM_QUERYENDSESSION, WM_ENDSESSION, WM_CLOSE}),
                  (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION, WM_CLOSE}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_TRUE(IsWindow(second));
}

TEST_F(Input, SigtermAndSighupBecomeASessionEndAtTheNextGetMessage)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        HWND w = rec->CreateTopLevel(0, 0, 100, 100);
        rec->Clear();
        std::raise(signal);
        EXPECT_TRUE(IsWindow(w)) << "nothing happens inside the handler";
        // Gives GetMessage something to return once the session end has been dealt with; with an
        // empty queue it would have nothing to wait for.
        PostMessage(0, WM_USER, 0, 0);
        MSG msg;
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
        EXPECT_EQ(rec->Count(w, WM_QUERYENDSESSION), 1);
        EXPECT_FALSE(IsWindow(w));
    }
}

} // namespace
