// A module that carries resources (compiled in by rescomp) and checks from
// its start-up routine that it can already find them.

#include "modules/test_module.h"
#include "platform/kernel.h"

TEST_MODULE_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    ResourceData data;
    KernelTestRecord("resource LibMain finds its bitmap", FindModuleResource(instance, RT_BITMAP, "#8000", &data));
    return 1;
}
