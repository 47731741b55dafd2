#include "list_requests.h"

#include "platform/kernel.h"
#include "platform/user.h"

namespace rowpick {

LONG SendToList(const Request& request, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HostSendControlMessage(request.control, msg, wParam, lParam);
}

NumberRead ReadNumber(const Request& request, WORD property)
{
    intptr_t cell = 0;
    const ERR error = HostGetProperty(request.control, property, &cell);
    if (error != HOST_ERR_NONE)
        return {error, 0};
    return {HOST_ERR_NONE, static_cast<LONG>(cell)};
}

ERR CheckItemIndex(const Request& request, LONG index)
{
    const LONG count = ReadNumber(request, PropListCount).value;
    return index < 0 || index >= count ? HOST_ERR_INVALID_INDEX : HOST_ERR_NONE;
}

void SwitchRedrawOff(const Request& request)
{
    SendToList(request, WM_SETREDRAW, FALSE, 0);
}

void InvalidateList(const Request& request)
{
    InvalidateRect(request.hwnd, nullptr, TRUE);
}

void ReleaseRedraw(const Request& request)
{
    SendToList(request, WM_SETREDRAW, TRUE, 0);
    InvalidateList(request);
}

ItemTextBlock::~ItemTextBlock()
{
    if (m_block) {
        GlobalUnlock(m_block);
        GlobalFree(m_block);
    }
}

bool ItemTextBlock::Fetch(const Request& request, LONG index)
{
    LONG length = SendToList(request, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        length = 0; // the item is gone: an empty text rather than a negative size
    m_block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length) + 1);
    if (!m_block)
        return false;
    m_text = static_cast<char*>(GlobalLock(m_block));
    if (!m_text)
        return false;
    // The list writes at most `length` bytes and a NUL; the NUL here covers
    // a list that answers LB_ERR and writes nothing.
    m_text[0] = '\0';
    SendToList(request, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(m_text));
    m_text[length] = '\0';
    return true;
}

} // namespace rowpick
