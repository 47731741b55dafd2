#pragma once
// What the kernel's parts tell one another and the platform's start and stop.

#include "platform/types.h"

namespace platform::kernel {

// Frees every global block and forgets the failure hook.
void ShutdownGlobalMemory();
// Calls the exit routine of every module still loaded, closes it and forgets
// the program's own entry.
void ShutdownModules();

// Which loaded object a module handle stands for: its load base (as dladdr
// gives it) and whether it is the program itself.
struct ModuleIdentity {
    const void* base = nullptr;
    bool isProgram = false;
};
// FALSE for a handle that names no module; 0 names the program.
bool IdentifyModule(HINSTANCE module, ModuleIdentity* out);
// Whether LoadLibrary is opening a module right now: objects that start up
// meanwhile belong to that module and not to the program.
bool IsLoadingModule();

} // namespace platform::kernel
