// Timers on the virtual clock: coalescing, replacing, killing, timers of no
// window, timer procedures, and their death with their window.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <vector>

namespace {

// These tests set timers, move a virtual clock by exact amounts and count the ticks that arrive,
// so no real time passes. A timer without a procedure shows up as WM_TIMER in the Recorder's
// messages, and one with a procedure adds its id to a shared list. Advancing the clock only makes
// a timer due, and Pump or GetMessage is what delivers it.
std::vector<UINT> g_procTicks;

void CALLBACK_TimerProc(HWND, UINT msg, UINT id, DWORD)
{
    if (msg == WM_TIMER)
        g_procTicks.push_back(id);
}

class Timers : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        hwnd = rec->CreateTopLevel(0, 0, 100, 100);
        Pump();
        // Creating and pumping the window leaves messages behind, which are cleared so that a test
        // starts from an empty record.
        rec->Clear();
        g_procTicks.clear();
    }
    // Matches the timer id but not the window, so two windows using the same id would be counted
    // together.
    int Ticks(UINT id) const
    {
        int n = 0;
        for (const auto& m : rec->messages)
            if (m.message == WM_TIMER && m.wParam == id)
                ++n;
        return n;
    }
    std::unique_ptr<Recorder> rec;
    HWND hwnd = 0;
};

TEST_F(Timers, ExpirationsCoalesceIntoOneTickHoweverLate)
{
    ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7);
    headless::AdvanceClock(99);
    Pump();
    EXPECT_EQ(Ticks(7), 0);
    headless::AdvanceClock(1);
    Pump();
    EXPECT_EQ(Ticks(7), 1);
    headless::AdvanceClock(1000); // ten intervals late
    Pump();
    // Ten missed intervals yield one tick, taken at 1100. The next is due at 1200, so another 99
    // brings the clock to 1199 and nothing more arrives.
    EXPECT_EQ(Ticks(7), 2);
    headless::AdvanceClock(99);
    Pump();
    EXPECT_EQ(Ticks(7), 2) << "the next one is due an interval after the last was taken";
}

TEST_F(Timers, SettingTheSameIdReplacesAndKillTimerStops)
{
    SetTimer(hwnd, 1, 100, nullptr);
    headless::AdvanceClock(60);
    SetTimer(hwnd, 1, 100, nullptr); // starts again from now
    headless::AdvanceClock(60);
    Pump();
    // The clock stands at 120, past the first timer's due time of 100. The replacement set at 60
    // is due at 160, which the next 40 reaches.
    EXPECT_EQ(Ticks(1), 0);
    headless::AdvanceClock(40);
    Pump();
    EXPECT_EQ(Ticks(1), 1);
    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    headless::AdvanceClock(500);
    Pump();
    EXPECT_EQ(Ticks(1), 1);
}

TEST_F(Timers, GetMessageJumpsTheVirtualClockToTheNextTimer)
{
    SetTimer(hwnd, 3, 2000, nullptr);
    DWORD before = headless::Now();
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 3);
    // With nothing queued, GetMessage does not block but moves the clock forward by exactly the
    // time left.
    EXPECT_EQ(headless::Now() - before, 2000u);
}

TEST_F(Timers, TimersOfNoWindowGetTheirOwnIdsAndRunTheirProcedure)
{
    // Without a window the id passed in is ignored and a new one is returned, which is the one
    // KillTimer needs later.
    UINT first = SetTimer(0, 0, 50, CALLBACK_TimerProc);
    UINT second = SetTimer(0, 0, 50, CALLBACK_TimerProc);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    SetTimer(hwnd, 4, 50, CALLBACK_TimerProc);
    headless::AdvanceClock(50);
    Pump();
    EXPECT_EQ(g_procTicks.size(), 3u);
    EXPECT_EQ(Ticks(4), 0) << "a timer with a procedure calls it, not the window";
    EXPECT_TRUE(KillTimer(0, first));
}

TEST_F(Timers, AForgedTimerMessageCallsNoProcedure)
{
    // No timer 9 was set, so the procedure address in lParam must not be called merely because a
    // message carries it.
    MSG forged{hwnd, WM_TIMER, 9, reinterpret_cast<LPARAM>(&CALLBACK_TimerProc), 0, {}};
    DispatchMessage(&forged);
    EXPECT_TRUE(g_procTicks.empty());
    EXPECT_EQ(Ticks(9), 1) << "it goes to the window like any message";
}

TEST_F(Timers, TimersDieWithTheirWindow)
{
    HWND other = rec->CreateTopLevel(0, 0, 10, 10);
    SetTimer(other, 1, 10, nullptr);
    SetTimer(hwnd, 2, 10, nullptr);
    DestroyWindow(other);
    headless::AdvanceClock(10);
    Pump();
    EXPECT_EQ(rec->Count(other, WM_TIMER), 0);
    EXPECT_EQ(Ticks(2), 1);
    // Failing to kill it shows that the timer was removed along with the window, not just left
    // silent.
    EXPECT_FALSE(KillTimer(other, 1));
}

} // namespace
