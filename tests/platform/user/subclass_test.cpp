// Window procedures as 32-bit handles: subclass chains, re-entry, restoring
// a procedure in the middle of a message, and superclassing a class.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <string>
#include <vector>

namespace {

// These tests replace window procedures at run time and check which ones run, in what order and
// with what result. Procedures are known by 32-bit LONG handles: SetWindowLong installs one and
// returns the previous one, and CallWindowProc forwards to it. The chain procedures append to a
// shared trace on WM_USER, and the base answers with 100 plus wParam, so a result shows that a
// message reached the bottom and the trace shows its path. Each saved handle must be stored before
// the window receives its next message.
std::string g_trace;
// Holds what SetWindowLong returned when SubA was installed, and SubA forwards to it. SetUp clears
// the trace but not these handles, so a test that installs a procedure must assign its handle
// afresh.
LONG g_prevA = 0;
LONG g_prevB = 0;
LONG g_prevC = 0;

LRESULT Base(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        g_trace += "base;";
        // The result carries wParam back up the chain: 5 gives 105. Other messages leave no trace,
        // so creating or destroying a window does not disturb the expected strings.
        return 100 + LRESULT(wParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT SubA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER)
        g_trace += "A;";
    return CallWindowProc(g_prevA, hwnd, msg, wParam, lParam);
}

LRESULT SubB(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        g_trace += "B;";
        // Re-entry for the same window, through the whole chain again.
        if (wParam == 1)
            SendMessage(hwnd, WM_USER, 2, 0);
    }
    return CallWindowProc(g_prevB, hwnd, msg, wParam, lParam);
}

// Takes itself out of the chain on WM_DESTROY, as a subclass control does,
// and hands the message on to the procedure it had replaced.
LRESULT SubC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        // This puts back C's predecessor whatever is installed at the moment. If another procedure
        // was added above C, it drops out of the window's chain too. Restoring before forwarding
        // means that messages after WM_DESTROY no longer pass through C.
        SetWindowLong(hwnd, GWL_WNDPROC, g_prevC);
        g_trace += "C-restored;";
        return CallWindowProc(g_prevC, hwnd, msg, wParam, lParam);
    }
    if (msg == WM_USER)
        g_trace += "C;";
    return CallWindowProc(g_prevC, hwnd, msg, wParam, lParam);
}

class Subclassing : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_trace.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = Base;
        wc.lpszClassName = "SubclassBase";
        // The size has no use in the chain tests. The superclass test reads it back to see that
        // class information is returned intact.
        wc.cbWndExtra = 8;
        ASSERT_TRUE(RegisterClass(&wc));
        hwnd = CreateWindow("SubclassBase", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
        ASSERT_NE(hwnd, 0);
    }
    HWND hwnd = 0;
};

TEST_F(Subclassing, ProcedureHandlesAreStableAndResolveBack)
{
    LONG base = WndProcHandle(Base);
    EXPECT_NE(base, 0);
    EXPECT_EQ(WndProcHandle(Base), base);
    EXPECT_NE(WndProcHandle(SubA), base);
    EXPECT_EQ(WndProcFromHandle(base), &Base);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), base);
    EXPECT_EQ(GetClassLong(hwnd, GCL_WNDPROC), base);
    EXPECT_EQ(WndProcHandle(nullptr), 0);
    // Zero, a small number, one far beyond a real handle and a negative one must all fail to
    // resolve. Calling through them gives 0, and installing them changes nothing, so WM_USER with
    // 7 still returns 107 from Base.
    for (LONG unknown : {LONG(0), LONG(1), base + 100000, LONG(-1)}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(WndProcFromHandle(unknown), nullptr);
        EXPECT_EQ(CallWindowProc(unknown, hwnd, WM_USER, 1, 0), 0);
        EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, unknown), 0) << "an unknown handle is not installed";
        EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), base);
        EXPECT_EQ(SendMessage(hwnd, WM_USER, 7, 0), 107) << "a refused handle leaves the procedure called";
    }
}

TEST_F(Subclassing, ThreeDeepChainCallsEachProcedureOnceInOrder)
{
    g_prevA = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubA));
    g_prevB = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubB));
    g_prevC = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubC));
    EXPECT_EQ(g_prevA, WndProcHandle(Base));
    EXPECT_EQ(g_prevB, WndProcHandle(SubA));
    EXPECT_EQ(g_prevC, WndProcHandle(SubB));
    // The procedure installed last runs first, and each forwards to the handle it replaced. The
    // result of Base, 100 + 5, passes back through the three unchanged.
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 5, 0), 105);
    EXPECT_EQ(g_trace, "C;B;A;base;");
}

TEST_F(Subclassing, ReentrantSendForTheSameWindowRunsTheWholeChainInside)
{
    g_prevA = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubA));
    g_prevB = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubB));
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 1, 0), 101);
    // B logs itself and then sends WM_USER with 2, which runs B, A and base completely before the
    // outer call goes on to A and base. The inner wParam is 2, so B does not send again and the
    // nesting stops at one level. The inner result 102 is dropped and the outer call returns 101.
    EXPECT_EQ(g_trace, "B;B;A;base;A;base;");
}

TEST_F(Subclassing, ProcedureInTheMiddleRestoringItsPredecessorDuringDestroy)
{
    // Base <- A <- C <- B: C leaves in WM_DESTROY while B is still above it.
    g_prevA = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubA));
    g_prevC = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubC));
    g_prevB = SetWindowLong(hwnd, GWL_WNDPROC, WndProcHandle(SubB));
    ASSERT_TRUE(DestroyWindow(hwnd));
    // WM_DESTROY enters at B, which forwards to C. C installs A as the window's procedure and
    // passes the message on to A and Base. Those log only WM_USER, so the trace holds a single
    // entry.
    EXPECT_EQ(g_trace, "C-restored;");
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), 0) << "the window is gone";

    // The same chain on a live window: after C restores, B's saved
    // predecessor (C) still works, and the window's procedure is A.
    g_trace.clear();
    HWND other = CreateWindow("SubclassBase", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    g_prevA = SetWindowLong(other, GWL_WNDPROC, WndProcHandle(SubA));
    g_prevC = SetWindowLong(other, GWL_WNDPROC, WndProcHandle(SubC));
    SendMessage(other, WM_DESTROY, 0, 0); // C takes itself out; nothing is destroyed
    EXPECT_EQ(GetWindowLong(other, GWL_WNDPROC), WndProcHandle(SubA));
    // Drops the entry C has just logged, so that the next trace shows only the path of WM_USER.
    g_trace.clear();
    EXPECT_EQ(SendMessage(other, WM_USER, 3, 0), 103);
    EXPECT_EQ(g_trace, "A;base;");
}

TEST_F(Subclassing, RestoringDuringDestroyStillDeliversNcDestroyToTheOriginal)
{
    // A lambda without captures converts to a plain function pointer, and it can still use a
    // static local. The count is reset on entry because a static keeps its value if the test is
    // repeated in one process.
    static int ncDestroyAtBase;
    ncDestroyAtBase = 0;
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_NCDESTROY)
            ++ncDestroyAtBase;
        return DefWindowProc(h, msg, w, l);
    };
    wc.lpszClassName = "CountsNcDestroy";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindow("CountsNcDestroy", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    g_prevC = SetWindowLong(w, GWL_WNDPROC, WndProcHandle(SubC));
    ASSERT_TRUE(DestroyWindow(w));
    EXPECT_EQ(g_trace, "C-restored;");
    // WM_NCDESTROY follows WM_DESTROY, when C has already removed itself. It must reach the
    // original procedure once, neither lost with the replaced one nor delivered twice.
    EXPECT_EQ(ncDestroyAtBase, 1);
}

// The procedure handle of the class being superclassed. It has to be set before a window of the
// new class is created, because the creation messages already go through SuperProc, and forwarding
// to an unknown handle returns 0, which would make WM_NCCREATE refuse the window.
LONG g_listProc = 0;

LRESULT SuperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 1)
        return 555;
    return CallWindowProc(g_listProc, hwnd, msg, wParam, lParam);
}

TEST_F(Subclassing, SuperclassTakesTheBaseClassInfoWhateverTheCaseOfItsName)
{
    WNDCLASS base;
    ASSERT_TRUE(GetClassInfo(0, "SUBCLASSBASE", &base));
    EXPECT_EQ(base.lpfnWndProc, &Base);
    EXPECT_EQ(base.cbWndExtra, 8);
    // The lookup ignores case, but the name comes back in the spelling used at registration.
    EXPECT_STREQ(base.lpszClassName, "SubclassBase");

    g_listProc = WndProcHandle(base.lpfnWndProc);
    // Starting from a copy carries over the extra bytes and the other settings that the base
    // procedure may rely on. Only the procedure and the name are changed.
    WNDCLASS super = base;
    super.lpfnWndProc = SuperProc;
    super.lpszClassName = "SuperOfBase";
    ASSERT_TRUE(RegisterClass(&super));
    EXPECT_FALSE(RegisterClass(&super)) << "a name is registered once";
    HWND w = CreateWindow("superofbase", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0);
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 555);
    EXPECT_EQ(SendMessage(w, WM_USER, 7, 0), 107);
    char name[32];
    // The returned length is 11, the characters of SuperOfBase without the NUL.
    EXPECT_EQ(GetClassName(w, name, sizeof name), 11);
    EXPECT_STREQ(name, "SuperOfBase");
    // A class cannot be removed while a window still uses it. The same call succeeds once that
    // window is destroyed.
    EXPECT_FALSE(UnregisterClass("SuperOfBase", 0)) << "a window of it still exists";
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("SuperOfBase", 0));
}

TEST_F(Subclassing, SystemListBoxCanBeSuperclassed)
{
    WNDCLASS list;
    if (!GetClassInfo(0, "ListBox", &list))
        GTEST_SKIP() << "the ListBox class is not registered in this build";
    EXPECT_NE(list.lpfnWndProc, nullptr);
    g_listProc = WndProcHandle(list.lpfnWndProc);
    WNDCLASS super = list;
    super.lpfnWndProc = SuperProc;
    super.lpszClassName = "RowPickLike";
    ASSERT_TRUE(RegisterClass(&super));
    HWND parent = CreateWindow("SubclassBase", "", WS_OVERLAPPED, 0, 0, 200, 200, 0, 0, 0, nullptr);
    HWND w = CreateWindow("RowPickLike", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, HMENU(5), 0, nullptr);
    ASSERT_NE(w, 0);
    // The reply comes from SuperProc. That the window exists at all shows its creation messages
    // went through the system procedure.
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 555);
}

} // namespace
