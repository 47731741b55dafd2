// The keys a form takes before its controls: Tab and Shift+Tab move the
// focus along the tab order (TabIndex; controls that can take the focus,
// have TabStop, and are shown and enabled), Enter presses the focused push
// button or else the form's default button, and Esc its cancel button. A key
// the form takes never reaches the focused control (no KeyDown, no
// KeyPress), so a text box that filters characters never sees it. When the
// form has no such button, Enter and Esc go to the control as usual.
//
// Alt and the access key of a push button's caption ("&Close": Alt+C)
// press that button, before the menu bar looks at the key.
//
// A form that becomes active gives the focus back to the control that had
// it, or else to the first control in the tab order.

#include "forms/form_state.h"

#include "controls/builtin.h"
#include "platform/user.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The controls that Tab stops at, in tab order.
std::vector<HCTL> TabStops(const Form& form)
{
    HostState& host = form.GetProgram().GetEngine().State();
    std::vector<ControlRecord*> records;
    for (HCTL control : AllControls(form)) {
        ControlRecord* record = host.FindLive(control);
        if (!record || !record->hwnd || !record->model->Has(HOST_MODEL_FOCUS) || !record->std.tabStop)
            continue;
        if (!IsWindowVisible(record->hwnd) || !IsWindowEnabled(record->hwnd))
            continue;
        records.push_back(record);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const ControlRecord* a, const ControlRecord* b) { return a->std.tabIndex < b->std.tabIndex; });
    std::vector<HCTL> stops;
    for (ControlRecord* record : records)
        stops.push_back(record->handle);
    return stops;
}

void MoveFocus(Form& form, bool backwards)
{
    std::vector<HCTL> stops = TabStops(form);
    if (stops.empty())
        return;
    HCTL current = ControlOfFocus(form, GetFocus());
    auto at = std::find(stops.begin(), stops.end(), current);
    size_t next;
    if (at == stops.end())
        next = backwards ? stops.size() - 1 : 0;
    else if (backwards)
        next = (size_t(at - stops.begin()) + stops.size() - 1) % stops.size();
    else
        next = (size_t(at - stops.begin()) + 1) % stops.size();
    SetFocus(form.GetProgram().GetEngine().WindowOf(stops[next]));
}

bool IsPushButton(HostState& host, HCTL control)
{
    ControlRecord* record = host.FindLive(control);
    return record && SameName(record->model->className, "CommandButton");
}

bool Pressable(HostState& host, HCTL control)
{
    ControlRecord* record = host.FindLive(control);
    return record && record->hwnd && IsWindowVisible(record->hwnd) && IsWindowEnabled(record->hwnd);
}

HCTL ButtonWith(const Form& form, bool (*flag)(HCTL))
{
    HostState& host = form.GetProgram().GetEngine().State();
    for (HCTL control : AllControls(form))
        if (IsPushButton(host, control) && flag(control) && Pressable(host, control))
            return control;
    return 0;
}

// The access key of a caption: the character after a single '&'.
char AccessKey(const std::string& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return char(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i; // "&&" is a plain '&'
    }
    return 0;
}

bool TakeAccessKey(Form& form, const MSG& msg)
{
    const WPARAM key = msg.wParam;
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return false;
    HostState& host = form.GetProgram().GetEngine().State();
    for (HCTL control : AllControls(form)) {
        if (!IsPushButton(host, control) || !Pressable(host, control))
            continue;
        if (AccessKey(builtin::WindowText(host.FindLive(control)->hwnd)) == char(key)) {
            SetFocus(host.FindLive(control)->hwnd);
            builtin::Raise(control, "Click");
            return true;
        }
    }
    return false;
}

} // namespace

bool TakeFormKey(Form& form, const MSG& msg)
{
    if (!form.IsLoaded() || !IsWindowEnabled(form.State().hwnd))
        return false;
    if (msg.message == WM_SYSKEYDOWN)
        return GetKeyState(VK_CONTROL) >= 0 && TakeAccessKey(form, msg);
    if (msg.message != WM_KEYDOWN)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (ctrl || alt)
        return false;
    HostState& host = form.GetProgram().GetEngine().State();
    switch (msg.wParam) {
    case VK_TAB: MoveFocus(form, shift); return true;
    case VK_RETURN: {
        if (shift)
            return false;
        HCTL focused = ControlOfFocus(form, GetFocus());
        HCTL button = focused && IsPushButton(host, focused) ? focused : ButtonWith(form, &builtin::IsDefaultButton);
        if (!button)
            return false;
        builtin::Raise(button, "Click");
        return true;
    }
    case VK_ESCAPE: {
        if (shift)
            return false;
        HCTL button = ButtonWith(form, &builtin::IsCancelButton);
        if (!button)
            return false;
        builtin::Raise(button, "Click");
        return true;
    }
    default: return false;
    }
}

void FocusOnActivation(Form& form)
{
    FormState& s = form.State();
    HWND last = s.lastFocus;
    if (last && IsWindow(last) && IsChild(s.hwnd, last) && IsWindowVisible(last) && IsWindowEnabled(last)) {
        SetFocus(last);
        return;
    }
    std::vector<HCTL> stops = TabStops(form);
    if (!stops.empty())
        SetFocus(form.GetProgram().GetEngine().WindowOf(stops.front()));
}

} // namespace engine
