// BADMODEL.VBX: registers one faulty model record, chosen beforehand with
// BADMODEL_SELECT, and answers the registration's result from VBINITCC.
#include "host/library.h"

namespace {

HINSTANCE g_instance = 0;
int g_case = 0;

const HostPropertyInfo BadType{"BadType", 9 | HOST_PROP_GETDATA, 0, 0, 0, nullptr, 0};
const HostPropertyInfo DataArray{"DataArray", HOST_DT_SHORT | HOST_PROP_ARRAY | HOST_PROP_GETDATA, 0, 0, 0, nullptr, 0};
const HostPropertyInfo OutsideData{"Outside", HOST_DT_LONG | HOST_PROP_GETDATA, 2, 0, 0, nullptr, 0};
const BYTE BadEventTypes[] = {HOST_ET_INTEGER, 5};
const HostEventInfo BadEvent{"BadEvent", 2, 2, BadEventTypes, "a As Integer, b As Single", 0};

const HostPropertyEntry Plain[] = {HostStandardProperty(HOST_STDPROP_NAME), HostEndOfProperties()};
const HostPropertyEntry WithBadType[] = {HostOwnProperty(BadType), HostEndOfProperties()};
const HostPropertyEntry WithUnknownStandard[] = {HostStandardProperty(0xFFF3), HostEndOfProperties()};
const HostPropertyEntry WithDataArray[] = {HostOwnProperty(DataArray), HostEndOfProperties()};
const HostPropertyEntry WithOutsideData[] = {HostOwnProperty(OutsideData), HostEndOfProperties()};
const HostEventEntry NoEvents[] = {HostEndOfEvents()};
const HostEventEntry WithBadEvent[] = {HostOwnEvent(BadEvent), HostEndOfEvents()};

} // namespace

HOST_EXPORT LONG BADPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

// 1 missing parent class, 2 unknown data type, 3 unknown standard property,
// 4 model newer than a 2.00 host, 5 array in the instance data, 6 no control
// procedure, 7 data outside the instance, 8 unknown event parameter type,
// 9 registered with an instance that is no loaded library, 10 a class name
// that is taken.
HOST_EXPORT void BADMODEL_SELECT(int which) { g_case = which; }

HOST_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    g_instance = instance;
    return 1;
}

HOST_EXPORT BOOL VBINITCC(WORD, BOOL)
{
    HostModel model{HOST_VERSION_200, 0, BADPROC, 0, 0, 2, 8000, "Bad", "BadModel", nullptr, Plain, NoEvents,
                    0, 0, HOST_NO_VALUE_PROPERTY};
    HINSTANCE instance = g_instance;
    switch (g_case) {
    case 1: model.parentClass = "NoSuchClass"; break;
    case 2: model.properties = WithBadType; break;
    case 3: model.properties = WithUnknownStandard; break;
    case 4: model.version = HOST_VERSION_300; break;
    case 5: model.properties = WithDataArray; break;
    case 6: model.controlProc = nullptr; break;
    case 7: model.properties = WithOutsideData; break;
    case 8: model.events = WithBadEvent; break;
    case 9: instance = 0; break;
    case 10: model.className = "TakenClass"; break;
    default: break;
    }
    return HostRegisterModel(instance, &model);
}

HOST_EXPORT int WEP(int) { return 1; }
