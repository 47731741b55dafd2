#pragma once
// An exclusive advisory lock (flock) that serialises the read-modify-replace
// of one file between processes. It is taken on a lock file of its own beside
// the file, `.NAME.lock`, never on the file (which the rename replaces) nor
// on its folder (which the running-copy test holds for the whole run). The
// lock file stays, empty: removing it would let a third writer lock a new one
// while a second still waits on the old.

#include <string>

namespace platform::kernel {

class FileLock {
public:
    // Waits up to `MaxWaitMs` for the lock of `path`; Held() says whether it
    // was taken (a folder that cannot take the lock file, a lock file that is
    // not a regular file, or a holder that never lets go).
    explicit FileLock(const std::string& path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool Held() const { return m_fd >= 0; }

    static constexpr int MaxWaitMs = 10000;

private:
    int m_fd = -1;
};

} // namespace platform::kernel
