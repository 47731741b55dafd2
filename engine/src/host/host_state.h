#pragma once
// The engine's host side, inside: the tables behind Engine and the host
// services. One HostState exists while an Engine does; the services reach it
// through HostState::Current().
//
// Sections, by file:
//   library_loader.cpp     loading and unloading libraries (VBINITCC, VBTERMCC)
//   model_registry.cpp     service 0: checking a model record, its window class
//   host_strings.cpp       services 6 to 10
//   instances.cpp          controls: create, destroy, windows, recreate (services 1, 11, 12)
//   properties.cpp         the property paths (services 4, 5, and the program's)
//   standard_properties.cpp the 23 host standard properties
//   events.cpp             service 3 and the standard events
//   default_proc.cpp       service 2 and the window procedure of every model class
//   service_table.cpp      the host entry and the remaining services
//   program_api.cpp        Engine's public calls

#include "engine/control_container.h"
#include "engine/engine.h"
#include "host_strings.h"
#include "platform/host_slot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The host's standard properties of one control, kept and applied by the host.
struct StandardState {
    std::string name;
    std::optional<int16_t> index;
    COLORREF backColor = 0;
    COLORREF foreColor = 0;
    LONG left = 0, top = 0, width = 0, height = 0; // twips
    int16_t mousePointer = 0;
    int16_t tabIndex = 0;
    bool tabStop = true;
    LONG dragIcon = 0;
    int16_t dragMode = 0;
    bool enabled = true;
    std::string tag;
    bool visible = true;
    FontDescription font;
};

struct ControlRecord {
    HCTL handle = 0;
    const ModelInfo* model = nullptr;
    ControlContainer* container = nullptr;
    std::vector<uint8_t> data; // the instance data; never resized, so pointers to it hold
    HWND hwnd = 0;
    WORD id = 0; // the child window id
    StandardState std;
    HFONT font = 0;
    HBRUSH backBrush = 0; // for CTLN_CTLCOLOR, made on demand
    COLORREF backBrushColor = 0;
    // The handler of each event, by event index (null where none is set), so
    // that raising an event is one index and a call, with nothing copied.
    // A handler replaced or taken away while an event of the control runs
    // waits in `retiredHandlers` until none runs, so the running one keeps
    // its code and captures; each sits apart on the heap, so moving the
    // pointer never moves the handler.
    std::vector<std::unique_ptr<EventHandler>> handlers;
    std::vector<std::unique_ptr<EventHandler>> retiredHandlers;
    int raising = 0; // events of this control in progress
    bool leftPressed = false; // a left press began on the window: its release is a Click
    int depth = 0;            // calls into the control procedure in progress
    bool ended = false;       // destroyed; the record goes once depth is 0
};

struct LoadedLibrary {
    HINSTANCE module = 0;
    std::string path;
    HostTermProc term = nullptr;
};

class HostState {
public:
    HostState(Engine& engine, EngineOptions options);
    ~HostState();

    // Inline: every service a library calls starts here.
    static HostState* Current() { return s_current; }

    Engine& GetEngine() { return m_engine; }
    WORD Version() const { return m_options.hostVersion; }
    WORD Mode() const { return m_options.mode; }
    void SetMode(WORD mode) { m_options.mode = mode; }
    bool RunTime() const { return m_options.mode == HOST_MODE_RUN; }
    HostStrings& Strings() { return m_strings; }

    // --- library_loader.cpp ---
    LoadResult LoadLibrary(const std::string& path);
    void UnloadLibrary(HINSTANCE module);
    void UnloadAll();

    // --- model_registry.cpp ---
    BOOL RegisterModel(HINSTANCE instance, const HostModel* record);
    // The engine's own models (controls/builtin_models.cpp), under the
    // program's instance; ForgetModels(instance) takes them away again.
    BOOL RegisterBuiltInModel(HINSTANCE instance, const HostModel* record);
    const ModelInfo* FindModel(std::string_view className) const;
    void ForgetModels(HINSTANCE module);
    const std::string& LastRegistrationError() const { return m_registrationError; }

    // --- instances.cpp ---
    HCTL CreateControl(ControlContainer& container, const ModelInfo& model, const ControlSetup& setup);
    void DestroyControl(HCTL control);
    void DestroyControlsOf(ControlContainer& container);
    void DetachContainer(ControlContainer& container);
    // Ended controls too (their library may still run). Inline, as every
    // service a library calls starts with it.
    ControlRecord* Find(HCTL control) const
    {
        if (m_lastFound && m_lastFound->handle == control)
            return m_lastFound;
        return FindUncached(control);
    }
    ControlRecord* FindLive(HCTL control) const;  // not ended
    ControlRecord& Live(HCTL control) const;      // throws RuntimeError 424
    // The control of a window, binding a window in creation to its control.
    ControlRecord* ControlOfWindow(HWND hwnd);
    ControlRecord* FindByWindow(HWND hwnd) const;
    void AttachContainer(ControlContainer& container) { m_containers.push_back(&container); }
    ERR RecreateWindow(ControlRecord& control);
    // Calls the control procedure, keeping the record alive for the call.
    LONG CallControl(ControlRecord& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LONG SendControl(ControlRecord& control, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        return CallControl(control, control.hwnd, msg, wParam, lParam);
    }
    // Frees an ended record once no call into it is in progress.
    void Release(ControlRecord& control);
    void ApplyFont(ControlRecord& control, BOOL redraw);
    void SetFocusTo(ControlRecord& control);
    bool ShownInMode(const ControlRecord& control) const;

    // --- properties.cpp ---
    // The raw paths, as the services and the program share them: `value` is
    // what lParam of CTLM_SETPROPERTY carries, `cell` points to what lParam of
    // CTLM_GETPROPERTY does. Strings read arrive as a new host string that
    // the caller owns.
    ERR SetRaw(ControlRecord& control, int index, intptr_t value);
    ERR GetRaw(ControlRecord& control, int index, void* cell);
    // The data path of own properties (default control procedure).
    void StoreData(ControlRecord& control, const PropertyInfo& property, intptr_t value);
    intptr_t ReadData(ControlRecord& control, const PropertyInfo& property);
    void WriteDataNumber(ControlRecord& control, const PropertyInfo& property, int64_t number);
    // The program's paths (throw RuntimeError).
    Value GetProperty(HCTL control, int index, std::optional<int32_t> element);
    void SetProperty(HCTL control, int index, const Value& value, std::optional<int32_t> element);
    int PropertyIndex(const ControlRecord& control, std::string_view name) const; // throws 438
    // A value of the program as a raw value of the property's type (strings
    // point into `text`, which must outlive the call).
    intptr_t ToRaw(const PropertyInfo& property, const Value& value, std::string& text) const;
    Value FromRaw(const PropertyInfo& property, intptr_t raw, bool ownsString);
    void ReleaseStrings(ControlRecord& control);

    // --- standard_properties.cpp ---
    ERR SetStandard(ControlRecord& control, WORD id, intptr_t value);
    ERR GetStandard(ControlRecord& control, WORD id, intptr_t* cell);

    // --- events.cpp ---
    ERR FireEvent(ControlRecord& control, int eventIndex, void* record);
    // Standard events from window messages; answers whether the message
    // should still go on to the parent procedure.
    bool RaiseStandardEvents(ControlRecord& control, HWND hwnd, UINT msg, WPARAM& wParam, LPARAM lParam);
    void AfterDefault(ControlRecord& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void SetHandler(HCTL control, std::string_view event, EventHandler handler);
    // Takes every handler of the control away (kept while an event runs).
    void ClearHandlers(ControlRecord& control);
    void Report(const RuntimeError& error);
    void SetReporter(std::function<void(const RuntimeError&)> reporter) { m_reporter = std::move(reporter); }

    // --- default_proc.cpp ---
    LONG DefControlProc(ControlRecord* control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LONG ParentProc(const ModelInfo* model, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    const ModelInfo* ModelOfWindow(HWND hwnd) const;

    // --- errors ---
    void SetErrorText(ERR number, const char* text);
    void ClearErrorText() { m_errorText.reset(); }
    // The run-time error for a control's answer: its custom text when it gave one.
    RuntimeError ErrorFor(int32_t number);

    // Creation in progress: windows whose first messages arrive before
    // CreateWindow has answered their handle.
    std::vector<ControlRecord*> m_creating;

private:
    friend class Engine;
    static HostState* s_current; // the running host, set while it lives
    Engine& m_engine;
    EngineOptions m_options;
    HostStrings m_strings;
    std::vector<std::unique_ptr<ModelInfo>> m_models;
    std::string m_registrationError;
    HINSTANCE m_loading = 0;
    std::vector<LoadedLibrary> m_libraries;
    std::unordered_map<HCTL, std::unique_ptr<ControlRecord>> m_controls;
    // The record Find answered last: a library calls services for one
    // control many times in a row (every event it raises), and a hit skips
    // the hash of the handle. Forgotten when its record goes.
    mutable ControlRecord* m_lastFound = nullptr;
    std::unordered_map<HWND, HCTL> m_byWindow;
    HCTL m_nextControl = 0;
    std::vector<ControlContainer*> m_containers;
    struct PendingText {
        ERR number;
        std::string text;
    };
    std::optional<PendingText> m_errorText;
    std::function<void(const RuntimeError&)> m_reporter;
    std::vector<HostServiceProc> m_entry;

    ControlRecord* FindUncached(HCTL control) const;
    void Publish();
    void Withdraw();
    void ForgetWindow(ControlRecord& control);
    HWND MakeWindow(ControlRecord& control);
    void FreeIfDone(ControlRecord& control);
};

// The window procedure of every model class.
LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Names match without regard to case (ASCII).
bool SameName(std::string_view a, std::string_view b);

// The picture table (runtime/picture_table.cpp): a reference more or less on
// a picture; unknown handles and 0 are ignored (RefPicture answers 0).
HPIC RefPicture(HPIC picture);
void ReleasePicture(HPIC picture);

namespace services {
// Service 3 (events.cpp).
ERR RaiseEvent(HCTL control, WORD eventIndex, void* params);
// The picture services of the host entry, over the same table.
HPIC RefPicture(HPIC picture);
void ReleasePicture(HPIC picture);
BOOL PictureInfo(HPIC picture, HostPicture* info);
} // namespace services

// Twips and pixels.
constexpr LONG TwipsPerPixel = 15;
// Rounded to the nearest pixel, away from zero as much on both sides; worked
// in 64 bits, as the extremes of LONG (a program may set any) overflow in 32.
inline int ToPixels(LONG twips)
{
    const int64_t wide = twips;
    return int(wide >= 0 ? (wide + 7) / TwipsPerPixel : -((-wide + 7) / TwipsPerPixel));
}

} // namespace engine
