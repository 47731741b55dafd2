// The library's entries: the start-up routine the loader calls, VBINITCC
// that registers the SSCommand model with the host, and WEP at unload. The
// module instance handle is the one piece of library-wide state.

#include "model_tables.h"

#include "host/library.h"

#include "platform/kernel.h"

namespace {

HINSTANCE ModuleInstance = 0;

} // namespace

int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine)
{
    ModuleInstance = instance;
    UnlockSegment(static_cast<UINT>(-1));
    return 1;
}

// The model is the same for every host version; the host's answer is the
// library's.
BOOL VBINITCC(WORD hostVersion, BOOL runtime)
{
    return HostRegisterModel(ModuleInstance, &threed::SSCommandModel());
}

int WEP(int systemExit)
{
    return 1;
}
