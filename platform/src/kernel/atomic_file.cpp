/*
 * Reads regular files whole under a size limit, stamps them so that a later change can be noticed,
 * and hands replacements to ReplacementFile. ReadWholeFile examines the descriptor it opened
 * rather than the path, so its checks and its bytes concern the same file even if another is
 * renamed into place meanwhile. Both it and StampOf build stamps with StampFrom, so their results
 * can be compared directly.
 */
#include "kernel/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::kernel {

FileStamp StampFrom(const struct stat& info)
{
    return FileStamp{uint64_t(info.st_dev),        uint64_t(info.st_ino),      int64_t(info.st_size),
                     int64_t(info.st_mtim.tv_sec), int64_t(info.st_mtim.tv_nsec), int64_t(info.st_ctim.tv_sec),
                     int64_t(info.st_ctim.tv_nsec)};
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampFrom(info);
}

FileContents ReadWholeFile(const std::string& path)
{
    FileContents result;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        uint64_t(info.st_size) > MaxWholeFileBytes) {
        ::close(fd);
        // The status is still the Failed that FileContents starts with.
        return result;
    }
    try {
        result.bytes.reserve(size_t(info.st_size));
        char chunk[65536];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            // The limit is tested again because the file may grow after fstat. A failure answers
            // with a fresh object, so no partial bytes get out.
            if (n < 0 || result.bytes.size() + size_t(n) > MaxWholeFileBytes) {
                ::close(fd);
                return FileContents{};
            }
            if (n == 0)
                break;
            result.bytes.append(chunk, size_t(n));
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return FileContents{};
    }
    struct stat after {};
    if (::fstat(fd, &after) == 0 && StampFrom(after) == StampFrom(info))
        result.stamp = StampFrom(info);
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    ReplacementFile file;
    // Each step runs only if the one before succeeded, so Commit is never reached after a failed
    // Write.
    return file.Open(path) && file.Write(bytes) && file.Commit();
}

} // namespace platform::kernel
