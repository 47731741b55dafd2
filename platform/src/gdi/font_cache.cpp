// Finding, opening and sizing faces, and rendering glyphs.
//
// Sections: the libraries (FreeType, and fontconfig only when an answer is
// not remembered from an earlier run); remembered answers; face names of the
// original mapped to what the machine has; faces (opened once per file);
// sized fonts and their metrics; glyph rendering; fallback faces for
// characters the chosen face lacks.

#include "gdi/font_cache.h"

#include "gdi/font_resolution_cache.h"
#include "gdi/fontconfig_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace platform::gdi {

struct FaceHandle {
    FT_Face face = nullptr;
    int unitsPerEm = 2048;
    int winAscent = 0;    // font units above the baseline of a line's cell
    int winDescent = 0;   // and below it
    int lineGap = 0;
    int avgCharWidth = 0; // 0 when the face does not say
    int strikeoutPosition = 0;
    int strikeoutSize = 0;
    bool bold = false;
    bool italic = false;

    ~FaceHandle()
    {
        if (face)
            FT_Done_Face(face);
    }
};

struct SizedFont::SizeSlot {
    FT_Size size = nullptr;
};

namespace {

constexpr int DefaultCellHeight = 16;
constexpr double MaxEmPixels = 1024.0;

// --- The libraries -----------------------------------------------------------

// What reading fontconfig's configuration gives: whether it worked, and the
// stamps of every path that configuration depends on (nothing when one could
// not be told, so that no answer of this configuration is remembered).
struct Configuration {
    bool ready = false;
    std::optional<std::map<std::string, PathStamp>> stamps;
};

struct FontCache {
    FT_Library library = nullptr;
    // fontconfig's configuration is process-wide and is kept for the
    // process's life, as are the stamps taken when it was read.
    bool fontconfigReady = false;
    std::optional<std::map<std::string, PathStamp>> configurationStamps;
    // The answers of an earlier run, trusted for this one (see
    // font_resolution_cache.h), and what this run learnt from fontconfig.
    bool rememberedLoaded = false;
    bool rememberedValid = false;
    FontResolutions remembered;
    std::map<std::string, PathStamp> rememberedFontStamps;
    FontResolutions learnt;
    std::map<std::string, PathStamp> learntFontStamps;
    bool learntUnstampable = false;
    FontLookupCounts counts;
    std::map<std::pair<std::string, int>, std::unique_ptr<FaceHandle>> faces;
    std::map<std::tuple<std::string, bool, bool>, FaceHandle*> matches;
    std::map<std::string, bool> knownFamilies;
    std::map<std::tuple<FaceHandle*, int, int, bool, bool>, std::unique_ptr<SizedFont>> sized;
    std::map<std::tuple<char32_t, bool, bool>, FaceHandle*> fallbacks;
    std::vector<std::tuple<FaceHandle*, bool, bool>> fallbackFaces; // each face found once
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// fontconfig's calls, once StartFontconfig has answered true (or, inside
// ReadConfiguration, once the library is known to be there).
const FontconfigCalls& Fc() { return *Fontconfig(); }

void AddStamp(std::map<std::string, PathStamp>& stamps, const std::string& path, bool& unstampable)
{
    if (path.empty() || path.front() != '/' || stamps.count(path))
        return;
    if (std::optional<PathStamp> stamp = StampPath(path))
        stamps.emplace(path, *stamp);
    else
        unstampable = true;
}

void AddStamps(std::map<std::string, PathStamp>& stamps, FcStrList* list, bool alsoFolders, bool& unstampable)
{
    if (!list)
        return;
    while (FcChar8* item = Fc().FcStrListNext(list)) {
        std::string path(reinterpret_cast<const char*>(item));
        AddStamp(stamps, path, unstampable);
        // A file added beside a configuration file may be one it includes.
        if (size_t slash = path.rfind('/'); alsoFolders && slash != std::string::npos && slash > 0)
            AddStamp(stamps, path.substr(0, slash), unstampable);
    }
    Fc().FcStrListDone(list);
}

// The paths the configuration just read depends on (see
// font_resolution_cache.h): its files and their folders, the user's
// configuration places that may not exist yet, its font folders and its
// cache folders.
std::optional<std::map<std::string, PathStamp>> StampConfiguration()
{
    std::map<std::string, PathStamp> stamps;
    bool unstampable = false;
    AddStamps(stamps, Fc().FcConfigGetConfigFiles(nullptr), true, unstampable);
    AddStamps(stamps, Fc().FcConfigGetConfigDirs(nullptr), false, unstampable);
    AddStamps(stamps, Fc().FcConfigGetFontDirs(nullptr), false, unstampable);
    AddStamps(stamps, Fc().FcConfigGetCacheDirs(nullptr), false, unstampable);
    std::string configHome;
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdgConfig && xdgConfig[0] == '/')
        configHome = xdgConfig;
    else if (home && home[0] == '/')
        configHome = std::string(home) + "/.config";
    if (!configHome.empty())
        for (const char* place : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            AddStamp(stamps, configHome + place, unstampable);
    if (home && home[0] == '/')
        for (const char* place : {"/.fonts.conf", "/.fonts.conf.d"})
            AddStamp(stamps, std::string(home) + place, unstampable);
    if (const char* file = std::getenv("FONTCONFIG_FILE"); file && file[0] == '/')
        AddStamp(stamps, file, unstampable);
    if (unstampable)
        return std::nullopt;
    return stamps;
}

Configuration ReadConfiguration()
{
    Configuration configuration;
    configuration.ready = Fontconfig() && Fc().FcInit() == FcTrue;
    if (configuration.ready)
        configuration.stamps = StampConfiguration();
    return configuration;
}

void TakeConfiguration(Configuration configuration)
{
    FontCache& cache = Cache();
    cache.fontconfigReady = configuration.ready;
    cache.configurationStamps = std::move(configuration.stamps);
}

bool StartFreeType()
{
    FontCache& cache = Cache();
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0)
        cache.library = nullptr;
    return cache.library != nullptr;
}

void WaitForStartup();

// fontconfig, for an answer that is not remembered: its configuration, as
// the start's background lookup read it, or read now.
bool StartFontconfig()
{
    FontCache& cache = Cache();
    WaitForStartup();
    if (!cache.fontconfigReady) {
        ++cache.counts.configurationReads;
        TakeConfiguration(ReadConfiguration());
    }
    if (cache.fontconfigReady)
        ++cache.counts.fontconfigQueries;
    return cache.fontconfigReady;
}

// --- Remembered answers ------------------------------------------------------

// What the start of GDI looks up in the background while the display opens:
// the answers of an earlier run when they still hold, else (when asked)
// fontconfig's configuration, which the answers will then need.
struct StartupLookup {
    std::optional<FontCacheRecord> remembered;
    std::optional<Configuration> configuration;
};

std::future<StartupLookup>& PendingStartup()
{
    static std::future<StartupLookup> pending;
    return pending;
}

// Touches no state of the process but the files it reads: the cache's path
// and the environment are taken beforehand, since the display's start-up may
// change the environment meanwhile.
StartupLookup LookUpAtStart(const std::string& path, const FontEnvironment& environment, bool readConfiguration)
{
    StartupLookup found;
    std::optional<FontCacheRecord> record = ReadFontCache(path);
    if (record && FontCacheStillHolds(*record, environment))
        found.remembered = std::move(record);
    else if (readConfiguration)
        found.configuration = ReadConfiguration();
    return found;
}

void TakeStartup(StartupLookup found)
{
    FontCache& cache = Cache();
    cache.rememberedLoaded = true;
    if (found.remembered) {
        FontCacheRecord& record = *found.remembered;
        cache.remembered = std::move(record.resolutions);
        for (auto& [path, stamp] : record.stamps)
            if (stamp.kind == PathStamp::Kind::File)
                cache.rememberedFontStamps.emplace(path, stamp);
        cache.rememberedValid = true;
        ++cache.counts.cacheHits;
    }
    if (found.configuration) {
        ++cache.counts.configurationReads;
        TakeConfiguration(std::move(*found.configuration));
    }
}

void WaitForStartup()
{
    std::future<StartupLookup>& pending = PendingStartup();
    if (pending.valid())
        TakeStartup(pending.get());
}

// The answers of an earlier run, once per start of GDI; they stand only
// while everything they were taken from is unchanged. Normally looked up in
// the background since GDI started; read here when that could not be.
void LoadRemembered()
{
    WaitForStartup();
    if (Cache().rememberedLoaded)
        return;
    TakeStartup(LookUpAtStart(FontCachePath(), CurrentFontEnvironment(), false));
}

void LearntFontFile(const FaceLocation& location)
{
    FontCache& cache = Cache();
    AddStamp(cache.learntFontStamps, location.path, cache.learntUnstampable);
}

// Writes what is known when this run learnt something from fontconfig: the
// remembered answers still hold (the configuration they were checked against
// is the one that was read), so they are kept beside the new ones.
void SaveLearnt()
{
    FontCache& cache = Cache();
    FontResolutions& learnt = cache.learnt;
    if (learnt.matches.empty() && learnt.families.empty() && learnt.fallbacks.empty())
        return;
    if (!cache.configurationStamps || cache.learntUnstampable)
        return;
    FontCacheRecord record;
    record.environment = CurrentFontEnvironment();
    record.stamps = *cache.configurationStamps;
    record.resolutions = cache.remembered;
    for (auto& [key, location] : learnt.matches)
        record.resolutions.matches[key] = location;
    for (auto& [key, has] : learnt.families)
        record.resolutions.families[key] = has;
    // The answers for single characters are the ones that can pile up (a
    // text in many scripts); past the file's bound the rest are not kept.
    FontResolutions& r = record.resolutions;
    for (auto& [key, location] : learnt.fallbacks)
        if (r.matches.size() + r.families.size() + r.fallbacks.size() < MaxFontCacheAnswers)
            r.fallbacks[key] = location;
    for (auto* fonts : {&cache.rememberedFontStamps, &cache.learntFontStamps})
        for (auto& [path, stamp] : *fonts)
            record.stamps.emplace(path, stamp);
    if (WriteFontCache(FontCachePath(), record))
        ++cache.counts.cacheWrites;
}

// --- Face names --------------------------------------------------------------

std::string Lower(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p)
        out += char(std::tolower(static_cast<unsigned char>(*p)));
    return out;
}

// Whether the machine has a face of exactly this family (not merely one
// that fontconfig would put in its place).
bool MachineHasFamily(const std::string& name)
{
    LoadRemembered();
    FontCache& cache = Cache();
    std::string key = Lower(name.c_str());
    if (auto it = cache.knownFamilies.find(key); it != cache.knownFamilies.end())
        return it->second;
    if (auto it = cache.remembered.families.find(key); it != cache.remembered.families.end())
        return cache.knownFamilies[key] = it->second;
    if (!StartFontconfig())
        return false;
    bool found = false;
    FcPattern* pattern = Fc().FcPatternCreate();
    Fc().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = Fc().FcObjectSetCreate();
    Fc().FcObjectSetAdd(objects, FC_FAMILY);
    if (FcFontSet* set = Fc().FcFontList(nullptr, pattern, objects)) {
        found = set->nfont > 0;
        Fc().FcFontSetDestroy(set);
    }
    Fc().FcObjectSetDestroy(objects);
    Fc().FcPatternDestroy(pattern);
    cache.knownFamilies[key] = found;
    cache.learnt.families[key] = found;
    return found;
}

// The faces that programs of the original ask for by name, and the kind of
// face each stands for on this machine.
std::string FamilyFor(const LOGFONT& font)
{
    static const std::map<std::string, const char*> originalFaces = {
        {"ms sans serif", "sans-serif"}, {"helv", "sans-serif"},        {"helvetica", "sans-serif"},
        {"system", "sans-serif"},        {"arial", "sans-serif"},       {"small fonts", "sans-serif"},
        {"ms shell dlg", "sans-serif"},  {"courier", "monospace"},      {"courier new", "monospace"},
        {"fixedsys", "monospace"},       {"terminal", "monospace"},     {"times new roman", "serif"},
        {"tms rmn", "serif"},            {"times", "serif"},            {"ms serif", "serif"},
        {"roman", "serif"},              {"modern", "monospace"},
    };
    char face[LF_FACESIZE + 1] = {};
    std::copy(font.lfFaceName, font.lfFaceName + LF_FACESIZE, face);
    std::string name = face;
    if (name.empty()) {
        constexpr BYTE FixedPitch = 0x01;
        constexpr BYTE FamilyMask = 0xF0;
        constexpr BYTE FamilyRoman = 0x10;
        constexpr BYTE FamilyModern = 0x30;
        BYTE family = font.lfPitchAndFamily & FamilyMask;
        if (family == FamilyModern || (font.lfPitchAndFamily & 0x03) == FixedPitch)
            return "monospace";
        if (family == FamilyRoman)
            return "serif";
        return "sans-serif";
    }
    if (auto it = originalFaces.find(Lower(face)); it != originalFaces.end())
        return it->second;
    if (MachineHasFamily(name))
        return name;
    return "sans-serif";
}

// --- Faces -------------------------------------------------------------------

FaceHandle* OpenFace(const std::string& path, int index)
{
    FontCache& cache = Cache();
    auto key = std::make_pair(path, index);
    if (auto it = cache.faces.find(key); it != cache.faces.end())
        return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(cache.library, path.c_str(), index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face)
            FT_Done_Face(face);
        cache.faces[key] = nullptr;
        return nullptr;
    }
    auto handle = std::make_unique<FaceHandle>();
    handle->face = face;
    handle->unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    handle->winAscent = face->ascender;
    handle->winDescent = -face->descender;
    handle->lineGap = std::max(0, int(face->height) - (face->ascender - face->descender));
    handle->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    handle->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            handle->winAscent = os2->usWinAscent;
            handle->winDescent = os2->usWinDescent;
        }
        handle->avgCharWidth = std::max<int>(0, os2->xAvgCharWidth);
        handle->strikeoutPosition = os2->yStrikeoutPosition;
        handle->strikeoutSize = os2->yStrikeoutSize;
        handle->bold = handle->bold || os2->usWeightClass >= 600;
    }
    if (handle->winAscent + handle->winDescent <= 0) {
        handle->winAscent = handle->unitsPerEm * 8 / 10;
        handle->winDescent = handle->unitsPerEm * 2 / 10;
    }
    FaceHandle* result = handle.get();
    cache.faces[key] = std::move(handle);
    return result;
}

FaceHandle* OpenFace(const FaceLocation& location)
{
    return location.path.empty() ? nullptr : OpenFace(location.path, location.index);
}

FaceLocation LocationOfMatch(FcPattern* match)
{
    FcChar8* file = nullptr;
    int index = 0;
    if (Fc().FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    Fc().FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FaceLocation{reinterpret_cast<const char*>(file), index};
}

FcPattern* QueryPattern(const std::string& family, bool bold, bool italic)
{
    FcPattern* pattern = Fc().FcPatternCreate();
    Fc().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    Fc().FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    Fc().FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    Fc().FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

FaceLocation BestMatch(FcPattern* pattern)
{
    Fc().FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    Fc().FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = Fc().FcFontMatch(nullptr, pattern, &result);
    FaceLocation location = match ? LocationOfMatch(match) : FaceLocation{};
    if (match)
        Fc().FcPatternDestroy(match);
    LearntFontFile(location);
    return location;
}

FaceHandle* MatchFace(const std::string& family, bool bold, bool italic)
{
    LoadRemembered();
    FontCache& cache = Cache();
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = cache.matches.find(key); it != cache.matches.end())
        return it->second;
    FaceHandle* face = nullptr;
    if (auto it = cache.remembered.matches.find(key); it != cache.remembered.matches.end()) {
        face = OpenFace(it->second);
    } else if (StartFontconfig()) {
        FcPattern* pattern = QueryPattern(family, bold, italic);
        FaceLocation location = BestMatch(pattern);
        Fc().FcPatternDestroy(pattern);
        cache.learnt.matches[key] = location;
        face = OpenFace(location);
    }
    cache.matches[key] = face;
    return face;
}

// --- Fallback faces ----------------------------------------------------------

FaceHandle* FallbackFace(char32_t codePoint, bool bold, bool italic)
{
    LoadRemembered();
    FontCache& cache = Cache();
    auto key = std::make_tuple(codePoint, bold, italic);
    if (auto it = cache.fallbacks.find(key); it != cache.fallbacks.end())
        return it->second;
    // A face already found for another character often has this one too
    // (a text in one script): asking it is much cheaper than a new match.
    for (const auto& [other, otherBold, otherItalic] : cache.fallbackFaces)
        if (otherBold == bold && otherItalic == italic && FT_Get_Char_Index(other->face, codePoint) != 0) {
            cache.fallbacks[key] = other;
            return other;
        }
    FaceHandle* face = nullptr;
    if (auto it = cache.remembered.fallbacks.find(key); it != cache.remembered.fallbacks.end()) {
        face = OpenFace(it->second);
    } else if (StartFontconfig()) {
        FcPattern* pattern = QueryPattern("sans-serif", bold, italic);
        FcCharSet* chars = Fc().FcCharSetCreate();
        Fc().FcCharSetAddChar(chars, codePoint);
        Fc().FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FaceLocation location = BestMatch(pattern);
        Fc().FcCharSetDestroy(chars);
        Fc().FcPatternDestroy(pattern);
        cache.learnt.fallbacks[key] = location;
        face = OpenFace(location);
    }
    if (face && FT_Get_Char_Index(face->face, codePoint) == 0)
        face = nullptr;
    if (face)
        cache.fallbackFaces.emplace_back(face, bold, italic);
    cache.fallbacks[key] = face;
    return face;
}

SizedFont* SizedFor(FaceHandle* face, double em, int cellHeight, bool bold, bool italic)
{
    FontCache& cache = Cache();
    int em64 = int(std::lround(em * 64.0));
    auto key = std::make_tuple(face, em64, cellHeight, bold, italic);
    if (auto it = cache.sized.find(key); it != cache.sized.end())
        return it->second.get();
    auto font = std::make_unique<SizedFont>(face, em64 / 64.0, cellHeight, bold, italic);
    SizedFont* result = font.get();
    cache.sized[key] = std::move(font);
    return result;
}

} // namespace

// --- Sized fonts -------------------------------------------------------------

SizedFont::SizedFont(FaceHandle* face, double emPixels, int cellHeight, bool bold, bool italic)
    : m_face(face), m_size(std::make_unique<SizeSlot>()), m_em(emPixels), m_bold(bold), m_italic(italic),
      m_embolden(face && bold && !face->bold), m_oblique(face && italic && !face->italic)
{
    if (m_face) {
        if (FT_New_Size(m_face->face, &m_size->size) != 0 || FT_Activate_Size(m_size->size) != 0 ||
            FT_Set_Char_Size(m_face->face, 0, FT_F26Dot6(std::lround(m_em * 64.0)), 72, 72) != 0) {
            m_size->size = nullptr;
            m_face = nullptr;
        }
    }
    ComputeMetrics(cellHeight);
}

SizedFont::~SizedFont()
{
    if (m_size && m_size->size)
        FT_Done_Size(m_size->size);
}

void SizedFont::ComputeMetrics(int cellHeight)
{
    FontMetrics& m = m_metrics;
    int em = std::max(1, int(std::lround(m_em)));
    if (!m_face) {
        int cell = cellHeight > 0 ? cellHeight : int(std::lround(m_em * 1.2));
        m.ascent = int(std::lround(cell * 0.8));
        m.descent = cell - m.ascent;
        m.internalLeading = std::max(0, cell - em);
        m.aveCharWidth = std::max(1, em / 2);
        m.maxCharWidth = em;
        m.underlineOffset = std::max(1, m.descent / 2);
        m.strikeoutOffset = m.ascent / 3;
        return;
    }
    const FaceHandle& f = *m_face;
    double scale = m_em / f.unitsPerEm;
    int cellUnits = f.winAscent + f.winDescent;
    if (cellHeight > 0) {
        m.ascent = int(std::lround(double(cellHeight) * f.winAscent / cellUnits));
        m.descent = cellHeight - m.ascent;
    } else {
        m.ascent = int(std::lround(f.winAscent * scale));
        m.descent = int(std::lround(f.winDescent * scale));
    }
    m.internalLeading = std::max(0, m.ascent + m.descent - em);
    m.externalLeading = int(std::lround(f.lineGap * scale));
    m.maxCharWidth = std::max(1, int(std::lround(f.face->max_advance_width * scale)));
    m.aveCharWidth = f.avgCharWidth > 0 ? int(std::lround(f.avgCharWidth * scale)) : Advance(U'x');
    if (m_embolden)
        m.aveCharWidth += 1;
    m.aveCharWidth = std::max(1, m.aveCharWidth);

    m.underlineThickness = std::max(1, int(std::lround(f.face->underline_thickness * scale)));
    double underlineCentre = -f.face->underline_position * scale;
    m.underlineOffset = std::max(1, int(std::lround(underlineCentre - m.underlineThickness / 2.0)));
    if (m.underlineOffset + m.underlineThickness > m.descent)
        m.underlineOffset = std::max(1, m.descent - m.underlineThickness);
    if (f.strikeoutSize > 0) {
        m.strikeoutThickness = std::max(1, int(std::lround(f.strikeoutSize * scale)));
        m.strikeoutOffset = int(std::lround(f.strikeoutPosition * scale));
    } else {
        m.strikeoutThickness = m.underlineThickness;
        m.strikeoutOffset = int(std::lround(m_em * 0.3)) + m.strikeoutThickness;
    }
}

bool SizedFont::HasGlyph(char32_t codePoint) const
{
    return m_face && FT_Get_Char_Index(m_face->face, codePoint) != 0;
}

const GlyphImage& SizedFont::Glyph(char32_t codePoint)
{
    if (codePoint < 128 && m_asciiDone[codePoint])
        return m_ascii[codePoint];
    if (codePoint >= 128) {
        if (auto it = m_glyphs.find(codePoint); it != m_glyphs.end())
            return it->second;
    }
    GlyphImage image;
    // Control characters show as the face's missing-glyph box; no other face
    // is asked for them.
    bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    unsigned index = m_face && !control ? FT_Get_Char_Index(m_face->face, codePoint) : 0;
    if (m_face && index == 0 && !control) {
        if (FaceHandle* other = FallbackFace(codePoint, m_bold, m_italic); other && other != m_face) {
            SizedFont* fallback = SizedFor(other, m_em, 0, m_bold, m_italic);
            image = fallback->Glyph(codePoint);
        } else {
            image = Render(codePoint, 0);
        }
    } else {
        image = Render(codePoint, index);
    }
    if (codePoint < 128) {
        m_ascii[codePoint] = std::move(image);
        m_asciiDone[codePoint] = true;
        return m_ascii[codePoint];
    }
    return m_glyphs.emplace(codePoint, std::move(image)).first->second;
}

// --- Glyph rendering ---------------------------------------------------------

GlyphImage SizedFont::Render(char32_t, unsigned glyphIndex)
{
    GlyphImage image;
    if (!m_face) {
        image.advance = std::max(1, int(std::lround(m_em / 2)));
        return image;
    }
    FT_Face face = m_face->face;
    if (FT_Activate_Size(m_size->size) != 0 ||
        FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return image;
    FT_GlyphSlot slot = face->glyph;
    if (m_oblique)
        FT_GlyphSlot_Oblique(slot);
    if (m_embolden)
        FT_GlyphSlot_Embolden(slot);
    image.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.width = int(bitmap.width);
    image.height = int(bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.coverage.assign(size_t(image.width) * size_t(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                value = uint8_t(bitmap.num_grays == 256 ? row[x] : row[x] * 255 / std::max(1, bitmap.num_grays - 1));
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            image.coverage[size_t(y) * size_t(image.width) + size_t(x)] = value;
        }
    }
    return image;
}

SizedFont* FindSizedFont(const LOGFONT& logFont)
{
    bool bold = logFont.lfWeight >= 600;
    bool italic = logFont.lfItalic != 0;
    LoadRemembered();
    FaceHandle* face = StartFreeType() ? MatchFace(FamilyFor(logFont), bold, italic) : nullptr;
    int cellHeight = 0;
    double em = 0;
    if (logFont.lfHeight < 0) {
        em = std::min(MaxEmPixels, double(-double(logFont.lfHeight)));
    } else {
        cellHeight = logFont.lfHeight == 0 ? DefaultCellHeight : std::min(int(MaxEmPixels), logFont.lfHeight);
        int cellUnits = face ? face->winAscent + face->winDescent : 0;
        em = cellUnits > 0 ? double(cellHeight) * face->unitsPerEm / cellUnits : cellHeight / 1.2;
    }
    return SizedFor(face, std::max(1.0, em), cellHeight, bold, italic);
}

void StartFontConfiguration()
{
    FontCache& cache = Cache();
    if (cache.rememberedLoaded || PendingStartup().valid())
        return;
    const bool readConfiguration = !cache.fontconfigReady;
    try {
        PendingStartup() = std::async(std::launch::async,
                                      [path = FontCachePath(), environment = CurrentFontEnvironment(),
                                       readConfiguration] { return LookUpAtStart(path, environment, readConfiguration); });
    } catch (const std::exception&) {
        // No thread to be had: the first lookup reads the cache itself.
    }
}

FontLookupCounts CurrentFontLookupCounts() { return Cache().counts; }

void ReleaseFontCache()
{
    WaitForStartup();
    FontCache& cache = Cache();
    SaveLearnt();
    cache.rememberedLoaded = false;
    cache.rememberedValid = false;
    cache.remembered = {};
    cache.rememberedFontStamps.clear();
    cache.learnt = {};
    cache.learntFontStamps.clear();
    cache.learntUnstampable = false;
    // Sized fonts hold FreeType sizes of the faces: drop them first.
    cache.sized.clear();
    cache.fallbacks.clear();
    cache.fallbackFaces.clear();
    cache.matches.clear();
    cache.knownFamilies.clear();
    cache.faces.clear();
    if (cache.library) {
        FT_Done_FreeType(cache.library);
        cache.library = nullptr;
    }
}

} // namespace platform::gdi
