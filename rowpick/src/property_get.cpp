// Reading RowPick's properties. Numbers come straight from the list's
// answers; strings are new host strings that the caller owns.

#include "properties.h"

#include "platform/kernel.h"
#include "platform/user.h"

namespace rowpick {

namespace {

intptr_t* ValueCell(const Request& request)
{
    return reinterpret_cast<intptr_t*>(request.lParam);
}

HostArrayRequest* ArrayRequest(const Request& request)
{
    return reinterpret_cast<HostArrayRequest*>(request.lParam);
}

LONG StoreListAnswer(const Request& request, UINT msg)
{
    *ValueCell(request) = SendToList(request, msg, 0, 0);
    return HOST_ERR_NONE;
}

// List(i): the item's text copied into a host string through a block of
// exactly its length plus one.
LONG GetList(const Request& request)
{
    HostArrayRequest* element = ArrayRequest(request);
    if (ERR err = CheckItemIndex(request, element->index))
        return err;
    HSZ string = 0;
    {
        ItemTextBlock text;
        if (!text.Fetch(request, element->index))
            return HOST_ERR_OUT_OF_MEMORY;
        string = HostCreateString(request.StringSegment(), text.Text());
    }
    if (!string)
        return HOST_ERR_OUT_OF_MEMORY;
    element->value = static_cast<intptr_t>(string);
    return HOST_ERR_NONE;
}

// SelList(i): the i-th selected item. All selected indices are fetched into a
// fresh block for each read, so reading every element costs the square of
// SelCount; nothing is cached between requests.
LONG GetSelList(const Request& request)
{
    HostArrayRequest* element = ArrayRequest(request);
    LONG count = ReadNumber(request, PROP_SELCOUNT);
    if (element->index < 0 || element->index >= count)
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
    if (element->index < filled)
        element->value = static_cast<int16_t>(indices[element->index]);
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
    LONG current = ReadNumber(request, PROP_LISTINDEX);
    if (current == -1) {
        *ValueCell(request) = static_cast<intptr_t>(HostCreateString(request.StringSegment(), ""));
        return HOST_ERR_NONE;
    }
    HostArrayRequest element{};
    element.index = current;
    // A List read that fails (out of memory) fails the Text read too, so the
    // program never takes an empty text for the item's.
    if (ERR err = HostGetProperty(request.control, PROP_LIST, &element))
        return err;
    *ValueCell(request) = element.value;
    return HOST_ERR_NONE;
}

LONG GetEmpty(const Request& request)
{
    *ValueCell(request) = ReadNumber(request, PROP_LISTCOUNT) == 0 ? 1 : 0;
    return HOST_ERR_NONE;
}

// Selected(i) and ItemData(i): the list's answer for a checked index.
LONG GetItemAnswer(const Request& request, UINT msg)
{
    HostArrayRequest* element = ArrayRequest(request);
    if (ERR err = CheckItemIndex(request, element->index))
        return err;
    element->value = SendToList(request, msg, static_cast<WPARAM>(element->index), 0);
    return HOST_ERR_NONE;
}

} // namespace

LONG GetProperty(const Request& request)
{
    switch (request.wParam) {
    case PROP_LISTCOUNT:
        return StoreListAnswer(request, LB_GETCOUNT);
    case PROP_SELCOUNT:
        return StoreListAnswer(request, LB_GETSELCOUNT);
    case PROP_LISTINDEX:
        return StoreListAnswer(request, LB_GETCURSEL);
    case PROP_TOPINDEX:
        return StoreListAnswer(request, LB_GETTOPINDEX);
    case PROP_LIST:
        return GetList(request);
    case PROP_EMPTY:
        return GetEmpty(request);
    case PROP_SELLIST:
        return GetSelList(request);
    case PROP_TEXT:
        return GetText(request);
    case PROP_SELECTED:
        return GetItemAnswer(request, LB_GETSEL);
    case PROP_ITEMDATA:
        return GetItemAnswer(request, LB_GETITEMDATA);
    case PROP_HWND:
        *ValueCell(request) = static_cast<intptr_t>(request.hwnd);
        return HOST_ERR_NONE;
    default:
        return request.PassOn();
    }
}

} // namespace rowpick
