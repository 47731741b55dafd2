#pragma once
// What lies inside the window MessageBox opens, for code (and tests) that
// look at an open box: its class, and the ids of its children. The buttons
// carry the ids they answer (IDOK, IDCANCEL, IDYES, ...); the text and the
// icon are Static controls with the ids below.

namespace platform::user {

constexpr const char* MessageBoxClassName = "MessageBoxWindow";
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int MessageBoxIconId = 0xFFFE;

} // namespace platform::user
