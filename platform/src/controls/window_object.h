#pragma once
// A control whose state is a heap object (ListBox, Edit) keeps the pointer in
// the private slot of its window's record (user/control_slot.h), never in the
// window's extra bytes, where a library's SetWindowLong could overwrite it.
// The slot is typed by the object's class.

#include "user/control_slot.h"

namespace platform::controls {

template <typename T>
const void* WindowObjectKind()
{
    static const char kind = 0;
    return &kind;
}

template <typename T>
T* WindowObject(HWND hwnd)
{
    return static_cast<T*>(user::ControlObjectOf(hwnd, WindowObjectKind<T>()));
}

// False when the window is gone or holds a control's object already.
template <typename T>
bool SetWindowObject(HWND hwnd, T* object)
{
    return user::SetControlObject(hwnd, WindowObjectKind<T>(), object);
}

template <typename T>
void ClearWindowObject(HWND hwnd)
{
    user::ClearControlObject(hwnd, WindowObjectKind<T>());
}

} // namespace platform::controls
