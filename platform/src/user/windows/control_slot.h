#pragma once
// The private slot of a window record that holds a system control's state
// object (a ListBox, an Edit). No SetWindowLong or SetWindowWord index
// reaches it, so a library that writes a wrong offset changes a public byte
// and never the pointer the control follows on its next message.
//
// The slot names the kind of object it holds: a control's procedure called
// for a window of another control (through CallWindowProc, say) finds
// nothing, never an object of another type.

#include "platform/types.h"

namespace platform::user {

// The window's object when it is of that kind, else nullptr.
void* ControlObjectOf(HWND hwnd, const void* kind);
// Fills an empty slot; false (and nothing changed) when the window is gone or
// being destroyed, or its slot holds an object already.
bool SetControlObject(HWND hwnd, const void* kind, void* object);
// Empties the slot when it holds an object of that kind.
void ClearControlObject(HWND hwnd, const void* kind);

} // namespace platform::user
