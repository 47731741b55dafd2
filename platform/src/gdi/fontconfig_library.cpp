// Loading fontconfig at run time and finding its calls.

#include "gdi/fontconfig_library.h"

#include <cstdio>
#include <dlfcn.h>

namespace platform::gdi {

namespace {

// The library's name with its interface version, as a program linked with
// it would ask for it.
constexpr const char* LibraryName = "libfontconfig.so.1";

const FontconfigCalls* Load()
{
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        std::fprintf(stderr, "platform: fonts cannot be looked up: %s\n", why ? why : LibraryName);
        return nullptr;
    }
    static FontconfigCalls calls;
    bool complete = true;
#define PLATFORM_FONTCONFIG_FIND(name)                                                                        \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, #name));                              \
    if (!calls.name) {                                                                                        \
        std::fprintf(stderr, "platform: fonts cannot be looked up: %s has no %s\n", LibraryName, #name);       \
        complete = false;                                                                                     \
    }
    PLATFORM_FONTCONFIG_CALLS(PLATFORM_FONTCONFIG_FIND)
#undef PLATFORM_FONTCONFIG_FIND
    // The library stays loaded: fontconfig's configuration lives as long as
    // the process does.
    return complete ? &calls : nullptr;
}

} // namespace

const FontconfigCalls* Fontconfig()
{
    static const FontconfigCalls* const calls = Load();
    return calls;
}

} // namespace platform::gdi
