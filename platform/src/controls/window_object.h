#pragma once
// A system control keeps its state in an object of its own whose pointer lies
// in the private slot of its window's record (user/windows/control_slot.h),
// never in the window's extra bytes, where a library's SetWindowLong could
// overwrite it. The slot is typed by the object's class. The ListBox and the
// Edit make theirs at WM_CREATE (control_lifetime.h); the small controls
// (Button, Static, ScrollBar) keep a record of a few values, made at the
// first change and freed at WM_NCDESTROY, and read as all zero while there is
// none.

#include "user/windows/control_slot.h"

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

// The window's record, made empty when it has none yet, so that a change
// reaches it even when a superclass kept WM_CREATE from the control; nullptr
// when the window is going or holds another control's object.
template <typename T>
T* WindowObjectToChange(HWND hwnd)
{
    if (T* object = WindowObject<T>(hwnd))
        return object;
    auto* made = new T();
    if (SetWindowObject(hwnd, made))
        return made;
    delete made;
    return nullptr;
}

// The record of the window's values, or one of all zeros while there is none.
template <typename T>
T WindowValues(HWND hwnd)
{
    const T* object = WindowObject<T>(hwnd);
    return object ? *object : T{};
}

template <typename T>
void FreeWindowObject(HWND hwnd)
{
    T* object = WindowObject<T>(hwnd);
    ClearWindowObject<T>(hwnd);
    delete object;
}

} // namespace platform::controls
