// The queue: posted messages in order, sent ones at once, filters, WM_QUIT,
// and WM_PAINT / WM_TIMER made only when nothing else waits.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <csignal>
#include <string>
#include <vector>

namespace {

// Checks the order in which the queue hands out posted messages, input, painting, timers and quit,
// and what a close signal does to a message loop. SetUp makes two top-level windows, lets them
// paint and clears the log. Tests then post, invalidate, click or move the headless clock, and
// drain the queue with Pump or step through it with PeekMessage and GetMessage. A handler set on
// the Recorder can look at a message, pass it on to the default by returning nullopt, or answer it
// itself. The last tests depend on Pump and GetMessage differing: only the second acts on a close
// signal.
class MessageQueue : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        a = rec->CreateTopLevel(0, 0, 200, 200);
        b = rec->CreateTopLevel(300, 0, 200, 200);
        // Lets both windows paint their first frame, so that nothing is invalid when a test
        // starts. The tests that count paints rely on this.
        Pump();
        rec->Clear();
    }
    std::unique_ptr<Recorder> rec;
    HWND a = 0;
    HWND b = 0;
};

TEST_F(MessageQueue, PostedMessagesWaitAndComeInOrderWhileSentOnesRunAtOnce)
{
    EXPECT_TRUE(PostMessage(a, WM_USER, 1, 0));
    EXPECT_TRUE(PostMessage(b, WM_USER, 2, 0));
    EXPECT_TRUE(PostMessage(a, WM_USER, 3, 0));
    EXPECT_TRUE(rec->messages.empty()) << "nothing is delivered by posting";
    // A value returned here becomes the answer to the message, so 21 comes back from SendMessage
    // as 42; nullopt leaves the message to its default handling.
    rec->handler = [](HWND, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        return msg == WM_USER + 1 ? std::optional<LRESULT>(LRESULT(w) * 2) : std::nullopt;
    };
    EXPECT_EQ(SendMessage(b, WM_USER + 1, 21, 0), 42);
    // Only the sent message has run. The three posted ones still wait, even the one for the same
    // window that was posted earlier.
    EXPECT_EQ(rec->MessagesOf(0), (std::vector<UINT>{WM_USER + 1}));
    rec->Clear();
    Pump();
    std::vector<WPARAM> order;
    for (const auto& m : rec->messages)
        if (m.message == WM_USER)
            order.push_back(m.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage)
{
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER + 5, 2, 0);
    PostMessage(a, WM_USER + 9, 3, 0);
    MSG msg;
    struct Case {
        HWND hwnd;
        UINT min, max;
        BOOL found;
        WPARAM wParam;
    };
    // A range of 0 to 0 means no range filter, and window 0 means any window. The third case finds
    // nothing because the message with that number belongs to b. PM_NOREMOVE keeps the queue the
    // same for each case.
    const Case cases[] = {
        {b, 0, 0, TRUE, 2},
        {0, WM_USER + 8, WM_USER + 10, TRUE, 3},
        {a, WM_USER + 5, WM_USER + 5, FALSE, 0},
        {0, WM_USER + 20, WM_USER + 30, FALSE, 0},
    };
    for (const Case& c : cases) {
        BOOL found = PeekMessage(&msg, c.hwnd, c.min, c.max, PM_NOREMOVE);
        EXPECT_EQ(found, c.found) << c.hwnd << " " << c.min;
        if (found) {
            EXPECT_EQ(msg.wParam, c.wParam);
        }
    }
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1) << "PM_NOREMOVE left the first one first";
    // Takes the second message from between the other two, which then still come in the order they
    // were posted.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, GetMessageAnswersFalseOnQuitAfterWhatWasPostedBefore)
{
    PostMessage(a, WM_USER, 1, 0);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // FALSE is what ends a message loop. The message is filled in all the same, with the exit code
    // 3 from PostQuitMessage in wParam.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessageQueue, PumpLeavesQuitForTheMessageLoop)
{
    PostQuitMessage(0);
    // Pump has to leave WM_QUIT in the queue. If it took it, a pump inside a handler would keep
    // the outer loop from ever learning that the program is to end.
    Pump();
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
}

TEST_F(MessageQueue, PaintAndTimerComeOnlyOnceTheQueueIsEmpty)
{
    // The timer is long due after 50 ms and the paint is asked for before anything is posted, yet
    // both come after the posted messages. The five intervals that passed give one WM_TIMER, not
    // five.
    SetTimer(a, 9, 10, nullptr);
    headless::AdvanceClock(50);
    InvalidateRect(a, nullptr, TRUE);
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(a, WM_USER, 1, 0);
    Pump();
    EXPECT_EQ(rec->MessagesOf(a, {WM_USER, WM_PAINT, WM_TIMER}),
              (std::vector<UINT>{WM_USER, WM_USER, WM_PAINT, WM_TIMER}));
}

// A window just shown reaches the screen before the input that waits is
// read; once shown, input comes before painting again.
TEST_F(MessageQueue, AWindowJustShownIsOnTheScreenBeforeTheInputWaitingIsRead)
{
    // There is no Pump after creation, so the window's first frame is still due when the click is
    // queued.
    HWND shown = rec->CreateTopLevel(0, 300, 200, 100);
    HWND child = rec->CreateChild(shown, 10, 10, 50, 20);
    POINT p{5, 5};
    ClientToScreen(child, &p);
    headless::Click(p.x, p.y);
    int presentsAtClick = -1;
    rec->handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The count is taken at the moment the click is handled. It starts at -1, so a click that
        // never came could not be mistaken for one that came before the first frame.
        if (msg == WM_LBUTTONDOWN && presentsAtClick < 0)
            presentsAtClick = headless::PresentCount(shown);
        return std::nullopt;
    };
    Pump();
    EXPECT_EQ(rec->MessagesOf(child, {WM_PAINT, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_PAINT, WM_LBUTTONDOWN}));
    EXPECT_EQ(presentsAtClick, 1);

    rec->Clear();
    // The window has been on the screen by now, so the usual order applies and the click overtakes
    // the repaint.
    InvalidateRect(child, nullptr, TRUE);
    headless::AdvanceClock(5000); // no double click
    headless::Click(p.x, p.y);
    Pump();
    EXPECT_EQ(rec->MessagesOf(child, {WM_PAINT, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_PAINT}));
}

// A first frame that never gets painted (its window never validates) keeps
// the input away for a bounded number of looks only.
TEST_F(MessageQueue, AWindowThatNeverValidatesStillLetsTheInputIn)
{
    HWND shown = rec->CreateTopLevel(0, 300, 200, 100);
    rec->handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_PAINT && hwnd == shown)
            return 0; // no BeginPaint: the window stays due
        return std::nullopt;
    };
    POINT p{5, 5};
    ClientToScreen(shown, &p);
    headless::Click(p.x, p.y);
    MSG msg;
    bool clicked = false;
    // The window is always due for painting, so PeekMessage has something to give on every turn.
    // The limit only keeps the test from running forever if the click is never let through.
    for (int i = 0; i < 10000 && !clicked; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        clicked = msg.message == WM_LBUTTONDOWN;
        DispatchMessage(&msg);
    }
    EXPECT_TRUE(clicked);
    // Default handling is restored and the window validated, so it is not left asking for WM_PAINT
    // without end after the test.
    rec->handler = nullptr;
    ValidateRect(shown, nullptr);
}

TEST_F(MessageQueue, ManyInvalidationsInOneHandlerCostOnePaint)
{
    HWND child = rec->CreateChild(a, 10, 10, 50, 50);
    Pump();
    rec->Clear();
    rec->handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER)
            for (int i = 0; i < 100; ++i) {
                // A hundred different one-pixel rectangles are marked in each window, and they add
                // up to one update area per window instead of a hundred paints.
                RECT r{i, 0, i + 1, 1};
                InvalidateRect(child, &r, TRUE);
                InvalidateRect(a, &r, FALSE);
            }
        return std::nullopt;
    };
    // SendMessage returns only when the handler is done, so a count of 0 afterwards shows that
    // InvalidateRect just marks the area and leaves the painting to the queue.
    SendMessage(a, WM_USER, 0, 0);
    EXPECT_EQ(rec->Count(a, WM_PAINT) + rec->Count(child, WM_PAINT), 0) << "nothing paints inside the handler";
    Pump();
    EXPECT_EQ(rec->Count(a, WM_PAINT), 1);
    EXPECT_EQ(rec->Count(child, WM_PAINT), 1);
    // Parents paint before their children.
    auto paints = rec->MessagesOf(0, {WM_PAINT});
    ASSERT_EQ(paints.size(), 2u);
    std::vector<HWND> order;
    for (const auto& m : rec->messages)
        if (m.message == WM_PAINT)
            order.push_back(m.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{a, child}));
}

TEST_F(MessageQueue, PaintHandlerThatOnlyPassesOnDoesNotRepaintForever)
{
    int paints = 0;
    // The handler counts and passes on without painting. If the default left the window invalid,
    // WM_PAINT would stay due and Pump would never run dry.
    rec->handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_PAINT)
            ++paints;
        return std::nullopt; // DefWindowProc validates
    };
    InvalidateRect(a, nullptr, FALSE);
    Pump();
    EXPECT_EQ(paints, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueue, HiddenAndMinimisedWindowsDoNotPaint)
{
    // The style has no WS_VISIBLE, so this window starts hidden.
    HWND hidden = rec->CreateTopLevel(0, 0, 50, 50, WS_OVERLAPPEDWINDOW);
    InvalidateRect(hidden, nullptr, TRUE);
    ShowWindow(b, SW_MINIMIZE);
    Pump();
    rec->Clear();
    InvalidateRect(b, nullptr, TRUE);
    // UpdateWindow normally paints at once if something is invalid, so this shows that even a
    // direct request does not paint a minimised or a hidden window.
    UpdateWindow(b);
    UpdateWindow(hidden);
    Pump();
    EXPECT_EQ(rec->Count(hidden, WM_PAINT), 0);
    EXPECT_EQ(rec->Count(b, WM_PAINT), 0);
    // Showing the window brings the paint that was held back, and only one.
    ShowWindow(hidden, SW_SHOW);
    Pump();
    EXPECT_EQ(rec->Count(hidden, WM_PAINT), 1);
}

TEST_F(MessageQueue, UpdateWindowPaintsAtOnceAndOnlyWhenSomethingIsInvalid)
{
    UpdateWindow(a);
    EXPECT_EQ(rec->Count(a, WM_PAINT), 0);
    RECT r{1, 1, 5, 5};
    InvalidateRect(a, &r, TRUE);
    RECT update;
    // FALSE asks for the rectangle only, without having the background erased, so the single
    // WM_ERASEBKGND counted below comes from the paint itself. After painting there is no update
    // area left and the same call answers FALSE.
    EXPECT_TRUE(GetUpdateRect(a, &update, FALSE));
    EXPECT_EQ(update.left, 1);
    EXPECT_EQ(update.right, 5);
    UpdateWindow(a);
    EXPECT_EQ(rec->Count(a, WM_PAINT), 1);
    EXPECT_EQ(rec->Count(a, WM_ERASEBKGND), 1);
    EXPECT_FALSE(GetUpdateRect(a, &update, FALSE));
}

TEST_F(MessageQueue, InternalPaintAsksForWmPaintWithNothingInvalid)
{
    // Asks for the message alone. Since no area is invalid, there is no background to erase.
    RedrawWindow(a, nullptr, RDW_INTERNALPAINT);
    Pump();
    EXPECT_EQ(rec->Count(a, WM_PAINT), 1);
    EXPECT_EQ(rec->Count(a, WM_ERASEBKGND), 0);
    rec->Clear();
    // RDW_UPDATENOW paints before the call returns, so no Pump is needed. The erase is recorded
    // after WM_PAINT because it is sent from within its handling.
    RedrawWindow(b, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(rec->MessagesOf(b, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}))
        << "painted at once";
}

TEST_F(MessageQueue, ValidateRectTakesBackWhatItCovers)
{
    RECT top{0, 0, 100, 10};
    InvalidateRect(a, &top, FALSE);
    // Covers exactly what was invalidated, so nothing is left to paint and no WM_PAINT is made.
    ValidateRect(a, &top);
    Pump();
    EXPECT_EQ(rec->Count(a, WM_PAINT), 0);
}

TEST_F(MessageQueue, WaitingWithNothingThatCouldEverArriveStopsTheTestLoudly)
{
    // Empties the queue first, so that GetMessage really has nothing to return. EXPECT_DEATH runs
    // the call in a child process and looks for the text in its error output, so this process goes
    // on.
    Pump();
    MSG msg;
    EXPECT_DEATH(GetMessage(&msg, 0, 0, 0), "no timer runs and no input is queued");
}

TEST_F(MessageQueue, FrameIsRepaintedWhenItIsDueWithoutAClientPaint)
{
    // The caption is part of the frame, so changing the text makes only WM_NCPAINT due. In the new
    // window below the client area is due as well, and the frame is painted from within WM_PAINT.
    SetWindowText(a, "A new caption");
    Pump();
    EXPECT_EQ(rec->Count(a, WM_NCPAINT), 1);
    EXPECT_EQ(rec->Count(a, WM_PAINT), 0);
    rec->Clear();
    HWND framed = rec->CreateTopLevel(0, 0, 100, 100);
    Pump();
    EXPECT_EQ(rec->MessagesOf(framed, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}))
        << "BeginPaint sends the frame's paint and then the erase";
}

} // namespace

// A close signal ends the session from the outermost loop only (GetMessage
// with no handler running): one that comes while a handler runs (a save that
// pumps the queue) or while a message box is open waits for them, then every
// window is asked and closed.
TEST_F(MessageQueue, ACloseSignalWaitsForTheHandlerAndItsMessageBoxThenClosesEveryWindow)
{
    static std::vector<std::string> order;
    // The list is static and outlives the test, so entries from an earlier run in the same process
    // have to go.
    order.clear();
    rec->handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER && hwnd == a) {
            raise(SIGTERM);
            // The signal is pending here. Were Pump to act on it, b would be destroyed while this
            // handler is still at work, and the entry below would say so.
            Pump(); // the queue pumped inside a handler does not act on it
            order.push_back(IsWindow(b) ? "pumped" : "closed while pumping");
            // The box is answered by a timer, after a second signal came.
            SetTimer(0, 0, 100, [](HWND, UINT, UINT id, DWORD) {
                // Runs from the message box's own loop. The timer would go on firing, so it stops
                // itself first, by the id it was handed, since it was set without a window. Return
                // then answers the box.
                KillTimer(0, id);
                raise(SIGHUP);
                headless::KeyPress(VK_RETURN);
            });
            MessageBox(a, "Saving", "Notes", MB_OK);
            order.push_back(IsWindow(b) ? "box answered" : "closed under the box");
            return 0;
        }
        if (msg == WM_QUERYENDSESSION)
            order.push_back("asked");
        return std::nullopt;
    };
    PostMessage(a, WM_USER, 0, 0);
    Pump();
    // No "asked" yet: the handler has returned, but it was called from Pump, which leaves the
    // pending signal alone.
    EXPECT_EQ(order, (std::vector<std::string>{"pumped", "box answered"}));
    EXPECT_TRUE(IsWindow(a)) << "peeking at the queue does not act on it";

    // Gives GetMessage a message to return after it has closed the windows. Each of the two
    // windows is asked once, which adds the two "asked" entries.
    PostMessage(0, WM_USER + 7, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER + 7));
    EXPECT_EQ(order, (std::vector<std::string>{"pumped", "box answered", "asked", "asked"}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));

    // Both signals were one request: it is spent.
    PostMessage(0, WM_USER + 8, 0, 0);
    // A second session end held over from SIGHUP would find no window left and make GetMessage
    // answer FALSE with WM_QUIT, as the next test shows.
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER + 8));
}

TEST_F(MessageQueue, ACloseSignalWithNoWindowEndsTheLoop)
{
    // With no window left to ask or close, the signal turns into WM_QUIT. Each pass raises a new
    // signal and takes its quit, so the three do not run into each other.
    DestroyWindow(a);
    DestroyWindow(b);
    Pump();
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        raise(signal);
        MSG msg;
        EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
        EXPECT_EQ(msg.message, UINT(WM_QUIT));
    }
}
