#pragma once
// A form as data: its window settings, its controls in tab order and its
// menu tree. A form's own file holds one of these as a table and binds its
// handlers (engine/form.h); the engine builds the windows from it.
//
// Places and sizes are in twips, 15 to the pixel. The window's place is
// that of its client area on the screen, and its size that of the client
// area: the frame, caption and menu bar come on top. A control's place is
// relative to the client area of its container: the form, or the picture
// box named in `container`.

#include "engine/engine.h"
#include "engine/value.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class BorderStyle {
    None = 0,        // no caption and no frame
    FixedSingle = 1, // a thin frame, not sizable
    Sizable = 2,     // a sizing frame
    FixedDouble = 3, // a dialog frame, not sizable
};

enum class FormWindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct WindowSettings {
    std::string caption;
    BorderStyle border = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    LONG left = 0, top = 0;           // the client area's corner on the screen
    LONG width = 4800, height = 3600; // the client area
    // A resource of the program ("#1") or an ICO file in the program's
    // directory; "" for the platform's standard icon.
    std::string icon;
    FontDescription font;
    std::optional<COLORREF> backColor; // default: the system's window colour
};

using Settings = std::vector<std::pair<std::string, Value>>;

struct ControlLayout {
    std::string kind; // the model's class: TextBox, Label, PictureBox, CommandButton, Timer, RowPick, ...
    std::string name;
    std::optional<int16_t> index; // a member of a control array
    LONG left = 0, top = 0, width = 0, height = 0;
    // Its container: "" for the form, else a picture box of the form.
    std::string container;
    Settings settings;

    ControlLayout() = default;
    ControlLayout(std::string kind, std::string name, LONG left, LONG top, LONG width, LONG height,
                  Settings settings = {})
        : kind(std::move(kind)), name(std::move(name)), left(left), top(top), width(width), height(height),
          settings(std::move(settings))
    {
    }
    // A member of a control array, and a control inside a picture box:
    //     ControlLayout("SSCommand", "Command3D1", 360, 0, 375, 375).Member(1).Inside("Picture1")
    ControlLayout& Member(int16_t arrayIndex)
    {
        index = arrayIndex;
        return *this;
    }
    ControlLayout& Inside(std::string box)
    {
        container = std::move(box);
        return *this;
    }
};

// How a menu starts, or-ed together; the default is shown, enabled, unchecked.
enum MenuStart : unsigned { MenuShown = 0, MenuHidden = 1, MenuGreyed = 2, MenuChecked = 4 };

struct MenuLayout {
    std::string name;
    std::string caption; // "-" for a separator line; '&' marks the access key
    std::vector<MenuLayout> items;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    std::optional<int16_t> index;

    MenuLayout() = default;
    MenuLayout(std::string name, std::string caption, std::vector<MenuLayout> items = {}, unsigned start = MenuShown)
        : name(std::move(name)), caption(std::move(caption)), items(std::move(items)),
          visible(!(start & MenuHidden)), enabled(!(start & MenuGreyed)), checked((start & MenuChecked) != 0)
    {
    }
    MenuLayout(std::string name, std::string caption, unsigned start) : MenuLayout(name, caption, {}, start) {}
};

struct FormLayout {
    std::string name;
    WindowSettings window;
    std::vector<ControlLayout> controls; // in tab order
    std::vector<MenuLayout> menus;       // the menu bar, left to right
};

} // namespace engine
