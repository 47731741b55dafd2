// A module that frees or loads itself from its own start-up or exit routine,
// as chosen when it is built (SELF_FREE_IN_START, SELF_RELOAD_IN_START,
// SELF_IN_EXIT): the loader must never unmap it while its code runs.

#include "modules/test_module.h"
#include "platform/kernel.h"

#include <climits>

namespace {

HINSTANCE g_self = 0;

[[maybe_unused]] HINSTANCE LoadMyself()
{
    char path[PATH_MAX];
    if (GetModuleFileName(g_self, path, sizeof path) <= 0)
        return 0;
    return LoadLibrary(path);
}

} // namespace

TEST_MODULE_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, const char*)
{
    g_self = instance;
    KernelTestRecord("self LibMain", instance);
#if defined(SELF_FREE_IN_START)
    FreeLibrary(instance);
    KernelTestRecord("self LibMain after its free", instance);
#elif defined(SELF_RELOAD_IN_START)
    FreeLibrary(instance);
    KernelTestRecord("self LibMain reloaded", LoadMyself());
#endif
    return 1;
}

TEST_MODULE_EXPORT int WEP(int)
{
    KernelTestRecord("self WEP", g_self);
#if defined(SELF_IN_EXIT)
    FreeLibrary(g_self);
    KernelTestRecord("self WEP reloaded", LoadMyself());
#endif
    return 1;
}
