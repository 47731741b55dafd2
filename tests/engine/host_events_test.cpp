// Events: own events with cells by reference, handler errors, and the
// standard events the host raises from window messages.

#include "host_fixture.h"

#include "platform/headless.h"
#include "platform/user.h"

#include <memory>
#include <string>

using namespace engine;

namespace {

using HostEvents = HostFixture;

// A raised event and its handler share the same cells: the test control passes wParam and lParam
// as the first two parameters, the handler overwrites them, and the probe then shows what the
// control read back. A cell can be reached by position or by name, and the Answer cell becomes the
// result of SendMessage, here 42.
TEST_F(HostEvents, OwnEventParametersAreCellsByReference)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    // The value needs more than 32 bits, so a cell or cast that narrowed it would fail the
    // comparison with wide below.
    const intptr_t wide = intptr_t(0x123456789ALL); // a message's lParam passes whole
    int16_t code = 0;
    intptr_t value = 0;
    ctl.On("Report", [&](EventArgs& args) {
        code = args.Integer(0);
        value = args.Long("value");
        args.Integer("Answer") = 42;
        args.Integer(0) = -5;
        args.Long(1) = 77;
    });
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_RAISE_REPORT, 300, wide), 42);
    EXPECT_EQ(code, 300);
    EXPECT_EQ(value, wide);
    EXPECT_EQ(m_probe->raiseAnswer, 0);
    EXPECT_EQ(m_probe->afterCode, -5);
    EXPECT_EQ(m_probe->afterValue, 77);
    EXPECT_EQ(m_probe->afterAnswer, 42);
}

// An event nobody handles leaves the answer at 0, and one without parameters gives its handler a
// Count of 0. A bad event index comes back to the control as an error code, whereas connecting to
// an unknown event name throws error 438 at the caller.
TEST_F(HostEvents, EventsWithoutHandlersOrParametersAndBadIndices)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_RAISE_REPORT, 1, 2), 0); // no handler: nothing runs
    int pings = 0;
    // Registered in lower case here and as "Ping" elsewhere: event names match whatever their
    // case.
    ctl.On("ping", [&](EventArgs& args) {
        ++pings;
        EXPECT_EQ(args.Count(), 0);
    });
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_RAISE_PING, 0, 0), 0);
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_RAISE_INDEX, 99, 0), HOST_ERR_INVALID_CALL);
    ExpectError(438, [&] { ctl.On("NoSuchEvent", [](EventArgs&) {}); });
}

// An exception in a handler ends that handler only. SendMessage still returns normally and the
// error lands in m_reported, one entry for each throw and in the order raised.
TEST_F(HostEvents, HandlerErrorsAreReportedAndNeverReachTheLibrary)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    ctl.On("Ping", [](EventArgs&) { throw RuntimeError(31500, "from the handler"); });
    ctl.On("Report", [](EventArgs& args) {
        // Written before the failing access, so it shows that a cell keeps its value when the
        // handler throws afterwards: the message below still answers 1.
        args.Integer("Answer") = 1;
        args.Long("Code"); // Code is an Integer: Type mismatch
    });
    SendMessage(ctl.Window(), TESTCTL_RAISE_PING, 0, 0);
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_RAISE_REPORT, 0, 0), 1);
    // Replaces the first Ping handler. An exception that is no RuntimeError carries no number of
    // its own and is reported as 51.
    ctl.On("Ping", [](EventArgs&) { throw std::runtime_error("not ours"); });
    SendMessage(ctl.Window(), TESTCTL_RAISE_PING, 0, 0);
    ASSERT_EQ(m_reported.size(), 3u);
    EXPECT_EQ(m_reported[0].Number(), 31500);
    EXPECT_EQ(m_reported[0].Text(), "from the handler");
    EXPECT_EQ(m_reported[1].Number(), 13);
    EXPECT_EQ(m_reported[2].Number(), 51);
}

TEST_F(HostEvents, AHandlerMayDestroyTheControlThatRaisedIt)
{
    HCTL control = Make("TestCtl");
    // Fetched while the control exists, because the window has to be checked after the handler has
    // destroyed its owner.
    HWND hwnd = m_engine->WindowOf(control);
    Ref(control).On("Ping", [&](EventArgs&) { m_engine->DestroyControl(control); });
    SendMessage(hwnd, TESTCTL_RAISE_PING, 0, 0);
    EXPECT_FALSE(m_engine->IsControl(control));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(m_container->Controls().empty());
}

// What a running handler does to itself: each case must leave the handler's
// own captures alive until it returns, and free them once it has.
struct SelfChange {
    const char* name;
    // A plain function pointer, so the cases below can't capture anything; the engine and the
    // control reach them as arguments.
    void (*change)(engine::Engine& engine, HCTL control);
};

class HostEventsSelfChange : public HostFixture, public ::testing::WithParamInterface<SelfChange> {};

TEST_P(HostEventsSelfChange, TheRunningHandlerKeepsItsCapturesUntilItReturns)
{
    const HCTL control = Make("TestCtl");
    const HWND hwnd = m_engine->WindowOf(control);
    // The witness lives only in the handler's captures: its end is the end
    // of the handler's code and state.
    struct Witness {
        explicit Witness(bool* gone) : gone(gone) {}
        ~Witness() { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    bool aliveAfterChange = false;
    int runs = 0;
    auto witness = std::make_shared<Witness>(&gone);
    // The witness is captured by value, which gives the handler its own share, while the flags are
    // captured by reference and outlive it in the test body.
    Ref(control).On("Ping", [&, witness](EventArgs&) {
        ++runs;
        GetParam().change(*m_engine, control);
        // Checks gone first: it is a local of the test and readable even if the captures were
        // freed, whereas witness may only be followed while they still exist.
        aliveAfterChange = !gone && witness->gone == &gone;
    });
    // Drops the test's own share. Otherwise the witness would live until the end of the test and
    // gone could not turn true when the handler is freed.
    witness.reset();
    SendMessage(hwnd, TESTCTL_RAISE_PING, 0, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(aliveAfterChange);
    EXPECT_TRUE(gone) << "the old handler is freed once it has returned";
    // After ControlDestroyed there is no window left to send to, so the second ping applies only
    // to the Replaced and Removed cases.
    if (m_engine->IsControl(control)) {
        SendMessage(hwnd, TESTCTL_RAISE_PING, 0, 0);
        EXPECT_EQ(runs, 1) << "the old handler never runs again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HostEventsSelfChange,
    ::testing::Values(
        SelfChange{"Replaced", [](engine::Engine& engine, HCTL control) {
                       engine.SetEventHandler(control, "Ping", [](EventArgs&) {});
                   }},
        SelfChange{"Removed", [](engine::Engine& engine, HCTL control) { engine.SetEventHandler(control, "Ping", {}); }},
        SelfChange{"ControlDestroyed", [](engine::Engine& engine, HCTL control) { engine.DestroyControl(control); }}),
    [](const ::testing::TestParamInfo<SelfChange>& info) { return std::string(info.param.name); });

struct Raised {
    std::string event;
    std::vector<intptr_t> values;
};

// Connects one recording handler to each standard event of a TestSuper control, so tests can send
// window messages and compare m_raised. The same handler also edits three particular keys, which
// lets the tests see what a changed or zeroed key does to later processing.
class HostStandardEvents : public HostFixture {
protected:
    void SetUp() override
    {
        // Must come first: the base fixture prepares the engine that Make and WindowOf use.
        HostFixture::SetUp();
        m_super = Make("TestSuper");
        m_hwnd = m_engine->WindowOf(m_super);
        for (const char* name : {"Click", "DblClick", "GotFocus", "LostFocus", "KeyDown", "KeyPress", "KeyUp",
                                 "MouseDown", "MouseMove", "MouseUp"}) {
            Ref(m_super).On(name, [this](EventArgs& args) {
                Raised raised{args.EventName(), {}};
                // The declared parameter type picks the accessor below, since reading an Integer
                // cell with Long is a type mismatch and would abort the recording.
                const EventInfo& info = m_engine->ModelOf(m_super)->events[size_t(args.EventIndex())];
                for (int i = 0; i < args.Count(); ++i)
                    raised.values.push_back(info.paramTypes[size_t(i)] == HOST_ET_LONG ? args.Long(i)
                                                                                        : args.Integer(i));
                // Recorded before the key is edited, so m_raised holds the value as raised: typing
                // 'r' is recorded as 'r' although the control goes on with 'R'.
                m_raised.push_back(raised);
                if (args.EventName() == "KeyPress" && args.Integer(0) == 'r')
                    args.Integer(0) = 'R';
                if (args.EventName() == "KeyPress" && args.Integer(0) == 'q')
                    args.Integer(0) = 0;
                if (args.EventName() == "KeyDown" && args.Integer(0) == 'Q')
                    args.Integer(0) = 0;
            });
        }
    }
    HCTL m_super = 0;
    HWND m_hwnd = 0;
    std::vector<Raised> m_raised;
};

TEST_F(HostStandardEvents, KeysRaiseKeyEventsWithTheShiftState)
{
    // Bit 29 of a key message's lParam is set while Alt is held; it appears as 4 in the shift
    // argument.
    const LPARAM alt = LPARAM(1) << 29;
    struct Case {
        UINT msg;
        WPARAM key;
        LPARAM lParam;
        const char* event;
        std::vector<intptr_t> values;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'A', 0, "KeyDown", {'A', 0}},
        {WM_KEYUP, 'A', 0, "KeyUp", {'A', 0}},
        {WM_SYSKEYDOWN, 'F', alt, "KeyDown", {'F', 4}}, // Alt held
        {WM_SYSKEYUP, 'F', alt, "KeyUp", {'F', 4}},
        {WM_CHAR, 'x', 0, "KeyPress", {'x'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case starts from an empty record, so the size check counts the events of this one
        // message.
        m_raised.clear();
        SendMessage(m_hwnd, c.msg, c.key, c.lParam);
        ASSERT_EQ(m_raised.size(), 1u);
        EXPECT_EQ(m_raised[0].event, c.event);
        EXPECT_EQ(m_raised[0].values, c.values);
    }
    m_raised.clear();
    SendMessage(m_hwnd, WM_SYSCHAR, 'f', alt);
    EXPECT_TRUE(m_raised.empty()); // no KeyPress from WM_SYSCHAR
}

// The key the handler leaves in the cell is the one the base window procedure receives, and 0
// stops the message from reaching it.
TEST_F(HostStandardEvents, KeyHandlersCanReplaceOrSwallowTheKey)
{
    SendMessage(m_hwnd, WM_CHAR, 'r', 0);
    EXPECT_EQ(m_probe->baseLastChar, 'R');
    int chars = m_probe->baseChars;
    SendMessage(m_hwnd, WM_CHAR, 'q', 0);
    EXPECT_EQ(m_probe->baseChars, chars);
    int downs = m_probe->baseKeyDowns;
    SendMessage(m_hwnd, WM_KEYDOWN, 'Q', 0);
    SendMessage(m_hwnd, WM_KEYDOWN, 'W', 0);
    // Two keys were sent but the count rises by one: 'Q' was set to 0 by the fixture's handler,
    // and 'W' passed through.
    EXPECT_EQ(m_probe->baseKeyDowns, downs + 1);
}

// Positions arrive in pixels and are raised at 15 twips each, so (10, 20) becomes (150, 300). A
// move reports its held buttons as a sum, left 1 plus right 2 giving 3, while a press or release
// reports the button its message names, even when wParam no longer lists it.
TEST_F(HostStandardEvents, MouseMessagesRaiseMouseEventsInTwipsAndClicks)
{
    SendMessage(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MakeLParam(10, 20));
    SendMessage(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MakeLParam(11, 21));
    SendMessage(m_hwnd, WM_LBUTTONUP, MK_CONTROL, MakeLParam(12, 22));
    SendMessage(m_hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(12, 22));
    SendMessage(m_hwnd, WM_LBUTTONUP, 0, MakeLParam(12, 22));
    // The coordinates are signed: -1 must become -15 rather than a large positive number. A
    // release outside raises MouseUp without Click.
    SendMessage(m_hwnd, WM_RBUTTONUP, 0, MakeLParam(-1, 0)); // released outside (captured)
    std::vector<std::string> names;
    for (const Raised& raised : m_raised)
        names.push_back(raised.event);
    // The second release of a double click adds MouseUp but no further Click, as DblClick has
    // already been raised on the press.
    EXPECT_EQ(names, (std::vector<std::string>{"MouseDown", "MouseMove", "MouseUp", "Click", "DblClick", "MouseUp",
                                                "MouseUp"}));
    EXPECT_EQ(m_raised[0].values, (std::vector<intptr_t>{1, 1, 150, 300}));
    EXPECT_EQ(m_raised[1].values, (std::vector<intptr_t>{3, 0, 165, 315}));
    EXPECT_EQ(m_raised[2].values, (std::vector<intptr_t>{1, 2, 180, 330}));
    EXPECT_EQ(m_raised[6].values, (std::vector<intptr_t>{2, 0, -15, 0}));
}

TEST_F(HostStandardEvents, SetFocusRaisesGotFocusAndRefusesControlsThatCannotTakeIt)
{
    HCTL other = Make("TestCtl");
    Ref(m_super).SetFocus();
    EXPECT_EQ(GetFocus(), m_hwnd);
    Ref(other).SetFocus();
    std::vector<std::string> names;
    for (const Raised& raised : m_raised)
        names.push_back(raised.event);
    EXPECT_EQ(names, (std::vector<std::string>{"GotFocus", "LostFocus"}));
    ExpectError(5, [&] { Ref(Make("TestInvis")).SetFocus(); }, "Invalid procedure call");
    Ref(m_super).Set("Enabled", false);
    ExpectError(5, [&] { Ref(m_super).SetFocus(); });
    // Enabled again, so that being hidden is the only reason left for the last refusal.
    Ref(m_super).Set("Enabled", true);
    Ref(m_super).Set("Visible", false);
    ExpectError(5, [&] { Ref(m_super).SetFocus(); });
}

} // namespace

namespace {

// Simulated desktop input takes the place of sent messages here, and the events must come out in
// the same order as above.
TEST_F(HostStandardEvents, InputFromTheDesktopRaisesTheSameEvents)
{
    RECT rect;
    GetWindowRect(m_hwnd, &rect);
    headless::DoubleClick(rect.left + 4, rect.top + 3);
    headless::Pump();
    std::vector<std::string> names;
    for (const Raised& raised : m_raised)
        if (raised.event != "MouseMove")
            names.push_back(raised.event);
    EXPECT_EQ(names, (std::vector<std::string>{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));

    Ref(m_super).SetFocus();
    // Discards the mouse events and the GotFocus just raised, leaving only what the keyboard input
    // adds.
    m_raised.clear();
    headless::TypeText("a");
    headless::KeyPress('F', headless::ModAlt);
    headless::Pump();
    std::vector<Raised> keys;
    for (const Raised& raised : m_raised)
        if (raised.event.rfind("Key", 0) == 0 && !(raised.values.size() == 2 && raised.values[0] == VK_MENU))
            keys.push_back(raised);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].event, "KeyPress");
    EXPECT_EQ(keys[0].values, (std::vector<intptr_t>{'a'}));
    EXPECT_EQ(keys[1].event, "KeyDown");
    EXPECT_EQ(keys[1].values, (std::vector<intptr_t>{'F', 4})); // Alt held: WM_SYSKEYDOWN
    EXPECT_EQ(keys[2].event, "KeyUp");
}

} // namespace
