// The library's life: start-up keeps the instance handle, VBINITCC registers
// the model for the host's version, VBTERMCC and WEP have nothing to undo
// (windows still subclassed are released by their instances or their own
// destruction, never by the library going away). WEP only takes back the
// about box's window class, whose procedure goes away with the library.

#include "design_time.h"
#include "exports.h"
#include "library_instance.h"
#include "registration.h"

namespace {

HINSTANCE g_instance = 0;

} // namespace

HINSTANCE msgtap::LibraryInstance() { return g_instance; }

int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine)
{
    g_instance = instance;
    return 1;
}

BOOL VBINITCC(WORD hostVersion, BOOL runtime)
{
    return msgtap::RegisterModelForHost(g_instance, hostVersion);
}

void VBTERMCC() {}

int WEP(int systemExit)
{
    msgtap::ForgetAboutClass(g_instance);
    return 1;
}

WORD ___EXPORTEDSTUB() { return 0; }
