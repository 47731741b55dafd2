#pragma once
// A form at run time: built from its layout when it loads, reached by the
// program through its properties and methods, its controls and its menus,
// and driving the handlers bound to it.
//
// Life: Load builds the window (hidden), its menus and controls, binds the
// handlers and runs Load. Show loads when needed and shows the window, as an
// ordinary window or modally: then every other form takes no input and Show
// returns once this form is hidden or unloaded. Hide keeps it loaded.
// Unload runs Unload (whose Cancel keeps the form, except when the session
// ends) and destroys everything; unloading a form that is not loaded does
// nothing. Closing the window by any means (control menu, Alt+F4, the
// window manager, the end of the session) is an Unload.
//
// Handlers are bound by object and event name, before or after Load, one
// for each object and event (binding again replaces it):
//
//     form.On("Form", "Load", [&] { ... });
//     form.On("Text1", "KeyPress", [&](EventArgs& e) { if (...) e.Integer("KeyAscii") = 0; });
//     form.OnArray("Command3D1", "Click", [&](int16_t index, EventArgs&) { ... });
//     form.On("mnuItemDelete", "Click", [&] { ... });
//
// The form's own events: Load, Unload (Cancel As Integer), Resize (on every
// change of size while shown, and when first shown), Paint, Activate and
// Deactivate. A menu's event is Click; a menu with items runs it each time it
// opens, before it shows them. A handler's run-time error that it does not
// catch is reported (a message box with its number and text) and the
// program goes on.
//
// Properties by name (Get / Set): Caption, Left, Top, Width, Height (the
// outer window, twips), ScaleWidth, ScaleHeight (the client area, twips,
// read-only), WindowState (0 normal, 1 minimised, 2 maximised), hWnd
// (read-only), Visible, Enabled, Tag, BackColor, ForeColor, FontName,
// FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru (the font
// Print and TextHeight use from then on), CurrentX, CurrentY.
// A menu's (MenuRef): Caption, Enabled, Checked, Visible, Tag, Index.

#include "engine/control_ref.h"
#include "engine/event_args.h"
#include "engine/form_layout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Form;
class Program;
struct FormState;
struct MenuNode;

enum class ShowMode { Modeless = 0, Modal = 1 };
enum class PrintEnd { NewLine, SameLine };

using IndexedHandler = std::function<void(int16_t index, EventArgs& args)>;
using SimpleHandler = std::function<void()>;

class MenuRef {
public:
    MenuRef(Form& form, MenuNode& node) : m_form(&form), m_node(&node) {}
    Value Get(std::string_view property) const;
    void Set(std::string_view property, const Value& value) const;
    std::string Name() const;
    // The menu as a floating menu at the mouse position (its Click runs first).
    void Popup() const;

private:
    Form* m_form;
    MenuNode* m_node;
};

class Form {
public:
    Form(Program& program, FormLayout layout);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return m_layout.name; }
    const FormLayout& Layout() const { return m_layout; }
    Program& GetProgram() const { return *m_program; }

    // --- Life ----------------------------------------------------------------
    void Load();
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide();
    void Unload();
    bool IsLoaded() const;
    bool IsVisible() const;
    // 0 while not loaded.
    HWND Window() const;

    // --- Properties and methods ------------------------------------------------
    // A form that is not loaded loads first.
    Value Get(std::string_view property);
    void Set(std::string_view property, const Value& value);
    // Clears the client area and starts printing again at its top-left corner.
    void Cls();
    // Prints text at CurrentX, CurrentY in the form's font and colour; with
    // NewLine the next print starts at the left edge one line lower.
    void Print(std::string_view text = {}, PrintEnd end = PrintEnd::NewLine);
    // The height and width of the text in the form's font, in twips.
    LONG TextHeight(std::string_view text);
    LONG TextWidth(std::string_view text);
    // A menu of the tree as a floating menu at the mouse position; also a
    // hidden one. Error 490 when the menu has no items.
    void PopupMenu(std::string_view menu, std::optional<int16_t> index = {});
    void Move(LONG left, std::optional<LONG> top = {}, std::optional<LONG> width = {},
              std::optional<LONG> height = {});
    void Refresh();

    // --- Controls and menus (the form must be loaded; else error 424) ---------
    ControlRef Control(std::string_view name, std::optional<int16_t> index = {}) const;
    ControlRef operator[](std::string_view name) const { return Control(name); }
    ControlRef operator()(std::string_view name, int16_t index) const { return Control(name, index); }
    bool HasControl(std::string_view name, std::optional<int16_t> index = {}) const;
    MenuRef Menu(std::string_view name, std::optional<int16_t> index = {});

    // --- Handlers --------------------------------------------------------------
    void On(std::string_view object, std::string_view event, EventHandler handler);
    void On(std::string_view object, std::string_view event, SimpleHandler handler);
    // Every member of a control array, with its index.
    void OnArray(std::string_view object, std::string_view event, IndexedHandler handler);

    // The engine's inside, for its own parts.
    FormState& State() const { return *m_state; }

private:
    Program* m_program;
    FormLayout m_layout;
    std::unique_ptr<FormState> m_state;
};

} // namespace engine
