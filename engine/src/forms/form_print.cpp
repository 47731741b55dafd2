// Printing on a form: text straight onto its client area at CurrentX,
// CurrentY, in the form's font as it stands at each Print (so a handler sets
// FontBold and FontSize before each line), in ForeColor on the background
// that is there. Inside Paint it draws through the paint's context; outside
// it through the window's. A line break in the text starts a new line.

#include "forms/form_state.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace engine {

namespace {

bool SameFont(const FontDescription& a, const FontDescription& b)
{
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut;
}

HFONT PrintFont(FormState& s)
{
    if (!s.printFont || !SameFont(s.printFontMade, s.font)) {
        ReleasePrintFont(s);
        s.printFont = CreatePointFont(s.font.name.c_str(), s.font.size, s.font.bold ? FW_BOLD : FW_NORMAL,
                                      s.font.italic, s.font.underline, s.font.strikeOut);
        s.printFontMade = s.font;
    }
    return s.printFont;
}

// A context to print or measure with, in the form's font.
class FormDc {
public:
    explicit FormDc(FormState& s) : m_hwnd(s.hwnd), m_owned(s.paintDc == 0)
    {
        m_hdc = m_owned ? GetDC(m_hwnd) : s.paintDc;
        m_oldFont = SelectObject(m_hdc, PrintFont(s));
    }
    ~FormDc()
    {
        SelectObject(m_hdc, m_oldFont);
        if (m_owned)
            ReleaseDC(m_hwnd, m_hdc);
    }
    HDC Get() const { return m_hdc; }
    int LineHeight() const
    {
        TEXTMETRIC metrics;
        GetTextMetrics(m_hdc, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

private:
    HWND m_hwnd;
    bool m_owned;
    HDC m_hdc = 0;
    HGDIOBJ m_oldFont = 0;
};

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

void ReleasePrintFont(FormState& state)
{
    if (state.printFont)
        DeleteObject(state.printFont);
    state.printFont = 0;
}

void Form::Cls()
{
    Load();
    FormState& s = *m_state;
    s.currentX = s.currentY = 0;
    FormDc dc(s);
    RECT client;
    GetClientRect(s.hwnd, &client);
    HBRUSH brush = CreateSolidBrush(s.backColor);
    FillRect(dc.Get(), &client, brush);
    DeleteObject(brush);
}

void Form::Print(std::string_view text, PrintEnd end)
{
    Load();
    FormState& s = *m_state;
    FormDc dc(s);
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), s.foreColor);
    const LONG lineTwips = LONG(dc.LineHeight()) * TwipsPerPixel;
    std::vector<std::string_view> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        TextOut(dc.Get(), ToPixels(s.currentX), ToPixels(s.currentY), line.data(), int(line.size()));
        bool last = i + 1 == lines.size();
        if (!last || end == PrintEnd::NewLine) {
            s.currentX = 0;
            s.currentY += lineTwips;
        } else {
            SIZE size;
            GetTextExtentPoint(dc.Get(), line.data(), int(line.size()), &size);
            s.currentX += LONG(size.cx) * TwipsPerPixel;
        }
    }
}

LONG Form::TextHeight(std::string_view text)
{
    Load();
    FormDc dc(*m_state);
    return LONG(Lines(text).size()) * LONG(dc.LineHeight()) * TwipsPerPixel;
}

LONG Form::TextWidth(std::string_view text)
{
    Load();
    FormDc dc(*m_state);
    LONG widest = 0;
    for (std::string_view line : Lines(text)) {
        SIZE size;
        GetTextExtentPoint(dc.Get(), line.data(), int(line.size()), &size);
        widest = std::max(widest, LONG(size.cx));
    }
    return widest * TwipsPerPixel;
}

} // namespace engine
