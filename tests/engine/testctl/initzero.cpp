// INITZERO.VBX: registers a good model, then answers 0 from VBINITCC; the
// host must forget the model and treat the library as not loaded.
#include "host/library.h"

namespace {
HINSTANCE g_instance = 0;
const HostPropertyEntry Properties[] = {HostStandardProperty(HOST_STDPROP_NAME), HostEndOfProperties()};
const HostEventEntry Events[] = {HostEndOfEvents()};
} // namespace

HOST_EXPORT LONG ZEROPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HostDefControlProc(control, hwnd, msg, wParam, lParam);
}

namespace {
const HostModel100 Zero{HOST_VERSION_100, 0, ZEROPROC, 0, 0, 0, 8000, "Zero", "ZeroModel", nullptr, Properties,
                        Events, 0, 0};
}

HOST_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    g_instance = instance;
    return 1;
}

HOST_EXPORT BOOL VBINITCC(WORD, BOOL)
{
    HostRegisterModel(g_instance, &Zero);
    return FALSE;
}

HOST_EXPORT int WEP(int) { return 1; }
