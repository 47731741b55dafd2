// A form's life (load, show, modal show, hide, unload) and its handlers.

#include "forms/form_state.h"

#include "engine/error_numbers.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace engine {

namespace {

// Looks the name up without regard to who asks. For an unknown name, index becomes -1 and the
// first entry comes back only because a reference has to refer to something, so callers must test
// index before using the result.
const EventInfo& FormEventInfo(std::string_view name, int* index)
{
    // Static, so the references handed out stay valid after the call.
    static const std::vector<EventInfo> events = {
        {"Load", 0, {}, {}, ""},
        {"Unload", 0, {HOST_ET_INTEGER}, {"Cancel"}, "Cancel As Integer"},
        {"Resize", 0, {}, {}, ""},
        {"Paint", 0, {}, {}, ""},
        {"Activate", 0, {}, {}, ""},
        {"Deactivate", 0, {}, {}, ""},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        if (SameName(events[i].name, name)) {
            *index = int(i);
            return events[i];
        }
    }
    *index = -1;
    return events[0];
}

bool IsFormObject(const Form& form, std::string_view object)
{
    return SameName(object, "Form") || SameName(object, "Me") || SameName(object, form.Name());
}

} // namespace

// Runs the handlers in the order they were bound. "Form" and "Me" are separate bindings, so a Load
// handler on each means both run. A handler's write to Cancel lands directly in the caller's
// variable, because the record holds its address.
void FireFormEvent(Form& form, std::string_view event, int16_t* cancel)
{
    int index = -1;
    const EventInfo& info = FormEventInfo(event, &index);
    if (index < 0)
        return;
    // Copied: a handler may bind others while it runs.
    std::vector<EventHandler> handlers;
    // Bindings made by OnArray have an empty plain handler and are passed over here.
    for (const Binding& binding : form.State().bindings)
        if (IsFormObject(form, binding.object) && SameName(binding.event, event) && binding.handler)
            handlers.push_back(binding.handler);
    // Stands in when the caller wants no answer, so the record never holds a null address.
    int16_t unusedCancel = 0;
    HostEventRecord<1> record{{cancel ? cancel : &unusedCancel}};
    for (const EventHandler& handler : handlers) {
        EventArgs args(0, index, info, info.paramTypes.empty() ? nullptr : &record);
        form.GetProgram().Guarded([&] { handler(args); });
    }
}

Form::Form(Program& program, FormLayout layout)
    : m_program(&program), m_layout(std::move(layout)), m_state(std::make_unique<FormState>())
{
}

// Tears the form down without raising Unload, so no handler can cancel it.
Form::~Form()
{
    FormState& s = *m_state;
    if (s.loaded || s.hwnd) {
        s.loaded = false;
        DestroyControls(*this);
        DestroyFormWindow(*this);
    }
    ReleasePrintFont(s);
}

bool Form::IsLoaded() const { return m_state->loaded; }
bool Form::IsVisible() const { return m_state->loaded && m_state->hwnd && IsWindowVisible(m_state->hwnd); }
// Gives 0 until Load has finished building, even though the window exists earlier; code that runs
// during the build has to read the state's hwnd.
HWND Form::Window() const { return m_state->loaded ? m_state->hwnd : 0; }

void Form::Load()
{
    FormState& s = *m_state;
    if (s.loaded)
        return;
    // The state outlives an unload, so what the last run left behind is reset before the form is
    // built again.
    s.font = m_layout.window.font;
    s.backColor = m_layout.window.backColor.value_or(GetSysColor(COLOR_WINDOW));
    s.foreColor = GetSysColor(COLOR_WINDOWTEXT);
    s.currentX = s.currentY = 0;
    s.tag.clear();
    s.enabled = true;
    s.shownOnce = false;
    s.lastFocus = 0;
    s.pendingState.reset();
    // The order matters: controls are created inside the window, and handlers are bound to
    // controls and checked against menu names. If a step throws, loaded is still false and the
    // next Load starts afresh.
    try {
        BuildMenus(*this);
        CreateFormWindow(*this);
        CreateControls(*this);
        BindControlHandlers(*this);
    } catch (...) {
        DestroyControls(*this);
        DestroyFormWindow(*this);
        throw;
    }
    // Set before the event, so that a Load handler can unload the form (Unload ignores one that
    // isn't loaded) or show it without loading it twice.
    s.loaded = true;
    FireFormEvent(*this, "Load");
}

namespace {

void ShowNow(Form& form)
{
    FormState& s = form.State();
    int command = SW_SHOWNORMAL;
    if (s.pendingState == FormWindowState::Minimized)
        command = SW_SHOWMINIMIZED;
    else if (s.pendingState == FormWindowState::Maximized)
        command = SW_SHOWMAXIMIZED;
    // A pending state counts for one show only, and is dropped even if the form is already
    // visible.
    s.pendingState.reset();
    if (IsWindowVisible(s.hwnd)) {
        BringWindowToTop(s.hwnd);
        SetActiveWindow(s.hwnd);
        return;
    }
    // Shown first without taking the activation, so that Resize (for the
    // first show) runs before Activate.
    s.showing = true;
    ShowWindow(s.hwnd, command == SW_SHOWNORMAL ? SW_SHOWNA : command == SW_SHOWMINIMIZED ? SW_SHOWMINNOACTIVE : command);
    s.showing = false;
    // Showing the window may run handlers that unload the form, so loaded is tested again here and
    // after Resize.
    if (s.loaded && !s.shownOnce) {
        s.shownOnce = true;
        FireFormEvent(form, "Resize");
    }
    if (s.loaded && s.hwnd && IsWindowVisible(s.hwnd) && command != SW_SHOWMINIMIZED)
        SetActiveWindow(s.hwnd);
}

// A loop waiting for its next message (the program's, or a modal show's)
// must look at its forms again even when the change came from inside the
// wait (a close from the desktop arrives there): a message wakes it.
void WakeLoops() { PostMessage(0, WM_NULL, 0, 0); }


} // namespace

void Form::Show(ShowMode mode)
{
    Program& program = *m_program;
    auto& modal = program.ModalStack();
    bool isModal = std::find(modal.begin(), modal.end(), this) != modal.end();
    if (mode == ShowMode::Modal && IsVisible())
        throw RuntimeError(ErrFormShownModally);
    // With dialog A open, a modeless show of hidden form B is refused, while A itself or an
    // already visible form is merely brought to the front.
    if (mode == ShowMode::Modeless && !modal.empty() && !isModal && !IsVisible())
        throw RuntimeError(ErrModalFormShown);
    if (mode == ShowMode::Modal && !IsLoaded()) {
        // A dialog stays in front of the form it was opened from, also when
        // that one is kept above all others: its window is owned by it.
        Form* opener = program.FormOfWindow(GetActiveWindow());
        // Set before Load, which creates the window.
        m_state->owner = opener && opener != this ? opener->Window() : 0;
    }
    Load();
    if (!IsLoaded())
        return; // its Load handler unloaded it again
    if (mode == ShowMode::Modeless) {
        ShowNow(*this);
        return;
    }
    // Every other form takes no input while this one is shown.
    std::vector<HWND> disabled;
    for (Form* other : program.Forms()) {
        HWND hwnd = other->Window();
        // Only windows enabled now are recorded. If A opens B and B opens C, closing C enables B
        // again but leaves A disabled until B closes.
        if (other != this && hwnd && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            disabled.push_back(hwnd);
        }
    }
    HWND previous = GetActiveWindow();
    modal.push_back(this);
    ShowNow(*this);
    // Hiding ends the wait as well as unloading does; a hidden dialog stays loaded, so the caller
    // can still read its controls.
    while (IsLoaded() && IsVisible())
        if (!program.RunOnce())
            break;
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    // Enabled before the activation is handed back. Forms may have been unloaded meanwhile, hence
    // the IsWindow test.
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    if (previous && IsWindow(previous) && IsWindowVisible(previous))
        SetActiveWindow(previous);
}

void Form::Hide()
{
    if (m_state->loaded && m_state->hwnd) {
        ShowWindow(m_state->hwnd, SW_HIDE);
        WakeLoops();
    }
}

void Form::Unload() { UnloadForm(*this, false); }

// Returns false only when a handler cancelled. When the session ends, the handlers still run but
// their Cancel is ignored.
bool UnloadForm(Form& form, bool sessionEnds)
{
    FormState& s = form.State();
    if (!s.loaded || s.unloading)
        return true;
    // Keeps an Unload handler that calls Unload from raising the event again.
    s.unloading = true;
    int16_t cancel = 0;
    FireFormEvent(form, "Unload", &cancel);
    if (cancel && !sessionEnds) {
        s.unloading = false;
        return false;
    }
    // Cleared only after the handlers, which can still use the controls, and before the windows
    // go, so that code run by their destruction sees an unloaded form.
    s.loaded = false;
    if (s.hwnd)
        ShowWindow(s.hwnd, SW_HIDE);
    DestroyControls(form);
    DestroyFormWindow(form);
    ReleasePrintFont(s);
    s.unloading = false;
    WakeLoops();
    return true;
}

namespace {

// One handler per object and event: binding again replaces it.
void Bind(Form& form, Binding binding)
{
    auto& bindings = form.State().bindings;
    auto same = [&](const Binding& other) {
        return SameName(other.object, binding.object) && SameName(other.event, binding.event);
    };
    auto found = std::find_if(bindings.begin(), bindings.end(), same);
    if (found != bindings.end())
        *found = std::move(binding);
    else
        bindings.push_back(std::move(binding));
    // A loaded form gets all its bindings applied again at once, so a name that matches nothing
    // throws here; otherwise it throws from Load.
    if (form.IsLoaded())
        BindControlHandlers(form);
}

} // namespace

void Form::On(std::string_view object, std::string_view event, EventHandler handler)
{
    Bind(*this, Binding{std::string(object), std::string(event), std::move(handler), {}});
}

void Form::On(std::string_view object, std::string_view event, SimpleHandler handler)
{
    On(object, event, EventHandler([handler = std::move(handler)](EventArgs&) { handler(); }));
}

void Form::OnArray(std::string_view object, std::string_view event, IndexedHandler handler)
{
    Bind(*this, Binding{std::string(object), std::string(event), {}, std::move(handler)});
}

} // namespace engine
