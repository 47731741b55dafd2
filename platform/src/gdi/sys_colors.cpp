// GetSysColor, SetSysColors and GetSysColorBrush. The table holds the
// original platform's default colour scheme; a brush from GetSysColorBrush
// belongs to the system and follows SetSysColors.

#include "gdi/sys_colors.h"

#include "gdi/objects.h"

#include <array>

namespace platform::gdi {

namespace {

// Keeps the current colour and a brush handle for each system colour in one static table, with
// both arrays sharing the COLOR_ index. InitSysColors must run before GetSysColorBrush has handles
// to give out; colours can be read earlier, since the table starts with the default scheme.
// SetSysColors changes a colour and its brush object together, so a handle given out before stays
// the same and takes on the new colour.
constexpr int SysColorCount = COLOR_BTNHIGHLIGHT + 1;

// Entries go by position, so their order must follow the COLOR_ values; an entry dropped from the
// end would become 0, which is black.
constexpr std::array<COLORREF, SysColorCount> DefaultScheme = {
    Rgb(0xC0, 0xC0, 0xC0), // COLOR_SCROLLBAR
    Rgb(0xC0, 0xC0, 0xC0), // COLOR_BACKGROUND
    Rgb(0x00, 0x00, 0x80), // COLOR_ACTIVECAPTION
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_INACTIVECAPTION
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_MENU
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_WINDOW
    Rgb(0x00, 0x00, 0x00), // COLOR_WINDOWFRAME
    Rgb(0x00, 0x00, 0x00), // COLOR_MENUTEXT
    Rgb(0x00, 0x00, 0x00), // COLOR_WINDOWTEXT
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_CAPTIONTEXT
    Rgb(0xC0, 0xC0, 0xC0), // COLOR_ACTIVEBORDER
    Rgb(0xC0, 0xC0, 0xC0), // COLOR_INACTIVEBORDER
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_APPWORKSPACE
    Rgb(0x00, 0x00, 0x80), // COLOR_HIGHLIGHT
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_HIGHLIGHTTEXT
    Rgb(0xC0, 0xC0, 0xC0), // COLOR_BTNFACE
    Rgb(0x80, 0x80, 0x80), // COLOR_BTNSHADOW
    Rgb(0x80, 0x80, 0x80), // COLOR_GRAYTEXT
    Rgb(0x00, 0x00, 0x00), // COLOR_BTNTEXT
    Rgb(0x00, 0x00, 0x00), // COLOR_INACTIVECAPTIONTEXT
    Rgb(0xFF, 0xFF, 0xFF), // COLOR_BTNHIGHLIGHT
};

struct SysColors {
    std::array<COLORREF, SysColorCount> colors = DefaultScheme;
    std::array<HBRUSH, SysColorCount> brushes{};
};

SysColors& Table()
{
    static SysColors table;
    return table;
}

bool ValidIndex(int index) { return index >= 0 && index < SysColorCount; }

} // namespace

void InitSysColors()
{
    SysColors& table = Table();
    table.colors = DefaultScheme;
    for (int i = 0; i < SysColorCount; ++i) {
        GdiObject brush{Brush{table.colors[size_t(i)], false}};
        brush.stock = true;
        table.brushes[size_t(i)] = AddObject(std::move(brush));
    }
}

void ShutdownSysColors()
{
    // Goes back to the default colours and zero handles; the brush objects themselves are not
    // deleted here.
    Table() = SysColors();
}

} // namespace platform::gdi

using namespace platform::gdi;

COLORREF GetSysColor(int index)
{
    return ValidIndex(index) ? Table().colors[size_t(index)] : 0;
}

void SetSysColors(int count, const int* indices, const COLORREF* colors)
{
    if (!indices || !colors)
        return;
    SysColors& table = Table();
    for (int i = 0; i < count; ++i) {
        int index = indices[i];
        // A bad index skips its own entry; the rest of the list is still applied.
        if (!ValidIndex(index))
            continue;
        // The top byte is dropped: 0x01C0C0C0 is stored as 0xC0C0C0.
        table.colors[size_t(index)] = colors[i] & 0xFFFFFF;
        if (Brush* brush = Lookup<Brush>(table.brushes[size_t(index)]))
            brush->color = table.colors[size_t(index)];
    }
}

HBRUSH GetSysColorBrush(int index)
{
    return ValidIndex(index) ? Table().brushes[size_t(index)] : 0;
}
