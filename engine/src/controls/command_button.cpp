// CommandButton: a superclass of the platform's Button. Its caption may
// carry an access key ("&Close"). Click runs when the button is pressed, by
// the mouse or the space bar (the Button's BN_CLICKED), and when the form
// presses it for Enter (the default button) or Esc (the cancel button).
// Default draws it with the default button's heavy frame; a form has at most
// one default and one cancel button, so setting either on one button takes
// it from the others of the form.

#include "controls/builtin.h"
#include "controls/standard_lists.h"

#include "platform/user.h"

#include <cstddef>

namespace engine::builtin {

namespace {

struct ButtonData {
    int16_t isDefault;
    int16_t isCancel;
} __attribute__((packed));

constexpr DWORD Data_ = HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA | HOST_PROP_SETMSG;

const HostPropertyInfo PCaption{"Caption", HOST_DT_STRING | HOST_PROP_SETMSG | HOST_PROP_GETMSG, 0, 0, 0, nullptr, 0};
const HostPropertyInfo PDefault{"Default", HOST_DT_BOOL | Data_, offsetof(ButtonData, isDefault), 0, 0, nullptr, 0};
const HostPropertyInfo PCancel{"Cancel", HOST_DT_BOOL | Data_, offsetof(ButtonData, isCancel), 0, 0, nullptr, 0};

const HostPropertyEntry Properties[] = {
    ENGINE_PLACED_PROPERTIES, HostStandardProperty(HOST_STDPROP_TABSTOP), HostOwnProperty(PCaption),
    HostOwnProperty(PDefault), HostOwnProperty(PCancel),                  HostEndOfProperties(),
};

const HostEventInfo EClick{"Click", 0, 0, nullptr, "", 0};

const HostEventEntry Events[] = {
    HostOwnEvent(EClick), ENGINE_FOCUS_EVENTS, ENGINE_MOUSE_EVENTS, HostEndOfEvents(),
};

// The other buttons of the same form lose the flag.
void TakeFromOthers(HCTL control, bool defaultFlag)
{
    ControlRecord* self = Record(control);
    if (!self)
        return;
    for (HCTL other : ControlsOfSameForm(control)) {
        ControlRecord* record = Record(other);
        ButtonData* data = Data<ButtonData>(other);
        if (other == control || !record || record->model != self->model || !data)
            continue;
        (defaultFlag ? data->isDefault : data->isCancel) = 0;
        if (defaultFlag && record->hwnd)
            SendMessage(record->hwnd, BM_SETSTYLE, WPARAM(BS_PUSHBUTTON), MakeLParam(TRUE, 0));
    }
}

LONG ButtonProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CTLM_CREATED:
        if (const ButtonData* data = Data<ButtonData>(control); data && data->isDefault && hwnd)
            SendMessage(hwnd, BM_SETSTYLE, WPARAM(BS_DEFPUSHBUTTON), MakeLParam(TRUE, 0));
        break;
    case CTLM_GETPROPERTY:
        if (PropertyName(control, wParam) == "Caption") {
            *reinterpret_cast<intptr_t*>(lParam) = NewString(hwnd ? WindowText(hwnd) : "");
            return 0;
        }
        break;
    case CTLM_SETPROPERTY: {
        const std::string& name = PropertyName(control, wParam);
        if (name == "Caption") {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (hwnd)
                SetWindowText(hwnd, text ? text : "");
            return 0;
        }
        if (name == "Default" || name == "Cancel") {
            bool on = int16_t(lParam) != 0;
            if (on)
                TakeFromOthers(control, name == "Default");
            LONG answer = Default(control, hwnd, msg, wParam, lParam);
            if (name == "Default" && hwnd)
                SendMessage(hwnd, BM_SETSTYLE, WPARAM(on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), MakeLParam(TRUE, 0));
            return answer;
        }
        break;
    }
    case CTLN_COMMAND:
        if (HiWord(uint64_t(lParam)) == WORD(BN_CLICKED))
            Raise(control, "Click");
        return 0;
    default: break;
    }
    return Default(control, hwnd, msg, wParam, lParam);
}

} // namespace

const HostModel& CommandButtonModel()
{
    static const HostModel model{HOST_VERSION_200,
                                 HOST_MODEL_FOCUS,
                                 &ButtonProc,
                                 0,
                                 BS_PUSHBUTTON,
                                 sizeof(ButtonData),
                                 0,
                                 "Command",
                                 "CommandButton",
                                 "Button",
                                 Properties,
                                 Events,
                                 0,
                                 0,
                                 HOST_NO_VALUE_PROPERTY};
    return model;
}

bool IsDefaultButton(HCTL control)
{
    const ButtonData* data = Data<ButtonData>(control);
    return data && data->isDefault;
}

bool IsCancelButton(HCTL control)
{
    const ButtonData* data = Data<ButtonData>(control);
    return data && data->isCancel;
}

} // namespace engine::builtin
