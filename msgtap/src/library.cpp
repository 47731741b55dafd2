// The library's entries: the start-up routine the loader calls, VBINITCC
// that registers the model for the host's version, VBTERMCC, and WEP at
// unload. The module instance handle is the one piece of library-wide state
// besides the subclass table.
//
// VBTERMCC and WEP have nothing to undo: windows still subclassed are
// released by their instances or their own destruction, never by the
// library going away. WEP only takes back the about box's window class,
// whose procedure goes away with the library.

#include "design_time.h"
#include "model_tables.h"
#include "module_instance.h"

#include "host/library.h"

namespace {

HINSTANCE g_moduleInstance = 0;

} // namespace

HINSTANCE msgtap::ModuleInstance() { return g_moduleInstance; }

int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine)
{
    g_moduleInstance = instance;
    return 1;
}

// Hosts from 2.00 on get the record with the value property, older ones the
// 1.00 record; the host's answer (FALSE when it refuses the model) is
// returned unchanged. The run-time flag is not used.
BOOL VBINITCC(WORD hostVersion, BOOL runtime)
{
    if (hostVersion >= HOST_VERSION_200)
        return HostRegisterModel(g_moduleInstance, &msgtap::MsgTapperModel());
    return HostRegisterModel(g_moduleInstance, &msgtap::MsgTapperModel100());
}

void VBTERMCC() {}

int WEP(int systemExit)
{
    msgtap::ForgetAboutClass(g_moduleInstance);
    return 1;
}
