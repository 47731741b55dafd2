#pragma once
#pragma GCC visibility push(default)
// Writing a file so that a crash or a failure never leaves it half-written,
// shared by every writer of the process (the profile writer, the engine's
// sequential output):
//
//     platform::ReplacementFile out;
//     if (!out.Open(path) || !out.Write(bytes) || !out.Commit())
//         ... out.Error() is the errno of what failed; `path` is as it was
//
// The bytes go to a temporary file `.NAME.~XXXXXX` beside the file that is
// replaced, which is renamed over it only at Commit, after an fsync. The
// rules that keep a file as the user set it hold for every writer alike:
//
// - A symbolic link at the path is followed (also when it dangles) and its
//   final target is replaced, so the link itself stays.
// - An existing file that this process may not write is refused (EACCES):
//   a file the user made read-only is not swapped for a writable one.
// - A folder, a FIFO or a device at the path is refused (EISDIR, EINVAL).
// - The new file takes the old one's mode and, where the system lets us, its
//   owner and group; a new file gets 0666 under the process's umask.
// - Once the rename is done the write has succeeded; a folder that cannot be
//   flushed after it does not turn that into a failure.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // A file neither committed nor abandoned is abandoned.
    ~ReplacementFile();

    // Makes the temporary file for `path`; false (and Error()) when the path
    // cannot be replaced or the temporary file cannot be made.
    bool Open(const std::string& path);
    // Appends bytes to the temporary file. After a failure every later Write
    // and the Commit fail too, so a partial file is never put in place.
    bool Write(std::string_view bytes);
    // Flushes the temporary file to the disk and renames it over the target.
    // On failure the temporary file is removed and the target is untouched.
    bool Commit();
    // Removes the temporary file; the target is untouched.
    void Abandon();

    bool IsOpen() const { return m_fd >= 0; }
    // The errno of the first failure, 0 when there was none.
    int Error() const { return m_error; }
    // The file that Commit replaces (the path with its links followed).
    const std::string& Target() const { return m_target; }

private:
    bool Fail(int error);

    int m_fd = -1;
    int m_error = 0;
    std::string m_target;
    std::string m_temporary;
};

// The file a write of `path` replaces: the final target of a chain of
// symbolic links (relative links are taken from their own folder), whether or
// not that target exists yet; the path itself when it is not a link. A chain
// longer than the system allows answers the path as given.
std::string ResolveWriteTarget(const std::string& path);

// A name of our own beside `path`: `.NAME` + `suffix` in the same folder,
// with NAME cut (at a UTF-8 character's start) so the whole name stays
// within the 255 bytes a file name may have.
std::string HiddenSibling(const std::string& path, std::string_view suffix);

// Whether Commit waits for the disk (fsync of the file and of its folder).
// On by default; benchmarks turn it off to see the cost of the rest.
void SetFileSyncEnabled(bool enabled);

// Test hook: the next `count` calls of ReplacementFile::Write in the process
// fail with `error` (ENOSPC, EIO, ...), as a full or failing disk would.
void FailNextFileWrites(int count, int error);

// The steps of a file write that change the disk, as a fault-injection test
// counts them: making the temporary file, each write, the flush, the rename,
// and the links, renames and removals of a writer that keeps a journal.
enum class FileStep { CreateTemporary, Write, Flush, Rename, Link, Remove };

// Test hook: called before each step with the file it is about to change;
// an answer other than 0 makes that step fail with that errno, as a failing
// disk would. A hook may also end the process there, as a power loss does.
// Null (the default) removes it.
using FileStepHook = int (*)(FileStep step, const std::string& path);
void SetFileStepHook(FileStepHook hook);
// What the hook answers for a step (0 without a hook); for writers outside
// ReplacementFile that change the disk themselves.
int FileStepFault(FileStep step, const std::string& path);

} // namespace platform

#pragma GCC visibility pop
