// Global memory blocks reached by 16-bit handles.
//
// A block's bytes stay where they are for as long as it is locked: a
// reallocation that would have to move a locked block (or a fixed one whose
// caller did not allow moving) fails instead, so no pointer a caller holds
// ever dangles. Shrinking never moves a block.

#include "core/handle_table.h"
#include "kernel/kernel_internal.h"
#include "platform/kernel.h"

#include <cstdlib>
#include <cstring>

namespace platform::kernel {
namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

struct GlobalBlock {
    std::unique_ptr<uint8_t, FreeDeleter> bytes;
    DWORD size = 0;
    DWORD capacity = 0;
    UINT flags = 0;
    unsigned lockCount = 0;
};

struct GlobalHeap {
    HandleTable<GlobalBlock> blocks;
    int failuresPending = 0;
};

GlobalHeap& Heap()
{
    static GlobalHeap heap;
    return heap;
}

// The failure hook counts every allocation that would take new memory.
bool TakeInjectedFailure()
{
    GlobalHeap& heap = Heap();
    if (heap.failuresPending <= 0)
        return false;
    --heap.failuresPending;
    return true;
}

} // namespace

void ShutdownGlobalMemory()
{
    Heap() = GlobalHeap{};
}

} // namespace platform::kernel

using platform::kernel::GlobalBlock;
using platform::kernel::Heap;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    if (bytes == 0 || platform::kernel::TakeInjectedFailure())
        return 0;
    void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!memory)
        return 0;
    auto block = std::make_unique<GlobalBlock>();
    block->bytes.reset(static_cast<uint8_t*>(memory));
    block->size = bytes;
    block->capacity = bytes;
    block->flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_ZEROINIT | GMEM_SHARE);
    return Heap().blocks.Add(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags)
{
    GlobalBlock* block = Heap().blocks.Get(handle);
    if (!block)
        return 0;
    if (flags & GMEM_MODIFY) {
        // Only the block's kind changes; its size and bytes stay.
        if (flags & GMEM_MOVEABLE)
            block->flags |= GMEM_MOVEABLE;
        block->flags = (block->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
        return handle;
    }
    if (bytes == 0)
        return 0;
    if (bytes > block->capacity) {
        bool mayMove = block->lockCount == 0 && ((block->flags & GMEM_MOVEABLE) || (flags & GMEM_MOVEABLE));
        if (!mayMove || platform::kernel::TakeInjectedFailure())
            return 0;
        void* grown = std::realloc(block->bytes.get(), bytes);
        if (!grown)
            return 0;
        (void)block->bytes.release();
        block->bytes.reset(static_cast<uint8_t*>(grown));
        block->capacity = bytes;
    }
    if (bytes > block->size && (flags & GMEM_ZEROINIT))
        std::memset(block->bytes.get() + block->size, 0, bytes - block->size);
    block->size = bytes;
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    GlobalBlock* block = Heap().blocks.Get(handle);
    if (!block)
        return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    GlobalBlock* block = Heap().blocks.Get(handle);
    if (!block)
        return FALSE;
    if (block->lockCount > 0)
        --block->lockCount;
    return block->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    if (handle == 0)
        return 0;
    return Heap().blocks.Remove(handle) ? 0 : handle;
}

DWORD GlobalSize(HGLOBAL handle)
{
    GlobalBlock* block = Heap().blocks.Get(handle);
    return block ? block->size : 0;
}

void GlobalFailNextAllocations(int count)
{
    Heap().failuresPending = count > 0 ? count : 0;
}

DWORD GlobalBlockCount()
{
    return static_cast<DWORD>(Heap().blocks.Count());
}

BOOL UnlockSegment(UINT)
{
    return TRUE;
}
