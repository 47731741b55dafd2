#pragma once
// A control whose state is a heap object keeps the pointer in the first 8 of
// its window's extra bytes, as two window longs (they are 32 bits wide, the
// pointer 64). A superclass must keep these bytes and add its own after them.

#include "platform/user.h"

#include <cstdint>

namespace platform::controls {

constexpr int WindowObjectBytes = 8;

inline void* WindowObject(HWND hwnd)
{
    uint64_t low = uint32_t(GetWindowLong(hwnd, 0));
    uint64_t high = uint32_t(GetWindowLong(hwnd, 4));
    return reinterpret_cast<void*>(static_cast<uintptr_t>((high << 32) | low));
}

// False when the window's class gave it too few extra bytes to hold it.
inline bool SetWindowObject(HWND hwnd, void* object)
{
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
    SetWindowLong(hwnd, 0, LONG(uint32_t(bits)));
    SetWindowLong(hwnd, 4, LONG(uint32_t(bits >> 32)));
    return WindowObject(hwnd) == object;
}

} // namespace platform::controls
