// Add-item and remove-item. Both switch the list's redrawing off and
// invalidate it, so a run of them repaints once, at the next WM_PAINT.

#include "methods.h"

#include "platform/user.h"

namespace rowpick {

namespace {

// A count of 2 means the item text alone: the list appends it, or puts it in
// its sorted place. Otherwise the index that follows is honoured, also in a
// sorted list, and an index equal to ListCount appends.
LONG AddItem(const Request& request)
{
    const HostMethodArgs* args = request.MethodArgs();
    const auto string = static_cast<HSZ>(args[1]);

    SwitchRedrawOff(request);
    const char* text = HostLockString(string);
    LONG answer = 0;
    if (static_cast<LONG>(args[0]) == 2) {
        answer = SendToList(request, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    } else {
        const LONG count = ReadNumber(request, PropListCount).value;
        const LONG index = static_cast<LONG>(args[2]);
        if (index < 0 || index > count) {
            HostUnlockString(string);
            ReleaseRedraw(request);
            return HOST_ERR_INVALID_CALL;
        }
        answer = SendToList(request, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    HostUnlockString(string);
    if (answer == LB_ERRSPACE) {
        ReleaseRedraw(request);
        return HOST_ERR_OUT_OF_MEMORY;
    }
    InvalidateList(request);
    return HOST_ERR_NONE;
}

// The list is invalidated before the index check, so a refused removal is
// still painted at the next WM_PAINT, which switches redrawing on again.
LONG RemoveItem(const Request& request)
{
    SwitchRedrawOff(request);
    InvalidateList(request);
    const LONG count = ReadNumber(request, PropListCount).value;
    const LONG index = static_cast<LONG>(request.MethodArgs()[1]);
    if (index < 0 || index > count - 1)
        return HOST_ERR_INVALID_CALL;
    SendToList(request, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    return HOST_ERR_NONE;
}

} // namespace

LONG RunMethod(const Request& request)
{
    switch (request.wParam) {
    case HOST_METHOD_ADDITEM:
        return AddItem(request);
    case HOST_METHOD_REMOVEITEM:
        return RemoveItem(request);
    default:
        return request.PassOn();
    }
}

} // namespace rowpick
