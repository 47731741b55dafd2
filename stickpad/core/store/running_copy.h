#pragma once
// The running-copy lock of a store's folder, for tools that change a store:
// the same advisory lock (flock) on the folder itself that the program takes
// at its start and holds while it runs, so that a tool never writes under a
// running program (which would save its shown level over the tool's work),
// and the program refuses to start while a tool holds it.

#include "store/note_store.h"

namespace stickpad::store {

enum class RunningCopyLock {
    Taken,       // this process holds the lock until ReleaseRunningCopyLock or its end
    HeldByOther, // the program (or another tool) runs on this folder
    Unavailable, // the folder cannot be opened, so nothing can be told
};

// Takes the lock through the program's own running-copy test. The process
// holds at most one such lock: taking another gives back the one before.
RunningCopyLock TakeRunningCopyLock(const StoreFolder& folder);
void ReleaseRunningCopyLock();

} // namespace stickpad::store
