// The remembered answers of fontconfig: a second start of GDI finds the same
// faces without reading fontconfig's configuration; every change of what the
// answers came from, and any damage to the file, sends the lookup back to
// fontconfig; a cache folder that cannot be written costs nothing but the
// cache.

#include <cstddef> // before the platform headers, which use size_t

#include "core/subsystems.h"
#include "gdi/font_cache.h"
#include "gdi/font_resolution_cache.h"
#include "platform/gdi.h"
#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform::gdi;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A cache folder of the test's own (XDG_CACHE_HOME), put back afterwards.
class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/font_cache_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            m_oldCacheHome = old;
        SetCacheHome(m_root + "/cache");
    }
    void TearDown() override
    {
        if (m_oldCacheHome)
            setenv("XDG_CACHE_HOME", m_oldCacheHome->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    static void SetCacheHome(const std::string& folder) { setenv("XDG_CACHE_HOME", folder.c_str(), 1); }
    std::string CacheFile() const { return m_root + "/cache/stickpad/fonts.cache"; }

    // What the faces of a start of GDI look like: for each font the program
    // asks for, its metrics and the coverage of a few glyphs.
    struct Rendering {
        std::vector<int> numbers;
        std::vector<std::vector<uint8_t>> glyphs;
        bool operator==(const Rendering&) const = default;
    };
    static Rendering RenderFaces()
    {
        struct Request {
            const char* face;
            int height;
            int weight;
            bool italic;
        };
        // Names the original's programs use, a family by its own name, one
        // the machine does not have, and no name at all.
        const Request requests[] = {{"MS Sans Serif", -11, 400, false}, {"MS Sans Serif", -11, 700, false},
                                    {"Courier New", 13, 400, true},     {"DejaVu Serif", -15, 400, false},
                                    {"No Such Face Here", -12, 400, false}, {"", 0, 400, false}};
        Rendering r;
        for (const Request& q : requests) {
            LOGFONT lf;
            lf.lfHeight = q.height;
            lf.lfWeight = q.weight;
            lf.lfItalic = q.italic ? 1 : 0;
            std::strncpy(lf.lfFaceName, q.face, LF_FACESIZE - 1);
            SizedFont* font = FindSizedFont(lf);
            const FontMetrics& m = font->Metrics();
            r.numbers.insert(r.numbers.end(), {m.ascent, m.descent, m.internalLeading, m.externalLeading,
                                               m.aveCharWidth, m.maxCharWidth});
            for (char32_t c : {U'A', U'g', U'\u00e9'}) {
                const GlyphImage& g = font->Glyph(c);
                r.numbers.insert(r.numbers.end(), {g.width, g.height, g.left, g.top, g.advance});
                r.glyphs.push_back(g.coverage);
            }
        }
        return r;
    }
    // One start and stop of GDI: what it drew and what it asked of whom.
    struct Session {
        Rendering rendering;
        FontLookupCounts counts; // this session's alone
    };
    static Session RunSession()
    {
        FontLookupCounts before = CurrentFontLookupCounts();
        platform::InitGdi();
        Session s;
        s.rendering = RenderFaces();
        platform::ShutdownGdi();
        FontLookupCounts after = CurrentFontLookupCounts();
        s.counts.configurationReads = after.configurationReads - before.configurationReads;
        s.counts.fontconfigQueries = after.fontconfigQueries - before.fontconfigQueries;
        s.counts.cacheHits = after.cacheHits - before.cacheHits;
        s.counts.cacheWrites = after.cacheWrites - before.cacheWrites;
        return s;
    }

    std::string m_root;
    std::optional<std::string> m_oldCacheHome;
};

TEST_F(FontCacheTest, SecondStartFindsTheSameFacesWithoutFontconfig)
{
    Session first = RunSession();
    EXPECT_EQ(first.counts.cacheHits, 0);
    EXPECT_LE(first.counts.configurationReads, 1); // none when an earlier test of the process read it
    EXPECT_GT(first.counts.fontconfigQueries, 0);
    EXPECT_EQ(first.counts.cacheWrites, 1);
    ASSERT_TRUE(fs::is_regular_file(CacheFile()));
    const std::string written = ReadAll(CacheFile());

    Session second = RunSession();
    EXPECT_EQ(second.counts.cacheHits, 1);
    EXPECT_EQ(second.counts.configurationReads, 0);
    EXPECT_EQ(second.counts.fontconfigQueries, 0);
    EXPECT_EQ(second.counts.cacheWrites, 0); // nothing new learnt: the file stays as it was
    EXPECT_EQ(ReadAll(CacheFile()), written);
    EXPECT_TRUE(second.rendering == first.rendering);

    // A face the cache does not answer asks fontconfig, and the next cache
    // holds both the old answers and the new one.
    platform::InitGdi();
    FontLookupCounts before = CurrentFontLookupCounts();
    LOGFONT lf;
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    std::strncpy(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
    FindSizedFont(lf);
    EXPECT_GT(CurrentFontLookupCounts().fontconfigQueries, before.fontconfigQueries);
    platform::ShutdownGdi();
    std::optional<FontCacheRecord> merged = ReadFontCache(CacheFile());
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->resolutions.matches.count({"serif", true, true}));
    EXPECT_TRUE(merged->resolutions.matches.count({"sans-serif", true, false}));
    EXPECT_TRUE(FontCacheStillHolds(*merged));
}

// Paths of the test's own standing in for fontconfig's files and folders.
TEST_F(FontCacheTest, EveryStampThatChangesInvalidatesTheAnswers)
{
    const std::string config = m_root + "/fonts.conf";
    const std::string folder = m_root + "/conf.d";
    const std::string absent = m_root + "/user-fonts.conf";
    const std::string font = m_root + "/face.ttf";
    WriteAll(config, "<fontconfig/>");
    fs::create_directory(folder);
    WriteAll(font, "not really a face");

    auto makeRecord = [&] {
        FontCacheRecord record;
        record.environment = CurrentFontEnvironment();
        for (const std::string& path : {config, folder, absent, font})
            record.stamps[path] = *StampPath(path);
        record.resolutions.matches[{"sans-serif", false, false}] = FaceLocation{font, 0};
        record.resolutions.families["arial"] = false;
        return record;
    };
    auto setModified = [](const std::string& path, long seconds, long nanoseconds) {
        timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a configuration file's time moves by a nanosecond",
         [&] {
             struct stat st {};
             stat(config.c_str(), &st);
             setModified(config, st.st_mtim.tv_sec, (st.st_mtim.tv_nsec + 1) % 1000000000);
         }},
        {"a configuration file grows", [&] { std::ofstream(config, std::ios::app) << " "; }},
        {"a configuration file is replaced by another of the same size and time",
         [&] {
             struct stat st {};
             stat(config.c_str(), &st);
             WriteAll(config + ".new", ReadAll(config));
             setModified(config + ".new", st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
             fs::rename(config + ".new", config);
         }},
        {"a file is added to a configuration folder", [&] { WriteAll(folder + "/99-new.conf", "<fontconfig/>"); }},
        {"a configuration that was missing appears", [&] { WriteAll(absent, "<fontconfig/>"); }},
        {"a configuration file is removed", [&] { fs::remove(config); }},
        {"the font file is changed", [&] { std::ofstream(font, std::ios::app) << "!"; }},
        {"the font file becomes a folder",
         [&] {
             fs::remove(font);
             fs::create_directory(font);
         }},
        {"the environment that steers fontconfig changes",
         [&] { setenv("FONTCONFIG_FILE", (m_root + "/other.conf").c_str(), 1); }},
    };
    const char* oldFontconfigFile = std::getenv("FONTCONFIG_FILE");
    const std::optional<std::string> savedFontconfigFile =
        oldFontconfigFile ? std::optional<std::string>(oldFontconfigFile) : std::nullopt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontCacheRecord record = makeRecord();
        ASSERT_TRUE(WriteFontCache(CacheFile(), record));
        std::optional<FontCacheRecord> read = ReadFontCache(CacheFile());
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->resolutions == record.resolutions);
        EXPECT_TRUE(FontCacheStillHolds(*read));
        c.change();
        EXPECT_FALSE(FontCacheStillHolds(*read));
        // Put things back for the next case.
        if (savedFontconfigFile)
            setenv("FONTCONFIG_FILE", savedFontconfigFile->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        std::error_code ignored;
        fs::remove_all(font, ignored);
        fs::remove_all(absent, ignored);
        fs::remove_all(folder + "/99-new.conf", ignored);
        WriteAll(config, "<fontconfig/>");
        WriteAll(font, "not really a face");
    }

    // A face that names a file the record does not stamp is not trusted.
    FontCacheRecord unstamped = makeRecord();
    unstamped.resolutions.fallbacks[{U'\u4e00', false, false}] = FaceLocation{m_root + "/other.ttf", 0};
    EXPECT_FALSE(FontCacheStillHolds(unstamped));
    FontCacheRecord folderFace = makeRecord();
    folderFace.resolutions.matches[{"serif", false, false}] = FaceLocation{folder, 0};
    EXPECT_FALSE(FontCacheStillHolds(folderFace));
}

TEST_F(FontCacheTest, DamagedOrHostileFilesAreNotTrusted)
{
    FontCacheRecord record;
    record.environment = CurrentFontEnvironment();
    record.stamps["/usr/share/fonts"] = *StampPath("/usr/share/fonts");
    record.stamps["/nowhere/at/all"] = PathStamp{};
    record.resolutions.matches[{"sans-serif", true, false}] = FaceLocation{"/usr/share/fonts", 0};
    record.resolutions.matches[{"monospace", false, false}] = FaceLocation{};
    record.resolutions.families["arial"] = true;
    record.resolutions.fallbacks[{U'\u00e9', false, true}] = FaceLocation{"/usr/share/fonts", 3};
    const std::string good = SerializeFontCache(record);
    std::optional<FontCacheRecord> parsed = ParseFontCache(good);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->resolutions == record.resolutions);
    EXPECT_TRUE(parsed->stamps == record.stamps);

    // Every cut of the file short of its end is refused.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(ParseFontCache(good.substr(0, length))) << "cut at " << length;

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string lines = std::to_string(std::count(good.begin(), good.end(), '\n') - 1);
    const std::string badTexts[] = {
        "",
        "\x7f" "ELF garbage\n",
        replaced("stickpad font faces 1", "stickpad font faces 2"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t1\t0\t/usr/share/fonts\t-1\n"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t1\t0\t/usr/share/fonts\t007\n"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t1\t0\t/usr/share/fonts\t99999999999\n"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t1\t0\tusr/share/fonts\t0\n"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t2\t0\t/usr/share/fonts\t0\n"),
        replaced("\t1\t0\t/usr/share/fonts\t0\n", "\t1\t0\t/usr/share/fonts\t0\textra\n"),
        replaced("fallback\t233\t", "fallback\t1114112\t"),
        replaced("stamp\t/nowhere/at/all\t-\n", "stamp\t/nowhere/at/all\tx\n"),
        replaced("stamp\t/nowhere/at/all\t-\n", "stamp\t/usr/share/fonts\t-\n"), // a path stamped twice
        replaced("family\tarial\t1\n", "family\tarial\t1\nfamily\tarial\t0\n"), // one question, two answers
        replaced("family\tarial\t1\n", "colour\tarial\t1\n"),
        replaced("end\t" + lines + "\n", "end\t" + std::to_string(std::stoi(lines) + 1) + "\n"),
        good + "family\tlate\t1\n",
        good + good,
    };
    for (const std::string& text : badTexts)
        EXPECT_FALSE(ParseFontCache(text)) << text;

    // What stands at the cache's path: no regular file, or one too big.
    const std::string path = CacheFile();
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFontCache(path)); // and it did not wait for a writer
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(ReadFontCache(path));
    fs::remove(path);
    {
        std::ofstream out(path, std::ios::binary);
        out << good;
    }
    ASSERT_EQ(truncate(path.c_str(), off_t(MaxFontCacheBytes) + 1), 0);
    EXPECT_FALSE(ReadFontCache(path));
}

TEST_F(FontCacheTest, ADamagedCacheFileMeansFontconfigAndIsWrittenAfresh)
{
    Session first = RunSession();
    ASSERT_EQ(first.counts.cacheWrites, 1);
    std::string text = ReadAll(CacheFile());
    const std::string damages[] = {text.substr(0, text.size() / 2), std::string(text.size(), 'x'),
                                   text.substr(0, text.rfind("end\t"))};
    for (const std::string& damaged : damages) {
        WriteAll(CacheFile(), damaged);
        Session s = RunSession();
        EXPECT_EQ(s.counts.cacheHits, 0);
        EXPECT_GT(s.counts.fontconfigQueries, 0);
        EXPECT_EQ(s.counts.cacheWrites, 1);
        EXPECT_TRUE(s.rendering == first.rendering);
        std::optional<FontCacheRecord> rewritten = ReadFontCache(CacheFile());
        ASSERT_TRUE(rewritten);
        EXPECT_TRUE(FontCacheStillHolds(*rewritten));
    }
}

TEST_F(FontCacheTest, ACacheFolderThatCannotBeWrittenCostsOnlyTheCache)
{
    Session reference = RunSession();

    // The cache home lies under a regular file: no folder can be made there.
    const std::string blocker = m_root + "/blocker";
    WriteAll(blocker, "a file, not a folder");
    SetCacheHome(blocker + "/cache");
    Session blocked = RunSession();
    EXPECT_EQ(blocked.counts.cacheWrites, 0);
    EXPECT_TRUE(blocked.rendering == reference.rendering);
    EXPECT_EQ(ReadAll(blocker), "a file, not a folder");

    // A disk that fails the write leaves the old cache whole and no
    // temporary file beside it.
    SetCacheHome(m_root + "/cache");
    const std::string before = ReadAll(CacheFile());
    WriteAll(CacheFile(), before.substr(0, 10)); // damaged, so the session learns and writes
    const std::string damaged = ReadAll(CacheFile());
    platform::FailNextFileWrites(1, ENOSPC);
    Session failing = RunSession();
    platform::FailNextFileWrites(0, 0);
    EXPECT_EQ(failing.counts.cacheWrites, 0);
    EXPECT_TRUE(failing.rendering == reference.rendering);
    EXPECT_EQ(ReadAll(CacheFile()), damaged);
    for (const auto& entry : fs::directory_iterator(fs::path(CacheFile()).parent_path()))
        EXPECT_EQ(entry.path().filename(), "fonts.cache");
}

} // namespace
