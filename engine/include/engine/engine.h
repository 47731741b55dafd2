#pragma once
// The engine's host side of the custom-control interface.
//
// One Engine at a time runs in a process: it publishes the host entry that
// control libraries' stubs call, loads libraries (LoadControlLibrary), keeps
// their models, makes controls on a parent window (ControlContainer) and is
// the program's one way to their properties, methods, focus and events. All
// of it runs on the program's one thread and may be re-entered from a
// control's procedure or an event handler.
//
// Errors: what the program's language treats as "raise an error" throws
// RuntimeError (a control's error answer with its custom or standard text, a
// bad property name or index, a failed SetFocus). A library call
// (LoadControlLibrary) answers a result with the reason. No exception leaves
// an event handler into a library: an error a handler does not catch goes to
// the error reporter (by default a message box), and the program goes on.

#include "engine/event_args.h"
#include "engine/model_info.h"
#include "engine/runtime_error.h"
#include "engine/value.h"
#include "host/services.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ControlContainer;
class ControlRef;
class HostState;

struct EngineOptions {
    WORD hostVersion = HOST_VERSION_300; // HOST_VERSION_100 publishes no service 47
    WORD mode = HOST_MODE_RUN;           // or HOST_MODE_DESIGN
};

struct LoadResult {
    HINSTANCE module = 0;
    std::string error; // what failed, when module is 0
    explicit operator bool() const { return module != 0; }
};

// The font of a parent window, which its new controls start with.
struct FontDescription {
    std::string name = "Sans";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// How a new control starts: its name (empty: the model's default name and
// the first free number, such as RowPick1), its control-array index, and the
// values of its properties as a form stores them. Saved values of properties
// that the model saves in instance data go there (those marked to load before
// the window, before it is made); standard properties are applied before the
// window is made; any other property is set through the program's path once
// the window exists.
struct ControlSetup {
    std::string name;
    std::optional<int16_t> index;
    std::vector<std::pair<std::string, Value>> properties;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    WORD HostVersion() const;
    WORD Mode() const;
    void SetMode(WORD mode);

    // --- Libraries ---------------------------------------------------------
    // Loads a control library (LoadLibrary), calls its VBINITCC with the host
    // version and the run-time flag; a zero answer is "not loaded". Loading a
    // loaded library again answers its handle.
    LoadResult LoadControlLibrary(const std::string& path);
    // Destroys the library's controls, calls its VBTERMCC where it has one,
    // forgets its models and classes, and frees it.
    void UnloadControlLibrary(HINSTANCE module);
    const ModelInfo* FindModel(std::string_view className) const;
    const ModelInfo* ModelOf(HCTL control) const;

    // --- Controls ----------------------------------------------------------
    // Throws RuntimeError when the model is unknown, a setup value is refused,
    // or the window cannot be made (nothing is left behind then).
    HCTL CreateControl(ControlContainer& container, std::string_view className, const ControlSetup& setup = {});
    // Ends the instance: its window, the host strings its instance data
    // holds for string properties, its font, its data.
    void DestroyControl(HCTL control);
    bool IsControl(HCTL control) const;
    ControlRef Control(HCTL control);
    HWND WindowOf(HCTL control) const;
    HCTL ControlOfWindow(HWND hwnd) const;
    std::string NameOf(HCTL control) const;

    // --- The program's access ------------------------------------------------
    // Properties by name (without regard to case) or by index; `element` for
    // array properties.
    Value GetProperty(HCTL control, std::string_view name, std::optional<int32_t> element = {});
    Value GetProperty(HCTL control, int index, std::optional<int32_t> element = {});
    void SetProperty(HCTL control, std::string_view name, const Value& value, std::optional<int32_t> element = {});
    void SetProperty(HCTL control, int index, const Value& value, std::optional<int32_t> element = {});
    // The value property of a 2.00+ model (HOST_NO_VALUE_PROPERTY: error 438).
    Value GetValue(HCTL control);
    void SetValue(HCTL control, const Value& value);
    // The add-item and remove-item methods.
    void AddItem(HCTL control, std::string_view text, std::optional<int32_t> index = {});
    void RemoveItem(HCTL control, int32_t index);
    // Gives the control the focus; error 5 when it cannot take it (its model
    // does not take the focus, or it is disabled, hidden or without window).
    void SetFocus(HCTL control);
    // The design-time pop-up button of a property: CTLM_PROPERTYPOPUP.
    LONG PropertyPopup(HCTL control, int propertyIndex);
    // The values a form saves: the properties marked HOST_PROP_SAVEDATA, read
    // from the instance data.
    std::vector<std::pair<std::string, Value>> SavedProperties(HCTL control);

    // The handler of (control, event); an empty handler removes it. Throws
    // RuntimeError 438 for an event the model does not have.
    void SetEventHandler(HCTL control, std::string_view event, EventHandler handler);

    // For the window procedure of a parent of controls: hands WM_COMMAND and
    // WM_CTLCOLOR that come from a control's window back to that control
    // (CTLN_COMMAND, CTLN_CTLCOLOR). Answers whether it did, with the
    // control's answer in *result.
    bool HandleParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Where run-time errors go that no handler caught.
    void SetErrorReporter(std::function<void(const RuntimeError&)> reporter);

    // Live host strings (for tests of string ownership).
    size_t LiveStringCount() const;

    // The engine's inside, for the engine's own parts (ControlContainer).
    HostState& State() { return *m_state; }

private:
    std::unique_ptr<HostState> m_state;
};

} // namespace engine
