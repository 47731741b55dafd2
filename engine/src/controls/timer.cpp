// Timer: a control that never shows and raises Timer every Interval
// milliseconds while it is enabled. An interval of 0 stops it; one outside 0
// to 65,535 is refused (380). Setting the interval or enabling the timer
// starts the count again. A tick that comes while the handler of the last one
// still runs (it waits in a dialog, say) is dropped.

#include "controls/builtin.h"

#include "platform/user.h"

#include <cstddef>

namespace engine::builtin {

namespace {

constexpr UINT TimerId = 1;
constexpr LONG MaxInterval = 65535;

struct TimerData {
    int32_t interval;
    int16_t inTick;
} __attribute__((packed));

const HostPropertyInfo PInterval{"Interval",
                                 HOST_DT_LONG | HOST_PROP_CHECKMSG | HOST_PROP_SETMSG | HOST_PROP_SETDATA |
                                     HOST_PROP_GETDATA | HOST_PROP_SAVEDATA,
                                 offsetof(TimerData, interval), 0, 0, nullptr, 0};

const HostPropertyEntry Properties[] = {
    HostStandardProperty(HOST_STDPROP_NAME),    HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_LEFT),    HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_ENABLED), HostStandardProperty(HOST_STDPROP_TAG),
    HostStandardProperty(HOST_STDPROP_PARENT),  HostOwnProperty(PInterval),
    HostEndOfProperties(),
};

const HostEventInfo ETimer{"Timer", 0, 0, nullptr, "", 0};
const HostEventEntry Events[] = {HostOwnEvent(ETimer), HostEndOfEvents()};

void Restart(HCTL control, HWND hwnd)
{
    ControlRecord* record = Record(control);
    const TimerData* data = Data<TimerData>(control);
    if (!record || !data || !hwnd)
        return;
    KillTimer(hwnd, TimerId);
    if (record->std.enabled && data->interval > 0)
        SetTimer(hwnd, TimerId, UINT(data->interval), nullptr);
}

void Tick(HCTL control)
{
    TimerData* data = Data<TimerData>(control);
    if (!data || data->inTick)
        return;
    data->inTick = 1;
    Raise(control, "Timer");
    if (TimerData* still = Data<TimerData>(control)) // the handler may have unloaded the form
        still->inTick = 0;
}

LONG TimerProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CTLM_CREATED: Restart(control, hwnd); break;
    case CTLM_CHECKPROPERTY:
        if (PropertyName(control, wParam) == "Interval" && (LONG(lParam) < 0 || LONG(lParam) > MaxInterval))
            return HOST_ERR_INVALID_VALUE;
        break;
    case CTLM_SETPROPERTY: {
        const std::string& name = PropertyName(control, wParam);
        if (name == "Interval" || name == "Enabled") {
            LONG answer = Default(control, hwnd, msg, wParam, lParam);
            Restart(control, hwnd);
            return answer;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == TimerId) {
            Tick(control);
            return 0;
        }
        break;
    case WM_DESTROY: KillTimer(hwnd, TimerId); break;
    default: break;
    }
    return Default(control, hwnd, msg, wParam, lParam);
}

} // namespace

const HostModel& TimerModel()
{
    static const HostModel model{HOST_VERSION_200,
                                 HOST_MODEL_INVISIBLE_AT_RUN,
                                 &TimerProc,
                                 0,
                                 0,
                                 sizeof(TimerData),
                                 0,
                                 "Timer",
                                 "Timer",
                                 nullptr,
                                 Properties,
                                 Events,
                                 0,
                                 0,
                                 HOST_NO_VALUE_PROPERTY};
    return model;
}

} // namespace engine::builtin
