// frmDemo: the demo's main window, its layout and its handlers.

#include "demo_forms.h"

#include "engine/files.h"
#include "engine/number_text.h"
#include "engine/runtime.h"
#include "platform/user.h"

#include <ctime>

namespace demo {

// Defined in about_form.cpp and absent from the shared header. It must stay outside the unnamed
// namespace, or it would name a different function, local to this file.
void AddAboutForm(engine::Program& program);

namespace {

constexpr LONG ButtonSize = 375;
// In the order of the button indexes: the Click handler of Command3D1 picks its action by the same
// 0, 1 and 2.
const char* const ButtonCaptions[] = {"Save", "Clock", "About"};

// Builds a description only; AddForms turns it into a form. A null threeD selects the push
// buttons.
engine::FormLayout MainLayout(const engine::ModelInfo* threeD)
{
    engine::FormLayout layout;
    layout.name = "frmDemo";
    layout.window.caption = "Engine Demo";
    layout.window.left = 3000;
    layout.window.top = 2250;
    layout.window.width = 5400;
    layout.window.height = 3600;
    layout.window.maxButton = false;
    using engine::ControlLayout;
    layout.controls.push_back(ControlLayout("TextBox", "Text1", 0, 375, 5400, 2970, {{"MultiLine", true}, {"ScrollBars", 2}}));
    layout.controls.push_back(ControlLayout("PictureBox", "Picture1", 0, 0, 0, ButtonSize,
                                            {{"Align", 1}, {"BorderStyle", 0}, {"BackColor", 0xC0C0C0}}));
    // The 3-D buttons of THREED.VBX when it is there, else push buttons;
    // either shows its caption when its model has one.
    const bool captions = !threeD || threeD->FindProperty("Caption") >= 0;
    // The three share one name and are told apart by their Member index, at left positions 0, 900
    // and 1800. They sit inside Picture1, so the Tool Bar command has just that one control to
    // show or hide.
    for (int16_t i = 0; i < 3; ++i)
        layout.controls.push_back(ControlLayout(threeD ? "SSCommand" : "CommandButton", "Command3D1", LONG(i) * 900, 0,
                                                900, ButtonSize,
                                                captions ? engine::Settings{{"Caption", ButtonCaptions[i]}}
                                                         : engine::Settings{})
                                      .Member(i)
                                      .Inside("Picture1"));
    layout.controls.push_back(ControlLayout("Label", "Label1", 60, 3375, 5280, 225, {{"Caption", "Ready"}}));
    layout.controls.push_back(ControlLayout("Timer", "Timer1", 0, 0, 0, 0, {{"Interval", 1000}}));
    layout.menus = {
        {"mnuFile", "&File", {{"mnuFileSave", "&Save"}, {"mnuFileSep1", "-"}, {"mnuFileExit", "E&xit"}}},
        {"mnuOptions",
         "&Options",
         {{"mnuOptionsToolBar", "&Tool Bar", engine::MenuChecked}, {"mnuOptionsClock", "&Clock", engine::MenuChecked}}},
        {"mnuHelp", "&Help", {{"mnuHelpAbout", "&About ..."}}},
        // Never in the menu bar: the text box's floating menu.
        {"popEdit", "popEdit", {{"popEditCopy", "&Copy"}, {"popEditPaste", "&Paste"}}, engine::MenuHidden},
    };
    return layout;
}

// One instance is shared by the handlers through a shared_ptr, which keeps it alive after AddForms
// returns. The changed flag is set by typing, cleared by Load and by a completed Save, and read by
// the timer and on unload.
struct DemoState {
    std::string file;
    bool changed = false;
};

void Save(engine::Form& form, DemoState& state)
{
    try {
        int f = engine::FreeFile();
        engine::OpenForOutput(state.file, f);
        engine::Write(f, form["Text1"].Get("Text").AsString());
        engine::Close(f);
        // Cleared only once the file is closed, so an error on the way leaves the text marked as
        // changed. With the flag down, the next timer tick replaces "Saved" with the time.
        state.changed = false;
        form["Label1"].Set("Caption", "Saved");
    } catch (const engine::RuntimeError& error) {
        engine::MsgBox("The notes could not be saved: " + error.Text(), MB_OK | MB_ICONEXCLAMATION);
    }
}

void Load(engine::Form& form, DemoState& state)
{
    try {
        int f = engine::FreeFile();
        engine::OpenForInput(state.file, f);
        std::string text;
        try {
            // Reads one character at a time and has no exit but the error Input throws. The inner
            // try catches it here, so the text gathered so far is kept and the file still gets
            // closed.
            for (;;)
                text += engine::Input(f, 1);
        } catch (const engine::RuntimeError&) {
            // the end of the file
        }
        engine::Close(f);
        form["Text1"].Set("Text", text);
    } catch (const engine::RuntimeError&) {
        // no notes yet
    }
    // Must follow the setting of Text: a Change event raised by that would otherwise leave freshly
    // loaded notes marked as unsaved.
    state.changed = false;
}

// Stacks the text box between the tool bar and the status line. With a ScaleHeight of 3000 and the
// tool bar on, the text box starts at 375 and is 2325 high, and the label goes to 2745. With the
// bar off, the text box starts at 0 and is 2700 high, while the label stays put.
void Layout(engine::Form& form)
{
    LONG top = form.Menu("mnuOptionsToolBar").Get("Checked").AsBool() ? ButtonSize : 0;
    LONG status = 300;
    LONG height = LONG(form.Get("ScaleHeight").AsInteger()) - top - status;
    // A window too low for the bar and status line keeps its old arrangement, so no negative
    // height is ever set.
    if (height < 0)
        return;
    engine::ControlRef text = form["Text1"];
    text.Set("Top", top);
    text.Set("Width", form.Get("ScaleWidth"));
    text.Set("Height", height);
    form["Label1"].Set("Top", top + height + 45);
}

} // namespace

void AddForms(engine::Program& program, const std::string& folder)
{
    // The button model is looked up at this moment, so THREED.VBX has to be loaded before AddForms
    // is called; main.cpp does it in that order.
    engine::Form& form = program.AddForm(MainLayout(program.GetEngine().FindModel("SSCommand")));
    AddAboutForm(program);
    auto state = std::make_shared<DemoState>();
    state->file = engine::JoinPath(folder, "demo.txt");
    // The handlers keep this pointer and references to the form, so none of them may run after the
    // program is gone.
    engine::Program* owner = &program;

    form.On("Form", "Load", [&form, state] { Load(form, *state); });
    form.On("Form", "Resize", [&form] { Layout(form); });
    form.On("Form", "Unload", [&form, state] {
        if (state->changed)
            Save(form, *state);
        form.GetProgram().GetForm("frmAbout").Unload();
    });
    form.On("Text1", "Change", [&form, state] {
        state->changed = true;
        form["Label1"].Set("Caption", "Changed");
    });
    form.On("Text1", "MouseUp", [&form](engine::EventArgs& args) {
        if (args.Integer("Button") == 2)
            form.PopupMenu("popEdit");
    });
    form.On("Timer1", "Timer", [&form, state] {
        // The clock shares Label1 with the status words; while there are unsaved changes it stays
        // quiet and "Changed" remains readable.
        if (state->changed)
            return;
        std::time_t now = std::time(nullptr);
        char clock[16];
        std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
        form["Label1"].Set("Caption", clock);
    });
    form.On("mnuFileSave", "Click", [&form, state] { Save(form, *state); });
    form.On("mnuFileExit", "Click", [&form] { form.Unload(); });
    form.On("mnuOptionsToolBar", "Click", [&form] {
        engine::MenuRef item = form.Menu("mnuOptionsToolBar");
        bool on = !item.Get("Checked").AsBool();
        item.Set("Checked", on);
        form["Picture1"].Set("Visible", on);
        // Has to come after the mark is set, because Layout reads the menu mark to decide whether
        // to leave room for the bar.
        Layout(form);
    });
    form.On("mnuOptionsClock", "Click", [&form] {
        engine::MenuRef item = form.Menu("mnuOptionsClock");
        bool on = !item.Get("Checked").AsBool();
        item.Set("Checked", on);
        form["Timer1"].Set("Enabled", on);
    });
    form.On("mnuHelpAbout", "Click", [owner] { owner->GetForm("frmAbout").Show(engine::ShowMode::Modal); });
    form.On("popEditCopy", "Click", [&form] { engine::ClipboardSetText(form["Text1"].Get("SelText").AsString()); });
    form.On("popEditPaste", "Click", [&form] { form["Text1"].Set("SelText", engine::ClipboardGetText()); });
    form.OnArray("Command3D1", "Click", [&form, state](int16_t index, engine::EventArgs&) {
        switch (index) {
        case 0: Save(form, *state); break;
        case 1: {
            // Does the same as the Clock menu command, working through the menu mark, so menu,
            // button and timer agree whichever was used.
            engine::MenuRef clock = form.Menu("mnuOptionsClock");
            clock.Set("Checked", !clock.Get("Checked").AsBool());
            form["Timer1"].Set("Enabled", clock.Get("Checked"));
            break;
        }
        case 2: form.GetProgram().GetForm("frmAbout").Show(engine::ShowMode::Modal); break;
        default: break;
        }
    });
}

void Start(engine::Program& program) { program.GetForm("frmDemo").Show(); }

} // namespace demo
