/*
 * Keeps each kind of backend callback in a list of its own, in order of arrival, so a test can
 * pump events first and compare afterwards. The order between lists, such as a key and its text,
 * is not kept. Lists grow until Clear, which a test calls just before the action it checks. Two
 * hooks let a test take part while the backend is still inside the callback.
 */
#pragma once
// An InputSink that writes down what a backend tells it, and answers hit
// tests from a function the test sets.

#include "backends/backend.h"
#include "platform/messages.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

struct KeyRecord {
    HWND hwnd;
    UINT vk;
    bool down;
    unsigned mods;
    bool repeat;
};

struct ButtonRecord {
    HWND hwnd;
    MouseButton button;
    bool down;
    int x;
    int y;
    unsigned mods;
};

struct WheelRecord {
    HWND hwnd;
    int notches;
    int x;
    int y;
};

struct GeometryRecord {
    HWND hwnd;
    RECT rect;
    InputSink::State state;
};

class RecordingSink : public InputSink {
public:
    std::vector<KeyRecord> keys;
    std::vector<std::string> texts;
    std::vector<POINT> moves;
    std::vector<ButtonRecord> buttons;
    std::vector<WheelRecord> wheels;
    std::vector<HWND> closes;
    std::vector<GeometryRecord> geometry;
    std::vector<std::pair<HWND, bool>> focus;
    std::vector<HWND> exposes;
    std::vector<POINT> hitTests;
    // HitTest calls this without checking it, so it must not be set empty; the default makes every
    // point client area.
    std::function<LRESULT(HWND, int, int)> hitTest = [](HWND, int, int) { return HTCLIENT; };
    std::function<void(HWND)> onClose;

    // Empties the records only: hitTest and onClose stay as the test set them.
    void Clear()
    {
        keys.clear();
        texts.clear();
        moves.clear();
        buttons.clear();
        wheels.clear();
        closes.clear();
        geometry.clear();
        focus.clear();
        exposes.clear();
        hitTests.clear();
    }

    void OnKey(HWND hwnd, UINT vk, bool down, unsigned mods, bool repeat) override
    {
        keys.push_back({hwnd, vk, down, mods, repeat});
    }
    void OnText(HWND, const char* utf8) override { texts.emplace_back(utf8); }
    void OnMouseMove(HWND, int x, int y, unsigned) override { moves.push_back(POINT{x, y}); }
    void OnMouseButton(HWND hwnd, MouseButton button, bool down, int x, int y, unsigned mods) override
    {
        buttons.push_back({hwnd, button, down, x, y, mods});
    }
    void OnMouseWheel(HWND hwnd, int notches, int x, int y, unsigned) override
    {
        wheels.push_back({hwnd, notches, x, y});
    }
    void OnCloseRequest(HWND hwnd) override
    {
        // Recorded before the hook runs, so the hook already finds its own request in closes.
        closes.push_back(hwnd);
        if (onClose)
            onClose(hwnd);
    }
    void OnNativeGeometry(HWND hwnd, int x, int y, int width, int height, State state) override
    {
        // Turns a size into exclusive edges: x 640 with width 300 gives left 640 and right 940.
        geometry.push_back({hwnd, RECT{x, y, x + width, y + height}, state});
    }
    void OnNativeFocus(HWND hwnd, bool focused) override { focus.emplace_back(hwnd, focused); }
    void OnExpose(HWND hwnd) override { exposes.push_back(hwnd); }
    LRESULT HitTest(HWND hwnd, int x, int y) override
    {
        hitTests.push_back(POINT{x, y});
        return hitTest(hwnd, x, y);
    }
};

} // namespace platform::testing
