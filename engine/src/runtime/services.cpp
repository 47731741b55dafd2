// Message boxes, the clipboard's text, the screen and the beep, over the
// platform's calls.

#include "engine/runtime.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <cstring>

namespace engine {

// Both strings are copied because a string_view need not end in a NUL, which c_str() supplies. An
// empty caption falls back to AppTitle().
int MsgBox(std::string_view text, UINT type, std::string_view caption)
{
    std::string body(text);
    std::string title(caption.empty() ? std::string_view(AppTitle()) : caption);
    HWND owner = GetActiveWindow();
    return MessageBox(owner, body.c_str(), title.c_str(), type);
}

std::string ClipboardGetText()
{
    std::string text;
    if (!OpenClipboard(0))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // GlobalSize caps the search, so a block with no NUL is read to its end and no further.
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The block may be larger than its text; the text ends at its NUL.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ClipboardSetText(std::string_view text)
{
    if (!OpenClipboard(0))
        return;
    EmptyClipboard();
    // One byte more than the text, for the NUL that ClipboardGetText stops at. A text with a NUL
    // inside reads back cut there.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    if (char* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr) {
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(block);
        // Once this succeeds the clipboard owns the block, so it is freed here only on failure.
        if (!SetClipboardData(CF_TEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
}

void ClipboardClear()
{
    if (!OpenClipboard(0))
        return;
    EmptyClipboard();
    CloseClipboard();
}

// Pixels times 15: a width of 1024 gives 15360.
long ScreenWidth() { return long(GetSystemMetrics(SM_CXSCREEN)) * 15; }
long ScreenHeight() { return long(GetSystemMetrics(SM_CYSCREEN)) * 15; }

void Beep() { MessageBeep(0); }

} // namespace engine
