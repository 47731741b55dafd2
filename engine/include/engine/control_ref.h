/*
 * Wraps an engine and a control handle so that code can treat a control like an object. Each call
 * adds the stored handle to its arguments and passes them on, and nothing is cached here, so a
 * read asks the engine afresh. Properties can be named by text or by number, with an element
 * number for those that hold several values.
 */
#pragma once
// A control as the program names it: RowPick1.Get("ListCount"),
// RowPick1.Set("ListIndex", 2), RowPick1.AddItem("text"). Every call goes
// through the Engine; see there for the errors.

#include "engine/engine.h"

namespace engine {

// Copies are cheap and name the same control. The methods are const because they change the
// control, not the reference, so they also work on a temporary such as form["Text1"].
class ControlRef {
public:
    ControlRef(Engine& engine, HCTL control) : m_engine(&engine), m_control(control) {}

    HCTL Handle() const { return m_control; }
    HWND Window() const { return m_engine->WindowOf(m_control); }
    std::string Name() const { return m_engine->NameOf(m_control); }

    Value Get(std::string_view property) const { return m_engine->GetProperty(m_control, property); }
    Value Get(std::string_view property, int32_t element) const
    {
        return m_engine->GetProperty(m_control, property, element);
    }
    Value Get(int property) const { return m_engine->GetProperty(m_control, property); }
    Value Get(int property, int32_t element) const { return m_engine->GetProperty(m_control, property, element); }
    void Set(std::string_view property, const Value& value) const
    {
        m_engine->SetProperty(m_control, property, value);
    }
    void Set(std::string_view property, int32_t element, const Value& value) const
    {
        // The order changes here: callers give the element before the value, the engine takes it
        // last. Set("List", 3, "x") arrives as "List", "x", 3.
        m_engine->SetProperty(m_control, property, value, element);
    }
    void Set(int property, const Value& value) const { m_engine->SetProperty(m_control, property, value); }
    void Set(int property, int32_t element, const Value& value) const
    {
        m_engine->SetProperty(m_control, property, value, element);
    }

    void AddItem(std::string_view text) const { m_engine->AddItem(m_control, text); }
    void AddItem(std::string_view text, int32_t index) const { m_engine->AddItem(m_control, text, index); }
    void RemoveItem(int32_t index) const { m_engine->RemoveItem(m_control, index); }
    void SetFocus() const { m_engine->SetFocus(m_control); }
    void On(std::string_view event, EventHandler handler) const
    {
        m_engine->SetEventHandler(m_control, event, std::move(handler));
    }

private:
    // Not owned: the engine must outlive every copy of the reference.
    Engine* m_engine;
    HCTL m_control;
};

} // namespace engine
