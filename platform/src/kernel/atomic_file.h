#pragma once
// Whole-file reads and replacements that a crash cannot leave half-done.

#include <optional>
#include <string>

namespace platform::kernel {

enum class ReadStatus { Ok, Missing, Failed };

struct FileContents {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
};

// The file's bytes; Missing when there is no such file (or a folder on the
// way is missing), Failed when it exists but cannot be read.
FileContents ReadWholeFile(const std::string& path);

// Writes `bytes` to a temporary file in the path's folder, flushes it to the
// disk, gives it the old file's permission bits (or those of a new file
// under the process's umask) and renames it over `path`, then flushes the
// folder. On any failure the temporary file is removed, the old file is left
// as it was and the answer is false.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// Whether ReplaceFileAtomically waits for the disk (fsync of the file and of
// its folder). On by default; benchmarks turn it off to see the cost of the
// rest.
void SetFileSyncEnabled(bool enabled);

// The path that a write should replace: a symbolic link's target, so that the
// link itself stays; the path as given otherwise.
std::string ResolveWriteTarget(const std::string& path);

} // namespace platform::kernel
