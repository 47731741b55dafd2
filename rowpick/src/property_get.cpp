// Reading RowPick's properties. Numbers come straight from the list's
// answers; strings are new host strings that the caller owns.

#include "properties.h"

#include "platform/kernel.h"
#include "platform/user.h"

namespace rowpick {

namespace {

LONG StoreListAnswer(const Request& request, UINT msg)
{
    request.ValueCell() = SendToList(request, msg, 0, 0);
    return HOST_ERR_NONE;
}

// List(i): the item's text copied into a host string through a block of
// exactly its length plus one.
LONG GetList(const Request& request)
{
    HostArrayRequest& element = request.ArrayRequest();
    if (ERR err = CheckItemIndex(request, element.index))
        return err;
    HSZ string = 0;
    {
        ItemTextBlock text;
        if (!text.Fetch(request, element.index))
            return HOST_ERR_OUT_OF_MEMORY;
        string = HostCreateString(request.StringSegment(), text.Text());
    }
    if (!string)
        return HOST_ERR_OUT_OF_MEMORY;
    element.value = static_cast<intptr_t>(string);
    return HOST_ERR_NONE;
}

// SelList(i): the i-th selected item. All selected indices are fetched into a
// fresh block for each read, so reading every element costs the square of
// SelCount; nothing is cached between requests.
LONG GetSelList(const Request& request)
{
    HostArrayRequest& element = request.ArrayRequest();
    const LONG count = ReadNumber(request, PropSelCount).value;
    if (element.index < 0 || element.index >= count)
        return HOST_ERR_INVALID_INDEX;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * static_cast<DWORD>(count));
    if (!block)
        return HOST_ERR_OUT_OF_MEMORY;
    auto* indices = static_cast<WORD*>(GlobalLock(block));
    if (!indices) {
        GlobalFree(block);
        return HOST_ERR_OUT_OF_MEMORY;
    }
    LONG filled = SendToList(request, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(indices));
    // The count was read just before, so the list fills every entry; should it
    // answer fewer, the entry asked for is not read uninitialised.
    LONG err = HOST_ERR_NONE;
    if (element.index < filled)
        element.value = static_cast<int16_t>(indices[element.index]);
    else
        err = HOST_ERR_INVALID_INDEX;
    GlobalUnlock(block);
    GlobalFree(block);
    return err;
}

// Text: the current item's text, read through List, or "" when there is no
// current item.
LONG GetText(const Request& request)
{
    const LONG current = ReadNumber(request, PropListIndex).value;
    if (current == -1) {
        request.ValueCell() = static_cast<intptr_t>(HostCreateString(request.StringSegment(), ""));
        return HOST_ERR_NONE;
    }
    HostArrayRequest element{};
    element.index = current;
    // A List read that fails (out of memory) fails the Text read too, so the
    // program never takes an empty text for the item's.
    if (ERR err = HostGetProperty(request.control, PropList, &element))
        return err;
    request.ValueCell() = element.value;
    return HOST_ERR_NONE;
}

LONG GetEmpty(const Request& request)
{
    request.ValueCell() = ReadNumber(request, PropListCount).value == 0 ? 1 : 0;
    return HOST_ERR_NONE;
}

// Selected(i) and ItemData(i): the list's answer for a checked index.
LONG GetItemAnswer(const Request& request, UINT msg)
{
    HostArrayRequest& element = request.ArrayRequest();
    if (ERR err = CheckItemIndex(request, element.index))
        return err;
    element.value = SendToList(request, msg, static_cast<WPARAM>(element.index), 0);
    return HOST_ERR_NONE;
}

} // namespace

LONG GetProperty(const Request& request)
{
    switch (request.wParam) {
    case PropListCount:
        return StoreListAnswer(request, LB_GETCOUNT);
    case PropSelCount:
        return StoreListAnswer(request, LB_GETSELCOUNT);
    case PropListIndex:
        return StoreListAnswer(request, LB_GETCURSEL);
    case PropTopIndex:
        return StoreListAnswer(request, LB_GETTOPINDEX);
    case PropList:
        return GetList(request);
    case PropEmpty:
        return GetEmpty(request);
    case PropSelList:
        return GetSelList(request);
    case PropText:
        return GetText(request);
    case PropSelected:
        return GetItemAnswer(request, LB_GETSEL);
    case PropItemData:
        return GetItemAnswer(request, LB_GETITEMDATA);
    case PropHwnd:
        request.ValueCell() = static_cast<intptr_t>(request.hwnd);
        return HOST_ERR_NONE;
    default:
        return request.PassOn();
    }
}

} // namespace rowpick
