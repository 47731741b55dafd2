// Engine's public calls and the control container: the program's way to its
// controls. Each reaches the HostState; run-time errors are thrown from here.

#include "engine/control_ref.h"
#include "engine/help_viewer.h"
#include "host_state.h"

#include "platform/user.h"

namespace engine {

namespace {

// A nonzero answer that becomes zero when converted to ERR would read as success, so it is turned
// into HOST_ERR_INTERNAL; only an answer of 0 counts as no error.
ERR AsError(LONG answer)
{
    ERR error = ERR(answer);
    return answer && !error ? HOST_ERR_INTERNAL : error;
}

} // namespace

// A running engine answers WinHelp with its help viewer.
Engine::Engine(EngineOptions options) : m_state(std::make_unique<HostState>(*this, options)) { help::InstallViewer(); }
// Teardown runs opposite to the constructor, which makes the HostState first and installs the
// viewer second.
Engine::~Engine()
{
    help::RemoveViewer();
    // Runs ~HostState, which destroys the remaining controls, clears the engine pointer of each
    // attached container and unloads the libraries.
    m_state.reset();
}

// Goes through the HostState's static pointer, so the answer is null before an engine has been
// built and again once its state is gone.
Engine* Engine::Current()
{
    HostState* host = HostState::Current();
    return host ? &host->GetEngine() : nullptr;
}

WORD Engine::HostVersion() const { return m_state->Version(); }
WORD Engine::Mode() const { return m_state->Mode(); }
void Engine::SetMode(WORD mode) { m_state->SetMode(mode); }

LoadResult Engine::LoadControlLibrary(const std::string& path) { return m_state->LoadLibrary(path); }
void Engine::UnloadControlLibrary(HINSTANCE module) { m_state->UnloadLibrary(module); }
const ModelInfo* Engine::FindModel(std::string_view className) const { return m_state->FindModel(className); }

const ModelInfo* Engine::ModelOf(HCTL control) const
{
    const ControlRecord* record = m_state->FindLive(control);
    return record ? record->model : nullptr;
}

// The class is looked up before the container is checked, so with both wrong the caller sees
// HOST_ERR_NO_SUCH_CONTROL.
HCTL Engine::CreateControl(ControlContainer& container, std::string_view className, const ControlSetup& setup)
{
    const ModelInfo* model = m_state->FindModel(className);
    if (!model)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "no control model of class " + std::string(className));
    // A container left over from an engine that has ended fails here too, because ~HostState sets
    // its engine pointer to null.
    if (container.GetEngine() != this)
        throw RuntimeError(HOST_ERR_INVALID_CALL, "the container belongs to no running engine");
    return m_state->CreateControl(container, *model, setup);
}

void Engine::DestroyControl(HCTL control) { m_state->DestroyControl(control); }
bool Engine::IsControl(HCTL control) const { return m_state->FindLive(control) != nullptr; }
ControlRef Engine::Control(HCTL control) { return ControlRef(*this, control); }

// Zero means either that the handle has no live record or that the control has no window at the
// moment.
HWND Engine::WindowOf(HCTL control) const
{
    const ControlRecord* record = m_state->FindLive(control);
    return record ? record->hwnd : 0;
}

HCTL Engine::ControlOfWindow(HWND hwnd) const
{
    // FindByWindow can still answer a record that has ended, so the flag is tested here before the
    // handle is given out.
    const ControlRecord* record = m_state->FindByWindow(hwnd);
    return record && !record->ended ? record->handle : 0;
}

std::string Engine::NameOf(HCTL control) const { return m_state->Live(control).std.name; }

// The name is resolved to an index first, and PropertyIndex throws HOST_ERR_NOT_SUPPORTED for an
// unknown one. From there both overloads share the index path, where CheckedProperty tests the
// index and the element.
Value Engine::GetProperty(HCTL control, std::string_view name, std::optional<int32_t> element)
{
    return m_state->GetProperty(control, m_state->PropertyIndex(m_state->Live(control), name), element);
}

Value Engine::GetProperty(HCTL control, int index, std::optional<int32_t> element)
{
    return m_state->GetProperty(control, index, element);
}

void Engine::SetProperty(HCTL control, std::string_view name, const Value& value, std::optional<int32_t> element)
{
    m_state->SetProperty(control, m_state->PropertyIndex(m_state->Live(control), name), value, element);
}

void Engine::SetProperty(HCTL control, int index, const Value& value, std::optional<int32_t> element)
{
    m_state->SetProperty(control, index, value, element);
}

// Reads whichever property the model names as its value. No element is passed, so a model whose
// value property is an array fails with HOST_ERR_INDEX_REQUIRED.
Value Engine::GetValue(HCTL control)
{
    BYTE index = m_state->Live(control).model->valueProperty;
    if (index == HOST_NO_VALUE_PROPERTY)
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED);
    return GetProperty(control, int(index));
}

void Engine::SetValue(HCTL control, const Value& value)
{
    BYTE index = m_state->Live(control).model->valueProperty;
    if (index == HOST_NO_VALUE_PROPERTY)
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED);
    SetProperty(control, int(index), value);
}

// The first cell of the argument block is the number of cells in use, itself included. With index
// 4 the control gets {3, string, 4}; without an index it gets {2, string, 0} and must not read the
// third cell.
void Engine::AddItem(HCTL control, std::string_view text, std::optional<int32_t> index)
{
    ControlRecord& record = m_state->Live(control);
    HSZ item = m_state->Strings().Create(text);
    if (!item)
        throw RuntimeError(HOST_ERR_OUT_OF_MEMORY);
    // The host made the item's string for the call, so it destroys it after.
    HostMethodArgs args[3] = {index ? 3 : 2, intptr_t(item), index ? *index : 0};
    // Drops text left by an earlier request; otherwise ErrorFor could attach it to a new failure
    // that has the same number.
    m_state->ClearErrorText();
    LONG answer = m_state->SendControl(record, CTLM_METHOD, HOST_METHOD_ADDITEM, reinterpret_cast<LPARAM>(args));
    // Destroyed before the answer is tested, so the throw below does not leak the string.
    m_state->Strings().Destroy(item);
    if (answer)
        throw m_state->ErrorFor(AsError(answer));
}

void Engine::RemoveItem(HCTL control, int32_t index)
{
    ControlRecord& record = m_state->Live(control);
    // Two cells are in use: the count itself and the index. The index is not range-checked here;
    // refusing a bad one is left to the control's answer.
    HostMethodArgs args[2] = {2, index};
    m_state->ClearErrorText();
    LONG answer =
        m_state->SendControl(record, CTLM_METHOD, HOST_METHOD_REMOVEITEM, reinterpret_cast<LPARAM>(args));
    if (answer)
        throw m_state->ErrorFor(AsError(answer));
}

void Engine::SetFocus(HCTL control) { m_state->SetFocusTo(m_state->Live(control)); }

LONG Engine::PropertyPopup(HCTL control, int propertyIndex)
{
    ControlRecord& record = m_state->Live(control);
    // This call goes straight to the control without passing CheckedProperty, so it has to check
    // the index itself. For a model with 5 properties, 0 to 4 are accepted.
    if (propertyIndex < 0 || size_t(propertyIndex) >= record.model->properties.size())
        throw RuntimeError(HOST_ERR_NOT_SUPPORTED);
    return m_state->SendControl(record, CTLM_PROPERTYPOPUP, WPARAM(propertyIndex), 0);
}

// Reads the instance data directly instead of going through GetProperty, so no CTLM_GETPROPERTY
// reaches the control. ReadData makes a string copy or takes a picture reference, and FromRaw,
// called with true, gives it back.
std::vector<std::pair<std::string, Value>> Engine::SavedProperties(HCTL control)
{
    ControlRecord& record = m_state->Live(control);
    std::vector<std::pair<std::string, Value>> saved;
    for (const PropertyInfo& property : record.model->properties)
        if (!property.standard && property.Has(HOST_PROP_SAVEDATA))
            saved.emplace_back(property.name,
                               m_state->FromRaw(property, m_state->ReadData(record, property), true));
    return saved;
}

void Engine::SetEventHandler(HCTL control, std::string_view event, EventHandler handler)
{
    m_state->SetHandler(control, event, std::move(handler));
}

bool Engine::HandleParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // These two messages go to the parent window although they concern a child; they are turned
    // into CTLN_ messages for the control. False tells the caller that the message is still its
    // own to handle.
    if (msg != WM_COMMAND && msg != WM_CTLCOLOR)
        return false;
    // Both messages carry the child's window handle in the low word of lParam.
    ControlRecord* record = m_state->FindByWindow(LoWord(uint64_t(lParam)));
    // The container must own the very window that got the message, so a control hosted elsewhere
    // is not answered for by this parent.
    if (!record || record->ended || !record->container || record->container->Window() != parent)
        return false;
    LRESULT answer = m_state->SendControl(*record, msg == WM_COMMAND ? CTLN_COMMAND : CTLN_CTLCOLOR, wParam, lParam);
    if (result)
        *result = answer;
    return true;
}

void Engine::SetErrorReporter(std::function<void(const RuntimeError&)> reporter)
{
    m_state->SetReporter(std::move(reporter));
}

size_t Engine::LiveStringCount() const { return m_state->Strings().Count(); }

ControlContainer::ControlContainer(Engine& engine, HWND window, FontDescription font)
    : m_engine(&engine), m_window(window), m_font(std::move(font))
{
    // Attaching lets ~HostState find this container and clear its engine pointer, should the
    // engine end first.
    engine.State().AttachContainer(*this);
}

ControlContainer::~ControlContainer()
{
    // A null pointer means the engine ended first and has already destroyed the controls.
    // Otherwise the controls go before the container is detached, since their records refer to it.
    if (m_engine) {
        m_engine->State().DestroyControlsOf(*this);
        m_engine->State().DetachContainer(*this);
    }
}

// The index must match exactly, absence included: a control with index 2 is found by asking for 2,
// not by asking with no index. Zero means no match.
HCTL ControlContainer::Find(std::string_view name, std::optional<int16_t> index) const
{
    if (!m_engine)
        return 0;
    for (HCTL control : m_controls) {
        const ControlRecord* record = m_engine->State().FindLive(control);
        if (record && SameName(record->std.name, name) && record->std.index == index)
            return control;
    }
    return 0;
}

ControlRef ControlContainer::operator[](std::string_view name) const
{
    HCTL control = Find(name);
    if (!control || !m_engine)
        throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL,
                           std::string(StandardErrorText(HOST_ERR_NO_SUCH_CONTROL)) + ": " + std::string(name));
    return ControlRef(*m_engine, control);
}

} // namespace engine
