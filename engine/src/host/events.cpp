// Events: the raise-event service and the standard events the host raises
// from a control's window messages.
//
// A handler runs before the raise returns, with the event's parameters as
// cells by reference (EventArgs). Nothing it throws goes further: a run-time
// error it does not catch is reported (message box by default) and the
// control's code goes on.
//
// Standard events reach the host through the default control procedure, so
// a control that keeps a message to itself raises none for it. Keys are
// raised before the parent procedure sees them: a handler that sets KeyCode
// or KeyAscii to 0 keeps the key from it, another value replaces the key.
// Focus and mouse events follow the parent procedure's handling. WM_SYSCHAR
// raises no KeyPress.

#include "host_state.h"

#include "platform/user.h"

#include <cstdio>

// The message box comes with the platform's system dialogs; a platform built
// without them still gets the report, on stderr.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) __attribute__((weak));

namespace engine {

EventArgs::EventArgs(HCTL control, int eventIndex, const EventInfo& info, void* record)
    : m_control(control), m_eventIndex(eventIndex), m_info(info), m_cells(static_cast<void* const*>(record))
{
}

const std::string& EventArgs::EventName() const { return m_info.name; }
int EventArgs::Count() const { return int(m_info.paramTypes.size()); }

const std::string& EventArgs::ParameterName(int i) const
{
    static const std::string none;
    return i >= 0 && size_t(i) < m_info.paramNames.size() ? m_info.paramNames[size_t(i)] : none;
}

void* EventArgs::Cell(int i, uint8_t type) const
{
    if (i < 0 || i >= Count() || !m_cells)
        throw RuntimeError(HOST_ERR_INVALID_CALL, "event " + m_info.name + " has no parameter " + std::to_string(i));
    if (m_info.paramTypes[size_t(i)] != type)
        throw RuntimeError(HOST_ERR_TYPE_MISMATCH);
    void* cell = m_cells[Count() - 1 - i]; // last parameter first
    if (!cell)
        throw RuntimeError(HOST_ERR_INVALID_CALL, "event " + m_info.name + " has no cell for parameter " +
                                                      std::to_string(i));
    return cell;
}

int EventArgs::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < m_info.paramNames.size(); ++i)
        if (SameName(m_info.paramNames[i], name))
            return int(i);
    throw RuntimeError(HOST_ERR_INVALID_CALL, "event " + m_info.name + " has no parameter " + std::string(name));
}

int16_t& EventArgs::Integer(int i) { return *static_cast<int16_t*>(Cell(i, HOST_ET_INTEGER)); }
intptr_t& EventArgs::Long(int i) { return *static_cast<intptr_t*>(Cell(i, HOST_ET_LONG)); }
int16_t& EventArgs::Integer(std::string_view name) { return Integer(IndexOf(name)); }
intptr_t& EventArgs::Long(std::string_view name) { return Long(IndexOf(name)); }

void HostState::Report(const RuntimeError& error)
{
    try {
        if (m_reporter) {
            m_reporter(error);
            return;
        }
        std::string text = "Run-time error '" + std::to_string(error.Number()) + "':\n\n" + error.Text();
        std::fprintf(stderr, "%s\n", text.c_str());
        if (&::MessageBox)
            ::MessageBox(0, text.c_str(), "Run-time error", MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
}

namespace {

// Out of the way of every raise: handlers are rarely changed while they run.
[[gnu::cold]] [[gnu::noinline]] void FreeRetiredHandlers(ControlRecord& control)
{
    control.retiredHandlers.clear();
}

} // namespace

ERR HostState::FireEvent(ControlRecord& control, int eventIndex, void* record)
{
    if (control.ended)
        return HOST_ERR_NONE;
    // The handler slots are as many as the model's events.
    if (eventIndex < 0 || size_t(eventIndex) >= control.handlers.size())
        return HOST_ERR_INVALID_CALL;
    // A slot holds only a handler that is set (SetHandler never stores an
    // empty one). The handler may replace or remove itself, or end its
    // control: it is retired then, not freed, until no event of the control
    // runs, so it is called in place rather than copied first.
    const EventHandler* handler = control.handlers[size_t(eventIndex)].get();
    if (!handler)
        return HOST_ERR_NONE;
    EventArgs args(control.handle, eventIndex, control.model->events[size_t(eventIndex)], record);
    ++control.depth;
    ++control.raising;
    try {
        (*handler)(args);
    } catch (const RuntimeError& error) {
        Report(error);
    } catch (const std::exception& error) {
        Report(RuntimeError(HOST_ERR_INTERNAL, error.what()));
    } catch (...) {
        Report(RuntimeError(HOST_ERR_INTERNAL));
    }
    if (--control.raising == 0 && !control.retiredHandlers.empty()) [[unlikely]]
        FreeRetiredHandlers(control);
    --control.depth;
    if (control.ended)
        Release(control);
    return HOST_ERR_NONE;
}

namespace {

void Retire(ControlRecord& control, std::unique_ptr<EventHandler>& slot)
{
    if (slot && control.raising > 0)
        control.retiredHandlers.push_back(std::move(slot));
    slot.reset();
}

} // namespace

void HostState::ClearHandlers(ControlRecord& control)
{
    for (std::unique_ptr<EventHandler>& slot : control.handlers)
        Retire(control, slot);
}

namespace services {

// A boundary where a library calls the engine: nothing thrown goes back.
ERR RaiseEvent(HCTL control, WORD eventIndex, void* params)
{
    HostState* host = HostState::Current();
    if (!host)
        return HOST_ERR_INTERNAL;
    try {
        ControlRecord* record = host->Find(control);
        return record ? host->FireEvent(*record, eventIndex, params) : HOST_ERR_NO_SUCH_CONTROL;
    } catch (...) {
        return HOST_ERR_INTERNAL;
    }
}

} // namespace services

void HostState::SetHandler(HCTL handle, std::string_view event, EventHandler handler)
{
    ControlRecord& control = Live(handle);
    int index = control.model->FindEvent(event);
    if (index < 0)
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED,
                           std::string(StandardErrorText(HOST_ERR_NOT_SUPPORTED)) + ": " + std::string(event));
    std::unique_ptr<EventHandler>& slot = control.handlers[size_t(index)];
    auto replacement = handler ? std::make_unique<EventHandler>(std::move(handler)) : nullptr;
    Retire(control, slot);
    slot = std::move(replacement);
}

namespace {

int16_t KeyShift(UINT msg, LPARAM lParam)
{
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= 2;
    bool system = msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
    if (GetKeyState(VK_MENU) < 0 || (system && (lParam & (1 << 29))))
        shift |= 4;
    return shift;
}

int16_t MouseShift(WPARAM keys)
{
    int16_t shift = 0;
    if (keys & MK_SHIFT)
        shift |= 1;
    if (keys & MK_CONTROL)
        shift |= 2;
    if (GetKeyState(VK_MENU) < 0)
        shift |= 4;
    return shift;
}

int16_t ButtonsHeld(WPARAM keys)
{
    return int16_t(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0));
}

} // namespace

bool HostState::RaiseStandardEvents(ControlRecord& control, HWND hwnd, UINT msg, WPARAM& wParam, LPARAM lParam)
{
    WORD id = 0;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: id = HOST_STDEVENT_KEYDOWN; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: id = HOST_STDEVENT_KEYUP; break;
    case WM_CHAR: id = HOST_STDEVENT_KEYPRESS; break;
    default: return true;
    }
    int index = control.model->FindStandardEvent(id);
    if (index < 0)
        return true;
    int16_t key = int16_t(wParam);
    if (id == HOST_STDEVENT_KEYPRESS) {
        HostEventRecord<1> record{{&key}};
        FireEvent(control, index, &record);
    } else {
        int16_t shift = KeyShift(msg, lParam);
        HostEventRecord<2> record{{&shift, &key}};
        FireEvent(control, index, &record);
    }
    if (key == 0)
        return false;
    wParam = WPARAM(key);
    return true;
}

void HostState::AfterDefault(ControlRecord& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto raise = [&](WORD id) {
        int index = control.model->FindStandardEvent(id);
        if (index >= 0)
            FireEvent(control, index, nullptr);
    };
    auto mouse = [&](WORD id, int16_t button) {
        int index = control.model->FindStandardEvent(id);
        if (index < 0)
            return;
        int16_t shift = MouseShift(wParam);
        intptr_t x = intptr_t(SignedLoWord(uint64_t(lParam))) * TwipsPerPixel;
        intptr_t y = intptr_t(SignedHiWord(uint64_t(lParam))) * TwipsPerPixel;
        HostEventRecord<4> record{{&y, &x, &shift, &button}};
        FireEvent(control, index, &record);
    };
    switch (msg) {
    case WM_SETFOCUS: raise(HOST_STDEVENT_GOTFOCUS); break;
    case WM_KILLFOCUS: raise(HOST_STDEVENT_LOSTFOCUS); break;
    case WM_LBUTTONDOWN:
        control.leftPressed = true;
        mouse(HOST_STDEVENT_MOUSEDOWN, 1);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: mouse(HOST_STDEVENT_MOUSEDOWN, 2); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: mouse(HOST_STDEVENT_MOUSEDOWN, 4); break;
    case WM_LBUTTONUP: {
        bool click = control.leftPressed;
        control.leftPressed = false;
        mouse(HOST_STDEVENT_MOUSEUP, 1);
        if (click && !control.ended)
            raise(HOST_STDEVENT_CLICK);
        break;
    }
    case WM_RBUTTONUP: mouse(HOST_STDEVENT_MOUSEUP, 2); break;
    case WM_MBUTTONUP: mouse(HOST_STDEVENT_MOUSEUP, 4); break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click: DblClick, and its release is no Click.
        control.leftPressed = false;
        raise(HOST_STDEVENT_DBLCLICK);
        break;
    case WM_MOUSEMOVE: mouse(HOST_STDEVENT_MOUSEMOVE, ButtonsHeld(wParam)); break;
    case WM_MOVE:
    case WM_SIZE: {
        // Keep the twips when the window was placed by other means (the
        // control itself, the user); keep them exact while they still match.
        if (!hwnd || hwnd != control.hwnd || !control.container)
            break;
        RECT rect;
        GetWindowRect(hwnd, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        MapWindowPoints(0, control.container->Window(), corners, 2);
        StandardState& s = control.std;
        auto keep = [](LONG& twips, int pixels) {
            if (ToPixels(twips) != pixels)
                twips = LONG(pixels) * TwipsPerPixel;
        };
        keep(s.left, corners[0].x);
        keep(s.top, corners[0].y);
        keep(s.width, corners[1].x - corners[0].x);
        keep(s.height, corners[1].y - corners[0].y);
        break;
    }
    default: break;
    }
}

} // namespace engine
