// PatBlt, BitBlt and StretchBlt with any ternary raster operation: each
// result bit is the operation's truth table looked up by the pattern (the
// destination context's brush), source and destination bits. The common
// operations take a direct path.
//
// A monochrome source drawn into colour becomes the destination context's
// text colour where it is black and its background colour where it is white;
// colour drawn into monochrome becomes white where it equals the source
// context's background colour and black elsewhere. Masks drawn that way are
// what transparent pictures are made of.

#include "gdi/dc.h"
#include "gdi/rect_math.h"

#include <cstdlib>
#include <vector>

namespace platform::gdi {

namespace {

constexpr uint32_t Rgb24 = 0x00FFFFFFu;

uint8_t RopCode(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }
bool UsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool UsesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

uint32_t ApplyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return Rgb24;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x55: return ~d & Rgb24;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xAA: return d;
    default: break;
    }
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i)))
            continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result & Rgb24;
}

bool IsMonochrome(DeviceContext& dc)
{
    if (dc.kind != DcKind::Memory)
        return false;
    Bitmap* bitmap = Lookup<Bitmap>(dc.state.bitmap);
    return bitmap && bitmap->monochrome;
}

uint32_t ToMonochrome(uint32_t rgb)
{
    unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? Rgb24 : 0;
}

// One span of a stretch: destination start and length, source start and
// length, and whether the picture is mirrored along it.
struct Axis {
    int dest = 0;
    int destLength = 0;
    int source = 0;
    int sourceLength = 0;
    bool mirrored = false;

    Axis(int d, int dl, int s, int sl)
    {
        dest = dl < 0 ? d + dl : d;
        destLength = std::abs(dl);
        source = sl < 0 ? s + sl : s;
        sourceLength = std::abs(sl);
        mirrored = (dl < 0) != (sl < 0);
    }
    // The source position for the destination position `i` (0-based along
    // the span): nearest neighbour, sampled at pixel centres.
    int SourceAt(int i) const
    {
        int j = int((int64_t(2 * i + 1) * sourceLength) / (int64_t(2) * destLength));
        return source + (mirrored ? sourceLength - 1 - j : j);
    }
};

BOOL Blit(HDC destHdc, Axis ax, Axis ay, HDC sourceHdc, DWORD rop)
{
    DeviceContext* dest = LookupDc(destHdc);
    if (!dest)
        return FALSE;
    uint8_t code = RopCode(rop);
    bool needSource = UsesSource(code);
    DeviceContext* source = needSource ? LookupDc(sourceHdc) : nullptr;
    if (needSource && !source)
        return FALSE;
    if (ax.destLength == 0 || ay.destLength == 0 || (needSource && (ax.sourceLength == 0 || ay.sourceLength == 0)))
        return TRUE;
    auto t = BeginDraw(destHdc);
    if (!t)
        return TRUE;

    const Brush& brush = SelectedBrush(*dest);
    if (UsesPattern(code) && brush.hollow)
        return TRUE;
    bool destMono = IsMonochrome(*dest);
    uint32_t pattern = PixelFromColor(brush.color) & Rgb24;
    if (destMono)
        pattern = ToMonochrome(pattern);

    // The source rectangle is copied out first, so a blit within one surface
    // reads what was there before it began.
    Surface* sourceSurface = nullptr;
    RECT sourceRect{};
    std::vector<uint32_t> sourcePixels;
    bool sourceMono = false;
    int sourceDx = 0, sourceDy = 0;
    if (needSource) {
        sourceSurface = TargetSurface(*source);
        if (!sourceSurface)
            return TRUE;
        sourceDx = source->origin.x + source->state.viewportOrg.x;
        sourceDy = source->origin.y + source->state.viewportOrg.y;
        sourceRect = Intersect(RECT{ax.source + sourceDx, ay.source + sourceDy, ax.source + sourceDx + ax.sourceLength,
                                    ay.source + sourceDy + ay.sourceLength},
                               RECT{0, 0, sourceSurface->width, sourceSurface->height});
        if (Empty(sourceRect))
            return TRUE;
        int w = sourceRect.right - sourceRect.left;
        sourcePixels.resize(size_t(w) * size_t(sourceRect.bottom - sourceRect.top));
        for (int y = sourceRect.top; y < sourceRect.bottom; ++y) {
            const uint32_t* from = &sourceSurface->At(sourceRect.left, y);
            uint32_t* to = &sourcePixels[size_t(y - sourceRect.top) * size_t(w)];
            for (int x = 0; x < w; ++x)
                to[x] = from[x] & Rgb24;
        }
        sourceMono = IsMonochrome(*source);
    }
    uint32_t monoBlack = PixelFromColor(dest->state.textColor) & Rgb24;
    uint32_t monoWhite = PixelFromColor(dest->state.bkColor) & Rgb24;
    uint32_t sourceBk = needSource ? PixelFromColor(source->state.bkColor) & Rgb24 : 0;
    auto convertSource = [&](uint32_t s) {
        if (sourceMono && !destMono)
            return s == 0 ? monoBlack : monoWhite;
        if (!sourceMono && destMono)
            return s == sourceBk ? Rgb24 : 0u;
        return s;
    };

    RECT destRect = Intersect(t->ToSurface(RECT{ax.dest, ay.dest, ax.dest + ax.destLength, ay.dest + ay.destLength}),
                              t->clip);
    int sourceWidth = sourceRect.right - sourceRect.left;
    bool scaled = needSource && (ax.sourceLength != ax.destLength || ay.sourceLength != ay.destLength ||
                                 ax.mirrored || ay.mirrored);
    if (needSource && !scaled) {
        // One source pixel per destination pixel, at a fixed offset: only
        // the part that has a source is drawn.
        int ox = ax.source + sourceDx - (ax.dest + t->dx);
        int oy = ay.source + sourceDy - (ay.dest + t->dy);
        destRect = Intersect(destRect, Offset(sourceRect, -ox, -oy));
        bool plainCopy = code == 0xCC && sourceMono == destMono;
        for (int y = destRect.top; y < destRect.bottom; ++y) {
            uint32_t* row = &t->surface.At(0, y);
            // src[x + shift] is the source of destination column x.
            const uint32_t* src = sourcePixels.data() + size_t(y + oy - sourceRect.top) * size_t(sourceWidth);
            int shift = ox - sourceRect.left;
            if (plainCopy) {
                for (int x = destRect.left; x < destRect.right; ++x)
                    row[x] = (row[x] & 0xFF000000u) | src[x + shift];
                continue;
            }
            for (int x = destRect.left; x < destRect.right; ++x) {
                uint32_t result = ApplyRop(code, pattern, convertSource(src[x + shift]), row[x] & Rgb24);
                if (destMono)
                    result = ToMonochrome(result);
                row[x] = (row[x] & 0xFF000000u) | result;
            }
        }
        return TRUE;
    }
    for (int y = destRect.top; y < destRect.bottom; ++y) {
        int sy = needSource ? ay.SourceAt(y - t->dy - ay.dest) + sourceDy : 0;
        if (needSource && (sy < sourceRect.top || sy >= sourceRect.bottom))
            continue;
        uint32_t* row = &t->surface.At(0, y);
        for (int x = destRect.left; x < destRect.right; ++x) {
            uint32_t s = 0;
            if (needSource) {
                int sx = ax.SourceAt(x - t->dx - ax.dest) + sourceDx;
                if (sx < sourceRect.left || sx >= sourceRect.right)
                    continue;
                s = convertSource(
                    sourcePixels[size_t(sy - sourceRect.top) * size_t(sourceWidth) + size_t(sx - sourceRect.left)]);
            }
            uint32_t result = ApplyRop(code, pattern, s, row[x] & Rgb24);
            if (destMono)
                result = ToMonochrome(result);
            row[x] = (row[x] & 0xFF000000u) | result;
        }
    }
    return TRUE;
}

} // namespace

} // namespace platform::gdi

using namespace platform::gdi;

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(RopCode(rop)))
        return FALSE;
    return Blit(hdc, Axis(x, width, x, width), Axis(y, height, y, height), 0, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    if (width < 0 || height < 0)
        return LookupDc(dest) ? TRUE : FALSE;
    return Blit(dest, Axis(x, width, sx, width), Axis(y, height, sy, height), source, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth, int sheight,
                DWORD rop)
{
    return Blit(dest, Axis(x, width, sx, swidth), Axis(y, height, sy, sheight), source, rop);
}
