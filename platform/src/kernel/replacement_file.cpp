// A file replaced whole: the temporary file beside the target, the checks
// that keep the user's file as they set it, and the rename at Commit.

#include "platform/replacement_file.h"

#include "kernel/file_names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool g_syncEnabled = true;
int g_failingWrites = 0;
int g_failingError = 0;
FileStepHook g_stepHook = nullptr;

// The longest chain of links followed, as the system's own limit.
constexpr int MaxLinkHops = 40;
constexpr size_t MaxFileNameBytes = 255;

mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, std::string_view bytes, int* error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n == 0 ? ENOSPC : errno;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace

ReplacementFile::~ReplacementFile()
{
    Abandon();
}

bool ReplacementFile::Fail(int error)
{
    if (!m_error)
        m_error = error ? error : EIO;
    return false;
}

bool ReplacementFile::Open(const std::string& path)
{
    Abandon();
    m_error = 0;
    m_target = ResolveWriteTarget(path);
    if (m_target.empty())
        return Fail(ENOENT);

    struct stat old {};
    const bool existing = ::lstat(m_target.c_str(), &old) == 0;
    if (!existing && errno != ENOENT)
        return Fail(errno);
    if (existing) {
        if (S_ISLNK(old.st_mode))
            return Fail(ELOOP); // a chain of links too long to follow
        if (S_ISDIR(old.st_mode))
            return Fail(EISDIR);
        if (!S_ISREG(old.st_mode))
            return Fail(EINVAL);
        // What the user made read-only stays so: a rename would swap it for
        // a writable file behind their back.
        if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(errno);
    }

    if (int fault = FileStepFault(FileStep::CreateTemporary, m_target))
        return Fail(fault);
    std::string temporary = HiddenSibling(m_target, ".~XXXXXX");
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    m_fd = fd;
    m_temporary = std::move(temporary);

    if (existing) {
        // Owner first: a change of owner clears the set-id bits that the
        // mode then puts back. Only root may give a file away; anyone may
        // keep a group they belong to; what is refused keeps ours.
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(m_fd, uid_t(-1), old.st_gid);
        if (::fchmod(m_fd, old.st_mode & 07777) != 0) {
            int error = errno;
            Abandon();
            return Fail(error);
        }
    } else if (::fchmod(m_fd, NewFileMode()) != 0) {
        int error = errno;
        Abandon();
        return Fail(error);
    }
    return true;
}

bool ReplacementFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (m_error)
        return false;
    if (g_failingWrites > 0) {
        --g_failingWrites;
        return Fail(g_failingError);
    }
    if (int fault = FileStepFault(FileStep::Write, m_temporary))
        return Fail(fault);
    int error = 0;
    if (!WriteAll(m_fd, bytes, &error))
        return Fail(error);
    return true;
}

bool ReplacementFile::Commit()
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (m_error) {
        Abandon();
        return false;
    }
    int error = FileStepFault(FileStep::Flush, m_temporary);
    if (!error && g_syncEnabled && ::fsync(m_fd) != 0)
        error = errno;
    if (::close(m_fd) != 0 && !error)
        error = errno;
    m_fd = -1;
    if (!error)
        error = FileStepFault(FileStep::Rename, m_target);
    if (!error && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error) {
        Abandon();
        return Fail(error);
    }
    m_temporary.clear();
    // The new contents are in place; a folder that cannot be flushed (some
    // file systems refuse, a folder we may not read) leaves the rename as
    // safe as that system makes it, and the write has still succeeded.
    if (g_syncEnabled)
        SyncFolder(kernel::FolderOf(m_target));
    return true;
}

void ReplacementFile::Abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

std::string ResolveWriteTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n <= 0 || size_t(n) >= sizeof target)
            return path;
        std::string next(target, size_t(n));
        if (next.front() != '/') {
            std::string folder = kernel::FolderOf(current);
            next = (folder == "/" ? folder : folder + "/") + next;
        }
        current = std::move(next);
    }
    return path;
}

std::string HiddenSibling(const std::string& path, std::string_view suffix)
{
    const std::string folder = kernel::FolderOf(path);
    std::string name = kernel::NameOf(path);
    const size_t room = MaxFileNameBytes - 1 - suffix.size();
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    std::string sibling = folder == "/" ? "/." : folder + "/.";
    sibling += name;
    sibling += suffix;
    return sibling;
}

void SetFileSyncEnabled(bool enabled)
{
    g_syncEnabled = enabled;
}

void FailNextFileWrites(int count, int error)
{
    g_failingWrites = count;
    g_failingError = error;
}

void SetFileStepHook(FileStepHook hook)
{
    g_stepHook = hook;
}

int FileStepFault(FileStep step, const std::string& path)
{
    return g_stepHook ? g_stepHook(step, path) : 0;
}

} // namespace platform
