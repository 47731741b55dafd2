// What a window holds for its owner: the 32-bit fields (procedure, style,
// id), the extra bytes of its class, properties by name and its text; and,
// out of the owner's reach, a system control's state object.

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/painting/painting.h"
#include "user/windows/control_slot.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform::user {

namespace {

// The sign is tested before the casts: size_t(-2) + 4 wraps round to 2 and would pass the size
// test. With 8 extra bytes and a width of 4, index 4 fits (8 <= 8) and index 5 does not.
bool ExtraRange(const Window* window, int index, int width)
{
    return index >= 0 && size_t(index) + size_t(width) <= window->extra.size();
}

// Puts the value together low byte first, whatever the host's byte order, so odd indexes work too:
// bytes 78 56 34 12 read as 0x12345678. The caller must have passed ExtraRange for the same index
// and width.
uint32_t ReadExtra(const Window* window, int index, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | window->extra[size_t(index + i)];
    return value;
}

// Mirrors ReadExtra, so a word and a long at the same index overlap as expected: the word is the
// low half of the long. It has the same precondition.
void WriteExtra(Window* window, int index, int width, uint32_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        window->extra[size_t(index + i)] = uint8_t(value & 0xFF);
}

bool SameName(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    // Letters match without regard to case. The casts matter, because tolower is undefined for a
    // negative char.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// The kind is a tag compared by address. The object comes back untyped, so this match is what lets
// a caller cast it to its own type.
void* ControlObjectOf(HWND hwnd, const void* kind)
{
    Window* window = LiveWindow(hwnd);
    return window && kind && window->controlKind == kind ? window->controlObject : nullptr;
}

// A window holds one object at a time: a second is refused until ClearControlObject empties the
// slot. On false nothing was stored, so the object is still the caller's to free.
bool SetControlObject(HWND hwnd, const void* kind, void* object)
{
    // A window that is being destroyed takes no new object: it would
    // outlive the WM_NCDESTROY that frees it.
    Window* window = LiveWindow(hwnd);
    if (!window || window->life != Life::Alive || !kind || !object || window->controlObject)
        return false;
    window->controlObject = object;
    window->controlKind = kind;
    return true;
}

// Only empties the slot and frees nothing. A kind that does not match leaves another control's
// object in place.
void ClearControlObject(HWND hwnd, const void* kind)
{
    Window* window = AnyWindow(hwnd);
    if (window && window->controlKind == kind) {
        window->controlObject = nullptr;
        window->controlKind = nullptr;
    }
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// Negative indexes name fields of the window; others are byte offsets into the extra bytes. A dead
// window or an offset out of range gives 0, which cannot be told from a stored 0.
LONG GetWindowLong(HWND hwnd, int index)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return window->wndProc;
    case GWL_STYLE: return window->style;
    case GWL_EXSTYLE: return LONG(window->exStyle);
    // One index serves two fields: a child has an id where other windows have a menu.
    // GWW_HWNDPARENT is split the same way between parent and owner.
    case GWL_ID: return window->IsChild() ? window->id : window->menu;
    case GWW_HINSTANCE: return window->instance;
    case GWW_HWNDPARENT: return window->IsChild() ? window->parent : window->owner;
    default: break;
    }
    return ExtraRange(window, index, 4) ? LONG(ReadExtra(window, index, 4)) : 0;
}

// Answers the previous value, or 0 when the change is refused, so a 0 alone does not prove
// failure.
LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* window = LiveWindow(hwnd);
    if (!window || hwnd == DesktopHwnd())
        return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // A handle that names no procedure would leave the window deaf.
        if (!WndProcFromHandle(value))
            return 0;
        SetProcedure(window, value);
        return old;
    // Only the bits are stored; nothing is repainted or laid out here. SetWindowPos with
    // SWP_FRAMECHANGED has the client area worked out anew.
    case GWL_STYLE: window->style = value; return old;
    case GWL_EXSTYLE: window->exStyle = DWORD(value); return old;
    case GWL_ID:
        if (window->IsChild())
            window->id = WORD(value);
        else
            window->menu = HMENU(value);
        return old;
    case GWW_HINSTANCE: window->instance = HINSTANCE(value); return old;
    case GWW_HWNDPARENT:
        // A child keeps its parent here, since the parent's list of children would no longer agree
        // with it.
        if (window->IsChild())
            return 0;
        // A handle that names no live window leaves this one without an owner.
        window->owner = LiveWindow(HWND(value)) ? HWND(value) : 0;
        return old;
    default: break;
    }
    if (!ExtraRange(window, index, 4))
        return 0;
    WriteExtra(window, index, 4, uint32_t(value));
    return old;
}

WORD GetWindowWord(HWND hwnd, int index)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    // A named field is cut to its low half: a style of 0x50000001 reads as 0x0001.
    if (index < 0)
        return LoWord(uint32_t(GetWindowLong(hwnd, index)));
    return ExtraRange(window, index, 2) ? WORD(ReadExtra(window, index, 2)) : 0;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    if (index < 0) {
        if (index == GWL_WNDPROC || index == GWL_STYLE || index == GWL_EXSTYLE)
            return 0; // 32-bit fields are not set by halves
        // The word is widened with zeros, so 0xFFFF arrives as 65535 and not as -1.
        return LoWord(uint32_t(SetWindowLong(hwnd, index, value)));
    }
    if (!ExtraRange(window, index, 2))
        return 0;
    WORD old = WORD(ReadExtra(window, index, 2));
    WriteExtra(window, index, 2, value);
    return old;
}

// A name already present, in any case, has its value replaced and keeps its first spelling, so
// each name occurs once.
BOOL SetProp(HWND hwnd, const char* name, HANDLE value)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !name || !*name)
        return FALSE;
    for (auto& [key, stored] : window->props)
        if (SameName(key, name)) {
            stored = value;
            return TRUE;
        }
    window->props.emplace_back(name, value);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, const char* name)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !name)
        return 0;
    for (auto& [key, stored] : window->props)
        if (SameName(key, name))
            return stored;
    return 0;
}

// Hands the value back without freeing it. The loop must end at the erase, which invalidates its
// iterator.
HANDLE RemoveProp(HWND hwnd, const char* name)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !name)
        return 0;
    auto& props = window->props;
    for (auto it = props.begin(); it != props.end(); ++it)
        if (SameName(it->first, name)) {
            HANDLE value = it->second;
            props.erase(it);
            return value;
        }
    return 0;
}

int GetWindowText(HWND hwnd, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // A procedure that ignores WM_GETTEXT then still leaves the caller an empty string.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(size, 0xFFFF)), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string GetWindowTextString(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return {};
    // One byte more than the length, for the terminator the procedure writes.
    std::string text(size_t(length) + 1, '\0');
    LongTextBuffer request{text.data(), text.size()};
    LRESULT copied = SendMessage(hwnd, WM_GETLONGTEXT, 0, reinterpret_cast<LPARAM>(&request));
    // A window procedure of its own that knows no WM_GETLONGTEXT answers 0:
    // its text comes the usual way, as far as WM_GETTEXT can carry it.
    if (copied <= 0)
        copied = GetWindowText(hwnd, text.data(), int(text.size()));
    // The count comes from the window's procedure and is held to the length asked for: with a
    // length of 5, an answer of 9 keeps 5 characters.
    text.resize(size_t(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

void SetWindowText(HWND hwnd, const char* text)
{
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}
