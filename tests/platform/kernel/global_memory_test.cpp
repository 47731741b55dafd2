/*
 * Drives the GlobalAlloc family of calls and the lstr string functions, and pins down which
 * handles are valid, when a block may move and what a failed call leaves behind. The memory tests
 * share a fixture that shuts the kernel down after each of them, because blocks and the failure
 * hook outlive a single test. Bytes are reached by locking a handle, and the locks still held
 * decide whether a later resize can succeed.
 */
#include "core/subsystems.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class KernelGlobalMemory : public ::testing::Test {
protected:
    // Several tests end with blocks still allocated or locked, and this releases them. One test
    // shuts the kernel down itself, so a second shut-down must do no harm.
    void TearDown() override { platform::ShutdownKernel(); }
};

TEST_F(KernelGlobalMemory, BlockLivesFromAllocToFree)
{
    for (UINT flags : {GMEM_MOVEABLE, GMEM_FIXED}) {
        SCOPED_TRACE(flags);
        HGLOBAL block = GlobalAlloc(flags, 10);
        ASSERT_NE(block, 0);
        EXPECT_EQ(GlobalSize(block), 10u);
        auto* bytes = static_cast<char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        std::memcpy(bytes, "123456789", 10);
        EXPECT_EQ(GlobalLock(block), bytes) << "a second lock gives the same bytes";
        // FALSE from the second unlock means the count reached zero. An unknown handle answers
        // FALSE too, so the answer alone does not tell the two apart.
        EXPECT_EQ(GlobalUnlock(block), TRUE) << "still locked once";
        EXPECT_EQ(GlobalUnlock(block), FALSE) << "no lock left";
        EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "123456789");
        GlobalUnlock(block);

        EXPECT_EQ(GlobalFree(block), 0);
        // GlobalFree answers 0 on success and gives the handle back on failure.
        EXPECT_EQ(GlobalFree(block), block) << "a freed handle is no block";
        EXPECT_EQ(GlobalLock(block), nullptr);
        EXPECT_EQ(GlobalSize(block), 0u);
    }
}

TEST_F(KernelGlobalMemory, ZeroSizeAndBadHandlesAnswerZero)
{
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), 0);
    EXPECT_EQ(GlobalLock(0), nullptr);
    EXPECT_EQ(GlobalLock(777), nullptr);
    EXPECT_EQ(GlobalUnlock(777), FALSE);
    EXPECT_EQ(GlobalFree(0), 0);
    EXPECT_EQ(GlobalReAlloc(777, 10, GMEM_MOVEABLE), 0);
}

TEST_F(KernelGlobalMemory, ZeroInitClearsTheBlock)
{
    // Dirty the heap first so that fresh memory is unlikely to be zero by luck.
    HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, 4096);
    std::memset(GlobalLock(dirty), 0xAB, 4096);
    GlobalFree(dirty);

    // GHND is GMEM_MOVEABLE with GMEM_ZEROINIT. The size equals that of the dirtied block, so the
    // heap is likely to hand out the same memory.
    HGLOBAL block = GlobalAlloc(GHND, 4096);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(KernelGlobalMemory, FailureHookFailsExactlyTheNextAllocations)
{
    // The hook counts down with each allocation: 2, 1, 0, so the third one succeeds.
    GlobalFailNextAllocations(2);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    HGLOBAL third = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(third, 0);

    // Growing a block takes memory too, and a failed growth keeps the block.
    std::memcpy(GlobalLock(third), "keep me", 8);
    GlobalUnlock(third);
    GlobalFailNextAllocations(1);
    EXPECT_EQ(GlobalReAlloc(third, 64, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(third), 8u);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(third)), "keep me");
}

TEST_F(KernelGlobalMemory, ReAllocKeepsBytesAndNeverMovesALockedBlock)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abc", 4);
    GlobalUnlock(block);

    // The handle stays the same although the bytes may move, so a pointer from an earlier lock
    // must not be used after growing an unlocked block.
    ASSERT_EQ(GlobalReAlloc(block, 100000, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 100000u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    EXPECT_STREQ(bytes, "abc");
    EXPECT_EQ(bytes[99999], 0) << "the new bytes are zero";

    // While locked it may shrink in place, but not grow past where it is.
    ASSERT_EQ(GlobalReAlloc(block, 10, 0), block);
    // This is a second lock. The unlock below takes the count from two to one, so the block is
    // still locked when the growth to 1000000 is refused, even with GMEM_MOVEABLE.
    EXPECT_EQ(GlobalLock(block), bytes);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalReAlloc(block, 1000000, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(block), 10u);
    EXPECT_STREQ(bytes, "abc");

    // A fixed block moves only when the caller allows it.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(GlobalReAlloc(fixed, 1000000, 0), 0);
    EXPECT_EQ(GlobalReAlloc(fixed, 1000000, GMEM_MOVEABLE), fixed);
    // The refused call does not free the block either: its size is still 1000000 afterwards.
    EXPECT_EQ(GlobalReAlloc(fixed, 0, GMEM_MOVEABLE), 0) << "size 0 is no size";
    EXPECT_EQ(GlobalSize(fixed), 1000000u);
}

TEST_F(KernelGlobalMemory, ShutdownFreesEveryBlock)
{
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalAlloc(GMEM_FIXED, 16);
    GlobalLock(a);
    GlobalFailNextAllocations(5);
    EXPECT_EQ(GlobalBlockCount(), 2u);

    platform::ShutdownKernel();
    EXPECT_EQ(GlobalBlockCount(), 0u);
    EXPECT_EQ(GlobalLock(a), nullptr);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 16), 0) << "the failure hook is reset too";
}

TEST(KernelStrings, CompareAndCopy)
{
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int folded;
    };
    // The pair "A_" and "Aa" fixes the direction of folding: '_' is 95, 'a' is 97 and 'A' is 65,
    // so -1 comes out only when letters fold to lower case.
    const Case cases[] = {
        {"abc", "abc", 0, 0},     {"abc", "ABC", 1, 0},    {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
        {"", nullptr, 0, 0},      {nullptr, "a", -1, -1},  {"A_", "Aa", -1, -1},   // '_' sorts before letters
        {"\xe9", "\xc9", 1, 1},   // only ASCII letters fold
        {"\x80", "a", 1, 1},      // bytes compare unsigned
    };
    // Only the sign of a comparison is promised, so any positive answer becomes 1 and any negative
    // one -1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.exact);
        EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.folded);
        EXPECT_EQ(sign(lstrcmpi(c.b, c.a)), -c.folded);
    }

    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrlen("hello"), 5);
    // The x's leave no zero before the last byte, so lstrcpy has to write its own terminator for
    // lstrcat to find the end.
    char buffer[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "ab"), buffer);
    EXPECT_EQ(lstrcat(buffer, "cd"), buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(UnlockSegment(0xFFFF), TRUE);
}

} // namespace
