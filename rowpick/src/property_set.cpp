// Writing RowPick's properties. Item changes switch the list's redrawing off
// and invalidate it (repaint batching); writes of Style and Sorted take
// effect through the host recreating the window.

#include "properties.h"

#include "platform/user.h"

namespace rowpick {

namespace {

// A 16-bit integer, Boolean or enumeration value arrives in the low word.
int16_t ShortValue(const Request& request)
{
    return SignedLoWord(request.lParam);
}

const char* TextValue(LPARAM value)
{
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

bool IsSingleSelection(const Request& request)
{
    return (ReadNumber(request, PropStyle).value & 0xFF) == StyleSingle;
}

// ListIndex: the range check comes before the style check, so an index out
// of range is 381 on every style.
LONG SetListIndex(const Request& request)
{
    LONG index = ShortValue(request);
    const LONG count = ReadNumber(request, PropListCount).value;
    if (index < -1 || index > count - 1)
        return HOST_ERR_INVALID_INDEX;
    if (!IsSingleSelection(request)) {
        return HostSetErrorText(ErrSingleSelectionOnly, SingleSelectionOnlyText);
    }
    SendToList(request, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return HOST_ERR_NONE;
}

// List(i): the item is replaced at its place (also in a sorted list) and
// keeps its ItemData; it comes back unselected. When the list has no room for
// the new text the old one goes back in with its ItemData, so a failed write
// loses nothing; the answer is 7 either way.
LONG SetList(const Request& request)
{
    HostArrayRequest& element = request.ArrayRequest();
    const LONG index = element.index;
    const char* text = TextValue(element.value);

    SwitchRedrawOff(request);
    if (ERR err = CheckItemIndex(request, index)) {
        ReleaseRedraw(request);
        return err;
    }
    ItemTextBlock oldText;
    if (!oldText.Fetch(request, index)) {
        ReleaseRedraw(request);
        return HOST_ERR_OUT_OF_MEMORY;
    }
    const auto item = static_cast<WPARAM>(index);
    LONG data = SendToList(request, LB_GETITEMDATA, item, 0);
    SendToList(request, LB_DELETESTRING, item, 0);
    LONG inserted = SendToList(request, LB_INSERTSTRING, item, reinterpret_cast<LPARAM>(text));
    if (SignedLoWord(inserted) == LB_ERRSPACE) {
        if (SendToList(request, LB_INSERTSTRING, item, reinterpret_cast<LPARAM>(oldText.Text())) >= 0)
            SendToList(request, LB_SETITEMDATA, item, data);
        ReleaseRedraw(request);
        return HOST_ERR_OUT_OF_MEMORY;
    }
    SendToList(request, LB_SETITEMDATA, item, data);
    InvalidateList(request);
    return HOST_ERR_NONE;
}

// Text: writes List at the current item, through the host.
LONG SetText(const Request& request)
{
    const NumberRead current = ReadNumber(request, PropListIndex);
    if (current.error)
        return current.error;
    if (current.value == -1)
        return HOST_ERR_INVALID_CALL;
    HostArrayRequest element{};
    element.value = request.lParam;
    element.index = current.value;
    return HostSetProperty(request.control, PropList, reinterpret_cast<intptr_t>(&element));
}

// Selected(i): on a single-selection list any value makes item i the current
// item (through ListIndex); on the others it sets or clears the item.
LONG SetSelected(const Request& request)
{
    HostArrayRequest& element = request.ArrayRequest();
    if (ERR err = CheckItemIndex(request, element.index))
        return err;
    if (IsSingleSelection(request))
        return HostSetProperty(request.control, PropListIndex, element.index);
    SendToList(request, LB_SETSEL, LoWord(element.value), element.index);
    return HOST_ERR_NONE;
}

LONG SetItemData(const Request& request)
{
    HostArrayRequest& element = request.ArrayRequest();
    if (ERR err = CheckItemIndex(request, element.index))
        return err;
    SendToList(request, LB_SETITEMDATA, static_cast<WPARAM>(element.index),
               static_cast<LONG>(element.value));
    return HOST_ERR_NONE;
}

// Style and Sorted are fixed when the list window is made (WM_NCCREATE), so a
// change while the window exists has the host make it anew. While a form
// loads the window does not exist yet and only the value is kept.
void RecreateIfWindowExists(const Request& request)
{
    if (IsWindow(request.hwnd))
        HostRecreateWindow(request.control);
}

LONG SetStyle(const Request& request)
{
    int16_t style = ShortValue(request);
    if (style < StyleSingle || style > StyleMultiple)
        return HOST_ERR_INVALID_VALUE;
    request.Data().Style = style;
    RecreateIfWindowExists(request);
    return HOST_ERR_NONE;
}

LONG SetSorted(const Request& request)
{
    request.Data().Sorted = LoWord(request.lParam);
    RecreateIfWindowExists(request);
    return HOST_ERR_NONE;
}

// FindString: searches for the first item that begins with the text, without
// regard to case, and keeps that item's whole text and index; "" and -1 when
// none does. The string of the previous search is released first.
LONG SetFindString(const Request& request)
{
    if (HSZ previous = request.Data().FindString) {
        request.Data().FindString = 0;
        HostDestroyString(previous);
    }
    LONG found = SendToList(request, LB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>(TextValue(request.lParam)));
    if (found == LB_ERR) {
        HSZ empty = HostCreateString(request.StringSegment(), "");
        request.Data().FindIndex = -1;
        request.Data().FindString = empty;
        return HOST_ERR_NONE;
    }
    HostArrayRequest element{};
    element.index = found;
    ERR err = HostGetProperty(request.control, PropList, &element);
    request.Data().FindIndex = SignedLoWord(found);
    request.Data().FindString = err == HOST_ERR_NONE ? static_cast<HSZ>(element.value) : 0;
    return err;
}

} // namespace

LONG SetProperty(const Request& request)
{
    switch (request.wParam) {
    case PropName:
        // The design-time picture shows the name: repaint it with the new one.
        InvalidateList(request);
        return request.PassOn();
    case PropListIndex:
        return SetListIndex(request);
    case PropTopIndex:
        SendToList(request, LB_SETTOPINDEX, static_cast<WPARAM>(ShortValue(request)), 0);
        return HOST_ERR_NONE;
    case PropList:
        return SetList(request);
    case PropEmpty:
        SendToList(request, LB_RESETCONTENT, 0, 0);
        return HOST_ERR_NONE;
    case PropStyle:
        return SetStyle(request);
    case PropText:
        return SetText(request);
    case PropSorted:
        return SetSorted(request);
    case PropSelected:
        return SetSelected(request);
    case PropFindString:
        return SetFindString(request);
    case PropItemData:
        return SetItemData(request);
    default:
        return request.PassOn();
    }
}

} // namespace rowpick
