// The classic 3-D painter.
//
// Sections: small helpers (lines and fills in system colours, a saved
// context state); edges and window frames; buttons, check marks, check boxes
// and option buttons; arrows and scroll bars; captions and caption buttons;
// menus.

#include "platform/classic_painter.h"

#include "gdi/colour_objects.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::gdi::classic {

namespace {

// --- Helpers -------------------------------------------------------------------

// Keeps the caller's context state across one painter call.
class StateGuard {
public:
    // SaveDC gives back a level number, and zero when the save failed. The level is kept so the
    // destructor can name exactly this save.
    explicit StateGuard(HDC hdc) : m_hdc(hdc), m_level(SaveDC(hdc)) {}
    // Restoring by level also drops saves made later and left open. After a failed save there is
    // nothing to go back to, so the context is left alone.
    ~StateGuard()
    {
        if (m_level)
            RestoreDC(m_hdc, m_level);
    }
    // A copy would restore the same level a second time when it went out of scope.
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    HDC m_hdc;
    int m_level;
};

// A pen or brush of one colour for one draw: a kept one of that colour, or,
// past the limit of kept colours, one made for the draw and deleted after.
template <typename Handle, Handle (*Kept)(COLORREF), Handle (*Make)(COLORREF)>
class ColourObject {
public:
    // The kept object is tried first, and a null result means one must be made here. m_own reads
    // m_handle, so m_handle has to stay declared before it: members are initialised in order of
    // declaration.
    explicit ColourObject(COLORREF color) : m_handle(Kept(color)), m_own(!m_handle)
    {
        if (m_own)
            m_handle = Make(color);
    }
    // A kept object is shared and must not be deleted here. One made for the draw must no longer
    // be selected in a context by now, so users put the old pen back before the scope ends.
    ~ColourObject()
    {
        if (m_own)
            DeleteObject(m_handle);
    }
    ColourObject(const ColourObject&) = delete;
    ColourObject& operator=(const ColourObject&) = delete;
    // Lets the object be passed straight to SelectObject or FillRect. Ownership stays here, so the
    // handle must not outlive the object.
    operator Handle() const { return m_handle; }

private:
    Handle m_handle;
    bool m_own;
};

// Brings CreatePen down to the one-argument form that ColourObject takes as its Make parameter.
// Solid and one pixel wide is what the diagonal strokes and the circle outline need.
HPEN MakeSolidPen(COLORREF color) { return CreatePen(PS_SOLID, 1, color); }
using SolidPen = ColourObject<HPEN, &ColourPen, &MakeSolidPen>;
using SolidBrush = ColourObject<HBRUSH, &ColourBrush, &CreateSolidBrush>;

// Lines, outlines and faces are filled with system colour brushes, which belong to the system and
// are not deleted here.
void Fill(HDC hdc, const RECT& r, int colorIndex) { FillRect(hdc, &r, GetSysColorBrush(colorIndex)); }
// The end x1 is exclusive, as in a RECT: from 2 to 5 paints columns 2, 3 and 4. VLine treats y1
// the same way.
void HLine(HDC hdc, int x0, int x1, int y, int colorIndex) { Fill(hdc, RECT{x0, y, x1, y + 1}, colorIndex); }
void VLine(HDC hdc, int x, int y0, int y1, int colorIndex) { Fill(hdc, RECT{x, y0, x + 1, y1}, colorIndex); }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// There is no check for size: a rectangle narrower or lower than twice `by` comes out inverted, so
// a width of 1 inset by 1 becomes -1. Callers that need a real area test the result.
RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// One-pixel bevel: `topLeft` along the top and left, `bottomRight` along the
// bottom and right (which own the two far corners).
RECT Bevel(HDC hdc, const RECT& r, int topLeft, int bottomRight)
{
    // An empty or inverted rectangle comes back unchanged, so nested bevels on a tiny area stop
    // shrinking it.
    if (Width(r) <= 0 || Height(r) <= 0)
        return r;
    // The light lines stop one pixel short of the top right and bottom left corners, which the
    // full-length lines below then fill in their own colour.
    HLine(hdc, r.left, r.right - 1, r.top, topLeft);
    VLine(hdc, r.left, r.top, r.bottom - 1, topLeft);
    HLine(hdc, r.left, r.right, r.bottom - 1, bottomRight);
    VLine(hdc, r.right - 1, r.top, r.bottom, bottomRight);
    // The area inside the bevel, which DrawEdge passes on as the rectangle of a second bevel.
    return Inset(r, 1);
}

void Outline(HDC hdc, const RECT& r, int colorIndex) { FrameRect(hdc, &r, GetSysColorBrush(colorIndex)); }

void SelectSystemFont(HDC hdc) { SelectObject(hdc, GetStockObject(SYSTEM_FONT)); }

// Measures the font selected at the time of the call, so select the font first.
int TextHeight(HDC hdc)
{
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    return tm.tmHeight;
}

// The width of text as DrawText shows it (access-key marks take no room).
int PrefixedTextWidth(HDC hdc, const char* text, int length)
{
    // Unlike DrawLabel, a length of -1 measures as nothing here, so callers pass the real length.
    if (!text || length <= 0)
        return 0;
    // DT_CALCRECT only measures. With the rectangle starting at zero, its right edge is the width
    // itself.
    RECT r{0, 0, 0, 0};
    DrawText(hdc, text, length, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right;
}

// Leaves its text colour and transparent background mode set in the context, and relies on the
// caller's StateGuard to undo them. A length of -1 means the text runs to its terminating zero,
// while 0 draws nothing.
void DrawLabel(HDC hdc, const RECT& r, const char* text, int length, COLORREF color, UINT format)
{
    if (!text || length == 0)
        return;
    SetTextColor(hdc, color);
    SetBkMode(hdc, TRANSPARENT);
    // DrawText takes a rectangle it may write to, so it gets a copy.
    RECT area = r;
    DrawText(hdc, text, length, &area, format);
}

// Text drawn twice, highlight below-right and shadow on top: the etched look
// of something that cannot be chosen.
void DrawEtchedLabel(HDC hdc, const RECT& r, const char* text, int length, UINT format)
{
    // The highlight goes first so that the grey text covers it wherever the two overlap, leaving
    // only a light rim below and to the right.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    DrawLabel(hdc, shifted, text, length, GetSysColor(COLOR_BTNHIGHLIGHT), format);
    DrawLabel(hdc, r, text, length, GetSysColor(COLOR_GRAYTEXT), format);
}

// The mark has a fixed size, and the rectangle only supplies its centre. In a 16 by 16 box at the
// origin the centre is 8, 8 and the first stroke runs from 5, 7 by way of 7, 9 towards 12, 4. The
// second pass repeats it one row lower.
void CheckMarkShape(HDC hdc, const RECT& r, COLORREF color)
{
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    SolidPen pen(color);
    HGDIOBJ old = SelectObject(hdc, pen);
    // A short stroke down to the right, then a long one up to the right,
    // each two pixels thick.
    for (int dy = 0; dy < 2; ++dy) {
        MoveTo(hdc, cx - 3, cy - 1 + dy);
        LineTo(hdc, cx - 1, cy + 1 + dy);
        LineTo(hdc, cx + 4, cy - 4 + dy);
    }
    // Takes the pen out of the context before its destructor runs, since that may delete it.
    SelectObject(hdc, old);
}

// Builds the arrow from one-pixel strips, starting at the tip and widening by two pixels a step.
// For a 16 by 16 area the base is 7 and the depth 4, so the strips are 1, 3, 5 and 7 pixels wide.
void Triangle(HDC hdc, const RECT& r, Direction direction, COLORREF color)
{
    int size = std::min(Width(r), Height(r));
    // Setting the lowest bit keeps the base odd, so the tip is a single pixel on the centre line.
    // The minimum of 3 still gives a two-strip arrow in a very small area.
    int base = std::max(3, ((size - 3) / 2) | 1);
    int depth = (base + 1) / 2;
    int cx = r.left + Width(r) / 2;
    int cy = r.top + Height(r) / 2;
    SolidBrush brush(color);
    for (int i = 0; i < depth; ++i) {
        int half = i; // row i is 2i + 1 pixels wide
        RECT row{};
        // Up and Left step away from the tip with rising coordinates, Down and Right with falling
        // ones. The different offsets keep both kinds on the same pixels: with depth 4 and a
        // centre of 8, Up fills rows 6 to 9 and Down fills 9 back to 6.
        switch (direction) {
        case Direction::Up:
            row = RECT{cx - half, cy - depth / 2 + i, cx + half + 1, cy - depth / 2 + i + 1};
            break;
        case Direction::Down:
            row = RECT{cx - half, cy + (depth - 1) / 2 - i, cx + half + 1, cy + (depth - 1) / 2 - i + 1};
            break;
        case Direction::Left:
            row = RECT{cx - depth / 2 + i, cy - half, cx - depth / 2 + i + 1, cy + half + 1};
            break;
        case Direction::Right:
            row = RECT{cx + (depth - 1) / 2 - i, cy - half, cx + (depth - 1) / 2 - i + 1, cy + half + 1};
            break;
        }
        FillRect(hdc, &row, brush);
    }
}

constexpr int SizeMarkDistance = 22; // from a corner of a sizable frame to its mark
constexpr int MenuBarPadding = 8;
// The measuring and drawing of popup items both use these two margins, so a change here moves both
// together. The left one holds the check mark, the right one the submenu arrow.
constexpr int PopupCheckMargin = 16;
constexpr int PopupRightMargin = 16;
constexpr int SeparatorHeight = 8;

} // namespace

// --- Edges and frames ------------------------------------------------------------

RECT DrawEdge(HDC hdc, const RECT& r, Edge edge)
{
    StateGuard guard(hdc);
    switch (edge) {
    case Edge::Raised:
        // The inner call runs first and draws the outer ring. Its result, one pixel smaller, is
        // where the second ring goes, so the two thick edges return an area inset by 2 and the
        // thin ones by 1.
        return Bevel(hdc, Bevel(hdc, r, COLOR_BTNFACE, COLOR_WINDOWFRAME), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    case Edge::Sunken:
        return Bevel(hdc, Bevel(hdc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT), COLOR_WINDOWFRAME, COLOR_BTNFACE);
    case Edge::ThinRaised:
        return Bevel(hdc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    case Edge::ThinSunken:
        return Bevel(hdc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
    // Reached only for a value outside the cases above; nothing is drawn and the area is
    // unchanged.
    return r;
}

// The 4 is made up of an outer line, two pixels of coloured band and an inner line, which is how
// DrawWindowFrame paints it. Keep the two in step.
int FrameThickness(Frame frame)
{
    switch (frame) {
    case Frame::Sizable:
    case Frame::Dialog:
        return 4;
    case Frame::Border:
        return 1;
    }
    return 0;
}

RECT DrawWindowFrame(HDC hdc, const RECT& outer, Frame frame, bool active)
{
    StateGuard guard(hdc);
    int thickness = FrameThickness(frame);
    Outline(hdc, outer, COLOR_WINDOWFRAME);
    if (frame == Frame::Border)
        return Inset(outer, 1);
    int band = frame == Frame::Sizable ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                       : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // With a thickness of 4 this draws the rings at insets 1 and 2, leaving inset 3 for the inner
    // line.
    for (int i = 1; i < thickness - 1; ++i)
        Outline(hdc, Inset(outer, i), band);
    RECT inner = Inset(outer, thickness - 1);
    Outline(hdc, inner, COLOR_WINDOWFRAME);
    // The frame must be more than 44 pixels each way or the marks of opposite corners would pass
    // one another. At a width of 45 both fall on column 22; at 100 they are on columns 22 and 77.
    if (frame == Frame::Sizable && Width(outer) > 2 * SizeMarkDistance && Height(outer) > 2 * SizeMarkDistance) {
        int d = SizeMarkDistance;
        // Across the top and bottom bands near each corner, then across the sides.
        for (int x : {outer.left + d, outer.right - 1 - d}) {
            // The marks cross the whole thickness of the frame, so they are drawn after the band
            // and lines they lie on.
            VLine(hdc, x, outer.top, outer.top + thickness, COLOR_WINDOWFRAME);
            VLine(hdc, x, outer.bottom - thickness, outer.bottom, COLOR_WINDOWFRAME);
        }
        for (int y : {outer.top + d, outer.bottom - 1 - d}) {
            HLine(hdc, outer.left, outer.left + thickness, y, COLOR_WINDOWFRAME);
            HLine(hdc, outer.right - thickness, outer.right, y, COLOR_WINDOWFRAME);
        }
    }
    return Inset(outer, thickness);
}

// --- Buttons -------------------------------------------------------------------

RECT DrawPushButtonFace(HDC hdc, const RECT& r, unsigned state)
{
    StateGuard guard(hdc);
    // Too small for an outline: nothing is drawn, and the whole rectangle is returned as the
    // content.
    if (Width(r) < 2 || Height(r) < 2)
        return r;
    // A black outline with its corner pixels left out, so the button looks
    // rounded; the default button's outline is a pixel heavier.
    HLine(hdc, r.left + 1, r.right - 1, r.top, COLOR_WINDOWFRAME);
    HLine(hdc, r.left + 1, r.right - 1, r.bottom - 1, COLOR_WINDOWFRAME);
    VLine(hdc, r.left, r.top + 1, r.bottom - 1, COLOR_WINDOWFRAME);
    VLine(hdc, r.right - 1, r.top + 1, r.bottom - 1, COLOR_WINDOWFRAME);
    RECT inner = Inset(r, 1);
    // The extra ring is taken from the face, so a default button has a content area one pixel
    // smaller on each side.
    if (state & ButtonDefault) {
        Outline(hdc, inner, COLOR_WINDOWFRAME);
        inner = Inset(inner, 1);
    }
    Fill(hdc, inner, COLOR_BTNFACE);
    RECT content = inner;
    if (state & ButtonPressed) {
        HLine(hdc, inner.left, inner.right, inner.top, COLOR_BTNSHADOW);
        VLine(hdc, inner.left, inner.top, inner.bottom, COLOR_BTNSHADOW);
        // Pressed content starts one pixel further in and runs to the far edges, which moves a
        // centred label down and right. With a face 20 wide the content goes from 1..18 to 2..20,
        // so a label 10 wide moves from 4 to 6.
        content = RECT{inner.left + 2, inner.top + 2, inner.right, inner.bottom};
    } else {
        // Light from the top left: one pixel of highlight, two of shadow.
        HLine(hdc, inner.left, inner.right - 1, inner.top, COLOR_BTNHIGHLIGHT);
        VLine(hdc, inner.left, inner.top, inner.bottom - 1, COLOR_BTNHIGHLIGHT);
        HLine(hdc, inner.left, inner.right, inner.bottom - 1, COLOR_BTNSHADOW);
        VLine(hdc, inner.right - 1, inner.top, inner.bottom, COLOR_BTNSHADOW);
        // The second shadow line starts one pixel in, so the highlight on the left column is not
        // overwritten; the one on the right does the same for the top row.
        HLine(hdc, inner.left + 1, inner.right - 1, inner.bottom - 2, COLOR_BTNSHADOW);
        VLine(hdc, inner.right - 2, inner.top + 1, inner.bottom - 1, COLOR_BTNSHADOW);
        content = RECT{inner.left + 1, inner.top + 1, inner.right - 2, inner.bottom - 2};
    }
    return content;
}

void DrawButtonFocus(HDC hdc, const RECT& content)
{
    // An area of 4 pixels or less in either direction leaves nothing after the inset, and no focus
    // rectangle is drawn.
    RECT focus = Inset(content, 2);
    if (Width(focus) > 0 && Height(focus) > 0)
        DrawFocusRect(hdc, &focus);
}

// The face is drawn first, and the content area it returns places the label, so a pressed button
// moves its text without further work here. The label uses the font the caller has selected.
void DrawPushButton(HDC hdc, const RECT& r, const char* text, unsigned state)
{
    RECT content = DrawPushButtonFace(hdc, r, state);
    StateGuard guard(hdc);
    int length = text ? int(std::strlen(text)) : 0;
    int textWidth = PrefixedTextWidth(hdc, text, length);
    int textHeight = TextHeight(hdc);
    // Text wider than the content gives a negative margin and starts left of it: 60 pixels of text
    // in 40 start at -10, so both ends are cut alike.
    RECT label{content.left + (Width(content) - textWidth) / 2, content.top + (Height(content) - textHeight) / 2, 0, 0};
    label.right = label.left + textWidth;
    label.bottom = label.top + textHeight;
    // The label is drawn with DT_NOCLIP, so this region is what keeps long text off the button's
    // border. The guard brings the caller's clipping back.
    IntersectClipRect(hdc, content.left, content.top, content.right, content.bottom);
    if (state & ButtonDisabled)
        DrawEtchedLabel(hdc, label, text, length, DT_SINGLELINE | DT_NOCLIP);
    else
        DrawLabel(hdc, label, text, length, GetSysColor(COLOR_BTNTEXT), DT_SINGLELINE | DT_NOCLIP);
    // With text, the focus rectangle hugs the label but stays at least one pixel inside the
    // content. Without text it follows the content area instead.
    if ((state & ButtonFocused) && length > 0) {
        RECT focus{label.left - 2, label.top, label.right + 2, label.bottom};
        focus = RECT{std::max(focus.left, content.left + 1), std::max(focus.top, content.top + 1),
                     std::min(focus.right, content.right - 1), std::min(focus.bottom, content.bottom - 1)};
        DrawFocusRect(hdc, &focus);
    } else if (state & ButtonFocused) {
        DrawButtonFocus(hdc, content);
    }
}

void DrawCheckMark(HDC hdc, const RECT& r, bool enabled)
{
    StateGuard guard(hdc);
    CheckMarkShape(hdc, r, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void DrawCheckBox(HDC hdc, const RECT& box, bool checked, bool pressed, bool enabled)
{
    StateGuard guard(hdc);
    Outline(hdc, box, enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
    RECT inside = Inset(box, 1);
    // The fill comes before the cross, and an unchecked box is finished after it.
    Fill(hdc, inside, pressed ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!checked)
        return;
    SolidPen pen(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, inside.left, inside.top);
    // LineTo leaves out its end point, so the ends are given one step beyond the last pixel. With
    // a box of 0..13 the inside is 1..12: the first stroke ends on 11, 11 and the second, aimed at
    // 0, 12, ends on 1, 11.
    LineTo(hdc, inside.right, inside.bottom);
    MoveTo(hdc, inside.right - 1, inside.top);
    LineTo(hdc, inside.left - 1, inside.bottom);
    SelectObject(hdc, old);
}

void DrawRadioButton(HDC hdc, const RECT& box, bool selected, bool pressed, bool enabled)
{
    StateGuard guard(hdc);
    // Declared after the guard, the pen is destroyed before the guard restores the context. That
    // is why the old pen is put back by hand at the end.
    SolidPen pen(GetSysColor(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    Ellipse(hdc, box.left, box.top, box.right, box.bottom);
    if (selected) {
        // The dot has no outline of its own; the brush alone paints it over the middle third of
        // the circle.
        SelectObject(hdc, GetStockObject(NULL_PEN));
        SelectObject(hdc, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        int w = Width(box), h = Height(box);
        // NULL_PEN fills one pixel short on the right and bottom, hence + 1.
        Ellipse(hdc, box.left + w / 3, box.top + h / 3, box.right - w / 3 + 1, box.bottom - h / 3 + 1);
    }
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

// --- Arrows and scroll bars ----------------------------------------------------------

void DrawArrow(HDC hdc, const RECT& r, Direction direction, bool enabled)
{
    StateGuard guard(hdc);
    if (enabled) {
        Triangle(hdc, r, direction, GetSysColor(COLOR_BTNTEXT));
        return;
    }
    // The disabled arrow is etched like disabled text: a highlight copy one pixel down and right,
    // then the shadow-coloured arrow over it.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    Triangle(hdc, shifted, direction, GetSysColor(COLOR_BTNHIGHLIGHT));
    Triangle(hdc, r, direction, GetSysColor(COLOR_BTNSHADOW));
}

namespace {

struct Track {
    int start = 0;  // first pixel of the track along the bar
    int length = 0; // pixels
    int thumbSize = 0;
    int64_t range = 0; // positions the thumb can take, less one (a full 32-bit range needs 33 bits)
};

// Reduces both orientations to one direction along the bar. It reads layout.track, so that must be
// set first, and the same thickness must be given wherever results are to agree.
Track TrackOf(const ScrollBarLayout& layout, Orientation orientation, const ScrollBarState& state, int thickness)
{
    Track t;
    bool vertical = orientation == Orientation::Vertical;
    t.start = vertical ? layout.track.top : layout.track.left;
    t.length = vertical ? Height(layout.track) : Width(layout.track);
    // Widened before subtracting, because the distance between the extremes of a 32-bit range does
    // not fit in an int.
    const int64_t span = int64_t(state.max) - state.min;
    if (state.page > 0) {
        // With a page, the last position is the one that shows the final page. For 0 to 99 and a
        // page of 10 the range is 90, and on a 200-pixel track the thumb takes 200 * 10 / 100 = 20
        // pixels.
        t.range = std::max<int64_t>(0, span - state.page + 1);
        // The thumb does not shrink below half the bar's thickness, so it can still be caught in a
        // long document. The inner max keeps the divisor positive when max is below min.
        t.thumbSize = std::max(thickness / 2, int(int64_t(t.length) * state.page / std::max<int64_t>(1, span + 1)));
    } else {
        // Without a page size the thumb is as long as the bar is thick, and positions run over the
        // whole span.
        t.range = span;
        t.thumbSize = thickness;
    }
    return t;
}

} // namespace

// The one source of scroll bar geometry: drawing, hit testing and turning a drag into a position
// all start here, so what is seen is what the mouse meets.
ScrollBarLayout LayoutScrollBar(const RECT& bar, Orientation orientation, const ScrollBarState& state)
{
    ScrollBarLayout layout;
    bool vertical = orientation == Orientation::Vertical;
    int thickness = vertical ? Width(bar) : Height(bar);
    int along = vertical ? Height(bar) : Width(bar);
    // On a short bar the arrows share the length equally. A bar 16 thick and 20 long gets two
    // arrows of 10 and no track.
    int arrow = std::min(thickness, along / 2);
    if (vertical) {
        layout.lineUp = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
        layout.lineDown = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
        layout.track = RECT{bar.left, layout.lineUp.bottom, bar.right, layout.lineDown.top};
    } else {
        layout.lineUp = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
        layout.lineDown = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
        layout.track = RECT{layout.lineUp.right, bar.top, layout.lineDown.left, bar.bottom};
    }
    Track t = TrackOf(layout, orientation, state, thickness);
    // No thumb is set when there is nothing to scroll or no room for it; users detect this with
    // IsRectEmpty. Past this point the range is above zero, so the division below is sound.
    if (!state.enabled || state.max <= state.min || t.range <= 0 || t.thumbSize > t.length || t.length <= 0)
        return layout;
    int travel = t.length - t.thumbSize;
    int offset;
    // A drag offset of zero or more overrides the position, so the thumb follows the mouse by
    // pixels rather than jumping between positions. A negative one means no drag.
    if (state.dragOffset >= 0) {
        offset = std::clamp(state.dragOffset, 0, travel);
    } else {
        const int64_t pos = std::clamp<int64_t>(int64_t(state.pos) - state.min, 0, t.range);
        // Multiplied in 64 bits, as travel times a large range would overflow an int. With a
        // travel of 180 and a range of 90, position 45 puts the thumb at offset 90.
        offset = int(int64_t(travel) * pos / t.range);
    }
    if (vertical)
        layout.thumb = RECT{bar.left, t.start + offset, bar.right, t.start + offset + t.thumbSize};
    else
        layout.thumb = RECT{t.start + offset, bar.top, t.start + offset + t.thumbSize, bar.bottom};
    return layout;
}

ScrollPart HitTestScrollBar(const RECT& bar, Orientation orientation, const ScrollBarState& state, POINT p)
{
    auto inside = [&](const RECT& r) { return PtInRect(&r, p) != FALSE; };
    if (!inside(bar))
        return ScrollPart::None;
    ScrollBarLayout layout = LayoutScrollBar(bar, orientation, state);
    if (inside(layout.lineUp))
        return ScrollPart::LineUp;
    if (inside(layout.lineDown))
        return ScrollPart::LineDown;
    // With no thumb, a click on the track has nothing to page towards.
    if (IsRectEmpty(&layout.thumb))
        return ScrollPart::None;
    if (inside(layout.thumb))
        return ScrollPart::Thumb;
    // The point is already known to be in the bar but in neither arrow nor the thumb, so comparing
    // it with the thumb's near edge settles the side.
    bool before = orientation == Orientation::Vertical ? p.y < layout.thumb.top : p.x < layout.thumb.left;
    return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// The reverse of the offset computed in LayoutScrollBar, for a thumb offset in pixels from the
// start of the track.
int ScrollPosFromThumbOffset(const RECT& bar, Orientation orientation, const ScrollBarState& state, int offset)
{
    ScrollBarLayout layout = LayoutScrollBar(bar, orientation, state);
    bool vertical = orientation == Orientation::Vertical;
    Track t = TrackOf(layout, orientation, state, vertical ? Width(bar) : Height(bar));
    int travel = t.length - t.thumbSize;
    // A thumb that fills the track cannot move, and dividing by its travel would fail.
    if (travel <= 0 || t.range <= 0)
        return state.min;
    offset = std::clamp(offset, 0, travel);
    // Half the travel is added to round to the nearest position. With travel 180 and range 90,
    // offset 90 gives 8190 / 180 = 45. Offset 180 gives exactly the range, so the result does not
    // pass max.
    return int(state.min + (int64_t(offset) * t.range + travel / 2) / travel);
}

namespace {

void DrawArrowBox(HDC hdc, const RECT& box, Direction direction, bool pressed, bool enabled)
{
    Outline(hdc, box, COLOR_WINDOWFRAME);
    RECT inner = Inset(box, 1);
    Fill(hdc, inner, COLOR_BTNFACE);
    RECT arrow = inner;
    if (pressed) {
        HLine(hdc, inner.left, inner.right, inner.top, COLOR_BTNSHADOW);
        VLine(hdc, inner.left, inner.top, inner.bottom, COLOR_BTNSHADOW);
        // All four sides move together, so the arrow keeps its size and only shifts by one pixel.
        arrow = RECT{inner.left + 1, inner.top + 1, inner.right + 1, inner.bottom + 1};
    } else {
        Bevel(hdc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    DrawArrow(hdc, arrow, direction, enabled);
}

} // namespace

void DrawScrollBar(HDC hdc, const RECT& bar, Orientation orientation, const ScrollBarState& state)
{
    StateGuard guard(hdc);
    ScrollBarLayout layout = LayoutScrollBar(bar, orientation, state);
    bool vertical = orientation == Orientation::Vertical;
    // The track is filled across the bar's full thickness, so the outline has to come after it.
    Fill(hdc, layout.track, COLOR_SCROLLBAR);
    Outline(hdc, bar, COLOR_WINDOWFRAME);
    if (!IsRectEmpty(&layout.thumb)) {
        // The part of the track the mouse holds shows dark.
        RECT held{};
        if (state.pressed == ScrollPart::PageUp)
            held = vertical ? RECT{bar.left, layout.track.top, bar.right, layout.thumb.top}
                            : RECT{layout.track.left, bar.top, layout.thumb.left, bar.bottom};
        else if (state.pressed == ScrollPart::PageDown)
            held = vertical ? RECT{bar.left, layout.thumb.bottom, bar.right, layout.track.bottom}
                            : RECT{layout.thumb.right, bar.top, layout.track.right, bar.bottom};
        // If no page area is held the rectangle is still all zeros and this paints nothing. The
        // thumb is drawn afterwards, so its outline lies over the end of the dark area.
        Fill(hdc, held, COLOR_WINDOWFRAME);
        Outline(hdc, layout.thumb, COLOR_WINDOWFRAME);
        RECT face = Inset(layout.thumb, 1);
        Fill(hdc, face, COLOR_BTNFACE);
        Bevel(hdc, face, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    // The arrows are greyed when the bar is disabled or has a single position.
    bool canMove = state.enabled && state.max > state.min;
    DrawArrowBox(hdc, layout.lineUp, vertical ? Direction::Up : Direction::Left,
                 state.pressed == ScrollPart::LineUp, canMove);
    DrawArrowBox(hdc, layout.lineDown, vertical ? Direction::Down : Direction::Right,
                 state.pressed == ScrollPart::LineDown, canMove);
}

// --- Captions and caption buttons ----------------------------------------------------

void DrawCaption(HDC hdc, const RECT& caption, const RECT& textArea, const char* text, bool active)
{
    StateGuard guard(hdc);
    if (Height(caption) <= 0)
        return;
    // The bottom row is left for the dividing line below, and the text area is cut short for the
    // same reason.
    Fill(hdc, RECT{caption.left, caption.top, caption.right, caption.bottom - 1},
         active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    HLine(hdc, caption.left, caption.right, caption.bottom - 1, COLOR_WINDOWFRAME);
    if (!text || !*text)
        return;
    SelectSystemFont(hdc);
    RECT area{textArea.left, textArea.top, textArea.right, std::min(textArea.bottom, caption.bottom - 1)};
    // A length of -1 takes the text up to its end, and DT_NOPREFIX shows an ampersand in a title
    // as itself.
    DrawLabel(hdc, area, text, -1, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawControlMenuBox(HDC hdc, const RECT& box, bool pressed)
{
    StateGuard guard(hdc);
    if (Width(box) < 4 || Height(box) < 4)
        return;
    // A separator line on the right and the caption's line at the bottom.
    RECT face{box.left, box.top, box.right - 1, box.bottom - 1};
    Fill(hdc, face, COLOR_BTNFACE);
    VLine(hdc, box.right - 1, box.top, box.bottom, COLOR_WINDOWFRAME);
    HLine(hdc, box.left, box.right, box.bottom - 1, COLOR_WINDOWFRAME);
    int barWidth = std::max(3, Width(face) - 5);
    int barHeight = 3;
    // The extra 1 leaves room for the shadow to the right of the bar. A box 20 wide has a face of
    // 19 and a bar of 14, which starts 2 pixels in.
    int x = face.left + (Width(face) - barWidth - 1) / 2;
    int y = face.top + (Height(face) - barHeight - 1) / 2;
    RECT bar{x, y, x + barWidth, y + barHeight};
    Outline(hdc, bar, COLOR_WINDOWFRAME);
    Fill(hdc, Inset(bar, 1), COLOR_BTNHIGHLIGHT);
    HLine(hdc, bar.left + 1, bar.right + 1, bar.bottom, COLOR_BTNSHADOW);
    VLine(hdc, bar.right, bar.top + 1, bar.bottom, COLOR_BTNSHADOW);
    // Inverting comes last so that it takes in the bar and its shadow. The separator lines lie
    // outside the face and keep their colour.
    if (pressed)
        InvertRect(hdc, &face);
}

void DrawCaptionButton(HDC hdc, const RECT& box, CaptionButton button, bool pressed)
{
    StateGuard guard(hdc);
    if (Width(box) < 4 || Height(box) < 4)
        return;
    // A separator line on the left and the caption's line at the bottom.
    VLine(hdc, box.left, box.top, box.bottom, COLOR_WINDOWFRAME);
    HLine(hdc, box.left, box.right, box.bottom - 1, COLOR_WINDOWFRAME);
    RECT face{box.left + 1, box.top, box.right, box.bottom - 1};
    Fill(hdc, face, COLOR_BTNFACE);
    RECT content = face;
    if (pressed) {
        HLine(hdc, face.left, face.right, face.top, COLOR_BTNSHADOW);
        VLine(hdc, face.left, face.top, face.bottom, COLOR_BTNSHADOW);
        // Shifted without changing size, so the arrow moves one pixel down and right while
        // pressed.
        content = RECT{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
    } else {
        HLine(hdc, face.left, face.right - 1, face.top, COLOR_BTNHIGHLIGHT);
        VLine(hdc, face.left, face.top, face.bottom - 1, COLOR_BTNHIGHLIGHT);
        HLine(hdc, face.left, face.right, face.bottom - 1, COLOR_BTNSHADOW);
        VLine(hdc, face.right - 1, face.top, face.bottom, COLOR_BTNSHADOW);
        HLine(hdc, face.left + 1, face.right - 1, face.bottom - 2, COLOR_BTNSHADOW);
        VLine(hdc, face.right - 2, face.top + 1, face.bottom - 1, COLOR_BTNSHADOW);
    }
    switch (button) {
    case CaptionButton::Minimize:
        DrawArrow(hdc, content, Direction::Down, true);
        break;
    case CaptionButton::Maximize:
        DrawArrow(hdc, content, Direction::Up, true);
        break;
    case CaptionButton::Restore: {
        // The arrows get the upper and lower half, sharing the middle row. With content 18 high,
        // Up is given rows 1 to 9 and Down rows 9 to 16, and both come out small enough not to
        // touch.
        int mid = (content.top + content.bottom) / 2;
        DrawArrow(hdc, RECT{content.left, content.top + 1, content.right, mid + 1}, Direction::Up, true);
        DrawArrow(hdc, RECT{content.left, mid, content.right, content.bottom - 1}, Direction::Down, true);
        break;
    }
    }
}

// --- Menus ---------------------------------------------------------------------------

SIZE MeasureMenuBarItem(HDC hdc, const char* text)
{
    StateGuard guard(hdc);
    SelectSystemFont(hdc);
    int length = text ? int(std::strlen(text)) : 0;
    // The width is that of the system font, which DrawMenuBarItem also selects, with padding on
    // both sides.
    return SIZE{PrefixedTextWidth(hdc, text, length) + 2 * MenuBarPadding, TextHeight(hdc) + 2};
}

SIZE MeasurePopupMenuItem(HDC hdc, const char* text, unsigned state)
{
    // A separator asks for no width, so it does not widen the menu.
    if (state & MenuItemSeparator)
        return SIZE{0, SeparatorHeight};
    StateGuard guard(hdc);
    SelectSystemFont(hdc);
    std::string label = text ? text : "";
    size_t tab = label.find('\t');
    // A tab divides the name from the accelerator. Without one, find returns npos and substr takes
    // the whole label.
    std::string name = label.substr(0, tab);
    int width = PopupCheckMargin + PrefixedTextWidth(hdc, name.c_str(), int(name.size())) + PopupRightMargin;
    if (tab != std::string::npos) {
        std::string accelerator = label.substr(tab + 1);
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        // Two average characters keep the columns apart. A name of 40, an accelerator of 30 and an
        // average of 8 give 16 + 40 + 16 + 16 + 30 = 118.
        width += 2 * tm.tmAveCharWidth + PrefixedTextWidth(hdc, accelerator.c_str(), int(accelerator.size()));
    }
    return SIZE{width, TextHeight(hdc) + 2};
}

void DrawMenuBarItem(HDC hdc, const RECT& r, const char* text, unsigned state)
{
    StateGuard guard(hdc);
    SelectSystemFont(hdc);
    bool highlighted = state & MenuItemHighlighted;
    Fill(hdc, r, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    // Grey wins over the highlight colour for the text, while the background still shows the
    // highlight.
    int color = state & MenuItemGrayed ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    DrawLabel(hdc, r, text, -1, GetSysColor(color), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawPopupMenuItem(HDC hdc, const RECT& r, const char* text, unsigned state)
{
    StateGuard guard(hdc);
    if (state & MenuItemSeparator) {
        Fill(hdc, r, COLOR_MENU);
        // The two lines straddle the middle: in an item 8 high they fall on rows 3 and 4.
        int y = r.top + Height(r) / 2 - 1;
        HLine(hdc, r.left, r.right, y, COLOR_BTNSHADOW);
        HLine(hdc, r.left, r.right, y + 1, COLOR_BTNHIGHLIGHT);
        return;
    }
    SelectSystemFont(hdc);
    bool highlighted = state & MenuItemHighlighted;
    bool grayed = state & MenuItemGrayed;
    Fill(hdc, r, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    COLORREF textColor = GetSysColor(grayed ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (state & MenuItemChecked)
        CheckMarkShape(hdc, RECT{r.left, r.top, r.left + PopupCheckMargin, r.bottom}, textColor);

    std::string label = text ? text : "";
    size_t tab = label.find('\t');
    std::string name = label.substr(0, tab);
    // Name and accelerator share this one area, aligned left and right. They stay apart when the
    // item is at least as wide as MeasurePopupMenuItem asked for.
    RECT nameArea{r.left + PopupCheckMargin, r.top, r.right - PopupRightMargin, r.bottom};
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    auto draw = [&](const RECT& area, const std::string& s, UINT f) {
        // Etching is kept for the plain menu background; a highlighted grey item is drawn once, in
        // grey.
        if (grayed && !highlighted)
            DrawEtchedLabel(hdc, area, s.c_str(), int(s.size()), f);
        else
            DrawLabel(hdc, area, s.c_str(), int(s.size()), textColor, f);
    };
    draw(nameArea, name, format);
    if (tab != std::string::npos)
        draw(nameArea, label.substr(tab + 1), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (state & MenuItemSubmenu) {
        RECT arrow{r.right - PopupRightMargin, r.top, r.right, r.bottom};
        if (grayed && !highlighted)
            Triangle(hdc, RECT{arrow.left + 1, arrow.top + 1, arrow.right + 1, arrow.bottom + 1}, Direction::Right,
                     GetSysColor(COLOR_BTNHIGHLIGHT));
        // Drawn in the text colour, so the arrow follows the highlighted and greyed states of the
        // label.
        Triangle(hdc, arrow, Direction::Right, textColor);
    }
}

// Draws the border, clears the inside and returns it as the area left for the items.
RECT DrawPopupMenuFrame(HDC hdc, const RECT& r)
{
    StateGuard guard(hdc);
    Outline(hdc, r, COLOR_WINDOWFRAME);
    RECT inside = Inset(r, 1);
    Fill(hdc, inside, COLOR_MENU);
    return inside;
}

} // namespace platform::gdi::classic
