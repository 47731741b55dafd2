/*
 * Implements the open, use and close cycle of the clipboard over the backend's text, for CF_TEXT
 * alone. One shared record, g_clip, holds who has it open, who owns it and the two memory blocks
 * it must free. Emptying, setting and reading fail unless the clipboard is open; asking whether
 * text is available does not need that.
 */
#include "user/services/clipboard.h"

#include "user/services/clipboard_text.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "user/windows/window_table.h"

#include <cstring>
#include <string>

namespace platform::user {

namespace {

struct ClipboardState {
    bool open = false;
    HWND openedBy = 0;
    HWND owner = 0;
    // Blocks the clipboard holds: what was set, and what GetClipboardData
    // handed out (the caller must not free either).
    HGLOBAL setBlock = 0;
    HGLOBAL readBlock = 0;
};

ClipboardState g_clip;

// Zeroes the caller's handle as well, so a second call frees nothing.
void FreeBlock(HGLOBAL& block)
{
    if (block)
        GlobalFree(block);
    block = 0;
}

} // namespace

void ClipboardOwnerGone(HWND hwnd)
{
    if (g_clip.owner == hwnd)
        g_clip.owner = 0;
    // A clipboard opened with no window has openedBy 0, so a zero handle must not close it.
    if (g_clip.open && g_clip.openedBy == hwnd && hwnd != 0) {
        g_clip.open = false;
        g_clip.openedBy = 0;
    }
}

void ShutdownClipboard()
{
    FreeBlock(g_clip.setBlock);
    FreeBlock(g_clip.readBlock);
    g_clip = ClipboardState{};
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL OpenClipboard(HWND owner)
{
    // A second open fails until the first is closed, even when the same window asks.
    if (g_clip.open || !WindowTableReady())
        return FALSE;
    g_clip.open = true;
    g_clip.openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_clip.open)
        return FALSE;
    g_clip.open = false;
    g_clip.openedBy = 0;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_clip.open)
        return FALSE;
    FreeBlock(g_clip.setBlock);
    FreeBlock(g_clip.readBlock);
    g_clip.owner = g_clip.openedBy;
    CurrentBackend().SetClipboardText("");
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!g_clip.open || format != CF_TEXT || !data)
        return 0;
    const char* text = static_cast<const char*>(GlobalLock(data));
    if (!text)
        return 0;
    // The text ends at the first NUL or at the end of the block, whichever comes first, so an
    // unterminated block is not read past its size.
    std::string copy(text, strnlen(text, GlobalSize(data)));
    GlobalUnlock(data);
    CurrentBackend().SetClipboardText(DesktopTextFromPlatform(copy));
    // The block now belongs to the clipboard.
    if (g_clip.readBlock == data)
        g_clip.readBlock = 0;
    // The program may set the same block twice, and freeing it then would leave setBlock pointing
    // at freed memory.
    if (g_clip.setBlock != data)
        FreeBlock(g_clip.setBlock);
    g_clip.setBlock = data;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    if (!g_clip.open || format != CF_TEXT)
        return 0;
    std::string text = PlatformTextFromDesktop(CurrentBackend().GetClipboardText());
    if (text.empty())
        return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    if (!block)
        return 0;
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // The previous block goes once the new one is filled, so a failed read leaves the earlier
    // handle valid and a successful one ends it.
    FreeBlock(g_clip.readBlock);
    g_clip.readBlock = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT || !WindowTableReady())
        return FALSE;
    return CurrentBackend().GetClipboardText().empty() ? FALSE : TRUE;
}
