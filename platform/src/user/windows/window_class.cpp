/*
 * Keeps the table of registered window classes and answers questions about a class, either by name
 * or through one of its windows. Names are folded to lower case when stored and when looked up, so
 * every spelling meets the same key. Classes are shared pointers: a window holds its class as well
 * as the table does, and the count of windows in the class decides whether it may be unregistered.
 */
#include "user/windows/window_class.h"

#include "platform/user.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

namespace platform::user {

namespace {

// Extra bytes beyond this are surely a mistake of the caller.
constexpr int MaxExtraBytes = 4096;

struct ClassState {
    std::unordered_map<std::string, std::shared_ptr<WindowClass>> byName;
    ATOM nextAtom = 0xC000;
};

ClassState& State()
{
    static ClassState state;
    return state;
}

std::string Folded(const char* name)
{
    std::string key(name);
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

std::shared_ptr<WindowClass> FindClass(const char* name)
{
    if (!name || !*name)
        return nullptr;
    auto& byName = State().byName;
    auto found = byName.find(Folded(name));
    return found == byName.end() ? nullptr : found->second;
}

void ForgetAllClasses()
{
    // Window counts are not asked here. A window record that still exists keeps its class alive
    // through its own pointer, and atoms start over from the first value.
    State().byName.clear();
    State().nextAtom = 0xC000;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || !*wc->lpszClassName || !WindowTableReady())
        return 0;
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > MaxExtraBytes || wc->cbClsExtra < 0 || wc->cbClsExtra > MaxExtraBytes)
        return 0;
    // A second registration under the same name, in whatever case, is refused; the first class
    // stays as it is.
    if (FindClass(wc->lpszClassName))
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->wc = *wc;
    cls->name = wc->lpszClassName;
    cls->hasMenuName = wc->lpszMenuName != nullptr;
    if (cls->hasMenuName)
        cls->menuName = wc->lpszMenuName;
    // The copied structure still points at the caller's strings, which need not outlive this call,
    // so both pointers are moved to the class's own copies. A null menu name stays null, apart
    // from an empty one.
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = cls->hasMenuName ? cls->menuName.c_str() : nullptr;
    cls->extra.assign(size_t(wc->cbClsExtra), 0);
    // Make the procedure's handle now, so GetClassLong can answer it at once.
    WndProcHandle(wc->lpfnWndProc);
    auto& state = State();
    cls->atom = state.nextAtom++;
    state.byName.emplace(Folded(wc->lpszClassName), cls);
    return cls->atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE instance)
{
    auto cls = FindClass(className);
    if (!cls || cls->windowCount > 0)
        return FALSE;
    State().byName.erase(Folded(className));
    return TRUE;
}

// The name pointers in the answer lead into the class's own strings, so they are good only as long
// as the class exists.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out)
{
    auto cls = FindClass(className);
    if (!cls || !out)
        return FALSE;
    *out = cls->wc;
    return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int size)
{
    Window* window = LiveWindow(hwnd);
    if (!window || !window->cls || !buffer || size <= 0)
        return 0;
    // One byte is kept for the terminator: "Button" into a buffer of 4 gives "But" and the answer
    // 3.
    int length = std::min<int>(size - 1, int(window->cls->name.size()));
    std::memcpy(buffer, window->cls->name.data(), size_t(length));
    buffer[length] = '\0';
    return length;
}

namespace {

LONG ClassValue(const WindowClass& cls, int index, int width)
{
    switch (index) {
    case GCW_HBRBACKGROUND: return cls.wc.hbrBackground;
    case GCW_HCURSOR: return cls.wc.hCursor;
    case GCW_HICON: return cls.wc.hIcon;
    case GCW_HMODULE: return cls.wc.hInstance;
    case GCW_CBWNDEXTRA: return cls.wc.cbWndExtra;
    case GCW_CBCLSEXTRA: return cls.wc.cbClsExtra;
    case GCL_WNDPROC: return WndProcHandle(cls.wc.lpfnWndProc);
    case GCW_STYLE: return cls.wc.style;
    default: break;
    }
    // The whole value must lie within the extra bytes. With 4 of them, a long can be read at index
    // 0 only, a word at 0 to 2.
    if (index < 0 || index + width > int(cls.extra.size()))
        return 0;
    uint32_t value = 0;
    // The lowest byte is stored first, so the loop runs from the top: bytes 34 12 (hex) read as a
    // word give 0x1234.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | cls.extra[size_t(index + i)];
    return static_cast<LONG>(value);
}

} // namespace

WORD GetClassWord(HWND hwnd, int index)
{
    Window* window = LiveWindow(hwnd);
    return window && window->cls ? LoWord(uint32_t(ClassValue(*window->cls, index, 2))) : 0;
}

LONG GetClassLong(HWND hwnd, int index)
{
    Window* window = LiveWindow(hwnd);
    return window && window->cls ? ClassValue(*window->cls, index, 4) : 0;
}
