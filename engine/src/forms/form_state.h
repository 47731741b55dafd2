#pragma once
// A form's inside: what exists while it is loaded (its window, containers,
// menus, printing state) and what lasts across loads (its handlers).
//
// Sections, by file:
//   form.cpp           life: load, show (modal), hide, unload; handlers
//   form_window.cpp    the window: class, style, geometry, its procedure
//   form_properties.cpp the form's properties by name
//   form_controls.cpp  controls: creation from the layout, lookup, aligned boxes
//   form_keys.cpp      Tab, Shift+Tab, Enter and Esc; the focus on activation
//   form_print.cpp     Cls, Print, TextHeight, TextWidth
//   menus.cpp          the menu tree and its menus of the platform

#include "engine/control_container.h"
#include "engine/form.h"
#include "engine/program.h"
#include "host_state.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MenuNode {
    std::string name;
    std::optional<int16_t> index;
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    std::string tag;
    MenuNode* parent = nullptr;
    std::vector<std::unique_ptr<MenuNode>> items;
    HMENU popup = 0; // a node with items: its menu, also while the node is hidden
    UINT id = 0;     // a node without items: its command number
    bool IsSeparator() const { return caption == "-"; }
};

struct Binding {
    std::string object;
    std::string event;
    EventHandler handler;        // or
    IndexedHandler indexed;      // for every member of a control array
};

struct FormState {
    // --- lasting ---
    std::vector<Binding> bindings;

    // --- while loaded ---
    bool loaded = false;
    bool unloading = false;
    bool shownOnce = false;  // Resize has run for the first show
    bool showing = false;    // inside ShowWindow: its WM_SIZE is not a Resize yet
    HWND hwnd = 0;
    // The window this form's window is owned by on the desktop: the form that
    // was active when this one was loaded to be shown modally (0: none).
    HWND owner = 0;
    LONG style = 0;
    DWORD exStyle = 0;
    HICON icon = 0;
    std::vector<std::unique_ptr<ControlContainer>> containers; // [0] the form's client area
    std::map<HCTL, ControlContainer*> containerOf;             // picture box -> the container on it
    std::vector<std::unique_ptr<MenuNode>> menus;              // the menu bar's top level
    HMENU menuBar = 0;
    UINT nextMenuId = 0;
    HWND lastFocus = 0;
    std::optional<FormWindowState> pendingState; // set while hidden, applied at Show
    std::string tag;
    bool enabled = true;
    COLORREF backColor = 0;
    COLORREF foreColor = 0;
    // Printing.
    FontDescription font;
    LONG currentX = 0, currentY = 0; // twips
    HDC paintDc = 0;                 // while Paint runs
    HFONT printFont = 0;
    FontDescription printFontMade;   // what printFont was made from
};

// --- form_window.cpp ---
void CreateFormWindow(Form& form);
void DestroyFormWindow(Form& form);
LRESULT FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Placing the window so that its client area has the layout's place and size.
RECT OuterRectFor(const FormState& state, LONG clientLeft, LONG clientTop, LONG clientWidth, LONG clientHeight);

// --- form.cpp ---
void FireFormEvent(Form& form, std::string_view event, int16_t* cancel = nullptr);
// Unload whatever the reason; `sessionEnds` ignores Cancel.
bool UnloadForm(Form& form, bool sessionEnds);

// --- form_controls.cpp ---
void CreateControls(Form& form);
void DestroyControls(Form& form);
void BindControlHandlers(Form& form);
void PlaceAlignedBoxes(Form& form);
std::vector<HCTL> AllControls(const Form& form);

// --- form_keys.cpp ---
bool TakeFormKey(Form& form, const MSG& msg);
void FocusOnActivation(Form& form);
HCTL ControlOfFocus(const Form& form, HWND focus);

// --- form_print.cpp ---
void ReleasePrintFont(FormState& state);

// --- menus.cpp ---
void BuildMenus(Form& form);
void DestroyMenus(Form& form);
MenuNode* FindMenu(Form& form, std::string_view name, std::optional<int16_t> index);
bool HasMenuNamed(Form& form, std::string_view name); // any index
MenuNode* MenuOfPopup(Form& form, HMENU popup);
MenuNode* MenuOfCommand(Form& form, UINT id);
void FireMenuClick(Form& form, MenuNode& node);
// Brings the platform's menus in line with the tree after a change of the node.
void SyncMenu(Form& form, MenuNode& node);
// Whether the form's window has (or is to get) a menu bar.
bool HasMenuBar(const FormState& state);

} // namespace engine
