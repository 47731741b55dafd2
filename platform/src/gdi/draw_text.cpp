// DrawText: text laid out in a rectangle. Lines break at CR LF, LF and CR
// (unless DT_SINGLELINE) and, with DT_WORDBREAK, at the last blank that fits
// (a word wider than the whole line is broken between characters, so none
// of it is lost). "&x" draws x underlined and "&&" one "&" unless
// DT_NOPREFIX. Each line is aligned left, centred or right; a single line
// can be centred vertically or put at the bottom. DT_CALCRECT measures
// without drawing and sets the rectangle's right and bottom.

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/rect_math.h"
#include "gdi/text_paint.h"

#include <cstring>
#include <vector>

using namespace platform;
using namespace platform::gdi;

namespace {

struct LayoutChar {
    TextChar c;
    bool underlined = false;
};

struct Line {
    size_t begin = 0;
    size_t end = 0;
    int width = 0;
};

struct Options {
    UINT format = 0;
    int tabWidth = 0; // pixels between tab stops, 0 = tabs are not expanded
    bool prefixes = true;
    bool clip = true;
    bool measureOnly = false;
};

Options ReadFormat(UINT format, int aveCharWidth)
{
    Options o;
    o.format = format;
    int tabChars = 8;
    // With DT_TABSTOP the high byte is the number of characters per tab, and
    // the flags that live there cannot be given.
    if (format & DT_TABSTOP) {
        tabChars = (format >> 8) & 0xFF;
        o.format &= 0x00FF;
    }
    if (o.format & DT_EXPANDTABS)
        o.tabWidth = std::max(1, tabChars * aveCharWidth);
    o.prefixes = !(o.format & DT_NOPREFIX);
    o.clip = !(o.format & DT_NOCLIP);
    o.measureOnly = (o.format & DT_CALCRECT) != 0;
    return o;
}

std::vector<LayoutChar> ApplyPrefixes(const std::vector<TextChar>& chars, bool prefixes)
{
    std::vector<LayoutChar> out;
    out.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (prefixes && chars[i].code == U'&') {
            if (i + 1 >= chars.size())
                break;
            ++i;
            out.push_back(LayoutChar{chars[i], chars[i].code != U'&'});
            continue;
        }
        out.push_back(LayoutChar{chars[i], false});
    }
    return out;
}

class Layout {
public:
    Layout(SizedFont& font, const std::vector<LayoutChar>& chars, const Options& options)
        : m_font(font), m_chars(chars), m_options(options)
    {
    }

    // The advance of the character at i when it starts at x (from the line's start).
    int AdvanceAt(size_t i, int x) const
    {
        char32_t code = m_chars[i].c.code;
        if (code == U'\t' && m_options.tabWidth > 0)
            return (x / m_options.tabWidth + 1) * m_options.tabWidth - x;
        return CharAdvance(m_font, code);
    }

    int Measure(size_t begin, size_t end) const
    {
        int x = 0;
        for (size_t i = begin; i < end; ++i)
            x += AdvanceAt(i, x);
        return x;
    }

    std::vector<Line> Break(int maxWidth) const
    {
        std::vector<Line> lines;
        bool single = m_options.format & DT_SINGLELINE;
        bool wrap = !single && (m_options.format & DT_WORDBREAK);
        size_t i = 0;
        size_t n = m_chars.size();
        while (i < n) {
            size_t start = i;
            size_t lineEnd = n;
            size_t next = n;
            if (!single) {
                for (size_t j = i; j < n; ++j) {
                    char32_t code = m_chars[j].c.code;
                    if (code == U'\n' || code == U'\r') {
                        lineEnd = j;
                        next = j + 1;
                        if (code == U'\r' && j + 1 < n && m_chars[j + 1].c.code == U'\n')
                            next = j + 2;
                        break;
                    }
                }
            }
            // A break at the very end starts no further line.
            if (wrap)
                Wrap(start, lineEnd, maxWidth, lines);
            else
                lines.push_back(Line{start, lineEnd, Measure(start, lineEnd)});
            i = next;
        }
        return lines;
    }

private:
    static bool IsBlank(char32_t code) { return code == U' ' || code == U'\t'; }

    void Wrap(size_t start, size_t end, int maxWidth, std::vector<Line>& lines) const
    {
        if (start == end) {
            lines.push_back(Line{start, end, 0});
            return;
        }
        size_t i = start;
        while (i < end) {
            int x = 0;
            size_t j = i;
            size_t lastBlank = end; // index of a blank where the line may end
            while (j < end) {
                int advance = AdvanceAt(j, x);
                if (x + advance > maxWidth && j > i && !IsBlank(m_chars[j].c.code))
                    break;
                if (IsBlank(m_chars[j].c.code))
                    lastBlank = j;
                x += advance;
                ++j;
            }
            size_t lineEnd = j;
            size_t next = j;
            if (j < end && lastBlank != end && lastBlank > i) {
                lineEnd = lastBlank;
                next = lastBlank;
            }
            // Blanks at the break belong to no line.
            while (lineEnd > i && IsBlank(m_chars[lineEnd - 1].c.code))
                --lineEnd;
            while (next < end && IsBlank(m_chars[next].c.code))
                ++next;
            lines.push_back(Line{i, lineEnd, Measure(i, lineEnd)});
            i = next;
        }
    }

    SizedFont& m_font;
    const std::vector<LayoutChar>& m_chars;
    const Options& m_options;
};

} // namespace

int DrawText(HDC hdc, const char* text, int length, RECT* rect, UINT format)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || !rect || (!text && length != 0))
        return 0;
    if (length < 0)
        length = int(std::strlen(text));
    SelectedFont font = FontOfDc(*dc);
    const FontMetrics& metrics = font.sized->Metrics();
    Options options = ReadFormat(format, metrics.aveCharWidth);
    std::vector<LayoutChar> chars = ApplyPrefixes(DecodeText(text, length), options.prefixes);
    Layout layout(*font.sized, chars, options);
    std::vector<Line> lines = layout.Break(rect->right - rect->left);

    int lineHeight = metrics.Height();
    int total = int(lines.size()) * lineHeight;
    int top = rect->top;
    if (options.format & DT_SINGLELINE) {
        if (options.format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (options.format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }

    if (options.measureOnly) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    auto t = BeginDraw(hdc);
    if (!t)
        return top - rect->top + total;
    RECT clip = options.clip ? Intersect(t->clip, t->ToSurface(*rect)) : t->clip;
    TextPainter painter(*t, *font.sized, *font.logFont, clip);
    bool opaque = dc->state.bkMode == OPAQUE;
    std::vector<TextChar> run;
    std::vector<int> advances;
    int y = top;
    for (const Line& line : lines) {
        int x = rect->left;
        if (options.format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - line.width) / 2;
        else if (options.format & DT_RIGHT)
            x = rect->right - line.width;
        POINT at = t->ToSurface(x, y);
        if (opaque)
            painter.FillBackground(RECT{at.x, at.y, at.x + line.width, at.y + lineHeight});
        run.clear();
        advances.clear();
        int pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            int advance = layout.AdvanceAt(i, pen);
            bool tab = chars[i].c.code == U'\t' && options.tabWidth > 0;
            run.push_back(tab ? TextChar{U' ', 0, 1} : chars[i].c);
            advances.push_back(advance);
            if (chars[i].underlined)
                painter.Underline(at.x + pen, at.x + pen + advance, at.y);
            pen += advance;
        }
        painter.DrawChars(at.x, at.y, run, advances.data());
        y += lineHeight;
    }
    return top - rect->top + total;
}
