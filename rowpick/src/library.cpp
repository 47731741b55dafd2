// The library's entries: the start-up routine the loader calls, VBINITCC
// that registers the RowPick model with the host, and WEP at unload. The
// module instance handle is the one piece of library-wide state.

#include "model_tables.h"

#include "host/library.h"

#include "platform/kernel.h"

namespace {

HINSTANCE g_moduleInstance = 0;

} // namespace

int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine)
{
    g_moduleInstance = instance;
    UnlockSegment(static_cast<UINT>(-1));
    return 1;
}

// The host version and the run-time flag do not change the model; the
// host's answer (FALSE when it refuses the model) is returned unchanged.
BOOL VBINITCC(WORD hostVersion, BOOL runtime)
{
    return HostRegisterModel(g_moduleInstance, &rowpick::RowPickModel());
}

int WEP(int systemExit)
{
    return 1;
}
