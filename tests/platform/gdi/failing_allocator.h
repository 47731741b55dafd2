#pragma once
// A global operator new for a test program that, while armed, fails every
// allocation of at least `threshold` bytes with std::bad_alloc, so a test can
// show what a call does when memory runs out. It lives in its own file so the
// compiler never sees a new-expression meet the free() inside it.

#include <cstddef>

namespace testalloc {

void FailAllocationsFrom(size_t threshold); // 0 disarms
void StopFailing();

} // namespace testalloc
