// The remaining services and control messages, as the test library calls
// them: strings, window acceptance, mode and version, the control's window,
// recreating it, methods, the pop-up request, the superclass chain, the
// arrow keys and the reflected notification.

#include "host_fixture.h"

#include "platform/headless.h"
#include "platform/user.h"

using namespace engine;

namespace {

using HostServices = HostFixture;

TEST_F(HostServices, StringServicesCreateLockTextAndDestroy)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    const size_t strings = m_engine->LiveStringCount();
    EXPECT_NE(SendMessage(ctl.Window(), TESTCTL_STRINGS, 0, 0), 0);
    EXPECT_STREQ(m_probe->lockedText, "Xbc"); // written in place through the lock
    EXPECT_STREQ(m_probe->textAfterDestroy, ""); // a destroyed handle reads as ""
    EXPECT_EQ(m_engine->LiveStringCount(), strings);
}

TEST_F(HostServices, AcceptWindowKnowsLiveWindowsOnly)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    HWND gone = CreateWindow("TestHolder", "gone", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    DestroyWindow(gone);
    EXPECT_NE(SendMessage(ctl.Window(), TESTCTL_ACCEPT, m_holder, 0), 0);
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_ACCEPT, 0, 0), 0);
    EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_ACCEPT, gone, 0), 0);
}

TEST_F(HostServices, ModeVersionWindowAndSendingToTheWindow)
{
    struct Case {
        WORD version;
        WORD mode;
    };
    for (Case c : {Case{HOST_VERSION_300, HOST_MODE_RUN}, Case{HOST_VERSION_100, HOST_MODE_DESIGN}}) {
        SCOPED_TRACE(c.version);
        Start({c.version, c.mode});
        ControlRef ctl = Ref(Make("TestCtl"));
        EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_MODE, 0, 0), c.mode);
        EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_VERSION, 0, 0), c.version);
        EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_WINDOW, 0, 0), ctl.Window());
        EXPECT_EQ(SendMessage(ctl.Window(), TESTCTL_SEND_MODE, 0, 0), c.mode);
    }
}

TEST_F(HostServices, RecreatingTheWindowKeepsTheInstance)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    ctl.Set("DataInt", 11);
    ctl.Set("Found", "kept");
    ctl.Set("Left", 450);
    ctl.SetFocus();
    HWND old = ctl.Window();
    void* data = m_probe->dataAtCreate;
    const size_t strings = m_engine->LiveStringCount();
    ctl.Set("Rebuild", 1);
    EXPECT_EQ(m_probe->recreateAnswer, 0);
    EXPECT_FALSE(IsWindow(old));
    ASSERT_TRUE(IsWindow(ctl.Window()));
    EXPECT_NE(ctl.Window(), old);
    EXPECT_EQ(m_probe->ncCreates, 2);
    EXPECT_EQ(m_probe->dataAtCreate, data); // the same instance data
    EXPECT_EQ(ctl.Get("DataInt"), Value(11));
    EXPECT_EQ(ctl.Get("Found"), Value("found:kept")); // not released: the instance goes on
    EXPECT_EQ(m_engine->LiveStringCount(), strings);
    EXPECT_EQ(GetFocus(), ctl.Window());
    EXPECT_EQ(m_engine->ControlOfWindow(ctl.Window()), ctl.Handle());
    EXPECT_EQ(m_engine->ControlOfWindow(old), 0u);
    RECT rect;
    GetWindowRect(ctl.Window(), &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(m_holder, &corner);
    EXPECT_EQ(corner.x, 30);
    EXPECT_EQ(m_probe->created, 1); // recreating is no new instance
}

TEST_F(HostServices, MethodsGetTheArgumentBlock)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    const size_t strings = m_engine->LiveStringCount();
    ctl.AddItem("first");
    EXPECT_EQ(m_probe->addCount, 2);
    EXPECT_STREQ(m_probe->addText, "first");
    EXPECT_EQ(m_probe->addIndex, -1);
    ctl.AddItem("second", 3);
    EXPECT_EQ(m_probe->addCount, 3);
    EXPECT_EQ(m_probe->addIndex, 3);
    ctl.RemoveItem(2);
    EXPECT_EQ(m_probe->removeIndex, 2);
    EXPECT_EQ(m_engine->LiveStringCount(), strings); // the item's string was the host's
    ExpectError(5, [&] { ctl.AddItem("far", 11); });
    ExpectError(5, [&] { ctl.RemoveItem(-1); });
    ExpectError(438, [&] { Ref(Make("TestSuper")).AddItem("x"); }); // a model without methods
}

TEST_F(HostServices, PopupRequestGoesToTheControl)
{
    HCTL ctl = Make("TestCtl");
    EXPECT_EQ(m_engine->PropertyPopup(ctl, TP_NoSet), 0x55);
    EXPECT_EQ(m_engine->PropertyPopup(ctl, TP_DataInt), 0);
}

TEST_F(HostServices, ASuperclassSeesMessagesBeforeItsParentClass)
{
    HWND hwnd = Ref(Make("TestSuper")).Window();
    EXPECT_EQ(SendMessage(hwnd, TESTCTL_BASE_ANSWER, 0, 0), 0xBEEF);
    EXPECT_STREQ(m_probe->order, "CB");
    // The parent class's double clicks survive the model's class style.
    EXPECT_EQ(GetClassWord(hwnd, GCW_STYLE), CS_DBLCLKS | CS_HREDRAW);
    // It keeps the arrow keys (and what its parent class wants); TestCtl does not.
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_WANTARROWS);
    EXPECT_EQ(SendMessage(Ref(Make("TestCtl")).Window(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);
}

TEST_F(HostServices, ChildCommandsComeBackAsReflectedNotifications)
{
    ControlRef ctl = Ref(Make("TestCtl"));
    WORD id = WORD(GetDlgCtrlID(ctl.Window()));
    EXPECT_EQ(SendMessage(m_holder, WM_COMMAND, id, MakeLParam(ctl.Window(), 7)), 0x77);
    EXPECT_EQ(m_probe->lastCommandW, id);
    EXPECT_EQ(m_probe->lastCommandL, MakeLParam(ctl.Window(), 7));
    // A code the control does not handle gets the host's default answer, 0.
    EXPECT_EQ(SendMessage(m_holder, WM_COMMAND, id, MakeLParam(ctl.Window(), 3)), 0);
    EXPECT_EQ(m_probe->lastCommandL, MakeLParam(ctl.Window(), 3));
}

} // namespace

namespace {

TEST_F(HostServices, ASuperclassOfTheSystemListBoxWorksAsAList)
{
    HCTL list = Make("TestList", {"", {}, {{"Visible", true}}});
    HWND hwnd = m_engine->WindowOf(list);
    ASSERT_TRUE(hwnd);
    MoveWindow(hwnd, 0, 0, 120, 80, TRUE);
    SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 2);
    EXPECT_NE(SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);
    int picked = 0;
    Ref(list).On("Picked", [&](EventArgs&) { ++picked; });
    // The list's LBN_DBLCLK to its parent comes back to the control.
    RECT rect;
    GetWindowRect(hwnd, &rect);
    headless::DoubleClick(rect.left + 10, rect.top + 5);
    headless::Pump();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 0);
}

} // namespace
