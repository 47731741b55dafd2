#pragma once
// Whole-file reads, bounded and refusing what is not a regular file, and
// whole-file replacements that a crash cannot leave half-done.

#include "platform/replacement_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct stat;

namespace platform::kernel {

enum class ReadStatus { Ok, Missing, Failed };

// What tells one version of a file from another without reading it: which
// file it is, its size, and when its bytes and its inode last changed, to the
// nanosecond. A file replaced by a rename is another inode; one changed in
// place has a newer modification or change time.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

struct FileContents {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    // The file's stamp, when it stayed the same from before the first byte
    // was read to after the last (nothing when it changed on the way).
    std::optional<FileStamp> stamp;
};

// The stamp of the regular file at `path` (links followed); nothing when
// there is none or it is no regular file.
std::optional<FileStamp> StampOf(const std::string& path);
// The stamp that `stat` information gives, of a file of any kind.
FileStamp StampFrom(const struct stat& info);

// The most bytes ReadWholeFile takes. A settings file is a few kilobytes; a
// bigger one than this is not one we wrote, and reading it whole would only
// cost the memory (a sparse file can claim any size).
constexpr size_t MaxWholeFileBytes = size_t(64) << 20;

// The file's bytes; Missing when there is no such file (or a folder on the
// way is missing); Failed when it exists but cannot be read, is not a regular
// file (a folder, a FIFO, a device: never waited on) or is bigger than
// MaxWholeFileBytes. Never throws.
FileContents ReadWholeFile(const std::string& path);

// Replaces `path` with `bytes` through a ReplacementFile (see its rules); on
// any failure the old file is left as it was and the answer is false.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

using platform::ResolveWriteTarget;
using platform::SetFileSyncEnabled;

} // namespace platform::kernel
