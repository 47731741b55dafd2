#include "kernel/profile_cache.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

namespace platform::kernel {

namespace {

// Files this many or fewer are kept, of this many bytes in all; the program
// reads one or two small ones. A bigger file is parsed at each read, as it
// would be without the cache.
constexpr size_t MaxEntries = 8;
constexpr size_t MaxKeptBytes = size_t(32) << 20;

struct Entry {
    std::string path;
    FileStamp stamp;
    bool settled = false;
    uint64_t lastUse = 0;
    std::shared_ptr<const ProfileSnapshot> profile;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t uses = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

int64_t Nanoseconds(int64_t seconds, int64_t nanoseconds) { return seconds * 1000000000 + nanoseconds; }

// Whether the stamp's times were far enough in the past when the bytes were
// read that a later change must show in them. Timestamps advance in ticks of
// the kernel's coarse clock (a few milliseconds); file systems that keep
// whole seconds show no nanoseconds at all, and then a change within the
// next two seconds may keep the stamp.
bool Settled(const FileStamp& stamp, int64_t readAt)
{
    const bool wholeSeconds = stamp.modifiedNanoseconds == 0 && stamp.changedNanoseconds == 0;
    const int64_t margin = wholeSeconds ? int64_t(2000000000) : int64_t(50000000);
    const int64_t newest = std::max(Nanoseconds(stamp.modifiedSeconds, stamp.modifiedNanoseconds),
                                    Nanoseconds(stamp.changedSeconds, stamp.changedNanoseconds));
    return readAt - newest >= margin;
}

int64_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now.tv_sec, now.tv_nsec);
}

void Drop(Cache& cache, const std::string& path)
{
    std::erase_if(cache.entries, [&](const Entry& e) { return e.path == path; });
}

size_t KeptBytes(const Cache& cache)
{
    size_t bytes = 0;
    for (const Entry& entry : cache.entries)
        bytes += entry.profile->Text().Text().size();
    return bytes;
}

// Keeps `profile` for `path` with its stamp, in place of what was kept for
// it, making room by dropping the entries used longest ago; the caller holds
// the mutex.
void Store(Cache& cache, const std::string& path, const FileStamp& stamp, int64_t readAt,
           std::shared_ptr<const ProfileSnapshot> profile)
{
    Drop(cache, path);
    const size_t size = profile->Text().Text().size();
    if (size > MaxKeptBytes)
        return;
    auto oldest = [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; };
    while (!cache.entries.empty() &&
           (cache.entries.size() >= MaxEntries || KeptBytes(cache) + size > MaxKeptBytes))
        cache.entries.erase(std::min_element(cache.entries.begin(), cache.entries.end(), oldest));
    cache.entries.push_back(Entry{path, stamp, Settled(stamp, readAt), ++cache.uses, std::move(profile)});
}

} // namespace

const ProfileIndex& ProfileSnapshot::Index() const
{
    std::call_once(m_indexBuilt, [this] { m_index = std::make_unique<ProfileIndex>(m_text); });
    return *m_index;
}

std::optional<std::string_view> ProfileSnapshot::FindValue(std::string_view section, std::string_view key) const
{
    if (m_reused)
        return Index().FindValue(section, key);
    return m_text.FindValue(section, key);
}

CachedProfile ReadCachedProfile(const std::string& path)
{
    Cache& cache = TheCache();
    if (std::optional<FileStamp> stamp = StampOf(path)) {
        std::lock_guard lock(cache.mutex);
        for (Entry& entry : cache.entries) {
            if (entry.path == path && entry.settled && entry.stamp == *stamp) {
                entry.lastUse = ++cache.uses;
                entry.profile->MarkReused();
                return CachedProfile{ReadStatus::Ok, entry.profile};
            }
        }
    }
    const int64_t readAt = Now();
    FileContents contents = ReadWholeFile(path);
    std::lock_guard lock(cache.mutex);
    if (contents.status != ReadStatus::Ok) {
        Drop(cache, path);
        return CachedProfile{contents.status, nullptr};
    }
    auto profile = std::make_shared<const ProfileSnapshot>(std::move(contents.bytes));
    if (contents.stamp)
        Store(cache, path, *contents.stamp, readAt, profile);
    else
        Drop(cache, path);
    return CachedProfile{ReadStatus::Ok, std::move(profile)};
}

void RememberWrittenProfile(const std::string& path, std::string text)
{
    const int64_t writtenBy = Now();
    std::optional<FileStamp> stamp = StampOf(path);
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (!stamp || stamp->size != int64_t(text.size())) {
        Drop(cache, path);
        return;
    }
    Store(cache, path, *stamp, writtenBy, std::make_shared<const ProfileSnapshot>(std::move(text)));
}

void ForgetCachedProfiles()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

} // namespace platform::kernel
