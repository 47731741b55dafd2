#pragma once
// The platform's menus are being built at the same time as the forms: until
// libplatform has them, the engine links against weak references and forms
// simply have no menus. MenusAvailable() tells which it is. Every file of the
// engine that calls one of these includes this header, so no reference is a
// strong one.

#include "platform/user.h"

HMENU CreateMenu() __attribute__((weak));
HMENU CreatePopupMenu() __attribute__((weak));
BOOL DestroyMenu(HMENU menu) __attribute__((weak));
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) __attribute__((weak));
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) __attribute__((weak));
int GetMenuItemCount(HMENU menu) __attribute__((weak));
BOOL SetMenu(HWND hwnd, HMENU menu) __attribute__((weak));
HMENU GetMenu(HWND hwnd) __attribute__((weak));
void DrawMenuBar(HWND hwnd) __attribute__((weak));
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect)
    __attribute__((weak));

namespace engine {

inline bool MenusAvailable() { return &CreateMenu != nullptr && &TrackPopupMenu != nullptr && &SetMenu != nullptr; }

} // namespace engine
