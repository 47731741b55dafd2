#include "kernel/file_lock.h"

#include "platform/replacement_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform::kernel {

FileLock::FileLock(const std::string& path)
{
    const std::string lockPath = HiddenSibling(path, ".lock");
    // O_NONBLOCK and O_NOFOLLOW: something planted at the lock's name (a
    // FIFO, a link elsewhere) must neither block the open nor be written.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    // Polled rather than blocking, so that a holder that hangs costs this
    // write a failure instead of hanging the program with it.
    int waitedMs = 0;
    int stepMs = 1;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waitedMs >= MaxWaitMs)
            break;
        timespec pause{0, long(stepMs) * 1000000L};
        ::nanosleep(&pause, nullptr);
        waitedMs += stepMs;
        stepMs = stepMs < 16 ? stepMs * 2 : 16;
    }
    ::close(fd);
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}

} // namespace platform::kernel
