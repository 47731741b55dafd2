// Note files on disk. Reading treats every file as hostile: it never blocks
// on a FIFO or a device, never follows a size it was not promised, and tells
// a file that is there but cannot be read from one that is missing, so that
// a caller never saves an empty level over notes it failed to read. Writing
// goes through the engine's sequential output, which replaces the old file
// only at Close, once every byte is on the disk.

#include "bounded_read.h"

#include "engine/files.h"
#include "engine/runtime_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace stickpad::store {
namespace detail {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

FileRead Unreadable(const std::string& path, const std::string& why, std::string bytes = {})
{
    FileRead result;
    result.state = FileState::Unreadable;
    result.bytes = std::move(bytes);
    result.error = path + ": " + why;
    return result;
}

FileRead ReadOpened(const std::string& path, int fd, KeepBytes keep)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Unreadable(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Unreadable(path, "not a regular file");
    if (uint64_t(info.st_size) > MaxNoteFileBytes)
        return Unreadable(path, "larger than " + std::to_string(MaxNoteFileBytes >> 20) + " MB");

    FileRead result;
    if (keep == KeepBytes::Yes)
        result.bytes.reserve(size_t(info.st_size));
    static constexpr size_t ChunkBytes = 65536;
    char chunk[ChunkBytes];
    uint64_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, chunk, ChunkBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Unreadable(path, std::strerror(errno), std::move(result.bytes));
        if (n == 0)
            break;
        total += uint64_t(n);
        // A file that grows while it is read is held to the same bound.
        if (total > MaxNoteFileBytes)
            return Unreadable(path, "larger than " + std::to_string(MaxNoteFileBytes >> 20) + " MB");
        if (keep == KeepBytes::Yes)
            result.bytes.append(chunk, size_t(n));
    }
    result.state = FileState::Read;
    return result;
}

} // namespace

FileRead ReadBounded(const std::string& path, KeepBytes keep)
{
    try {
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (fd.Get() < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return FileRead{};
            return Unreadable(path, std::strerror(errno));
        }
        return ReadOpened(path, fd.Get(), keep);
    } catch (const std::bad_alloc&) {
        return Unreadable(path, "not enough memory to read it");
    } catch (const std::exception& error) {
        return Unreadable(path, error.what());
    }
}

} // namespace detail

FileRead ReadNoteFile(const std::string& path)
{
    return detail::ReadBounded(path, detail::KeepBytes::Yes);
}

FileState ProbeFile(const std::string& path)
{
    return detail::ReadBounded(path, detail::KeepBytes::No).state;
}

namespace {

WriteResult Failed(std::string error)
{
    return WriteResult{false, std::move(error)};
}

// Gives up an output file whose write failed: its temporary file goes and the
// old note file stays as it was.
void AbandonAfterFailure(int number)
{
    try {
        engine::Abandon(number);
    } catch (...) {
    }
}

} // namespace

WriteResult WriteNoteFile(const std::string& path, const std::vector<std::string_view>& texts)
{
    std::string contents;
    try {
        size_t total = 0;
        for (std::string_view text : texts)
            total += text.size();
        contents.reserve(total);
        for (std::string_view text : texts)
            contents.append(text);
    } catch (const std::exception&) {
        return Failed(path + ": not enough memory to write it");
    }

    int number = 0;
    try {
        number = engine::FreeFile();
        engine::OpenForOutput(path, number);
    } catch (const engine::RuntimeError& error) {
        return Failed(error.Text());
    } catch (const std::exception& error) {
        return Failed(path + ": " + error.what());
    }

    try {
        engine::Write(number, contents);
    } catch (const engine::RuntimeError& error) {
        AbandonAfterFailure(number);
        return Failed(error.Text());
    } catch (const std::exception& error) {
        AbandonAfterFailure(number);
        return Failed(path + ": " + error.what());
    }

    try {
        engine::Close(number);
    } catch (const engine::RuntimeError& error) {
        return Failed(error.Text());
    } catch (const std::exception& error) {
        return Failed(path + ": " + error.what());
    }
    return WriteResult{true, {}};
}

WriteResult RemoveNoteFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
        return WriteResult{true, {}};
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
        return WriteResult{true, {}};
    return Failed(path + ": " + std::strerror(error));
}

} // namespace stickpad::store
