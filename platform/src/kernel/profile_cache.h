#pragma once
// The parse of each profile file read lately, kept while the file on disk is
// the one that was parsed, so that reading a key of an unchanged file costs
// the same however big the file is.
//
// An entry is used only when the file's stamp (device, inode, size, and the
// modification and change times to the nanosecond) is the stamp it was read
// with, so a change by another process, by hand or by a rename is seen at the
// next call. A file whose times were less than a moment old when it was read
// could still change within the same tick of the file system's clock and keep
// its stamp; such an entry is read again at each use until it has settled.
// Writers hand the cache the text they wrote, under their lock, so it never
// holds an older text of a file than the one on disk.

#include "kernel/atomic_file.h"
#include "kernel/profile_file.h"
#include "kernel/profile_index.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <mutex>
#include <string>

namespace platform::kernel {

// One parsed version of a file. Its index is built only once the version is
// read again from the cache: a version used once (a file that has just been
// written, whose stamp cannot be trusted yet) is searched line by line, which
// costs less than building an index it would never use again.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(std::string text) : m_text(std::move(text)) {}

    const ProfileText& Text() const { return m_text; }
    const ProfileIndex& Index() const;
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    // The cache answers a lookup with this version again.
    void MarkReused() const { m_reused = true; }

private:
    ProfileText m_text;
    mutable std::atomic<bool> m_reused{false};
    mutable std::once_flag m_indexBuilt;
    mutable std::unique_ptr<ProfileIndex> m_index;
};

struct CachedProfile {
    ReadStatus status = ReadStatus::Failed;
    std::shared_ptr<const ProfileSnapshot> profile; // set when status is Ok
};

// The file as it is now: from the cache when it is unchanged, else read
// (bounded, regular files only, as ReadWholeFile) and kept.
CachedProfile ReadCachedProfile(const std::string& path);
// The text a writer just put at `path` (it holds the file's lock).
void RememberWrittenProfile(const std::string& path, std::string text);
// Drops every entry.
void ForgetCachedProfiles();

} // namespace platform::kernel
