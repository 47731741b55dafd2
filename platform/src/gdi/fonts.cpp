// Font objects (CreateFont, CreateFontIndirect, CreatePointFont) and the
// metrics of the font selected into a context (GetTextMetrics).

#include "gdi/fonts.h"

#include "gdi/dc.h"

#include <cmath>
#include <cstring>

namespace platform::gdi {

// Falls back in steps: the font selected in the context, then the stock system font, then a static
// description for when neither handle names a font. The logFont pointer leads into the font object
// itself, so it must not be kept past that object's deletion.
SelectedFont FontOfDc(const DeviceContext& dc)
{
    Font* font = Lookup<Font>(dc.state.font);
    if (!font)
        font = Lookup<Font>(GetStockObject(SYSTEM_FONT));
    if (!font) {
        // GDI is not running: a font of the default size with no object behind it.
        static const LOGFONT fallback = [] {
            LOGFONT lf;
            lf.lfHeight = 16;
            lf.lfWeight = FW_BOLD;
            return lf;
        }();
        // The description is static, so the pointer handed back stays good after the return.
        return SelectedFont{FindSizedFont(fallback), &fallback};
    }
    // The search runs once per font object. Later calls reuse the stored pointer, which is sound
    // because logFont is not changed after creation.
    if (!font->resolved)
        font->resolved = FindSizedFont(font->logFont);
    return SelectedFont{font->resolved, &font->logFont};
}

} // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return 0;
    Font font;
    font.logFont = *logFont;
    // A caller may fill the whole name array without a terminator, so the last byte is forced to
    // zero in our copy.
    font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject({font});
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // At most LF_FACESIZE - 1 characters are copied; CreateFontIndirect then ends the name for
    // long faces.
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HFONT CreatePointFont(const char* face, double points, int weight, BOOL italic, BOOL underline, BOOL strikeOut)
{
    constexpr double DotsPerInch = 96.0;
    constexpr double PointsPerInch = 72.0;
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(points > 0))
        return 0;
    // 10 points give 13.33, rounded to 13 and passed as -13. In GDI a negative height asks for the
    // character height, not the cell height.
    int height = -int(std::lround(points * DotsPerInch / PointsPerInch));
    return CreateFont(height, 0, 0, 0, weight, italic ? 1 : 0, underline ? 1 : 0, strikeOut ? 1 : 0, 0, 0, 0, 0, 0,
                      face);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || !metrics)
        return FALSE;
    SelectedFont font = FontOfDc(*dc);
    const FontMetrics& m = font.sized->Metrics();
    TEXTMETRIC tm;
    tm.tmHeight = m.Height();
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    // Weight and style flags echo what was requested, not the face that was found; a request of
    // FW_DONTCARE is reported as FW_NORMAL.
    tm.tmWeight = font.logFont->lfWeight == FW_DONTCARE ? FW_NORMAL : font.logFont->lfWeight;
    tm.tmItalic = font.logFont->lfItalic ? 1 : 0;
    tm.tmUnderlined = font.logFont->lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.logFont->lfStrikeOut ? 1 : 0;
    *metrics = tm;
    return TRUE;
}
