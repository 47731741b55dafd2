// Controls: their records, windows and ends.
//
// A record lives from CreateControl to DestroyControl; while a call into its
// control procedure is in progress the record (and so its instance data) is
// kept even when the control is destroyed inside that call, and goes when
// the last call returns. Recreating the window keeps the record, its data,
// its host strings and its handlers: only the window is new.

#include "host_state.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace engine {

namespace {

constexpr LONG DefaultWidthTwips = 1215;
constexpr LONG DefaultHeightTwips = 495;

// Counts up from 1 until no live control in the container has that name, ignoring case. With base
// Text and controls text1 and Text3 the answer is Text2, so gaps are filled.
std::string FirstFreeName(const HostState& state, const ControlContainer& container, const std::string& base)
{
    for (int number = 1;; ++number) {
        std::string name = base + std::to_string(number);
        bool used = false;
        for (HCTL other : container.Controls())
            if (const ControlRecord* record = state.FindLive(other); record && SameName(record->std.name, name))
                used = true;
        if (!used)
            return name;
    }
}

// Answers one above the highest id of the container's live controls, so gaps stay unused: ids 1
// and 4 give 5, and an empty container gives 1.
WORD FirstFreeId(const HostState& state, const ControlContainer& container)
{
    WORD highest = 0;
    for (HCTL other : container.Controls())
        if (const ControlRecord* record = state.FindLive(other))
            highest = std::max(highest, record->id);
    return WORD(highest + 1);
}

} // namespace

// Looks in the map itself and remembers a hit in m_lastFound, which FreeIfDone clears before that
// record goes. An ended record that still waits for its last call is found too.
ControlRecord* HostState::FindUncached(HCTL control) const
{
    auto found = m_controls.find(control);
    if (found == m_controls.end())
        return nullptr;
    m_lastFound = found->second.get();
    return m_lastFound;
}

// Hides records whose control has ended but whose procedure has not returned yet; Live turns the
// same miss into an error.
ControlRecord* HostState::FindLive(HCTL control) const
{
    ControlRecord* record = Find(control);
    return record && !record->ended ? record : nullptr;
}

ControlRecord& HostState::Live(HCTL control) const
{
    ControlRecord* record = FindLive(control);
    if (!record)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL);
    return *record;
}

ControlRecord* HostState::FindByWindow(HWND hwnd) const
{
    auto found = m_byWindow.find(hwnd);
    return found == m_byWindow.end() ? nullptr : Find(found->second);
}

ControlRecord* HostState::ControlOfWindow(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto found = m_byWindow.find(hwnd);
    if (found != m_byWindow.end())
        return Find(found->second);
    // The first messages of a window come before CreateWindow answers its
    // handle: they belong to the control whose window is being made.
    if (!m_creating.empty() && m_creating.back()->hwnd == 0) {
        ControlRecord* record = m_creating.back();
        record->hwnd = hwnd;
        m_byWindow[hwnd] = record->handle;
        return record;
    }
    return nullptr;
}

// Calls the model's procedure with depth raised, so a control destroyed inside keeps its record
// until the procedure returns. An exception ends here and counts as the answer 0.
LONG HostState::CallControl(ControlRecord& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ++control.depth;
    LONG answer = 0;
    try {
        answer = control.model->controlProc(control.handle, hwnd, msg, wParam, lParam);
    } catch (...) {
        answer = 0;
    }
    --control.depth;
    // This may free the record, so the answer sits in a local, and a caller must not use control
    // afterwards unless it holds depth itself or knows the control still lives.
    FreeIfDone(control);
    return answer;
}

void HostState::FreeIfDone(ControlRecord& control)
{
    if (control.ended && control.depth == 0) {
        if (m_lastFound == &control)
            m_lastFound = nullptr;
        m_controls.erase(control.handle);
    }
}

bool HostState::ShownInMode(const ControlRecord& control) const
{
    return control.std.visible && !(RunTime() && control.model->Has(HOST_MODEL_INVISIBLE_AT_RUN));
}

void HostState::ApplyFont(ControlRecord& control, BOOL redraw)
{
    if (!control.hwnd)
        return;
    const FontDescription& wanted = control.std.font;
    HFONT font = CreatePointFont(wanted.name.c_str(), wanted.size, wanted.bold ? FW_BOLD : FW_NORMAL, wanted.italic,
                                 wanted.underline, wanted.strikeOut);
    // The window gets the new font before the old one is deleted, so it does not hold a deleted
    // font in between.
    SendMessage(control.hwnd, WM_SETFONT, font, MakeLParam(WORD(redraw), 0));
    if (control.font)
        DeleteObject(control.font);
    control.font = font;
}

HWND HostState::MakeWindow(ControlRecord& control)
{
    const ModelInfo& model = *control.model;
    // Made hidden whatever the model asks, so that the window is shown below, once its font is
    // set.
    LONG style = (model.defaultStyle & ~WS_VISIBLE) | WS_CHILD;
    style = control.std.tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (!control.std.enabled)
        style |= WS_DISABLED;
    const StandardState& s = control.std;
    // ControlOfWindow reads the top of this stack to place messages sent before CreateWindowEx
    // returns. It is a stack because those messages can make further controls.
    m_creating.push_back(&control);
    HWND hwnd = CreateWindowEx(0, model.className.c_str(), "", style, ToPixels(s.left), ToPixels(s.top),
                               ToPixels(s.width), ToPixels(s.height), control.container->Window(), control.id,
                               model.library, nullptr);
    m_creating.pop_back();
    // The window can be destroyed during its own creation, and ControlOfWindow may already have
    // bound it, hence the second test and ForgetWindow.
    if (!hwnd || !IsWindow(hwnd)) {
        ForgetWindow(control);
        return 0;
    }
    control.hwnd = hwnd;
    m_byWindow[hwnd] = control.handle;
    ApplyFont(control, FALSE);
    if (ShownInMode(control))
        ShowWindow(hwnd, SW_SHOWNA);
    return hwnd;
}

void HostState::ForgetWindow(ControlRecord& control)
{
    if (control.hwnd)
        m_byWindow.erase(control.hwnd);
    control.hwnd = 0;
}

// Fills a record with defaults, enters it in the table and the container, then loads early values,
// makes the window, applies the remaining values and sends CTLM_CREATED. A failure after the
// record is entered destroys the control again and passes the error on.
HCTL HostState::CreateControl(ControlContainer& container, const ModelInfo& model, const ControlSetup& setup)
{
    auto owned = std::make_unique<ControlRecord>();
    ControlRecord& control = *owned;
    do
        ++m_nextControl;
    while (m_nextControl == 0 || m_controls.count(m_nextControl));
    control.handle = m_nextControl;
    control.model = &model;
    control.container = &container;
    control.handlers.resize(model.events.size());
    try {
        control.data.assign(std::max<size_t>(model.instanceSize, 1), 0);
    } catch (const std::bad_alloc&) {
        throw RuntimeError(HOST_ERR_OUT_OF_MEMORY);
    }
    StandardState& s = control.std;
    s.name = setup.name.empty() ? FirstFreeName(*this, container, model.defaultName) : setup.name;
    s.index = setup.index;
    s.backColor = GetSysColor(COLOR_WINDOW);
    s.foreColor = GetSysColor(COLOR_WINDOWTEXT);
    s.width = DefaultWidthTwips;
    s.height = DefaultHeightTwips;
    s.tabStop = model.Has(HOST_MODEL_FOCUS);
    s.font = container.Font();
    control.id = FirstFreeId(*this, container);
    // Own properties kept in the instance data start at their default; strings are passed over and
    // keep the zero bytes set above.
    for (const PropertyInfo& property : model.properties)
        if (!property.standard && property.Has(HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA) &&
            property.Type() != HOST_DT_STRING)
            WriteDataNumber(control, property, property.defaultValue);

    const HCTL handle = control.handle;
    // Entered before the window is made: its messages are matched to the control by handle, and
    // DestroyControl in the catch needs to find it.
    m_controls.emplace(handle, std::move(owned));
    container.m_controls.push_back(handle);

    // A saved value goes straight into the instance data, so it gets the
    // check the host gives every enumeration.
    auto loadSaved = [&](const PropertyInfo& property, const Value& value) {
        std::string text;
        intptr_t raw = ToRaw(property, value, text);
        // With enumMax 2 the values 0 to 2 pass, while 3 and -1 are refused.
        if (property.Type() == HOST_DT_ENUM && (int16_t(raw) < 0 || int16_t(raw) > property.enumMax))
            throw RuntimeError(HOST_ERR_INVALID_VALUE);
        StoreData(control, property, raw);
    };
    try {
        // Standard values and saved values that load before the window.
        std::vector<std::pair<int, const Value*>> later;
        for (const auto& [name, value] : setup.properties) {
            int index = PropertyIndex(control, name);
            const PropertyInfo& property = model.properties[size_t(index)];
            std::string text;
            if (property.standard) {
                if (ERR error = SetStandard(control, property.standard, ToRaw(property, value, text)))
                    throw RuntimeError(error);
            } else if (property.Has(HOST_PROP_SAVEDATA) && property.Has(HOST_PROP_PREHWND)) {
                loadSaved(property, value);
            } else {
                later.emplace_back(index, &value);
            }
        }
        if (!MakeWindow(control))
            throw RuntimeError(HOST_ERR_INVALID_CALL, "the window of " + s.name + " could not be made");
        for (const auto& [index, value] : later) {
            const PropertyInfo& property = model.properties[size_t(index)];
            if (property.Has(HOST_PROP_SAVEDATA))
                loadSaved(property, *value);
            else
                SetProperty(handle, index, *value, std::nullopt);
        }
        // Setting a property may have destroyed the control, so it is looked up again before the
        // message.
        if (ControlRecord* live = FindLive(handle))
            SendControl(*live, CTLM_CREATED, 0, 0);
    } catch (...) {
        DestroyControl(handle);
        throw;
    }
    return handle;
}

// Ends the control once: ended is set first, so a second call from inside finds nothing live and
// returns. The raised depth keeps the record while the window's last messages run through the
// control procedure.
void HostState::DestroyControl(HCTL handle)
{
    ControlRecord* found = FindLive(handle);
    if (!found)
        return;
    ControlRecord& control = *found;
    control.ended = true;
    ++control.depth;
    if (ControlContainer* container = control.container) {
        auto& list = container->m_controls;
        list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    }
    // The window goes before the strings, font, brush and handlers, which its last messages may
    // still use, and it is forgotten after those messages.
    if (HWND hwnd = control.hwnd) {
        DestroyWindow(hwnd);
        ForgetWindow(control);
    }
    ReleaseStrings(control);
    if (control.font)
        DeleteObject(control.font);
    if (control.backBrush)
        DeleteObject(control.backBrush);
    control.font = 0;
    control.backBrush = 0;
    ClearHandlers(control);
    --control.depth;
    // Frees the record now unless an outer call is still in the procedure; CallControl then frees
    // it.
    FreeIfDone(control);
}

void HostState::DestroyControlsOf(ControlContainer& container)
{
    while (!container.m_controls.empty()) {
        HCTL last = container.m_controls.back();
        DestroyControl(last);
        // DestroyControl does nothing for a handle that is no longer live, so such an entry is
        // dropped here; otherwise the loop would not end.
        if (!container.m_controls.empty() && container.m_controls.back() == last)
            container.m_controls.pop_back();
    }
}

void HostState::DetachContainer(ControlContainer& container)
{
    m_containers.erase(std::remove(m_containers.begin(), m_containers.end(), &container), m_containers.end());
}

ERR HostState::RecreateWindow(ControlRecord& control)
{
    if (control.ended)
        return HOST_ERR_INVALID_CALL;
    HWND old = control.hwnd;
    bool hadFocus = old && GetFocus() == old;
    ++control.depth;
    if (old) {
        DestroyWindow(old);
        ForgetWindow(control);
    }
    // Messages from DestroyWindow can end the control, and then no new window is made.
    HWND hwnd = control.ended ? 0 : MakeWindow(control);
    if (hwnd && hadFocus)
        ::SetFocus(hwnd);
    --control.depth;
    return hwnd ? HOST_ERR_NONE : HOST_ERR_OUT_OF_MEMORY;
}

void HostState::SetFocusTo(ControlRecord& control)
{
    HWND hwnd = control.hwnd;
    if (!control.model->Has(HOST_MODEL_FOCUS) || !hwnd || !IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd))
        throw RuntimeError(HOST_ERR_INVALID_CALL);
    ::SetFocus(hwnd);
    // Reads the focus back, since code that runs on the change can move it elsewhere.
    if (GetFocus() != hwnd)
        throw RuntimeError(HOST_ERR_INVALID_CALL);
}

} // namespace engine
