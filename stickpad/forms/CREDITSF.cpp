// frmcredits, the credits box: what the program is put together from, one
// row per part, with where each part came from beside it. It always opens at
// the same place. OK is its default button, so Enter closes it; it has no
// cancel button, so Esc does nothing.

#include "stickpad_forms.h"

#include <array>
#include <string>

namespace stickpad {

namespace {

using engine::ControlLayout;

constexpr LONG LabelHeight = 255;
constexpr LONG ButtonHeight = 255;
constexpr LONG LeftColumn = 120;
constexpr LONG RightColumn = 4080;

struct CreditRow {
    LONG top;
    const char* part;
    LONG partWidth;
    const char* source;
    LONG sourceWidth;
};

// Every part was written for this project; the right column says where in it.
constexpr std::array<CreditRow, 6> Rows = {{
    {120, "Stick Pad form engine 2.0", 2655, "this project", 1935},
    {480, "MsgTap subclass control DLL", 3135, "this project", 1815},
    {840, "Ini file API shell-code", 2655, "Tel.: none given", 1935},
    {1200, "Get home directory API shell code", 3855, "our design notes", 1935},
    {1560, "16-bit desktop API layer", 2655, "this project", 1935},
    {1920, "Rowpick VBX tool with Itemdata property", 3615, "this project", 1695},
}};

engine::FormLayout CreditsLayout()
{
    engine::FormLayout layout;
    layout.name = "frmcredits";
    layout.window.caption = "Credits";
    layout.window.border = engine::BorderStyle::FixedDouble;
    layout.window.controlBox = true;
    layout.window.minButton = false;
    layout.window.maxButton = false;
    layout.window.left = 1620;
    layout.window.top = 2115;
    layout.window.width = 6255;
    layout.window.height = 2670;
    int number = 1;
    for (const CreditRow& row : Rows) {
        layout.controls.push_back(ControlLayout("Label", "Label" + std::to_string(number++), LeftColumn, row.top,
                                                row.partWidth, LabelHeight, {{"Caption", row.part}}));
        layout.controls.push_back(ControlLayout("Label", "Label" + std::to_string(number++), RightColumn, row.top,
                                                row.sourceWidth, LabelHeight, {{"Caption", row.source}}));
    }
    // Placed by the load step.
    layout.controls.push_back(
        ControlLayout("CommandButton", "Command1", 0, 0, 0, ButtonHeight, {{"Caption", "OK"}, {"Default", true}}));
    return layout;
}

void DockButton(engine::Form& box)
{
    engine::ControlRef ok = box["Command1"];
    const LONG clientWidth = LONG(box.Get("ScaleWidth").AsInteger());
    const LONG clientHeight = LONG(box.Get("ScaleHeight").AsInteger());
    ok.Set("Top", clientHeight - LONG(ok.Get("Height").AsInteger()));
    ok.Set("Left", 0);
    ok.Set("Width", clientWidth);
}

} // namespace

void AddCreditsForm(engine::Program& program)
{
    engine::Form& box = program.AddForm(CreditsLayout());
    box.On("Form", "Load", [&box] { DockButton(box); });
    box.On("Command1", "Click", [&box] { box.Unload(); });
}

} // namespace stickpad
