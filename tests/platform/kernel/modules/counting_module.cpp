// A module that reports each call of its start-up and exit routines.

#include "modules/test_module.h"
#include "platform/kernel.h"

TEST_MODULE_EXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine)
{
    KernelTestRecord("counting LibMain", instance);
    KernelTestRecord("counting LibMain command line", commandLine ? lstrlen(commandLine) : -1);
    return 1;
}

TEST_MODULE_EXPORT int WEP(int systemExit)
{
    KernelTestRecord("counting WEP", systemExit);
    return 1;
}

TEST_MODULE_EXPORT int CountingAnswer()
{
    return 42;
}
