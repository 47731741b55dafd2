#pragma once
// A parent window and the controls on it: the place where a form plugs in.
// Controls made on a container are listed in it in the order they were made,
// found by name (and control-array index), and destroyed with it. The
// container's font is the one its new controls start with.
//
// The container does not own its window; the window's procedure should hand
// its messages to Engine::HandleParentMessage first, so that notifications
// reach the controls.

#include "engine/engine.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class ControlContainer {
public:
    ControlContainer(Engine& engine, HWND window, FontDescription font = {});
    ~ControlContainer();
    ControlContainer(const ControlContainer&) = delete;
    ControlContainer& operator=(const ControlContainer&) = delete;

    HWND Window() const { return m_window; }
    const FontDescription& Font() const { return m_font; }
    void SetFont(FontDescription font) { m_font = std::move(font); }
    const std::vector<HCTL>& Controls() const { return m_controls; }

    // 0 when there is no such control.
    HCTL Find(std::string_view name, std::optional<int16_t> index = {}) const;
    // Throws RuntimeError 424 when there is no such control.
    ControlRef operator[](std::string_view name) const;
    Engine* GetEngine() const { return m_engine; }

private:
    friend class HostState;
    Engine* m_engine;
    HWND m_window;
    FontDescription m_font;
    std::vector<HCTL> m_controls;
};

} // namespace engine
