// A module whose start-up routine refuses the load: its exit routine must
// never run.

#include "modules/test_module.h"
#include "platform/kernel.h"

TEST_MODULE_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    KernelTestRecord("failing LibMain", instance);
    return 0;
}

TEST_MODULE_EXPORT int WEP(int systemExit)
{
    KernelTestRecord("failing WEP", systemExit);
    return 1;
}
