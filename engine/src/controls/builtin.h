#pragma once
// What the engine's own control models share: they are models like a
// library's (a record registered with the host, a control procedure that
// hands on what it does not finish to the default control procedure), but
// they live in the engine and reach the host directly instead of through
// the stubs.
//
// The models: TextBox (over Edit), Label (over Static), CommandButton
// (over Button), PictureBox (a class of its own, a container of controls)
// and Timer (a window of its own that never shows).

#include "host_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::builtin {

// Registers the model of that class when it is one of ours and not
// registered yet; false when it is not ours or its parent class does not
// exist (yet).
bool EnsureBuiltIn(HostState& host, HINSTANCE instance, std::string_view className);
bool IsBuiltIn(std::string_view className);

// The model records.
const HostModel& TextBoxModel();
const HostModel& LabelModel();
const HostModel& CommandButtonModel();
const HostModel& PictureBoxModel();
const HostModel& TimerModel();

// --- Helpers for the control procedures -----------------------------------------
inline ControlRecord* Record(HCTL control)
{
    HostState* host = HostState::Current();
    return host ? host->Find(control) : nullptr;
}

LONG Default(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

template <typename T>
T* Data(HCTL control)
{
    ControlRecord* record = Record(control);
    return record && record->data.size() >= sizeof(T) ? reinterpret_cast<T*>(record->data.data()) : nullptr;
}

// The name of property `index` of the control's model ("" when none).
const std::string& PropertyName(HCTL control, WPARAM index);
// Raises the model's event of that name; nothing when the model lacks it.
void Raise(HCTL control, std::string_view event, void* record = nullptr);
// A new host string, owned by whoever the answer goes to.
HSZ NewString(std::string_view text);
std::string WindowText(HWND hwnd);
// Sets a standard geometry property (twips) as the program would.
void SetTwips(HCTL control, WORD standardId, LONG twips);

// The controls of the form that holds this one, in every container
// (forms/form_controls.cpp); empty when it is on no form.
std::vector<HCTL> ControlsOfSameForm(HCTL control);
// Places an aligned picture box again (forms/form_controls.cpp).
void PlaceAligned(HCTL control);
// A picture box's Align (0 none, 1 top, 2 bottom); 0 for other controls.
int16_t PictureBoxAlign(HCTL control);
// A push button's Default and Cancel flags.
bool IsDefaultButton(HCTL control);
bool IsCancelButton(HCTL control);

} // namespace engine::builtin
