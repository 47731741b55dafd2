// Every call works relative to the folder's descriptor: once the folder is
// open, renaming or replacing its path cannot send a file elsewhere.

#include "export/export_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stickpad::tool {

namespace {

std::string Reason(int error)
{
    return std::strerror(error);
}

// A write may take only part of the bytes, so the loop goes on with what is left. A call broken
// off by a signal is repeated, not counted as a failure.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

// Whether the open folder holds no entry; false with errno set when it cannot be read.
bool IsEmpty(int fd, bool& empty)
{
    // closedir closes the descriptor that its stream was made from, so the stream gets a copy and
    // the caller's `fd` stays open.
    const int copy = ::dup(fd);
    if (copy < 0)
        return false;
    DIR* entries = ::fdopendir(copy);
    if (!entries) {
        ::close(copy);
        return false;
    }
    empty = true;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(entries);
    return true;
}

} // namespace

// A folder that never got through Finish is undone here. Discard closes the descriptor and sets it
// to -1, so the close below is for a finished one.
ExportFolder::~ExportFolder()
{
    if (!m_finished)
        Discard();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ExportFolder::Open(const std::string& path, std::string& error)
{
    // Without its trailing slashes, so that a symbolic link at the path is
    // seen as one and not followed to its folder.
    m_path = path;
    while (m_path.size() > 1 && m_path.back() == '/')
        m_path.pop_back();
    if (m_path.empty()) {
        error = "the folder to export to is empty";
        return false;
    }
    if (::mkdir(m_path.c_str(), 0777) == 0) {
        // Only a folder made here may be removed again by Discard.
        m_made = true;
    } else if (errno != EEXIST) {
        error = m_path + ": cannot make the folder: " + Reason(errno);
        return false;
    }
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        // Kept now because lstat may change errno.
        const int failure = errno;
        struct stat info {};
        if (::lstat(m_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            error = m_path + ": is a symbolic link; export writes only into a folder of its own";
        else if (failure == ENOTDIR)
            error = m_path + ": is there and is not a folder";
        else
            error = m_path + ": cannot open the folder: " + Reason(failure);
        return false;
    }
    bool empty = false;
    if (!IsEmpty(m_fd, empty)) {
        error = m_path + ": cannot read the folder: " + Reason(errno);
        return false;
    }
    if (!empty) {
        error = m_path + ": the folder is not empty; export writes only into a new or empty folder";
        return false;
    }
    return true;
}

bool ExportFolder::Write(const std::string& name, std::string_view bytes, std::string& error)
{
    const std::string temporary = TemporaryName(name);
    const int fd = ::openat(m_fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = m_path + "/" + temporary + ": cannot make the file: " + Reason(errno);
        return false;
    }
    // Noted before any byte is written, so that Discard also removes a file that was left half
    // done.
    m_written.push_back(name);
    bool ok = WriteAll(fd, bytes);
    // Kept before close can change it. close can itself report a failed write, but an earlier
    // failure is the one to tell.
    const int failure = errno;
    if (::close(fd) != 0 && ok) {
        error = m_path + "/" + temporary + ": cannot write the file: " + Reason(errno);
        return false;
    }
    if (!ok)
        error = m_path + "/" + temporary + ": cannot write the file: " + Reason(failure);
    return ok;
}

bool ExportFolder::Finish(std::string& error)
{
    // The contents go to the disk before any file gets its final name, so that a crash does not
    // leave a final name on a half-written file. One call covers the files together, as they are
    // on the folder's file system.
    if (::syncfs(m_fd) != 0) {
        error = m_path + ": cannot flush the files to the disk: " + Reason(errno);
        return false;
    }
    // m_renamed moves on only after a rename worked: names before it are final, the rest still
    // temporary. Discard relies on this split.
    for (; m_renamed < m_written.size(); ++m_renamed) {
        const std::string& name = m_written[m_renamed];
        const std::string temporary = TemporaryName(name);
        // The name is new in a folder that was empty: a file of that name made
        // meanwhile by someone else is refused, not replaced.
        int result = ::renameat2(m_fd, temporary.c_str(), m_fd, name.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS))
            result = ::renameat(m_fd, temporary.c_str(), m_fd, name.c_str());
        if (result != 0) {
            error = m_path + "/" + name + ": cannot give the file its name: " + Reason(errno);
            return false;
        }
    }
    // The renames are changes to the folder, which needs its own flush. EINVAL passes, since some
    // file systems cannot flush a folder.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        error = m_path + ": cannot flush the folder: " + Reason(errno);
        return false;
    }
    m_finished = true;
    return true;
}

void ExportFolder::Discard()
{
    if (m_fd < 0)
        return;
    // With three files written and one renamed, this removes the first under its final name and
    // the other two under their temporary ones.
    for (size_t i = 0; i < m_written.size(); ++i)
        ::unlinkat(m_fd, (i < m_renamed ? m_written[i] : TemporaryName(m_written[i])).c_str(), 0);
    m_written.clear();
    m_renamed = 0;
    ::close(m_fd);
    m_fd = -1;
    // rmdir takes only an empty folder, so one that holds files from elsewhere stays.
    if (m_made)
        ::rmdir(m_path.c_str());
}

} // namespace stickpad::tool
