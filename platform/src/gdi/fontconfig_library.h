#pragma once
// fontconfig, loaded only when a font question needs it. Most start-ups
// find their faces in the remembered answers (font_resolution_cache.h) and
// never ask fontconfig anything; linking it would still cost every start the
// loading and relocating of it and of its XML parser (about half a megabyte
// of memory and a millisecond). Its header gives the types and constants;
// the calls come through this table.

#include <fontconfig/fontconfig.h>

namespace platform::gdi {

#define PLATFORM_FONTCONFIG_CALLS(X)                                                                          \
    X(FcInit)                                                                                                 \
    X(FcPatternCreate)                                                                                        \
    X(FcPatternDestroy)                                                                                       \
    X(FcPatternAddString)                                                                                     \
    X(FcPatternAddInteger)                                                                                    \
    X(FcPatternAddBool)                                                                                       \
    X(FcPatternAddCharSet)                                                                                    \
    X(FcPatternGetString)                                                                                     \
    X(FcPatternGetInteger)                                                                                    \
    X(FcObjectSetCreate)                                                                                      \
    X(FcObjectSetAdd)                                                                                         \
    X(FcObjectSetDestroy)                                                                                     \
    X(FcFontList)                                                                                             \
    X(FcFontSetDestroy)                                                                                       \
    X(FcConfigSubstitute)                                                                                     \
    X(FcDefaultSubstitute)                                                                                    \
    X(FcFontMatch)                                                                                            \
    X(FcCharSetCreate)                                                                                        \
    X(FcCharSetAddChar)                                                                                       \
    X(FcCharSetDestroy)                                                                                       \
    X(FcConfigGetConfigFiles)                                                                                 \
    X(FcConfigGetConfigDirs)                                                                                  \
    X(FcConfigGetFontDirs)                                                                                    \
    X(FcConfigGetCacheDirs)                                                                                   \
    X(FcStrListNext)                                                                                          \
    X(FcStrListDone)

struct FontconfigCalls {
#define PLATFORM_FONTCONFIG_MEMBER(name) decltype(&::name) name = nullptr;
    PLATFORM_FONTCONFIG_CALLS(PLATFORM_FONTCONFIG_MEMBER)
#undef PLATFORM_FONTCONFIG_MEMBER
};

// The calls, with the library loaded on first use (from any thread) and kept
// for the process's life; nullptr when it cannot be loaded or lacks a call,
// which is said once on stderr.
const FontconfigCalls* Fontconfig();

} // namespace platform::gdi
