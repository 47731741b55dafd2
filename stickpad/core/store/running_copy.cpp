// The running-copy lock for tools, through the engine's running-copy test, so
// that the program and the tools meet on one lock taken one way.

#include "store/running_copy.h"

#include "engine/runtime.h"

#include <fcntl.h>
#include <unistd.h>

namespace stickpad::store {

RunningCopyLock TakeRunningCopyLock(const StoreFolder& folder)
{
    // The running-copy test answers "no other copy" for a folder it cannot
    // open; a tool must not take that for a lock it holds.
    const int probe = ::open(folder.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe < 0)
        return RunningCopyLock::Unavailable;
    ::close(probe);
    engine::SetAppPath(folder.directory);
    return engine::PrevInstance() ? RunningCopyLock::HeldByOther : RunningCopyLock::Taken;
}

void ReleaseRunningCopyLock()
{
    engine::ReleaseInstanceLock();
}

} // namespace stickpad::store
