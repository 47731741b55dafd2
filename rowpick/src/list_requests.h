#pragma once
// What every RowPick request works with: the message as the control procedure
// received it, and the few ways the control may touch its list.
//
// The list window belongs to the host's superclass, so the control never
// messages it directly: every LB_ message and WM_SETREDRAW goes through the
// host's send-control-message service, and the control's reads and writes of
// its own properties go through the host's property services, which re-enter
// ROWPICKPROC. Nothing here holds state across calls.

#include "rowpick_data.h"

#include "host/services.h"

namespace rowpick {

// One message to the control procedure, with its five arguments unchanged.
struct Request {
    HCTL control;
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;

    // Hands the message to the host's default control procedure and answers
    // its answer; `wParam` is the one to pass (the received one unless a
    // handler changed it).
    LONG PassOn() const { return HostDefControlProc(control, hwnd, msg, wParam, lParam); }
    LONG PassOn(WPARAM changedWParam) const { return HostDefControlProc(control, hwnd, msg, changedWParam, lParam); }

    RowPickData& Data() const { return *static_cast<RowPickData*>(HostInstanceData(control)); }
    // The segment word the host's create-string service takes.
    WORD StringSegment() const { return HiWord(control); }

    // What lParam points to: the value cell of an ordinary property read, the
    // request of an array property, the argument block of a method.
    intptr_t& ValueCell() const { return *reinterpret_cast<intptr_t*>(lParam); }
    HostArrayRequest& ArrayRequest() const { return *reinterpret_cast<HostArrayRequest*>(lParam); }
    const HostMethodArgs* MethodArgs() const { return reinterpret_cast<const HostMethodArgs*>(lParam); }
};

// A message to the control's own list, through the host.
LONG SendToList(const Request& request, UINT msg, WPARAM wParam, LPARAM lParam);

// One of the control's own numeric properties read through the host (so a
// message property re-enters the control): the host's answer, which most
// requests leave aside, and the value, 0 when the read failed.
struct NumberRead {
    ERR error = HOST_ERR_NONE;
    LONG value = 0;
};
NumberRead ReadNumber(const Request& request, WORD property);

// The element index check of the array properties: 381 unless
// 0 <= index < ListCount, compared as signed 32-bit values.
ERR CheckItemIndex(const Request& request, LONG index);

// Repaint batching: a change switches the list's redrawing off and
// invalidates it; the next run-time WM_PAINT switches redrawing back on.
void SwitchRedrawOff(const Request& request);
void InvalidateList(const Request& request);
// A change that failed after switching redrawing off leaves the list drawing
// again, so it never stays frozen when nothing will invalidate it.
void ReleaseRedraw(const Request& request);

// One item's text in a moveable global block of exactly its length plus one,
// locked while the object lives and freed with it, so no buffer outlives the
// request that made it.
class ItemTextBlock {
public:
    ItemTextBlock() = default;
    ~ItemTextBlock();
    ItemTextBlock(const ItemTextBlock&) = delete;
    ItemTextBlock& operator=(const ItemTextBlock&) = delete;

    // Copies the text of item `index` (already checked); false when the block
    // cannot be had.
    bool Fetch(const Request& request, LONG index);
    const char* Text() const { return m_text; }

private:
    HGLOBAL m_block = 0;
    char* m_text = nullptr;
};

} // namespace rowpick
