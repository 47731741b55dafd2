/*
 * Keeps two key tables of the same layout, one following the messages as they are routed and one
 * following the backend's reports, plus the cursor position. Key changes in both go through Set,
 * so the down and toggle bits follow one rule.
 */
#include "user/input/keyboard_state.h"

#include "backends/backend.h"
#include "platform/user.h"

#include <array>

namespace platform::user {

namespace {

constexpr BYTE Down = 0x80;
constexpr BYTE Toggled = 0x01;

struct KeyState {
    std::array<BYTE, 256> queue{};
    std::array<BYTE, 256> async{};
    POINT cursor;
};

KeyState g_keys;

void Set(std::array<BYTE, 256>& table, UINT virtualKey, bool down)
{
    // The mask keeps the index within the 256 entries.
    BYTE& key = table[virtualKey & 0xFF];
    // Only a change from up to down flips the toggle bit, so auto-repeat does not: press, release,
    // press, release gives 0x81, 0x01, 0x80, 0x00.
    if (down && !(key & Down))
        key ^= Toggled;
    key = down ? BYTE(key | Down) : BYTE(key & ~Down);
}

void Sync(std::array<BYTE, 256>& table, unsigned mods)
{
    Set(table, VK_SHIFT, (mods & ModShift) != 0);
    Set(table, VK_CONTROL, (mods & ModCtrl) != 0);
    Set(table, VK_MENU, (mods & ModAlt) != 0);
}

} // namespace

void SetQueueKeyState(UINT virtualKey, bool down) { Set(g_keys.queue, virtualKey, down); }
void SetAsyncKeyState(UINT virtualKey, bool down) { Set(g_keys.async, virtualKey, down); }
void SyncQueueModifiers(unsigned mods) { Sync(g_keys.queue, mods); }
void SyncAsyncModifiers(unsigned mods) { Sync(g_keys.async, mods); }
bool QueueKeyDown(UINT virtualKey) { return (g_keys.queue[virtualKey & 0xFF] & Down) != 0; }

WPARAM MouseKeyFlags()
{
    WPARAM flags = 0;
    if (QueueKeyDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (QueueKeyDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (QueueKeyDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (QueueKeyDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (QueueKeyDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

POINT CursorPosition() { return g_keys.cursor; }
void SetCursorPosition(POINT screenPoint) { g_keys.cursor = screenPoint; }
void ResetKeyboardState() { g_keys = KeyState{}; }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

short GetKeyState(int virtualKey)
{
    BYTE key = g_keys.queue[size_t(virtualKey) & 0xFF];
    // Bit 15 makes the result negative while the key is down; bit 0 is the toggle.
    return short(((key & Down) ? 0x8000 : 0) | (key & Toggled));
}

short GetAsyncKeyState(int virtualKey)
{
    BYTE key = g_keys.async[size_t(virtualKey) & 0xFF];
    // The toggle bit is left out here.
    return short((key & Down) ? 0x8000 : 0);
}

// Answers the position stored by the last routed mouse event.
BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = g_keys.cursor;
    return TRUE;
}
