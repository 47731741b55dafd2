// frmStickpad, the main window: its layout as created (the controls in tab
// order, the tool bar in two rows, the menu tree) and the binding of its
// handlers, which live in stickpad/core.

#include "stickpad_forms.h"

#include "stick_pad.h"

#include "engine/picture.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <array>
#include <string>
#include <vector>

namespace stickpad {

namespace {

using engine::ControlLayout;
using engine::MenuLayout;

// The step between buttons is 360 twips, so neighbours overlap by 15. Row 1 ends at 6 * 360 + 375
// = 2535, inside the 2670 width of Picture1, and row 2 ends at 360 + 375 = 735, exactly its
// height; a change here has to fit both.
constexpr LONG ButtonSize = 375;
// Sizes the tab order and the picture loop. The compiler rejects a longer ButtonTabOrder but fills
// a shorter one with zeros, which would create button 0 again, so list and count change together.
constexpr int16_t ButtonCount = 12;
// The buttons in tab order (tab positions 2 to 13).
constexpr std::array<int16_t, ButtonCount> ButtonTabOrder = {0, 1, 4, 3, 2, 6, 5, 7, 8, 9, 10, 11};
// Each button's picture is the program's icon 100 + its index.
constexpr int ButtonPictureBase = 100;

// The buttons' pictures, kept while the program runs so that the layout's
// values stay valid whenever the form is built.
std::vector<engine::Picture>& ButtonPictures()
{
    static std::vector<engine::Picture> pictures;
    if (pictures.empty()) {
        for (int16_t i = 0; i < ButtonCount; ++i) {
            std::string name = "#" + std::to_string(ButtonPictureBase + i);
            // LoadIcon takes a name such as "#107" as the numeric resource id 107, here the
            // picture of button 7.
            pictures.push_back(engine::Picture::FromIcon(LoadIcon(GetProgramInstance(), name.c_str())));
        }
    }
    return pictures;
}

// Row 1 holds buttons 0 to 6, row 2 buttons 7 to 11, 360 twips apart.
ControlLayout Button(int16_t index)
{
    // Button 6 comes to left 2160, top 0 at the end of row 1; button 9 comes to (9 - 7) * 360 =
    // 720, top 360 in row 2.
    const LONG left = index < 7 ? LONG(index) * 360 : LONG(index - 7) * 360;
    const LONG top = index < 7 ? 0 : 360;
    engine::Settings settings;
    const engine::Picture& picture = ButtonPictures()[size_t(index)];
    // An icon that gave no picture leaves the setting out, but the button is still created, so the
    // indexes and the tab order hold.
    if (!picture.IsEmpty())
        settings.push_back({"Picture", engine::Value(picture)});
    return ControlLayout("SSCommand", "Command3D1", left, top, ButtonSize, ButtonSize, settings)
        .Member(index)
        .Inside("Picture1");
}

// The first string of an entry is the key by which AddMainForm binds its handler and PopupMenu
// finds mnuHelp and popOptions, so a renamed entry must be renamed there too. The second is the
// caption.
std::vector<MenuLayout> MenuTree()
{
    using engine::MenuGreyed;
    using engine::MenuHidden;
    return {
        {"mnuItem",
         "Item",
         {{"mnuItemDelete", "Delete"},
          {"mnuItemedit", "Edit"},
          {"mnuItemInsert", "Insert"},
          {"mnuItemsep1", "-"},
          {"mnuItemup", "Up"},
          {"mnuItemdown", "Down"}}},
        {"mnuEdit",
         "Edit",
         {{"mnuEditUndo", "Undo"},
          {"mnuEditSep1", "-"},
          {"mnuEditcut", "Cu&t"},
          {"mnuEditcopy", "Copy"},
          {"mnuEditpaste", "Paste"},
          {"mnuEditSep2", "-"},
          {"mnuEditend", "End"}}},
        {"mnuOptions",
         "Options",
         {{"mnuOptionsStayOnTop", "Stay On Top"},
          {"mnuOptionsSep1", "-"},
          {"mnuOptionsMenuBar", "Menu Bar"},
          {"mnuOptionsToolBar", "Tool Bar"},
          {"mnuOptionsControlMenu", "Control Menu"},
          {"mnuOptionsSep2", "-"},
          {"mnuOptionsAutosave", "Autosave ..."}}},
        // Only ever a floating menu (tool-bar button 7), never a title of the bar.
        {"popOptions",
         "popOptions",
         {{"popOptionsMenubar", "Menu Bar"},
          {"popOptionsToolbar", "Tool Bar", MenuGreyed},
          {"popOptionsControlMenu", "Control Menu"},
          {"popOptionsSep1", "-"},
          {"popOptionsAutosave", "Autosave ..."}},
         MenuHidden},
        {"mnuHelp",
         "Help",
         {{"mnuHelpContents", "Contents"},
          {"mnuHelpSep1", "-"},
          {"mnuHelpAbout", "About ..."},
          {"mnuHelpCredits", "Credits ..."}}},
    };
}

engine::FormLayout MainLayout()
{
    engine::FormLayout layout;
    layout.name = "frmStickpad";
    layout.window.caption = "Stick Pad";
    layout.window.border = engine::BorderStyle::Sizable;
    layout.window.controlBox = true;
    layout.window.minButton = true;
    layout.window.maxButton = false;
    layout.window.left = 3225;
    layout.window.top = 2355;
    layout.window.width = 2670;
    layout.window.height = 3000;
    layout.window.icon = "#1";

    // The order of the calls from here on sets the tab order: Text1 takes position 0 and Picture1
    // position 1, which leaves 2 to 13 for the buttons.
    layout.controls.push_back(
        ControlLayout("TextBox", "Text1", 0, 780, 1335, 1575, {{"MultiLine", true}, {"ScrollBars", 0}, {"Text", ""}}));
    layout.controls.push_back(ControlLayout("PictureBox", "Picture1", 0, 0, 2670, 735,
                                            {{"Align", 1}, {"BorderStyle", 0}, {"BackColor", 0xC0C0C0}}));
    for (int16_t index : ButtonTabOrder)
        layout.controls.push_back(Button(index));
    layout.controls.push_back(ControlLayout("RowPick", "RowPick1", 1500, 780, 975, 1005, {{"Style", 0}, {"Sorted", false}}));
    // Interval is in milliseconds: the autosave dialog divides it by 1000 and would show 2 for
    // this value. It finds the timer by the name Timer1 and writes the new interval to it.
    layout.controls.push_back(ControlLayout("Timer", "Timer1", 0, 0, 0, 0, {{"Interval", 2000}, {"Enabled", true}}));
    layout.controls.push_back(ControlLayout("MsgTapper", "SubClass1", 0, 0, 0, 0));
    layout.menus = MenuTree();
    return layout;
}

void Bind(engine::Form& form, const char* menu, void (*command)()) { form.On(menu, "Click", [command] { command(); }); }

} // namespace

void AddMainForm(engine::Program& program)
{
    engine::Form& form = program.AddForm(MainLayout());
    // The autosave dialog's MainTimer reaches this window through App().Main(). AddForms resets
    // App() first, so the pointer has to be stored after that.
    App().main = &form;

    form.On("Form", "Load", [] { Form_Load(); });
    form.On("Form", "Unload", [] { Form_Unload(); });
    form.On("Form", "Resize", [] { Form_Resize(); });

    form.On("RowPick1", "DblClick", [] { OpenLevel(); });
    form.On("RowPick1", "KeyDown", [](engine::EventArgs& e) { RowPick1_KeyDown(e.Integer("KeyCode"), e.Integer("Shift")); });
    form.On("RowPick1", "MouseUp", [](engine::EventArgs& e) {
        RowPick1_MouseUp(e.Integer("Button"), e.Integer("Shift"), e.Long("X"), e.Long("Y"));
    });
    form.On("Text1", "Change", [] { Text1_Change(); });
    form.On("Text1", "KeyDown", [](engine::EventArgs& e) { Text1_KeyDown(e.Integer("KeyCode"), e.Integer("Shift")); });
    // Integer gives a reference to the event's own value, as the autosave dialog's key filter
    // shows by zeroing KeyAscii through it, so a handler that takes int16_t& can change or drop
    // the key.
    form.On("Text1", "KeyPress", [](engine::EventArgs& e) { Text1_KeyPress(e.Integer("KeyAscii")); });
    form.On("Text1", "MouseUp", [](engine::EventArgs& e) {
        Text1_MouseUp(e.Integer("Button"), e.Integer("Shift"), e.Long("X"), e.Long("Y"));
    });
    form.On("Timer1", "Timer", [] { Timer1_Timer(); });
    form.On("SubClass1", "MsgQueue", [](engine::EventArgs& e) {
        SubClass1_MsgQueue(e.Integer("wnd"), e.Integer("msg"), e.Integer("wp"), e.Long("lp"));
    });

    Bind(form, "mnuItem", ItemMenuOpened);
    Bind(form, "mnuItemDelete", ItemDelete);
    Bind(form, "mnuItemedit", EditItem);
    Bind(form, "mnuItemInsert", ItemInsert);
    Bind(form, "mnuItemup", ItemUp);
    Bind(form, "mnuItemdown", ItemDown);
    form.On("mnuEditUndo", "Click", [] {}); // offered, and does nothing
    Bind(form, "mnuEditcut", EditCut);
    Bind(form, "mnuEditcopy", EditCopy);
    Bind(form, "mnuEditpaste", EditPaste);
    Bind(form, "mnuEditend", EndEditing);
    Bind(form, "mnuOptionsStayOnTop", StayOnTop);
    // Bind takes only functions without arguments, so entries that pass a mode have their own
    // lambda. The popOptions entries below pass the same modes and must stay in step with these.
    form.On("mnuOptionsMenuBar", "Click", [] { ApplyInterface(MenuBarMode); });
    form.On("mnuOptionsToolBar", "Click", [] { ApplyInterface(ToolBarMode); });
    form.On("mnuOptionsControlMenu", "Click", [] { ApplyInterface(ControlMenuMode); });
    Bind(form, "mnuOptionsAutosave", Autosave);
    form.On("popOptionsMenubar", "Click", [] { ApplyInterface(MenuBarMode); });
    form.On("popOptionsToolbar", "Click", [] { ApplyInterface(ToolBarMode); });
    form.On("popOptionsControlMenu", "Click", [] { ApplyInterface(ControlMenuMode); });
    Bind(form, "popOptionsAutosave", Autosave);
    Bind(form, "mnuHelpContents", HelpContents);
    engine::Program* owner = &program;
    // The dialog is looked up at the click, not here, because AddForms adds frmAbout and
    // frmcredits only after this function has returned. The copied pointer needs the program to
    // live as long as the handlers.
    form.On("mnuHelpAbout", "Click", [owner] { owner->GetForm("frmAbout").Show(engine::ShowMode::Modal); });
    form.On("mnuHelpCredits", "Click", [owner] { owner->GetForm("frmcredits").Show(engine::ShowMode::Modal); });

    // One handler for the twelve buttons: each runs its menu command's handler.
    form.OnArray("Command3D1", "Click", [&form](int16_t index, engine::EventArgs&) {
        // The index is the one Button gave to Member, not the place in the tab order: the third
        // button reached by Tab is index 4, which opens the Help menu.
        switch (index) {
        case 0: EditCopy(); break;
        case 1: EditCut(); break;
        case 8: EditPaste(); break;
        case 2: ItemDelete(); break;
        case 3: ItemDown(); break;
        case 5: ItemInsert(); break;
        case 11: ItemUp(); break;
        case 10: StayOnTop(); break;
        case 4: form.PopupMenu("mnuHelp"); break;
        case 7: form.PopupMenu("popOptions"); break;
        default: break; // 6 and 9 have no command
        }
    });
}

void AddForms(engine::Program& program, const std::string& directory)
{
    StickPad& app = App();
    // Clears whatever an earlier call left. It comes before the fields are set and before
    // AddMainForm stores the window's pointer; done later it would wipe them.
    app = StickPad{};
    app.program = &program;
    app.directory = directory;
    AddMainForm(program);
    AddAutosaveForm(program);
    AddAboutForm(program);
    AddCreditsForm(program);
}

void Start(engine::Program& program) { program.GetForm("frmStickpad").Show(); }

} // namespace stickpad
