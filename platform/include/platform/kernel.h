#pragma once
#pragma GCC visibility push(default)
// KERNEL: global memory, strings, private profile files, modules and their
// resources.

#include "platform/types.h"

// --- Global memory ------------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);   // 0 on success, the handle on failure
DWORD GlobalSize(HGLOBAL block);
// Test hook: the next `count` allocations fail (answer 0). GlobalReAlloc
// counts as an allocation when it has to take more memory.
void GlobalFailNextAllocations(int count);
// Test aid: the number of global blocks allocated and not yet freed.
DWORD GlobalBlockCount();

BOOL UnlockSegment(UINT segment);   // nothing to unlock here; answers TRUE

// --- Strings ------------------------------------------------------------------
int lstrlen(const char* text);
char* lstrcpy(char* dest, const char* source);
char* lstrcat(char* dest, const char* source);
int lstrcmp(const char* a, const char* b);
int lstrcmpi(const char* a, const char* b);

// --- Private profile files ----------------------------------------------------
// Sections and keys match without regard to case. A write creates file,
// section and key as needed and leaves every other line as it was; it goes to
// a temporary file in the same folder that is renamed over the old one, so a
// failed write answers FALSE and leaves the old file intact. Writes of one
// file from several processes are serialised by a lock file beside it
// (`.NAME.lock`), so none loses another's keys. What is not a regular file,
// or is bigger than 64 MiB, reads as a missing file (the default) and is
// never replaced; a file this process may not write is not replaced either.
// No exception leaves these functions.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// --- Modules ------------------------------------------------------------------
// LoadLibrary opens a shared object (dlopen) and calls its exported
// `LibMain(instance, dataSegment, heapSize, commandLine)`, where it has one;
// an answer of 0 fails the load. FreeLibrary calls its `WEP` and closes it.
// Answers below 32 are errors, as on the original.
// LibMain gets the module's handle as its instance and its data segment, a
// heap size of 0 (modules keep no local heap here) and an empty command line.
// The same file loaded again answers the same handle and counts a reference;
// WEP(0) runs when the last one is freed (or at PlatformShutdown).
using LIBMAIN = int (*)(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* commandLine);
using WEPPROC = int (*)(int systemExit);
using FARPROC = void (*)();
// The error numbers LoadLibrary answers; GetLastLoadError says more.
constexpr HINSTANCE LOADERR_OUT_OF_MEMORY = 0;
constexpr HINSTANCE LOADERR_FILE_NOT_FOUND = 2;
constexpr HINSTANCE LOADERR_PATH_NOT_FOUND = 3;
constexpr HINSTANCE LOADERR_BAD_FORMAT = 11;   // not a shared object, or one that cannot be opened
constexpr HINSTANCE LOADERR_INIT_FAILED = 20;  // its LibMain answered 0
// A name without a folder is looked for beside the program, then in the
// current folder, never on the system's library path.
HINSTANCE LoadLibrary(const char* path);
void FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, const char* name);
int GetModuleFileName(HINSTANCE module, char* buffer, int size);
HINSTANCE GetModuleHandle(const char* name);
// The text of the last failed LoadLibrary (dlerror and what the loader saw).
const char* GetLastLoadError();
// The instance handle of the program itself (its resources are found like a
// library's). GetModuleHandle(nullptr) answers it too.
HINSTANCE GetProgramInstance();

// --- Resources ----------------------------------------------------------------
// A module's resources are compiled into it by our resource tool and found by
// type and number ("#8003" or MAKEINTRESOURCE style numbers).
constexpr WORD RT_CURSOR = 1;
constexpr WORD RT_BITMAP = 2;
constexpr WORD RT_ICON = 3;
constexpr WORD RT_MENU = 4;
constexpr WORD RT_DIALOG = 5;
constexpr WORD RT_STRING = 6;
constexpr WORD RT_RCDATA = 10;
constexpr WORD RT_GROUP_ICON = 14;
constexpr WORD RT_VERSION = 16;
// A resource number in place of a name, as the original's MAKEINTRESOURCE.
inline const char* MakeIntResource(WORD id) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(id)); }
struct ResourceData {
    const BYTE* bytes = nullptr;
    DWORD size = 0;
};
// Finds a resource of `module` (0 = the program) by type and name ("#8003").
BOOL FindModuleResource(HINSTANCE module, WORD type, const char* name, ResourceData* out);
// A version block's string entry ("FileVersion", ...) of a module; answers the
// number of bytes copied (at most size - 1, and a NUL), 0 when there is none.
int GetModuleVersionString(HINSTANCE module, const char* entry, char* buffer, int size);

#pragma GCC visibility pop
