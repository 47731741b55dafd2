#include "failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {
size_t g_threshold = 0;
} // namespace

namespace testalloc {
void FailAllocationsFrom(size_t threshold) { g_threshold = threshold; }
void StopFailing() { g_threshold = 0; }
} // namespace testalloc

// The library's array, aligned-free and nothrow forms come here through these.
void* operator new(size_t size)
{
    if (g_threshold != 0 && size >= g_threshold)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
