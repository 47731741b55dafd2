// SUBCLASSWNDPROC through the engine: what MsgQueue sees, what the handler
// can change, AfterDefProcess, the messages that raise nothing, and nested
// messages that must not disturb the call they interrupt.

#include "msgtap_fixture.h"

#include "platform/kernel.h"

#include <algorithm>

namespace msgtap_test {
namespace {

constexpr UINT Msg1 = WM_USER + 1;
constexpr UINT Msg2 = WM_USER + 2;
constexpr UINT Msg3 = WM_USER + 3;

class MsgTapWindowProc : public MsgTapTest {
protected:
    void SetUp() override
    {
        MsgTapTest::SetUp();
        tapper = NewTapper();
        target = NewTarget();
        Subclass(tapper, target);
        log.clear();
    }

    HCTL tapper = 0;
    HWND target = 0;
};

TEST_F(MsgTapWindowProc, MsgQueueComesFirstWithTheMessageAndAPointerWideLParam)
{
    int block = 0; // the lParam of a message may point at data
    const LPARAM pointer = reinterpret_cast<LPARAM>(&block);
    EXPECT_EQ(SendMessage(target, Msg1, 0xBEEF, pointer), TargetAnswer(Msg1));
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg1, 0xBEEF, pointer),
                                      Window(target, Msg1, 0xBEEF, pointer)}));
}

TEST_F(MsgTapWindowProc, RetvalReplacesTheAnswerUnlessItStaysAt4095)
{
    struct Case {
        intptr_t retval;
        LRESULT answer;
        bool windowCalled;
    };
    const Case cases[] = {
        {0x0FFF, TargetAnswer(Msg1), true},      // 4095 cannot be made the answer
        {0, 0, false},                           // 0 answers the message
        {-1, -1, false},
        {0x10000FFF, 0x10000FFF, false},         // the high word alone counts as a change
        {0x7FFFFFFF, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retval);
        onMsgQueue = [&](engine::EventArgs& args) {
            EXPECT_EQ(args.Long("retval"), 0x0FFF);
            args.Long("retval") = c.retval;
        };
        log.clear();
        EXPECT_EQ(SendMessage(target, Msg1, 1, 2), c.answer);
        EXPECT_EQ(log.size(), c.windowCalled ? 2u : 1u);
    }
}

TEST_F(MsgTapWindowProc, ChangedParametersArePassedOn)
{
    const HWND other = NewTarget();
    struct Case {
        const char* name;
        std::function<void(engine::EventArgs&)> change;
        Seen reaches;
    };
    const Case cases[] = {
        {"msg to 0", [](engine::EventArgs& a) { a.Integer("msg") = 0; }, Window(target, WM_NULL, 7, 9)},
        {"wp", [](engine::EventArgs& a) { a.Integer("wp") = -2; }, Window(target, Msg1, 0xFFFE, 9)},
        {"lp", [](engine::EventArgs& a) { a.Long("lp") = intptr_t(0x123456789ALL); },
         Window(target, Msg1, 7, intptr_t(0x123456789ALL))},
        // The old procedure of the subclassed window is called, with the other handle.
        {"wnd", [&](engine::EventArgs& a) { a.Integer("wnd") = int16_t(other); }, Window(other, Msg1, 7, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onMsgQueue = c.change;
        log.clear();
        SendMessage(target, Msg1, 7, 9);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], c.reaches);
    }
}

TEST_F(MsgTapWindowProc, NoEventForDestroyOrMessagesFrom0x1000)
{
    const UINT registered = RegisterWindowMessage("MsgTapTestMessage");
    ASSERT_GE(registered, 0xC000);
    for (UINT msg : {UINT(0x1000), UINT(0x7FFF), registered}) {
        SCOPED_TRACE(msg);
        log.clear();
        EXPECT_EQ(SendMessage(target, msg, 3, 4), TargetAnswer(msg));
        EXPECT_EQ(log, std::vector<Seen>{Window(target, msg, 3, 4)});
    }
    log.clear();
    SendMessage(target, 0x0FFF, 0, 0);
    EXPECT_EQ(log.front(), Event("MsgQueue", target, 0x0FFF));

    log.clear();
    DestroyWindow(target);
    for (const Seen& seen : log) {
        EXPECT_EQ(seen.what, "window") << "an event for message 0x" << std::hex << seen.msg;
    }
    EXPECT_NE(std::find(log.begin(), log.end(), Window(target, WM_DESTROY)), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), Window(target, WM_NCDESTROY)), log.end());
}

// A message that reaches the procedure for a window without a row (one that
// another subclasser still chains to after we let it go) has no procedure of
// ours to go to: the default window procedure answers, and nothing is raised.
TEST_F(MsgTapWindowProc, AWindowWithoutARowGetsTheDefaultProcedure)
{
    const auto windowProc = reinterpret_cast<WNDPROC>(GetProcAddress(Library(), "SUBCLASSWNDPROC"));
    ASSERT_NE(windowProc, nullptr);
    const HWND stranger = NewTarget();
    log.clear();
    EXPECT_EQ(windowProc(stranger, Msg1, 1, 2), DefWindowProc(stranger, Msg1, 1, 2));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(windowProc(target, Msg1, 1, 2), TargetAnswer(Msg1)); // a window with a row is served
}

TEST_F(MsgTapWindowProc, DestroyPutsTheOldProcedureBackBeforeTheWindowSeesIt)
{
    onTargetMessage = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_DESTROY) {
            EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), TargetProcHandle());
        }
        return false;
    };
    EXPECT_NE(GetWindowLong(target, GWL_WNDPROC), TargetProcHandle());
    DestroyWindow(target);
    // The row is free again: the same handle, if the platform hands it out
    // again, or any other window can be taken.
    const HWND next = NewTarget();
    EXPECT_NO_THROW(Subclass(tapper, next));
}

TEST_F(MsgTapWindowProc, AfterDefProcessFollowsTheWindowWithTheChangedMessage)
{
    onMsgQueue = [](engine::EventArgs& args) {
        args.Integer("doDef") = 1;
        args.Integer("msg") = int16_t(Msg2);
    };
    onAfterDefProcess = [&](engine::EventArgs& args) { EXPECT_EQ(args.Count(), 2); };
    EXPECT_EQ(SendMessage(target, Msg1, 5, 6), TargetAnswer(Msg2));
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg1, 5, 6), Window(target, Msg2, 5, 6),
                                      Event("AfterDefProcess", target, Msg2)}));

    // doDef was cleared: the next message has no AfterDefProcess.
    onMsgQueue = nullptr;
    log.clear();
    SendMessage(target, Msg1, 0, 0);
    EXPECT_EQ(log.size(), 2u);
}

// A handler that answers through retval has had its answer; a doDef it set
// as well must not make a later, unrelated message raise AfterDefProcess.
TEST_F(MsgTapWindowProc, AnAnswerByRetvalClearsDoDef)
{
    onMsgQueue = [](engine::EventArgs& args) {
        args.Integer("doDef") = 1;
        args.Long("retval") = 0;
    };
    EXPECT_EQ(SendMessage(target, Msg1, 0, 0), 0);
    EXPECT_EQ(log, std::vector<Seen>{Event("MsgQueue", target, Msg1)});

    onMsgQueue = [](engine::EventArgs& args) { EXPECT_EQ(args.Integer("doDef"), 0); };
    log.clear();
    EXPECT_EQ(SendMessage(target, Msg2, 0, 0), TargetAnswer(Msg2));
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg2), Window(target, Msg2)}));
}

TEST_F(MsgTapWindowProc, EventsGoToTheInstanceThatSubclassedTheWindow)
{
    const HCTL second = NewTapper();
    const HWND other = NewTarget();
    Subclass(second, other);
    std::vector<HCTL> raisedOn;
    onMsgQueue = [&](engine::EventArgs& args) { raisedOn.push_back(args.Control()); };
    SendMessage(target, Msg1, 0, 0);
    SendMessage(other, Msg1, 0, 0);
    SendMessage(target, Msg1, 0, 0);
    EXPECT_EQ(raisedOn, (std::vector<HCTL>{tapper, second, tapper}));
}

// Rows freed by a window's own destruction and by its instance's, then taken
// again by new windows: every message, each to another window than the one
// before (so the row of the last message never serves), still reaches the
// instance that holds its window now, and a released window raises nothing.
TEST_F(MsgTapWindowProc, EveryWindowFindsItsOwnRowAfterRowsAreFreedAndRetaken)
{
    const HCTL second = NewTapper();
    const HCTL third = NewTapper();
    std::vector<HWND> windows{target};
    std::vector<HCTL> owners{tapper};
    for (HCTL owner : {second, third, tapper, second, third}) {
        windows.push_back(NewTarget());
        owners.push_back(owner);
        Subclass(owner, windows.back());
    }
    DestroyWindow(windows[3]);  // row 3 freed by the window itself
    Host().DestroyControl(third); // rows 2 and 5 freed by their instance
    const HWND released[] = {windows[2], windows[5]};
    windows.erase(windows.begin() + 5);
    owners.erase(owners.begin() + 5);
    windows.erase(windows.begin() + 2, windows.begin() + 4);
    owners.erase(owners.begin() + 2, owners.begin() + 4);
    for (HCTL owner : {second, tapper}) { // they take the freed rows again
        windows.push_back(NewTarget());
        owners.push_back(owner);
        Subclass(owner, windows.back());
    }

    std::vector<HCTL> raisedOn;
    onMsgQueue = [&](engine::EventArgs& args) { raisedOn.push_back(args.Control()); };
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = windows.size(); i-- > 0;)
            EXPECT_EQ(SendMessage(windows[i], Msg1, 0, 0), TargetAnswer(Msg1));
    std::vector<HCTL> expected(owners.rbegin(), owners.rend());
    expected.insert(expected.end(), owners.rbegin(), owners.rend());
    EXPECT_EQ(raisedOn, expected);

    raisedOn.clear();
    for (HWND hwnd : released)
        EXPECT_EQ(SendMessage(hwnd, Msg1, 0, 0), TargetAnswer(Msg1));
    EXPECT_TRUE(raisedOn.empty());
}

// A handler that sends a message to another subclassed window: the nested
// call finds its own row, and since doDef is one shared cell it takes the
// AfterDefProcess that the outer handler asked for; the outer call then goes
// on with its own row and cells.
TEST_F(MsgTapWindowProc, NestedCallFromAHandlerKeepsEachCallsRowAndCells)
{
    const HWND other = NewTarget();
    Subclass(tapper, other);
    onMsgQueue = [&](engine::EventArgs& args) {
        if (args.Integer("msg") != int16_t(Msg1))
            return;
        args.Integer("doDef") = 1;
        EXPECT_EQ(SendMessage(other, Msg2, 2, 0), TargetAnswer(Msg2));
    };
    log.clear();
    EXPECT_EQ(SendMessage(target, Msg1, 1, 0), TargetAnswer(Msg1));
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg1, 1), Event("MsgQueue", other, Msg2, 2),
                                      Window(other, Msg2, 2), Event("AfterDefProcess", other, Msg2),
                                      Window(target, Msg1, 1)}));
}

// The window's own procedure (reached in the AfterDefProcess path) sends
// messages to the same window and to another one, and the AfterDefProcess
// handler sends one more; the outer call still reports its own message and
// answers what its window answered.
TEST_F(MsgTapWindowProc, NestedCallsInsideTheWindowKeepTheHeldAnswer)
{
    const HWND other = NewTarget();
    Subclass(tapper, other);
    log.clear();
    onMsgQueue = [&](engine::EventArgs& args) {
        if (args.Integer("msg") == int16_t(Msg1))
            args.Integer("doDef") = 1;
        if (args.Integer("msg") == int16_t(Msg3))
            args.Long("retval") = 33;
    };
    onTargetMessage = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* answer) {
        if (hwnd != target || msg != Msg1)
            return false;
        EXPECT_EQ(SendMessage(target, Msg2, 0, 0), TargetAnswer(Msg2));
        EXPECT_EQ(SendMessage(other, Msg2, 0, 0), TargetAnswer(Msg2));
        *answer = 11;
        return true;
    };
    onAfterDefProcess = [&](engine::EventArgs&) { EXPECT_EQ(SendMessage(other, Msg3, 0, 0), 33); };

    EXPECT_EQ(SendMessage(target, Msg1, 0, 0), 11);
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg1), Window(target, Msg1),
                                      Event("MsgQueue", target, Msg2), Window(target, Msg2),
                                      Event("MsgQueue", other, Msg2), Window(other, Msg2),
                                      Event("AfterDefProcess", target, Msg1), Event("MsgQueue", other, Msg3)}));
}

// A handler that ends its own instance (which gives the window its procedure
// back and frees the row) and has another instance subclass another window,
// which takes the freed row: the interrupted call goes on with the row it
// found, not with what the row holds now.
TEST_F(MsgTapWindowProc, ARowFreedAndRetakenDuringTheHandlerDoesNotRedirectTheCall)
{
    const HCTL second = NewTapper();
    const HWND replacement = NewPlainWindow();
    onMsgQueue = [&](engine::EventArgs& args) {
        if (args.Control() != tapper)
            return;
        Host().DestroyControl(tapper);
        Subclass(second, replacement);
        args.Integer("doDef") = 1;
    };
    std::vector<HCTL> afterDefOn;
    onAfterDefProcess = [&](engine::EventArgs& args) { afterDefOn.push_back(args.Control()); };
    log.clear();
    EXPECT_EQ(SendMessage(target, Msg1, 0, 0), TargetAnswer(Msg1));
    EXPECT_EQ(log, (std::vector<Seen>{Event("MsgQueue", target, Msg1), Window(target, Msg1)}));
    // AfterDefProcess was for the instance that is gone, not for the row's new owner.
    EXPECT_TRUE(afterDefOn.empty());
    EXPECT_EQ(GetWindowLong(target, GWL_WNDPROC), TargetProcHandle());
}

} // namespace
} // namespace msgtap_test
