// A form's controls: made from the layout when the form loads, each in its
// container (the form, or a picture box of the form, which gets a container
// of its own); reached by name and index; given the handlers bound to their
// names; and, for picture boxes docked to an edge, kept there.

#include "forms/form_state.h"

#include "controls/builtin.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>

namespace engine {

namespace {

// Knows only the picture boxes made so far, so null means "not yet" as well as "no such box".
ControlContainer* ContainerNamed(Form& form, const std::string& name)
{
    FormState& s = form.State();
    for (const auto& [box, container] : s.containerOf)
        if (SameName(form.GetProgram().GetEngine().NameOf(box), name))
            return container;
    return nullptr;
}

// Registers a built-in kind on first need, then gathers the properties and hands them to the
// engine in one setup.
HCTL MakeControl(Form& form, ControlContainer& into, const ControlLayout& layout, int tabIndex)
{
    Program& program = form.GetProgram();
    Engine& engine = program.GetEngine();
    if (builtin::IsBuiltIn(layout.kind) &&
        !builtin::EnsureBuiltIn(engine.State(), GetProgramInstance(), layout.kind))
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "the control kind " + layout.kind + " is not available: " +
                                                         engine.State().LastRegistrationError());
    const ModelInfo* model = engine.FindModel(layout.kind);
    if (!model)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "no control model of class " + layout.kind + " (for " +
                                                         layout.name + " on " + form.Name() + ")");
    ControlSetup setup;
    setup.name = layout.name;
    setup.index = layout.index;
    // Layout values are passed only if the model has the property: a Timer gets Left and Top, but
    // no Width, Height or TabIndex.
    auto add = [&](const char* property, const Value& value) {
        if (model->FindProperty(property) >= 0)
            setup.properties.emplace_back(property, value);
    };
    add("Left", Value(int(layout.left)));
    add("Top", Value(int(layout.top)));
    // A width or height of 0 in the layout is left unset rather than applied as a zero size.
    if (layout.width > 0)
        add("Width", Value(int(layout.width)));
    if (layout.height > 0)
        add("Height", Value(int(layout.height)));
    add("TabIndex", Value(tabIndex));
    // Unlike the values above, these are not checked against the model first.
    for (const auto& setting : layout.settings)
        setup.properties.push_back(setting);
    return engine.CreateControl(into, layout.kind, setup);
}

} // namespace

// Works in passes, so the layout may list a control before its box. With Text in Box2, Box2 in
// Box1, and Box1 listed in that order, the first pass makes Box1, the second Box2 and the third
// Text.
void CreateControls(Form& form)
{
    FormState& s = form.State();
    Engine& engine = form.GetProgram().GetEngine();
    // The form's own container must stay first: the code that docks boxes takes the front one to
    // be the form's.
    s.containers.push_back(std::make_unique<ControlContainer>(engine, s.hwnd, s.font));
    const auto& controls = form.Layout().controls;
    std::vector<size_t> waiting;
    for (size_t i = 0; i < controls.size(); ++i)
        waiting.push_back(i);
    // A control waits until its container exists.
    while (!waiting.empty()) {
        std::vector<size_t> still;
        for (size_t i : waiting) {
            const ControlLayout& layout = controls[i];
            ControlContainer* into =
                layout.container.empty() ? s.containers.front().get() : ContainerNamed(form, layout.container);
            if (!into) {
                still.push_back(i);
                continue;
            }
            // The tab index is the position in the layout, so having to wait for a container
            // doesn't change the tab order.
            HCTL control = MakeControl(form, *into, layout, int(i));
            if (SameName(layout.kind, "PictureBox")) {
                // Registered at once, so controls later in the same pass can already go into this
                // box.
                s.containers.push_back(std::make_unique<ControlContainer>(engine, engine.WindowOf(control), s.font));
                s.containerOf[control] = s.containers.back().get();
            }
        }
        // A pass that made nothing can't be followed by a better one: the remaining containers
        // don't exist, aren't picture boxes, or contain each other.
        if (still.size() == waiting.size())
            throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "the container " + controls[still.front()].container +
                                                             " of " + controls[still.front()].name +
                                                             " is no picture box of " + form.Name());
        waiting = std::move(still);
    }
}

// Also clears up after a Load that failed halfway, and does nothing if there are no containers.
// The map goes too, since it points into the containers just destroyed.
void DestroyControls(Form& form)
{
    FormState& s = form.State();
    // The picture boxes' containers first (their windows lie inside the boxes).
    while (!s.containers.empty())
        s.containers.pop_back();
    s.containerOf.clear();
}

// Returns a copy, the form's direct controls first and then those of each box in order of
// creation; this is not the layout order.
std::vector<HCTL> AllControls(const Form& form)
{
    std::vector<HCTL> all;
    for (const auto& container : form.State().containers)
        all.insert(all.end(), container->Controls().begin(), container->Controls().end());
    return all;
}

// Connects bindings to the controls that exist now, which is why Load calls it after creating them
// and Bind calls it again on a loaded form.
void BindControlHandlers(Form& form)
{
    FormState& s = form.State();
    Engine& engine = form.GetProgram().GetEngine();
    const std::vector<HCTL> controls = AllControls(form);
    for (const Binding& binding : s.bindings) {
        // The form's own handlers need no connecting: FireFormEvent looks them up each time.
        if (SameName(binding.object, "Form") || SameName(binding.object, "Me") ||
            SameName(binding.object, form.Name()))
            continue;
        bool found = false;
        // The search goes on after a match, since the members of a control array share one name
        // and each needs the handler.
        for (HCTL control : controls) {
            if (!SameName(engine.NameOf(control), binding.object))
                continue;
            found = true;
            if (binding.indexed) {
                Value index = engine.GetProperty(control, "Index");
                // The index is read now and kept with the handler: for members 0 and 2, one
                // handler is called with 0 or 2 depending on which raised the event.
                int16_t member = int16_t(index.AsInteger());
                IndexedHandler handler = binding.indexed;
                engine.SetEventHandler(control, binding.event,
                                       [handler, member](EventArgs& args) { handler(member, args); });
            } else {
                engine.SetEventHandler(control, binding.event, binding.handler);
            }
        }
        if (!found && !HasMenuNamed(form, binding.object))
            throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL,
                               "no control, menu or form named " + binding.object + " on " + form.Name());
    }
}

// Stacks docked boxes inwards from the edges, in the container's order: align 1 from the top, 2
// from the bottom. In a client area 6000 twips high, top boxes of 400 and 300 land at 0 and 400,
// and a bottom box of 500 at 5500. Boxes inside other boxes aren't touched.
void PlaceAlignedBoxes(Form& form)
{
    FormState& s = form.State();
    if (!s.hwnd || s.containers.empty())
        return;
    RECT client;
    GetClientRect(s.hwnd, &client);
    const LONG width = LONG(client.right) * TwipsPerPixel;
    LONG top = 0;
    LONG bottom = LONG(client.bottom) * TwipsPerPixel;
    Engine& engine = form.GetProgram().GetEngine();
    for (HCTL control : s.containers.front()->Controls()) {
        int16_t align = builtin::PictureBoxAlign(control);
        if (align != 1 && align != 2)
            continue;
        LONG height = LONG(engine.GetProperty(control, "Height").AsInteger());
        // A hidden box is still positioned but takes up no room, so the next one lands in the same
        // place.
        bool shown = engine.GetProperty(control, "Visible").AsBool();
        builtin::SetTwips(control, HOST_STDPROP_LEFT, 0);
        builtin::SetTwips(control, HOST_STDPROP_WIDTH, width);
        if (align == 1) {
            builtin::SetTwips(control, HOST_STDPROP_TOP, top);
            if (shown)
                top += height;
        } else {
            builtin::SetTwips(control, HOST_STDPROP_TOP, bottom - height);
            if (shown)
                bottom -= height;
        }
    }
}

// Climbs from the focused window through its parents, because the focus may be in a window inside
// a control; the innermost control of this form wins. Gives 0 if the form's own window is reached
// first or nothing has the focus.
HCTL ControlOfFocus(const Form& form, HWND focus)
{
    Engine& engine = form.GetProgram().GetEngine();
    const std::vector<HCTL> controls = AllControls(form);
    for (HWND hwnd = focus; hwnd; hwnd = GetParent(hwnd)) {
        HCTL control = engine.ControlOfWindow(hwnd);
        if (control && std::find(controls.begin(), controls.end(), control) != controls.end())
            return control;
        if (hwnd == form.State().hwnd)
            break;
    }
    return 0;
}

ControlRef Form::Control(std::string_view name, std::optional<int16_t> index) const
{
    Engine& engine = m_program->GetEngine();
    for (const auto& container : m_state->containers)
        if (HCTL control = container->Find(name, index))
            return ControlRef(engine, control);
    std::string what = std::string(name) + (index ? "(" + std::to_string(*index) + ")" : "");
    // An unloaded form has no containers, so every name fails; a separate message tells that apart
    // from a wrong name.
    if (!m_state->loaded)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "form " + Name() + " is not loaded: " + what);
    throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, std::string(StandardErrorText(HOST_ERR_NO_SUCH_CONTROL)) + ": " + what);
}

// Never loads the form, so the answer is false for any name until it is loaded.
bool Form::HasControl(std::string_view name, std::optional<int16_t> index) const
{
    for (const auto& container : m_state->containers)
        if (container->Find(name, index))
            return true;
    return false;
}

namespace builtin {

// The result includes the control itself, and is empty if no program is current or no form holds
// the control.
std::vector<HCTL> ControlsOfSameForm(HCTL control)
{
    Program* program = Program::Current();
    if (!program)
        return {};
    for (Form* form : program->Forms()) {
        std::vector<HCTL> controls = AllControls(*form);
        if (std::find(controls.begin(), controls.end(), control) != controls.end())
            return controls;
    }
    return {};
}

// Finds the form whose own container holds the control and docks all its boxes again, since one
// box's change can shift the others. A control inside a picture box matches no form, so nothing
// happens.
void PlaceAligned(HCTL control)
{
    Program* program = Program::Current();
    if (!program)
        return;
    for (Form* form : program->Forms()) {
        const auto& containers = form->State().containers;
        if (!containers.empty()) {
            const auto& top = containers.front()->Controls();
            if (std::find(top.begin(), top.end(), control) != top.end()) {
                PlaceAlignedBoxes(*form);
                return;
            }
        }
    }
}

} // namespace builtin

} // namespace engine
