#pragma once
// What fontconfig answered in an earlier run, kept in the user's cache folder
// (`$XDG_CACHE_HOME/stickpad/fonts.cache`, else `~/.cache/stickpad/`), so
// that a start-up whose fonts and font configuration are unchanged finds its
// faces without reading fontconfig's configuration, which costs several
// milliseconds and a few hundred kilobytes.
//
// The answers are trusted only while the environment that steers fontconfig
// is the same and every file and folder the cache names has the stamp it had
// when the answers were taken: its kind, device, inode, size, and its
// modification and change times to the nanosecond; a path that was missing
// must still be missing. The set of paths is fontconfig's own view of what
// it depends on: every configuration file it read and their folders (a file
// added beside them), the user's configuration places that may not exist yet,
// every font folder it scans (a font added or removed changes its folder),
// its cache folders (rewritten whenever the fonts are scanned again), and
// each font file an answer names.
//
// The file is outside input: it is read bounded, only when it is a regular
// file, and every field is checked; anything wrong in it only means that
// fontconfig is asked again. It is written whole through a ReplacementFile,
// so a reader never meets a half-written one.

#include "kernel/atomic_file.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::gdi {

// A file, a folder or the absence of one, as `stat` sees it (links followed).
struct PathStamp {
    enum class Kind : char { Missing = '-', File = 'f', Folder = 'd', Other = 'o' };
    Kind kind = Kind::Missing;
    kernel::FileStamp file; // all 0 for a missing path

    bool operator==(const PathStamp&) const = default;
};

// The stamp of `path` now; nothing when it cannot be told (a folder on the
// way that may not be searched, a loop of links): such a path can be
// neither trusted nor recorded.
std::optional<PathStamp> StampPath(const std::string& path);

// Where fontconfig put a face: a font file and the face's index in it. An
// empty path records that fontconfig had no face to offer.
struct FaceLocation {
    std::string path;
    int index = 0;
    bool operator==(const FaceLocation&) const = default;
};

// Answers by question: a family with its weight and slant (bold, italic);
// whether the machine has a family of exactly that name (by its lower-case
// name); the face that has a character (code point, bold, italic).
struct FontResolutions {
    std::map<std::tuple<std::string, bool, bool>, FaceLocation> matches;
    std::map<std::string, bool> families;
    std::map<std::tuple<char32_t, bool, bool>, FaceLocation> fallbacks;
    bool operator==(const FontResolutions&) const = default;
};

// The environment variables that change what fontconfig reads, with their
// values (nothing when unset), in a fixed order.
using FontEnvironment = std::vector<std::pair<std::string, std::optional<std::string>>>;
FontEnvironment CurrentFontEnvironment();

struct FontCacheRecord {
    FontEnvironment environment;
    std::map<std::string, PathStamp> stamps; // by path
    FontResolutions resolutions;
};

// The most bytes the cache file may have, and the most stamps and answers it
// may hold; a record past these is not written (and a file past them is not
// one we wrote).
constexpr size_t MaxFontCacheBytes = size_t(1) << 20;
constexpr size_t MaxFontCacheStamps = 4096;
constexpr size_t MaxFontCacheAnswers = 4096;

// The cache file's path; empty when neither XDG_CACHE_HOME nor HOME names an
// absolute folder.
std::string FontCachePath();

std::string SerializeFontCache(const FontCacheRecord& record);
// The record the text holds, or nothing when any part of it is malformed.
std::optional<FontCacheRecord> ParseFontCache(std::string_view text);

// The record in the file, or nothing when it is missing, not a regular
// file, too big, or malformed. Never blocks on a FIFO, never throws.
std::optional<FontCacheRecord> ReadFontCache(const std::string& path);
// Whether the record's environment (the process's, or the one given) and
// every stamp still hold, and every face it names is a font file it stamps.
bool FontCacheStillHolds(const FontCacheRecord& record);
bool FontCacheStillHolds(const FontCacheRecord& record, const FontEnvironment& environment);
// Writes the record whole (making the folder, private to the user, as
// needed); false when it could not be, with the file as it was.
bool WriteFontCache(const std::string& path, const FontCacheRecord& record);

} // namespace platform::gdi
