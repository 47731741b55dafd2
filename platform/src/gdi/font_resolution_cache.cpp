// The cache file of fontconfig's answers: stamps, its text form (one record
// a line, fields split by tabs, closed by a line that counts the lines
// before it), and reading and writing it.

#include "gdi/font_resolution_cache.h"

#include "platform/replacement_file.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::gdi {

namespace {

// Compared whole with the first line of the file, so a file that starts with any other text is
// refused before a record is read. Changing this text makes every file written before the change
// unreadable.
constexpr std::string_view Header = "stickpad font faces 1";
constexpr size_t MaxPathBytes = 4096;
constexpr size_t MaxFamilyBytes = 255;
constexpr int MaxFaceIndex = 0x7FFFFFFF;
constexpr char32_t MaxCodePoint = 0x10FFFF;

// The order matters: the values are recorded in this order and compared as a vector, so adding,
// removing or moving a name makes earlier records fail to match. The length also limits how many
// env lines a file may hold.
const char* const SteeringVariables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
    "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",
};

// --- Stamps ------------------------------------------------------------------

PathStamp::Kind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return PathStamp::Kind::File;
    if (S_ISDIR(mode))
        return PathStamp::Kind::Folder;
    return PathStamp::Kind::Other;
}

// --- Text form ---------------------------------------------------------------

// Text that can stand as a field: no tab, no line break, nothing empty.
bool Plain(std::string_view text, size_t maxBytes)
{
    return !text.empty() && text.size() <= maxBytes && text.find_first_of("\t\n\r") == std::string_view::npos &&
           text.find('\0') == std::string_view::npos;
}

// Plain runs first and refuses empty text, which is what makes front() valid here.
bool PlainPath(std::string_view path) { return Plain(path, MaxPathBytes) && path.front() == '/'; }

// Always gives at least one field, so callers may read the first without a check: an empty line
// gives one empty field, and "a\t\tb" gives "a", "" and "b". The views point into the line and are
// good only as long as its text is.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// Plain decimal digits only (no sign, no space), within [0, max].
template <typename T>
std::optional<T> Number(std::string_view text, T max)
{
    // Twenty digits is the length of the largest 64-bit value, 18446744073709551615. Leading zeros
    // are refused, so each number has one spelling: "0" passes, "007" does not.
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a value too big for T as an error, so 20 digits that overflow are refused
    // here and never wrap. The comparison with max then applies the caller's narrower limit.
    if (error != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<bool> Flag(std::string_view text)
{
    if (text == "0")
        return false;
    if (text == "1")
        return true;
    return std::nullopt;
}

// A tab goes in only once the line has text, so the first field must not be empty or its separator
// would be lost; callers pass the record's kind there. A later field may itself hold a tab, as the
// pair from LocationFields does.
std::string Join(std::initializer_list<std::string_view> fields)
{
    std::string line;
    for (std::string_view field : fields) {
        if (!line.empty())
            line += '\t';
        line += field;
    }
    line += '\n';
    return line;
}

// Gives two fields in one string, path and index. With "/f/a.ttf" and 2 the result is
// "/f/a.ttf\t2", which Fields later splits into the two arguments of ParseLocation. The "-" for no
// face cannot be mistaken for a path, since paths must start with '/'.
std::string LocationFields(const FaceLocation& location)
{
    if (location.path.empty())
        return "-\t0";
    return location.path + '\t' + std::to_string(location.index);
}

std::optional<FaceLocation> ParseLocation(std::string_view path, std::string_view index)
{
    if (path == "-")
        return index == "0" ? std::optional<FaceLocation>(FaceLocation{}) : std::nullopt;
    auto number = Number<int>(index, MaxFaceIndex);
    if (!PlainPath(path) || !number)
        return std::nullopt;
    return FaceLocation{std::string(path), *number};
}

// A stamp line has 3 fields for a missing path and 10 for one that exists. A path named twice is
// refused, because two stamps for one path could contradict each other.
bool ParseStamp(const std::vector<std::string_view>& f, FontCacheRecord& record)
{
    if (f.size() < 3 || !PlainPath(f[1]) || record.stamps.count(std::string(f[1])))
        return false;
    PathStamp stamp;
    // The default PathStamp is already Missing with a zero file stamp, which is just what
    // StampPath returns for a path that is absent, so the two compare equal later.
    if (f.size() == 3 && f[2] == "-") {
        record.stamps.emplace(std::string(f[1]), stamp);
        return true;
    }
    // The length check on the kind field keeps the index in the switch below within the text.
    if (f.size() != 10 || f[2].size() != 1)
        return false;
    switch (f[2][0]) {
    case 'f': stamp.kind = PathStamp::Kind::File; break;
    case 'd': stamp.kind = PathStamp::Kind::Folder; break;
    case 'o': stamp.kind = PathStamp::Kind::Other; break;
    default: return false;
    }
    constexpr int64_t MaxTime = INT64_MAX;
    constexpr int64_t MaxNanoseconds = 999999999;
    auto device = Number<uint64_t>(f[3], UINT64_MAX);
    auto inode = Number<uint64_t>(f[4], UINT64_MAX);
    auto size = Number<int64_t>(f[5], INT64_MAX);
    auto modified = Number<int64_t>(f[6], MaxTime);
    auto modifiedNs = Number<int64_t>(f[7], MaxNanoseconds);
    auto changed = Number<int64_t>(f[8], MaxTime);
    auto changedNs = Number<int64_t>(f[9], MaxNanoseconds);
    if (!device || !inode || !size || !modified || !modifiedNs || !changed || !changedNs)
        return false;
    // Filled by position, so this order must follow the members of kernel::FileStamp as well as
    // the order in which StampFields writes them.
    stamp.file = {*device, *inode, *size, *modified, *modifiedNs, *changed, *changedNs};
    record.stamps.emplace(std::string(f[1]), stamp);
    return true;
}

// Adds one record line to the record, or returns false, on which ParseFontCache drops the whole
// record; a line that fails may therefore leave the record partly filled.
bool ParseLine(std::string_view line, FontCacheRecord& record)
{
    std::vector<std::string_view> f = Fields(line);
    const std::string_view kind = f[0];
    if (kind == "env") {
        // A set variable is written with '=' before its value and an unset one as "-". That keeps
        // three cases apart: "-" is unset, "=" is set but empty, and "=-" is set to a dash.
        if (f.size() != 3 || !Plain(f[1], 64) || f[2].empty() || (f[2] != "-" && f[2].front() != '='))
            return false;
        std::optional<std::string> value;
        if (f[2] != "-")
            value = std::string(f[2].substr(1));
        record.environment.emplace_back(std::string(f[1]), std::move(value));
        return record.environment.size() <= std::size(SteeringVariables);
    }
    if (kind == "stamp")
        return record.stamps.size() < MaxFontCacheStamps && ParseStamp(f, record);
    FontResolutions& r = record.resolutions;
    // The three kinds of answer share one limit, tested before the new one is added: with 4096
    // held, the next is refused. Env and stamp lines have returned by now and do not count towards
    // it.
    if (r.matches.size() + r.families.size() + r.fallbacks.size() >= MaxFontCacheAnswers)
        return false;
    if (kind == "family") {
        auto has = f.size() == 3 ? Flag(f[2]) : std::nullopt;
        // emplace reports false when the key is already there, so a repeated question makes the
        // file malformed instead of letting one answer silently win. Matches and fallbacks are
        // treated the same way.
        return has && Plain(f[1], MaxFamilyBytes) && r.families.emplace(std::string(f[1]), *has).second;
    }
    if (kind == "match" || kind == "fallback") {
        if (f.size() != 6)
            return false;
        auto bold = Flag(f[2]);
        auto italic = Flag(f[3]);
        auto location = ParseLocation(f[4], f[5]);
        if (!bold || !italic || !location)
            return false;
        if (kind == "match")
            return Plain(f[1], MaxFamilyBytes) &&
                   r.matches.emplace(std::make_tuple(std::string(f[1]), *bold, *italic), *location).second;
        auto codePoint = Number<uint32_t>(f[1], MaxCodePoint);
        return codePoint && r.fallbacks.emplace(std::make_tuple(char32_t(*codePoint), *bold, *italic), *location).second;
    }
    return false;
}

// The kind is written as its enum value, the letter that the switch in ParseStamp reads back,
// followed by the seven numbers in the order read there.
std::string StampFields(const std::string& path, const PathStamp& s)
{
    if (s.kind == PathStamp::Kind::Missing)
        return Join({"stamp", path, "-"});
    const kernel::FileStamp& f = s.file;
    return Join({"stamp", path, std::string(1, char(s.kind)), std::to_string(f.device), std::to_string(f.inode),
                 std::to_string(f.size), std::to_string(f.modifiedSeconds), std::to_string(f.modifiedNanoseconds),
                 std::to_string(f.changedSeconds), std::to_string(f.changedNanoseconds)});
}

// Applies before writing the limits on counts, names, paths and locations that ParseLine applies
// when reading. Without it, a tab or line break inside a name would shift the fields or split the
// record in two.
bool RecordIsPlain(const FontCacheRecord& record)
{
    const FontResolutions& r = record.resolutions;
    if (record.stamps.size() > MaxFontCacheStamps ||
        r.matches.size() + r.families.size() + r.fallbacks.size() > MaxFontCacheAnswers)
        return false;
    // An empty value is allowed here, since the '=' written before it keeps the field from being
    // empty.
    for (const auto& [name, value] : record.environment)
        if (!Plain(name, 64) || (value && value->find_first_of("\t\n\r") != std::string::npos))
            return false;
    for (const auto& [path, stamp] : record.stamps)
        if (!PlainPath(path))
            return false;
    auto plainLocation = [](const FaceLocation& l) {
        return l.path.empty() ? l.index == 0 : PlainPath(l.path) && l.index >= 0;
    };
    for (const auto& [key, location] : r.matches)
        if (!Plain(std::get<0>(key), MaxFamilyBytes) || !plainLocation(location))
            return false;
    for (const auto& [name, has] : r.families)
        if (!Plain(name, MaxFamilyBytes))
            return false;
    for (const auto& [key, location] : r.fallbacks)
        if (std::get<0>(key) > MaxCodePoint || !plainLocation(location))
            return false;
    return true;
}

// Works from the deepest folder up until it meets one that exists, then creates the others on the
// way back. For "/home/u/.cache/stickpad" with only "/home/u" present, it makes ".cache" first,
// then "stickpad". Folders that already exist keep their permissions.
bool MakeFolders(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    size_t slash = folder.rfind('/');
    // Stopping at a slash in position 0 keeps the recursion from asking for an empty folder name
    // once it is just below the root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat
    // above and this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

std::optional<PathStamp> StampPath(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that something on the way to the path is not a folder, so the path cannot
        // exist either. Other errors, such as EACCES, leave open whether it does, and give no
        // stamp.
        if (errno == ENOENT || errno == ENOTDIR)
            return PathStamp{};
        return std::nullopt;
    }
    return PathStamp{KindOf(st.st_mode), kernel::StampFrom(st)};
}

FontEnvironment CurrentFontEnvironment()
{
    FontEnvironment environment;
    for (const char* name : SteeringVariables) {
        const char* value = std::getenv(name);
        // The value is copied, as the text getenv returns may change when the environment is
        // modified. Null stays apart from an empty string, so setting a variable to nothing counts
        // as a change.
        environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    return environment;
}

std::string FontCachePath()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // A relative or empty XDG_CACHE_HOME is passed over in favour of HOME, so the path never
    // depends on the working directory.
    if (cacheHome && cacheHome[0] == '/')
        return std::string(cacheHome) + "/stickpad/fonts.cache";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/stickpad/fonts.cache";
    return {};
}

std::string SerializeFontCache(const FontCacheRecord& record)
{
    std::string text;
    // Starts at 1 for the header. With 7 env lines and 2 stamps the closing line reads "end\t10",
    // the count ParseFontCache has reached when it gets there.
    size_t lines = 1;
    text += Header;
    text += '\n';
    auto add = [&](std::string line) {
        text += line;
        ++lines;
    };
    for (const auto& [name, value] : record.environment)
        add(Join({"env", name, value ? "=" + *value : std::string("-")}));
    for (const auto& [path, stamp] : record.stamps)
        add(StampFields(path, stamp));
    for (const auto& [name, has] : record.resolutions.families)
        add(Join({"family", name, has ? "1" : "0"}));
    for (const auto& [key, location] : record.resolutions.matches)
        add(Join({"match", std::get<0>(key), std::get<1>(key) ? "1" : "0", std::get<2>(key) ? "1" : "0",
                  LocationFields(location)}));
    for (const auto& [key, location] : record.resolutions.fallbacks)
        add(Join({"fallback", std::to_string(uint32_t(std::get<0>(key))), std::get<1>(key) ? "1" : "0",
                  std::get<2>(key) ? "1" : "0", LocationFields(location)}));
    text += Join({"end", std::to_string(lines)});
    return text;
}

std::optional<FontCacheRecord> ParseFontCache(std::string_view text)
{
    // The last character must be a line break, so the search in the loop below always finds one
    // and each pass moves forward.
    if (text.size() > MaxFontCacheBytes || text.empty() || text.back() != '\n')
        return std::nullopt;
    FontCacheRecord record;
    size_t lineCount = 0;
    bool ended = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (ended)
            return std::nullopt; // nothing may follow the closing line
        if (lineCount == 0) {
            if (line != Header)
                return std::nullopt;
        } else if (line.rfind("end\t", 0) == 0) {
            // A file that lost or gained whole lines still parses line by line, but its count no
            // longer agrees. The closing line is not counted itself, hence the continue.
            auto counted = Number<size_t>(line.substr(4), SIZE_MAX);
            if (!counted || *counted != lineCount)
                return std::nullopt;
            ended = true;
            continue;
        } else if (!ParseLine(line, record)) {
            return std::nullopt;
        }
        ++lineCount;
    }
    if (!ended)
        return std::nullopt;
    return record;
}

std::optional<FontCacheRecord> ReadFontCache(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // O_NONBLOCK: a FIFO put in the file's place must not hold the start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    struct stat st {};
    // The size is checked before the buffer is made, so an oversized file costs no memory.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              uint64_t(st.st_size) <= MaxFontCacheBytes;
    if (ok) {
        // One byte more than the file said it has shows a file that grew
        // while it was read; it is taken as damaged.
        text.resize(size_t(st.st_size) + 1);
        size_t done = 0;
        for (;;) {
            ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            done += size_t(n);
            if (done == text.size())
                break;
        }
        text.resize(done);
    }
    ::close(fd);
    // A file that shrank during the read ends up shorter than its stated size and one that grew
    // ends up a byte longer; both are refused.
    if (!ok || text.size() != size_t(st.st_size))
        return std::nullopt;
    return ParseFontCache(text);
}

bool FontCacheStillHolds(const FontCacheRecord& record) { return FontCacheStillHolds(record, CurrentFontEnvironment()); }

// Runs the checks in memory first and leaves the stat call for each path until last, so a changed
// environment is noticed without touching the disk.
bool FontCacheStillHolds(const FontCacheRecord& record, const FontEnvironment& environment)
{
    if (record.environment != environment)
        return false;
    auto locationStamped = [&](const FaceLocation& location) {
        if (location.path.empty())
            return true;
        auto it = record.stamps.find(location.path);
        // A face must be stamped as a regular file, or a change to it would go unnoticed by the
        // loop over the stamps below. An empty path names no face and needs no stamp.
        return it != record.stamps.end() && it->second.kind == PathStamp::Kind::File;
    };
    for (const auto& [key, location] : record.resolutions.matches)
        if (!locationStamped(location))
            return false;
    for (const auto& [key, location] : record.resolutions.fallbacks)
        if (!locationStamped(location))
            return false;
    for (const auto& [path, stamp] : record.stamps) {
        std::optional<PathStamp> now = StampPath(path);
        // A path whose state cannot be told counts as changed, just like one whose stamp differs.
        if (!now || !(*now == stamp))
            return false;
    }
    return true;
}

bool WriteFontCache(const std::string& path, const FontCacheRecord& record)
{
    // The record and its size are checked before any folder is made, so a refused record leaves
    // the disk untouched.
    if (path.empty() || !RecordIsPlain(record))
        return false;
    std::string text = SerializeFontCache(record);
    if (text.size() > MaxFontCacheBytes)
        return false;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || !MakeFolders(path.substr(0, slash)))
        return false;
    ReplacementFile out;
    // Commit is reached only when Open and Write both succeeded, so a failed write never takes the
    // place of the existing file.
    return out.Open(path) && out.Write(text) && out.Commit();
}

} // namespace platform::gdi
