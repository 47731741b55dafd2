/*
 * Opens a file by its path, checks size and kind on the open descriptor, then reads it whole into
 * a string. A small owner object closes the descriptor on each way out, and a failure gives
 * nothing back but a short phrase in `reason`, which the caller builds into its own message.
 */
#include "help_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::help {

namespace {

// Not copyable: two owners would close the same number twice, and by then it could belong to
// another open file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Whole mebibytes, rounded down: 16777216 >> 20 gives "16 MiB".
std::string SizeText(size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

} // namespace

std::optional<std::string> ReadHelpFile(const char* path, std::string& reason)
{
    // O_NONBLOCK: opening a FIFO with no writer would wait for one.
    FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    // Asked of the descriptor, not the path, so the answer is about the very file that is read
    // below.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "it is not a regular file";
        return std::nullopt;
    }
    if (info.st_size < 0 || uint64_t(info.st_size) > MaxHelpFileBytes) {
        reason = "it is larger than " + SizeText(MaxHelpFileBytes);
        return std::nullopt;
    }

    // The size may change while the file is read: the cap holds on what is
    // read, not on what fstat said.
    std::string bytes;
    bytes.reserve(size_t(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // Tested before the append, so `bytes` never passes the cap; a file of exactly
        // MaxHelpFileBytes is still accepted.
        if (bytes.size() + size_t(got) > MaxHelpFileBytes) {
            reason = "it is larger than " + SizeText(MaxHelpFileBytes);
            return std::nullopt;
        }
        bytes.append(buffer, size_t(got));
    }
    return bytes;
}

} // namespace engine::help
