// Creation and destruction: the order of their messages, the ways a
// procedure can fail or end them, and what a handle answers afterwards.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <vector>

namespace {

// The list is a filter: MessagesOf picks out of the Recorder's record the messages of one window
// that appear here, in the order they came. A test then compares a whole vector, so a message that
// is missing, repeated or out of order fails it, and so does an unexpected one, such as WM_DESTROY
// during a successful creation. A message left out of this list would pass unnoticed.
const std::vector<UINT> Lifecycle = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,   WM_SIZE,
                                     WM_MOVE,          WM_SHOWWINDOW, WM_DESTROY,  WM_NCDESTROY, WM_PARENTNOTIFY};

class WindowLifecycle : public PlatformTest {};

TEST_F(WindowLifecycle, TopLevelCreationSendsItsMessagesInOrder)
{
    Recorder rec;
    HWND hwnd = rec.CreateTopLevel(10, 20, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(rec.MessagesOf(hwnd, Lifecycle),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW}));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // IsWindowVisible answers from the platform's own state and the headless calls from the native
    // side, so both are asked: one could be right while the other lags behind.
    EXPECT_TRUE(headless::IsNativeShown(hwnd));
    EXPECT_EQ(headless::NativeTitle(hwnd), "Recorder");
}

TEST_F(WindowLifecycle, ChildCreationIsAnnouncedToTheParentUnlessAskedNotTo)
{
    Recorder rec;
    HWND parent = rec.CreateTopLevel(0, 0, 300, 200);
    // Drops what the parent received during its own creation, so whatever is found for it below
    // was caused by the child.
    rec.Clear();
    HWND child = rec.CreateChild(parent, 5, 6, 50, 40, 77);
    ASSERT_NE(child, 0);
    // Unlike the top-level list, this one does not open with WM_GETMINMAXINFO: a plain child is
    // created without being asked for its size limits.
    EXPECT_EQ(rec.MessagesOf(child, Lifecycle),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    auto notify = rec.Last(parent, WM_PARENTNOTIFY);
    // The result is dereferenced next, so an absent message has to end the test here.
    ASSERT_TRUE(notify);
    EXPECT_EQ(notify->wParam, WM_CREATE);
    // lParam packs the child's handle in the low word and its id in the high word: id 77 is 0x4D,
    // giving 0x004D0000 plus the handle. This works only while handles fit in 16 bits.
    EXPECT_EQ(LoWord(uint64_t(notify->lParam)), child);
    EXPECT_EQ(HiWord(uint64_t(notify->lParam)), 77);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 77);
    EXPECT_EQ(GetParent(child), parent);

    // Without this the first child's WM_PARENTNOTIFY would still be counted and the expected 0
    // could not hold.
    rec.Clear();
    HWND quiet = rec.CreateChild(parent, 0, 0, 10, 10, 78, WS_CHILD, WS_EX_NOPARENTNOTIFY);
    ASSERT_NE(quiet, 0);
    EXPECT_EQ(rec.Count(parent, WM_PARENTNOTIFY), 0);
}

TEST_F(WindowLifecycle, ChildPositionIsRelativeToTheParentsClientArea)
{
    Recorder rec;
    HWND parent = rec.CreateTopLevel(100, 50, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = rec.CreateChild(parent, 5, 6, 50, 40);
    RECT client;
    GetClientRect(parent, &client);
    POINT origin{0, 0};
    // The origin is asked for, not computed from 100, 50, because the frame and caption lie
    // between. With the insets of 4 and 24 that WS_OVERLAPPEDWINDOW has, it is 104, 74 and the
    // child's corner 109, 80 on the screen.
    ClientToScreen(parent, &origin);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, origin.x + 5);
    EXPECT_EQ(r.top, origin.y + 6);
    EXPECT_EQ(r.right - r.left, 50);
    auto move = rec.Last(child, WM_MOVE);
    ASSERT_TRUE(move);
    // WM_MOVE carries the place in the parent's client area, not on the screen as GetWindowRect
    // does. The words are read as signed because a child may lie left of or above that origin.
    EXPECT_EQ(SignedLoWord(uint64_t(move->lParam)), 5);
    EXPECT_EQ(SignedHiWord(uint64_t(move->lParam)), 6);
}

TEST_F(WindowLifecycle, FailedCreationIsUndone)
{
    // One way to refuse creation: the handler gives answer to failingMessage, and expected is
    // everything from Lifecycle the window may then receive.
    struct Case {
        const char* name;
        UINT failingMessage;
        LRESULT answer;
        std::vector<UINT> expected;
    };
    // The two rows differ in how far creation got. Refused at WM_NCCREATE, the window gets
    // WM_NCDESTROY alone; refused at WM_CREATE, it gets WM_DESTROY first, as a window that had
    // been set up.
    const Case cases[] = {
        {"WM_NCCREATE answering 0", WM_NCCREATE, 0, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}},
        {"WM_CREATE answering -1",
         WM_CREATE,
         -1,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        // A value returned here becomes the procedure's answer, while an empty optional leaves the
        // message to the Recorder's usual handling. The handler must be set before CreateTopLevel,
        // since the messages it answers are sent inside that call.
        rec.handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == c.failingMessage)
                return c.answer;
            return std::nullopt;
        };
        HWND hwnd = rec.CreateTopLevel(0, 0, 100, 100);
        EXPECT_EQ(hwnd, 0);
        ASSERT_FALSE(rec.messages.empty());
        // Creation returned 0, so the handle of the half-made window can only be had from the
        // first message it received.
        HWND made = rec.messages.front().hwnd;
        EXPECT_EQ(rec.MessagesOf(made, Lifecycle), c.expected);
        EXPECT_FALSE(IsWindow(made));
        EXPECT_FALSE(headless::NativeWindowExists(made));
        // Unregistering fails while a window of the class exists, so success is a further sign
        // that nothing was left behind.
        EXPECT_TRUE(UnregisterClass(Recorder::ClassName, 0)) << "no window of the class is left";
    }
}

TEST_F(WindowLifecycle, StyleChangedDuringNcCreateIsWhatLaterCodeSees)
{
    Recorder rec;
    LONG seenAtCreate = 0;
    rec.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The parent and the child both pass through this handler. The new bit is added to the
        // current style, which keeps WS_CHILD and the rest in place. If creation went on with a
        // copy of the style taken before WM_NCCREATE, the bit would be lost in one of the two
        // checks below.
        if (msg == WM_NCCREATE)
            SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | LBS_MULTIPLESEL);
        // The child is created last, so its style is the one that remains in seenAtCreate.
        if (msg == WM_CREATE)
            seenAtCreate = GetWindowLong(hwnd, GWL_STYLE);
        return std::nullopt;
    };
    HWND parent = rec.CreateTopLevel(0, 0, 200, 200);
    HWND child = rec.CreateChild(parent, 0, 0, 50, 50);
    EXPECT_TRUE(seenAtCreate & LBS_MULTIPLESEL);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & LBS_MULTIPLESEL);
}

TEST_F(WindowLifecycle, DestructionGoesParentFirstThenNcDestroyChildrenFirst)
{
    Recorder rec;
    HWND top = rec.CreateTopLevel(0, 0, 300, 300);
    // The tree has two levels under top: a holds a1, and b is a's sibling. The depth shows whether
    // children are finished before their parent, and the sibling whether one branch is finished
    // before the next.
    HWND a = rec.CreateChild(top, 0, 0, 100, 100, 1);
    HWND a1 = rec.CreateChild(a, 0, 0, 10, 10, 2);
    HWND b = rec.CreateChild(top, 100, 0, 100, 100, 3);
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(top));

    // MessagesOf looks at one window at a time, so the order between windows has to be gathered
    // here as pairs.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : rec.messages)
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            order.push_back({m.hwnd, m.message});
    // Two separate walks of the tree: WM_DESTROY goes to each window before its children, then
    // WM_NCDESTROY to each after its children. The second walk starts only when the first has
    // reached b.
    std::vector<std::pair<HWND, UINT>> expected = {
        {top, WM_DESTROY},  {a, WM_DESTROY},    {a1, WM_DESTROY}, {b, WM_DESTROY},
        {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    for (HWND hwnd : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(headless::NativeWindowExists(top));
}

TEST_F(WindowLifecycle, DestroyedAndUnknownHandlesAnswerZeroAndChangeNothing)
{
    Recorder rec;
    HWND hwnd = rec.CreateTopLevel(0, 0, 100, 100);
    // The timer and the posted message are left pending, with no Pump before the destruction, so
    // there is something for it to discard.
    SetTimer(hwnd, 1, 100, nullptr);
    PostMessage(hwnd, WM_USER, 1, 2);
    ASSERT_TRUE(DestroyWindow(hwnd));
    rec.Clear();
    // One handle was valid a moment ago and the other was not handed out in this test; both must
    // get the same answers.
    for (HWND h : {hwnd, HWND(0x7777)}) {
        SCOPED_TRACE(h);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
        EXPECT_EQ(GetWindowLong(h, GWL_STYLE), 0);
        EXPECT_EQ(SetWindowLong(h, GWL_STYLE, WS_VISIBLE), 0);
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_EQ(SetFocus(h), 0);
        EXPECT_EQ(SetTimer(h, 2, 10, nullptr), 0);
    }
    // A full second is ten periods of the first timer and a hundred of the one refused in the
    // loop, so either would fire in the Pump below if it were still set.
    headless::AdvanceClock(1000);
    EXPECT_EQ(Pump(), 0) << "its timer and queued message died with it";
    EXPECT_TRUE(rec.messages.empty());
}

TEST_F(WindowLifecycle, WindowDestroyedInsideItsOwnProcedureStaysSafeUntilItReturns)
{
    Recorder rec;
    HWND hwnd = rec.CreateTopLevel(0, 0, 100, 100);
    bool alive = true;
    // Starts at a value that is neither the handler's 7 nor the expected 0, so a nested send that
    // did not happen would show.
    LRESULT nested = -5;
    rec.handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) {
            EXPECT_TRUE(DestroyWindow(h));
            alive = IsWindow(h);
            // The handler would answer 7, so the 0 expected below means the message did not reach
            // the procedure of the destroyed window.
            nested = SendMessage(h, WM_USER + 1, 0, 0);
            EXPECT_FALSE(DestroyWindow(h)) << "a second destruction does nothing";
            return 42;
        }
        if (msg == WM_USER + 1)
            return 7;
        return std::nullopt;
    };
    // The answer has to come back through a call whose window no longer exists, so dispatching
    // must not depend on the window after the procedure returns.
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 42);
    EXPECT_FALSE(alive);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(rec.Count(hwnd, WM_DESTROY), 1);
    EXPECT_EQ(rec.Count(hwnd, WM_NCDESTROY), 1);
}

TEST_F(WindowLifecycle, DestroyingAWindowAgainFromItsOwnDestroyIsRefused)
{
    Recorder rec;
    HWND hwnd = rec.CreateTopLevel(0, 0, 100, 100);
    // Starts TRUE so that the check below also fails if WM_DESTROY does not arrive.
    BOOL again = TRUE;
    rec.handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_DESTROY) {
            // If this inner call were accepted it would send WM_DESTROY again, and the handler
            // would call itself without end. The outer destruction has to go on to the single
            // WM_NCDESTROY.
            again = DestroyWindow(h);
            EXPECT_TRUE(IsWindow(h)) << "still a window while it is being destroyed";
        }
        return std::nullopt;
    };
    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(again);
    EXPECT_EQ(rec.Count(hwnd, WM_NCDESTROY), 1);
}

TEST_F(WindowLifecycle, OwnedWindowsGoWithTheirOwner)
{
    Recorder rec;
    HWND owner = rec.CreateTopLevel(0, 0, 300, 300);
    // The last argument is the owner. This is a separate top-level window and not a child, so it
    // would not be reached by walking the owner's children.
    HWND owned = rec.CreateTopLevel(10, 10, 100, 100, WS_POPUP | WS_VISIBLE, 0, owner);
    ASSERT_NE(owned, 0);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner) << "a popup names its owner as its parent";
    ASSERT_TRUE(DestroyWindow(owner));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(rec.Count(owned, WM_NCDESTROY), 1);
}

TEST_F(WindowLifecycle, ShutdownDestroysEveryWindowWithItsMessages)
{
    Recorder rec;
    HWND top = rec.CreateTopLevel(0, 0, 300, 300);
    HWND child = rec.CreateChild(top, 0, 0, 10, 10);
    // The Recorder is still alive here, so the messages sent during shutdown are recorded and can
    // be counted afterwards.
    PlatformShutdown();
    EXPECT_EQ(rec.Count(top, WM_NCDESTROY), 1);
    EXPECT_EQ(rec.Count(child, WM_NCDESTROY), 1);
    // Starting the platform again shows that a handle from before the shutdown is not taken for a
    // window of the new run.
    ASSERT_TRUE(PlatformInit(Options()));
    EXPECT_FALSE(IsWindow(top));
}

} // namespace
