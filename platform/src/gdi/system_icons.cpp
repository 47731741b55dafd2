// The standard icons and cursors, drawn with our own GDI onto 32 x 32
// pictures: a key colour marks what stays transparent.

#include "gdi/system_icons.h"

#include "gdi/objects.h"

#include <cstdlib>
#include <map>

namespace platform::gdi {

namespace {

// Hands out standard icons and cursors by number, drawing each on first request and keeping its
// handle in a shared cache. A request goes through Cached to MakeIcon or MakeCursor, which draws
// on a temporary Canvas; Finish then turns the picture into an icon object whose handle outlives
// the canvas. Cursor strokes need two passes: white borders are painted at once, black cores only
// in FinishCursorLines, which must run before Finish.
constexpr int Side = 32;
// No picture may draw in this colour, because Finish makes every pixel that matches it
// transparent.
constexpr COLORREF Key = Rgb(255, 0, 255);

// Icons and cursors need separate maps because their numbers overlap: 32512 is the application
// icon in one and the arrow in the other.
struct Cache {
    std::map<WORD, HICON> icons;
    std::map<WORD, HCURSOR> cursors;
};

Cache& Handles()
{
    static Cache cache;
    return cache;
}

// A memory context on a key-coloured 32 x 32 picture, turned into an icon
// (key colour = transparent) when done.
class Canvas {
public:
    Canvas()
    {
        m_dc = CreateCompatibleDC(0);
        m_bitmap = CreateBitmap(Side, Side, 1, 32, nullptr);
        // The previous bitmap is kept so that the destructor can put it back before deleting this
        // one.
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, Side, Side};
        HBRUSH key = CreateSolidBrush(Key);
        FillRect(m_dc, &all, key);
        DeleteObject(key);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }

    void Shape(COLORREF outline, int width, COLORREF fill, bool ellipse, RECT r)
    {
        // The new pen and brush are deselected before they are deleted, so the context is never
        // left holding a deleted object.
        HPEN pen = CreatePen(PS_SOLID, width, outline);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(m_dc, pen);
        HGDIOBJ oldBrush = SelectObject(m_dc, brush);
        if (ellipse)
            Ellipse(m_dc, r.left, r.top, r.right, r.bottom);
        else
            Rectangle(m_dc, r.left, r.top, r.right, r.bottom);
        SelectObject(m_dc, oldPen);
        SelectObject(m_dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }

    // LineTo leaves out the end pixel, so (x1, y1) itself is not drawn as part of a one pixel wide
    // line.
    void Line(COLORREF color, int width, int x0, int y0, int x1, int y1)
    {
        HPEN pen = CreatePen(PS_SOLID, width, color);
        HGDIOBJ old = SelectObject(m_dc, pen);
        MoveTo(m_dc, x0, y0);
        LineTo(m_dc, x1, y1);
        SelectObject(m_dc, old);
        DeleteObject(pen);
    }

    // A black line with a white border, as cursors are drawn so that they
    // show on any background.
    void CursorLine(int x0, int y0, int x1, int y1)
    {
        Line(Rgb(255, 255, 255), 3, x0, y0, x1, y1);
        // The black core waits until all the white borders are down; otherwise the border of a
        // later line would cut through an earlier core where they meet. The RECT only carries two
        // end points, so right may be less than left.
        m_blackLines.push_back(RECT{x0, y0, x1, y1});
    }
    void FinishCursorLines()
    {
        for (const RECT& l : m_blackLines) {
            Line(Rgb(0, 0, 0), 1, l.left, l.top, l.right, l.bottom);
            // Adds the end pixel that LineTo leaves out, so that arrow tips are complete.
            SetPixel(m_dc, l.right, l.bottom, Rgb(0, 0, 0));
        }
    }
    // A line with an arrow head at (x1, y1).
    void CursorArrow(int x0, int y0, int x1, int y1)
    {
        CursorLine(x0, y0, x1, y1);
        // The sign of each difference gives the shaft's direction as -1, 0 or 1, whatever its
        // length.
        int dx = (x1 > x0) - (x1 < x0);
        int dy = (y1 > y0) - (y1 < y0);
        // The two barbs point back at 45 degrees either side of the shaft.
        int ax = -dx - dy, ay = -dy + dx;
        int bx = -dx + dy, by = -dy - dx;
        // Diagonal shafts give sums of 2 and straight ones 1, so each nonzero part is set to 3 to
        // keep the barbs alike. An upward arrow ending at (15, 4) gets barbs to (18, 7) and (12,
        // 7); one from (15, 15) to (7, 7) gets a level barb to (10, 7) and an upright one to (7,
        // 10).
        auto scale = [](int v) { return v == 0 ? 0 : (v > 0 ? 3 : -3); };
        CursorLine(x1, y1, x1 + scale(ax), y1 + scale(ay));
        CursorLine(x1, y1, x1 + scale(bx), y1 + scale(by));
    }

    void Glyph(const char* text, COLORREF color, const char* face)
    {
        HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(m_dc, font);
        // Keeps the text background from painting a box over the disc behind the letter.
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, color);
        RECT all{0, 0, Side, Side};
        DrawText(m_dc, text, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(m_dc, old);
        DeleteObject(font);
    }

    // Pixels from strings: '#' black, '.' white, anything else transparent.
    void Pixels(const char* const* rows, int count)
    {
        // Each row runs to its terminating zero, so rows may differ in length.
        for (int y = 0; y < count; ++y)
            for (int x = 0; rows[y][x]; ++x) {
                if (rows[y][x] == '#')
                    SetPixel(m_dc, x, y, Rgb(0, 0, 0));
                else if (rows[y][x] == '.')
                    SetPixel(m_dc, x, y, Rgb(255, 255, 255));
            }
    }

    // Must be called while the canvas still exists, since the pixels come from its bitmap. The
    // result is 0 if that bitmap cannot be looked up.
    HICON Finish(WORD id, bool cursor, POINT hotspot)
    {
        const Bitmap* bitmap = Lookup<Bitmap>(m_bitmap);
        if (!bitmap)
            return 0;
        Icon icon;
        icon.image = bitmap->surface;
        uint32_t keyPixel = PixelFromColor(Key);
        // Key pixels become 0, fully transparent; the others get alpha 255, whatever their top
        // byte held before.
        for (uint32_t& px : icon.image.pixels)
            px = px == keyPixel ? 0 : (px | 0xFF000000u);
        icon.cursor = cursor;
        icon.hotspot = hotspot;
        icon.systemId = id;
        GdiObject object{std::move(icon)};
        object.stock = true;
        return AddObject(std::move(object));
    }

private:
    HDC m_dc = 0;
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
    std::vector<RECT> m_blackLines;
};

HICON MakeIcon(WORD id)
{
    Canvas c;
    switch (id) {
    case 32512: // application: a window with a caption
        c.Shape(Rgb(0, 0, 0), 1, Rgb(255, 255, 255), false, RECT{2, 4, 30, 28});
        // Drawn over the top of the window with the same left, top and right edges, so the two
        // outlines coincide there.
        c.Shape(Rgb(0, 0, 0), 1, Rgb(0, 0, 128), false, RECT{2, 4, 30, 10});
        break;
    case 32513: // hand (stop): a red disc with a white cross
        c.Shape(Rgb(128, 0, 0), 1, Rgb(255, 0, 0), true, RECT{1, 1, 31, 31});
        c.Line(Rgb(255, 255, 255), 4, 10, 10, 22, 22);
        c.Line(Rgb(255, 255, 255), 4, 22, 10, 10, 22);
        break;
    case 32514: // question: a white disc with a blue question mark
        c.Shape(Rgb(0, 0, 0), 1, Rgb(255, 255, 255), true, RECT{1, 1, 31, 31});
        c.Glyph("?", Rgb(0, 0, 255), "Arial");
        break;
    case 32515: { // exclamation: a yellow triangle with an exclamation mark
        HDC dc = c.Dc();
        HBRUSH yellow = CreateSolidBrush(Rgb(255, 255, 0));
        for (int y = 3; y < 29; ++y) {
            // Widens the row from the tip down: y = 3 gives half 0 and the single pixel 16, y = 28
            // gives 25 * 14 / 26 = 13 and pixels 3 to 29.
            int half = (y - 3) * 14 / 26;
            RECT row{16 - half, y, 16 + half + 1, y + 1};
            FillRect(dc, &row, yellow);
        }
        DeleteObject(yellow);
        // The outline follows the fill so that it covers the stepped edges. Each side starts where
        // the one before ended, which fills in the end pixel LineTo omits.
        c.Line(Rgb(0, 0, 0), 1, 16, 2, 2, 29);
        c.Line(Rgb(0, 0, 0), 1, 2, 29, 30, 29);
        c.Line(Rgb(0, 0, 0), 1, 30, 29, 16, 2);
        c.Line(Rgb(0, 0, 0), 3, 16, 11, 16, 21);
        c.Line(Rgb(0, 0, 0), 3, 16, 25, 16, 26);
        break;
    }
    case 32516: // asterisk (information): a blue disc with a white "i"
        c.Shape(Rgb(0, 0, 128), 1, Rgb(0, 0, 255), true, RECT{1, 1, 31, 31});
        c.Glyph("i", Rgb(255, 255, 255), "Times New Roman");
        break;
    default:
        return 0;
    }
    return c.Finish(id, false, POINT{});
}

HCURSOR MakeCursor(WORD id)
{
    static const char* const Arrow[] = {
        "#",           "##",          "#.#",         "#..#",        "#...#",       "#....#",     "#.....#",
        "#......#",    "#.......#",   "#........#",  "#.....#####", "#..#..#",     "#.# #..#",   "##  #..#",
        "#    #..#",   "     #..#",   "      #..#",  "      #..#",  "       ##",
    };
    Canvas c;
    // The centre serves the symmetric shapes; the two arrows that point with their tip replace it.
    POINT hotspot{15, 15};
    switch (id) {
    case 32512: // arrow
        // This picture brings its own black and white pixels and queues no lines, so
        // FinishCursorLines has nothing to do for it.
        c.Pixels(Arrow, int(std::size(Arrow)));
        hotspot = POINT{0, 0};
        break;
    case 32513: // I-beam
        c.CursorLine(15, 8, 15, 23);
        c.CursorLine(12, 7, 14, 7);
        c.CursorLine(16, 7, 18, 7);
        c.CursorLine(12, 24, 14, 24);
        c.CursorLine(16, 24, 18, 24);
        break;
    case 32514: // wait: an hourglass
        c.CursorLine(8, 4, 22, 4);
        c.CursorLine(8, 26, 22, 26);
        c.CursorLine(9, 5, 21, 25);
        c.CursorLine(21, 5, 9, 25);
        break;
    case 32515: // cross
        c.CursorLine(15, 4, 15, 26);
        c.CursorLine(4, 15, 26, 15);
        break;
    case 32516: // up arrow
        c.CursorArrow(15, 26, 15, 4);
        hotspot = POINT{15, 4};
        break;
    case 32640: // size: four ways
    case 32641: // icon
        // The shafts all start at the hotspot and run outwards, so each head lands on an outer
        // end.
        c.CursorArrow(15, 15, 15, 4);
        c.CursorArrow(15, 15, 15, 26);
        c.CursorArrow(15, 15, 4, 15);
        c.CursorArrow(15, 15, 26, 15);
        break;
    case 32642: // north-west to south-east
        c.CursorArrow(15, 15, 7, 7);
        c.CursorArrow(15, 15, 23, 23);
        break;
    case 32643: // north-east to south-west
        c.CursorArrow(15, 15, 23, 7);
        c.CursorArrow(15, 15, 7, 23);
        break;
    case 32644: // west to east
        c.CursorArrow(15, 15, 4, 15);
        c.CursorArrow(15, 15, 26, 15);
        break;
    case 32645: // north to south
        c.CursorArrow(15, 15, 15, 4);
        c.CursorArrow(15, 15, 15, 26);
        break;
    default:
        return 0;
    }
    c.FinishCursorLines();
    return c.Finish(id, true, hotspot);
}

// A cached handle counts only while its object still exists; a stale one is drawn again and
// overwritten. A result of 0 is not stored, so an unknown number is tried afresh each time.
// Passing the cursor map here relies on HCURSOR and HICON being the same type.
template <typename Make>
HICON Cached(std::map<WORD, HICON>& cache, WORD id, Make make)
{
    if (auto it = cache.find(id); it != cache.end() && LookupObject(it->second))
        return it->second;
    HICON icon = make(id);
    if (icon)
        cache[id] = icon;
    return icon;
}

} // namespace

// Nothing is drawn or looked up unless GDI is running; the caller gets 0 instead.
HICON SystemIcon(WORD id) { return IsGdiRunning() ? Cached(Handles().icons, id, MakeIcon) : 0; }
HCURSOR SystemCursor(WORD id) { return IsGdiRunning() ? Cached(Handles().cursors, id, MakeCursor) : 0; }
void ResetSystemIcons() { Handles() = Cache(); }

} // namespace platform::gdi
