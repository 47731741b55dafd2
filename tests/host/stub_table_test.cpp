// The stub table against a host entry of our own: each stub reaches its own
// slot with its arguments intact, and a missing slot gives the documented
// answer (0x0100 for the version service of a 1.00 host).

#include "host/services.h"
#include "platform/host_slot.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// What the last recording fake received. The service starts at -1, a number neither recording fake
// writes. The fields are shared: for service 2, index holds the message and value holds wParam.
struct Seen {
    int service = -1;
    HCTL control = 0;
    WORD index = 0;
    intptr_t value = 0;
    LPARAM lParam = 0;
};
Seen g_seen;

ERR FakeSetProperty(HCTL control, WORD index, intptr_t value)
{
    g_seen = {4, control, index, value, 0};
    return 380;
}
// The window is not recorded but returned, so the test checks it through the answer: 42 goes in as
// hwnd and must come back as 42.
LONG FakeDefControlProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_seen = {2, control, msg, wParam, lParam};
    return hwnd;
}
// Folds both arguments into the handle, so one comparison checks them: segment 2 with "A" gives
// 0x10000 + 2 + 0x41 = 0x10043. It reads text[0], so the text must not be null.
HSZ FakeCreateString(WORD segment, const char* text) { return 0x10000u + segment + WORD(text[0]); }
WORD FakeVersion() { return 0x0300; }

// Installs a table of fakes for as long as it lives. The table handed to SetHostEntry is this
// object's own vector, so the destructor withdraws it; its body runs before the vector is freed.
class HostEntry {
public:
    // The vector has the full size whatever the count, so filling the version slot stays in range.
    // A smaller count only announces fewer slots.
    explicit HostEntry(WORD count) : m_slots(HOST_SERVICE_COUNT, nullptr), m_count(count)
    {
        m_slots[HOST_SVC_SetProperty] = reinterpret_cast<HostServiceProc>(&FakeSetProperty);
        m_slots[HOST_SVC_DefControlProc] = reinterpret_cast<HostServiceProc>(&FakeDefControlProc);
        m_slots[HOST_SVC_CreateString] = reinterpret_cast<HostServiceProc>(&FakeCreateString);
        m_slots[HOST_SVC_Version] = reinterpret_cast<HostServiceProc>(&FakeVersion);
        SetHostEntry(m_slots.data(), m_count);
    }
    ~HostEntry() { SetHostEntry(nullptr, 0); }

private:
    std::vector<HostServiceProc> m_slots;
    WORD m_count;
};

TEST(HostStubs, EachStubCallsItsSlotWithItsArguments)
{
    HostEntry entry(HOST_SERVICE_COUNT);
    // A pointer-wide value and lParam pass whole.
    const intptr_t wide = intptr_t(0x123456789ABCLL);
    EXPECT_EQ(HostSetProperty(0xDEADBEEFu, 27, wide), 380);
    EXPECT_EQ(g_seen.service, 4);
    EXPECT_EQ(g_seen.control, 0xDEADBEEFu);
    EXPECT_EQ(g_seen.index, 27);
    EXPECT_EQ(g_seen.value, wide);

    EXPECT_EQ(HostDefControlProc(7, 42, 0x1003, 0xFFFF, wide), 42);
    EXPECT_EQ(g_seen.service, 2);
    EXPECT_EQ(g_seen.index, 0x1003);
    EXPECT_EQ(g_seen.value, 0xFFFF);
    EXPECT_EQ(g_seen.lParam, wide);

    EXPECT_EQ(HostCreateString(2, "A"), 0x10000u + 2 + 'A');
    EXPECT_EQ(HostVersion(), 0x0300);
}

TEST(HostStubs, VersionOneHostHasNoService47)
{
    HostEntry entry(HOST_SVC_Version); // 47 slots: 0 to 46
    // FakeVersion still sits in slot 47 and would answer 0x0300. The 1.00 answer therefore shows
    // that the stub compares its number with the count and does not look at the pointer alone.
    EXPECT_EQ(HostVersion(), HOST_VERSION_100);
    EXPECT_EQ(HostSetProperty(1, 2, 3), 380); // the others still reach their slots
}

TEST(HostStubs, WithoutAHostStubsAnswerFailureNotSuccess)
{
    SetHostEntry(nullptr, 0);
    EXPECT_EQ(HostRegisterModel(1, static_cast<const HostModel*>(nullptr)), 0);
    EXPECT_EQ(HostSetProperty(1, 2, 3), HOST_ERR_INVALID_CALL);
    intptr_t cell = 0;
    EXPECT_EQ(HostGetProperty(1, 2, &cell), HOST_ERR_INVALID_CALL);
    EXPECT_EQ(HostInstanceData(1), nullptr);
    EXPECT_EQ(HostStringText(5), nullptr);
    EXPECT_EQ(HostSetErrorText(30000, "x"), 30000);
    EXPECT_EQ(HostVersion(), HOST_VERSION_100);
    HostDestroyString(5); // nothing to call, nothing happens
}

TEST(HostStubs, EmptySlotInAFullTableAnswersLikeAMissingOne)
{
    // The constructor fills four slots and leaves the rest null. These services lie within the
    // count, so here the stub must also test the pointer.
    HostEntry entry(HOST_SERVICE_COUNT);
    EXPECT_EQ(HostRecreateWindow(1), HOST_ERR_INVALID_CALL);
    EXPECT_EQ(HostControlWindow(1), 0);
}

} // namespace
