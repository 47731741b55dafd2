// Setting HwndParam: the three refusals (each after one beep), the shared
// table's limit of 500 windows held and the reuse of freed rows, design time storing
// without subclassing, and the release of windows when their instance ends.

#include "msgtap_fixture.h"

#include "engine/runtime_error.h"
#include "platform/kernel.h"

namespace msgtap_test {
namespace {

constexpr int TableRows = 500;

// The error a set of HwndParam raises in the program, or 0.
int SetError(const std::function<void()>& set)
{
    try {
        set();
    } catch (const engine::RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

class MsgTapHwndParam : public MsgTapTest {
protected:
    int TrySubclass(HCTL control, HWND hwnd)
    {
        return SetError([&] { Subclass(control, hwnd); });
    }
    bool Reports(HWND hwnd)
    {
        log.clear();
        SendMessage(hwnd, WM_USER, 0, 0);
        return !log.empty() && log.front().what == "MsgQueue";
    }
    // Fills `count` more rows of the table with new targets of `control`.
    std::vector<HWND> Fill(HCTL control, int count)
    {
        std::vector<HWND> targets;
        for (int i = 0; i < count; ++i) {
            targets.push_back(NewTarget());
            Subclass(control, targets.back());
        }
        return targets;
    }
};

TEST_F(MsgTapHwndParam, RefusalsBeepOnceAndKeepTheOldValue)
{
    const HCTL tapper = NewTapper();
    const HCTL second = NewTapper();
    const HWND taken = NewTarget();
    Subclass(tapper, taken);
    const HWND destroyed = NewTarget();
    DestroyWindow(destroyed);

    struct Case {
        const char* name;
        HCTL control;
        HWND hwnd;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {"no window", tapper, 0, 32000, "Invalid window handle"},
        {"destroyed window", tapper, destroyed, 32000, "Invalid window handle"},
        {"already ours", tapper, taken, 32002, "Window already subclassed"},
        {"another instance's", second, taken, 32002, "Window already subclassed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int beepsBefore = Beeps();
        const int16_t before = int16_t(Tapper(c.control).Get("HwndParam").AsInteger());
        try {
            Subclass(c.control, c.hwnd);
            ADD_FAILURE() << "no error";
        } catch (const engine::RuntimeError& error) {
            EXPECT_EQ(error.Number(), c.error);
            EXPECT_EQ(error.Text(), c.text);
        }
        EXPECT_EQ(Beeps(), beepsBefore + 1);
        EXPECT_EQ(Tapper(c.control).Get("HwndParam").AsInteger(), before);
    }
    // The refused sets changed nothing: the window still reports to its owner only.
    std::vector<HCTL> raisedOn;
    onMsgQueue = [&](engine::EventArgs& args) { raisedOn.push_back(args.Control()); };
    SendMessage(taken, WM_USER, 0, 0);
    EXPECT_EQ(raisedOn, std::vector<HCTL>{tapper});
}

TEST_F(MsgTapHwndParam, SetStoresTheWindowAndEachNewWindowIsAddedToo)
{
    const HCTL tapper = NewTapper();
    const HWND first = NewTarget();
    const HWND second = NewTarget();
    EXPECT_EQ(Tapper(tapper).Get("HwndParam").AsInteger(), 0);
    Subclass(tapper, first);
    EXPECT_EQ(Tapper(tapper).Get("HwndParam").AsInteger(), first);
    Subclass(tapper, second);
    EXPECT_EQ(Tapper(tapper).Get("HwndParam").AsInteger(), second);
    EXPECT_TRUE(Reports(first));
    EXPECT_TRUE(Reports(second));
}

// The limit counts the windows held now: rows freed below the high-water
// mark, by a window's own end or by its instance's, are taken again before
// 32001 is raised.
TEST_F(MsgTapHwndParam, TheLimitCountsTheRowsInUse)
{
    const HCTL owner = NewTapper();
    const HCTL other = NewTapper();
    std::vector<HWND> owned = Fill(owner, TableRows - 1);
    const HWND kept = Fill(other, 1).front();
    EXPECT_EQ(TrySubclass(other, NewTarget()), 32001);

    DestroyWindow(owned[0]);
    DestroyWindow(owned[1]);
    const HWND late = NewTarget();
    EXPECT_EQ(TrySubclass(other, late), 0);
    EXPECT_TRUE(Reports(late));
    EXPECT_EQ(TrySubclass(other, NewTarget()), 0);
    EXPECT_EQ(TrySubclass(other, NewTarget()), 32001);

    // The owner's end frees its 497 rows; the other instance holds three.
    Host().DestroyControl(owner);
    const std::vector<HWND> again = Fill(other, TableRows - 3);
    EXPECT_EQ(TrySubclass(other, NewTarget()), 32001);
    EXPECT_TRUE(Reports(kept));
    EXPECT_TRUE(Reports(again.back()));
}

// The set message relies on the check before it; one that arrives without it
// when no row is left must not write past the table.
TEST_F(MsgTapHwndParam, ASetWithoutACheckNeverGoesPastTheTable)
{
    const auto controlProc = reinterpret_cast<HostControlProc>(GetProcAddress(Library(), "SUBCLASSCTLPROC"));
    ASSERT_NE(controlProc, nullptr);
    const HCTL tapper = NewTapper();
    const std::vector<HWND> targets = Fill(tapper, TableRows);
    const HWND extra = NewTarget();
    controlProc(tapper, Tapper(tapper).Window(), CTLM_SETPROPERTY, 7, extra);
    EXPECT_EQ(GetWindowLong(extra, GWL_WNDPROC), TargetProcHandle());
    EXPECT_TRUE(Reports(targets.back()));
    EXPECT_EQ(TrySubclass(tapper, NewTarget()), 32001);
}

TEST_F(MsgTapHwndParam, FreedRowsAreTakenBeforeTheTableGrows)
{
    const HCTL tapper = NewTapper();
    std::vector<HWND> targets = Fill(tapper, TableRows - 1);
    DestroyWindow(targets[10]);
    DestroyWindow(targets[300]);
    // Two freed rows and one at the mark: three more windows fit, not one.
    EXPECT_EQ(TrySubclass(tapper, NewTarget()), 0);
    EXPECT_EQ(TrySubclass(tapper, NewTarget()), 0);
    EXPECT_EQ(TrySubclass(tapper, NewTarget()), 0);
    EXPECT_EQ(TrySubclass(tapper, NewTarget()), 32001);
}

TEST_F(MsgTapHwndParam, DestroyingAnInstanceRestoresItsWindowsOnly)
{
    const HCTL leaving = NewTapper();
    const HCTL staying = NewTapper();
    const std::vector<HWND> gone = Fill(leaving, 3);
    const HWND kept = Fill(staying, 1).front();

    Host().DestroyControl(leaving);
    for (HWND hwnd : gone) {
        EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), TargetProcHandle());
        EXPECT_FALSE(Reports(hwnd));
        // Released windows can be taken again.
        EXPECT_EQ(TrySubclass(staying, hwnd), 0);
    }
    EXPECT_TRUE(Reports(kept));
}

TEST_F(MsgTapHwndParam, OutsideRunTimeTheCheckRunsAndTheValueIsStoredWithoutSubclassing)
{
    StopHost();
    StartHost(HOST_VERSION_300, HOST_MODE_DESIGN);
    const HCTL tapper = NewTapper();
    const HWND target = NewTarget();
    Subclass(tapper, target);
    EXPECT_EQ(Tapper(tapper).Get("HwndParam").AsInteger(), target);
    EXPECT_EQ(GetWindowLong(target, GWL_WNDPROC), TargetProcHandle());
    EXPECT_FALSE(Reports(target));
    // Nothing was subclassed, so the same window passes the check again.
    EXPECT_EQ(TrySubclass(tapper, target), 0);
    EXPECT_EQ(TrySubclass(tapper, 0), 32000);
}

TEST_F(MsgTapHwndParam, HwndParamIsNotSavedWithTheForm)
{
    const HCTL tapper = NewTapper();
    Subclass(tapper, NewTarget());
    EXPECT_TRUE(Host().SavedProperties(tapper).empty());
}

} // namespace
} // namespace msgtap_test
