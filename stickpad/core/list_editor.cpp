// The two views of the shown level, the list RowPick1 and the editing box
// Text1, which share the area under the tool bar (only one is shown); the
// resize handler that lays them out; the clipboard commands; and the keys and
// mouse buttons that the list and the editing box answer.

#include "stick_pad.h"

#include "engine/number_text.h"
#include "engine/runtime.h"
#include "platform/user.h"

#include <functional>

namespace stickpad {

namespace {

constexpr int16_t NoShift = 0;
constexpr int16_t CtrlKey = 2;
constexpr int16_t AltKey = 4;
constexpr int16_t RightButton = 2;

engine::ControlRef List() { return App().Main()["RowPick1"]; }
engine::ControlRef Editor() { return App().Main()["Text1"]; }

// Runs one step of a handler whose errors are ignored: the next step runs.
void IgnoringErrors(const std::function<void()>& step)
{
    try {
        step();
    } catch (const engine::RuntimeError&) {
    }
}

bool IsBackItem(int32_t index) { return List().Get("List", index).AsString() == store::BackItemText; }

} // namespace

bool EditingShown() { return Editor().Get("Visible").AsBool(); }

namespace {

// Steps 1 and 2 of the resize handler: the shown view takes the area under
// the tool bar (the whole client area when the tool bar is hidden).
void LayOutShownView()
{
    engine::Form& form = App().Main();
    LONG height = 0, top = 0;
    IgnoringErrors([&] {
        height = LONG(form.Get("ScaleHeight").AsInteger());
        engine::ControlRef toolBar = form["Picture1"];
        if (toolBar.Get("Visible").AsBool()) {
            LONG barHeight = LONG(toolBar.Get("Height").AsInteger());
            height -= barHeight;
            top = barHeight;
        }
    });
    IgnoringErrors([&] {
        engine::ControlRef shown = EditingShown() ? Editor() : List();
        if (!shown.Get("Visible").AsBool())
            return;
        IgnoringErrors([&] { shown.Set("Height", height); });
        IgnoringErrors([&] { shown.Set("Width", form.Get("ScaleWidth")); });
        IgnoringErrors([&] { shown.Set("Top", top); });
        IgnoringErrors([&] { shown.SetFocus(); });
    });
}

} // namespace

void Form_Resize()
{
    StickPad& app = App();
    LayOutShownView();
    IgnoringErrors([&] {
        if (app.InterfaceRestored || !List().Get("Visible").AsBool())
            return;
        // Marked first: applying the interface resizes the window again, and
        // that resize must only lay out, not apply and write it a second time.
        app.InterfaceRestored = true;
        switch (ReadIniInteger("Settings", "UserInterface", ToolBarMode)) {
        case MenuBarMode: ApplyInterface(MenuBarMode); break;
        case ToolBarMode: ApplyInterface(ToolBarMode); break;
        case ControlMenuMode: ApplyInterface(ControlMenuMode); break;
        default: return;
        }
        // The stored interface may hide the tool bar without changing the
        // client area (the menu bar was already there): lay out once more so
        // the list fills the place the tool bar leaves.
        LayOutShownView();
    });
}

void EditItem()
{
    engine::ControlRef list = List();
    const int32_t selected = int32_t(list.Get("ListIndex").AsInteger());
    if (selected < 0 || IsBackItem(selected))
        return;
    engine::ControlRef editor = Editor();
    editor.Set("Text", list.Get("List", selected)); // a new text reports a change: NoteChanged
    editor.Set("Visible", true);
    editor.Set("Tag", engine::Str(selected));
    list.Set("Visible", false);
    ApplyInterface(Reapply);
    Form_Resize();
}

void EndEditing()
{
    engine::ControlRef editor = Editor();
    engine::ControlRef list = List();
    editor.Set("Visible", false);
    const int32_t at = int32_t(engine::Val(editor.Get("Tag").AsString()));
    list.Set("List", at, editor.Get("Text"));
    list.Set("ListIndex", at);
    list.Set("Visible", true);
    ApplyInterface(Reapply);
    Form_Resize();
}

void EditCopy() { engine::ClipboardSetText(Editor().Get("SelText").AsString()); }

void EditCut()
{
    EditCopy();
    Editor().Set("SelText", "");
}

void EditPaste() { Editor().Set("SelText", engine::ClipboardGetText()); }

void RowPick1_KeyDown(int16_t& keyCode, int16_t shift)
{
    if (shift == NoShift) {
        switch (keyCode) {
        case VK_INSERT: ItemInsert(); break;
        case VK_DELETE: ItemDelete(); break;
        case VK_RETURN: OpenLevel(); break;
        case VK_F1: HelpContents(); break;
        default: break;
        }
    } else if (shift == AltKey) {
        if (keyCode == VK_UP)
            ItemUp();
        else if (keyCode == VK_DOWN)
            ItemDown();
    } else if (shift == CtrlKey && keyCode == VK_RETURN) {
        EditItem();
    }
}

void RowPick1_MouseUp(int16_t button, int16_t shift, intptr_t x, intptr_t y)
{
    if (button != RightButton)
        return;
    engine::ControlRef list = List();
    const LONG lineHeight = App().Main().TextHeight(" ");
    if (lineHeight <= 0 || y < 0)
        return;
    const int64_t row = list.Get("TopIndex").AsInteger() + int64_t(y) / lineHeight;
    if (row < list.Get("ListCount").AsInteger()) {
        list.Set("ListIndex", int32_t(row));
        EditItem();
    }
}

void Text1_Change()
{
    App().NoteChanged = true;
    if (EditingShown())
        LevelChangedByUser();
}

void Text1_KeyDown(int16_t& keyCode, int16_t shift)
{
    if (shift == AltKey && keyCode == 'E') {
        App().EditPrefix = true;
    } else if (shift == CtrlKey && keyCode == VK_RETURN) {
        EndEditing();
    } else if (shift == NoShift && keyCode == VK_F1) {
        HWND window = App().Main().Window();
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        HelpContents();
        if (StayOnTopChecked())
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void Text1_KeyPress(int16_t& keyAscii)
{
    StickPad& app = App();
    if (!app.EditPrefix)
        return;
    switch (keyAscii) {
    case 'C':
    case 'c':
        keyAscii = 0;
        EditCopy();
        break;
    case 'P':
    case 'p':
        keyAscii = 0;
        EditPaste();
        break;
    case 'T':
    case 't':
        keyAscii = 0;
        EditCut();
        break;
    default: break;
    }
    app.EditPrefix = false;
}

void Text1_MouseUp(int16_t button, int16_t shift, intptr_t x, intptr_t y)
{
    if (button == RightButton)
        EndEditing();
}

} // namespace stickpad
