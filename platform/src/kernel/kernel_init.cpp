// Start and stop of the kernel part. Everything it holds is made on first
// use, so starting needs nothing; stopping closes the modules (newest first,
// each through its exit routine) and then frees every global block, so the
// next start begins from nothing.

#include "core/subsystems.h"
#include "kernel/kernel_internal.h"

namespace platform {

void InitKernel() {}

void ShutdownKernel()
{
    kernel::ShutdownModules();
    kernel::ShutdownGlobalMemory();
}

} // namespace platform
