// Label: a superclass of the platform's Static. Its text wraps at its right
// edge (Static's SS_LEFT, SS_CENTER and SS_RIGHT break words); '&' marks an
// access key. AutoSize fits the label to its text: with WordWrap the width
// stays and the height grows, without it the text stays on one line per
// line break and the label takes its width too.

#include "controls/builtin.h"
#include "controls/standard_lists.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <cstddef>

namespace engine::builtin {

namespace {

// The property records reach these fields by offsetof, and Data<LabelData> compares sizeof with
// the bytes the control holds, so a field's width has to match its property's HOST_DT type.
struct LabelData {
    int16_t alignment; // 0 left, 1 right, 2 centre
    int16_t autoSize;
    int16_t wordWrap;
} __attribute__((packed));

constexpr DWORD Data_ = HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA;

const HostPropertyInfo PCaption{"Caption", HOST_DT_STRING | HOST_PROP_SETMSG | HOST_PROP_GETMSG, 0, 0, 0, nullptr, 0};
// WM_NCCREATE builds the window style from the alignment, so the value has to be in the data
// before the window exists, which is what HOST_PROP_PREHWND is for.
const HostPropertyInfo PAlignment{"Alignment", HOST_DT_ENUM | Data_ | HOST_PROP_SETMSG | HOST_PROP_PREHWND,
                                  offsetof(LabelData, alignment), 0, 0,
                                  "0 - Left Justify\0" "1 - Right Justify\0" "2 - Center\0", 2};
const HostPropertyInfo PAutoSize{"AutoSize", HOST_DT_BOOL | Data_ | HOST_PROP_SETMSG, offsetof(LabelData, autoSize), 0,
                                 0, nullptr, 0};
const HostPropertyInfo PWordWrap{"WordWrap", HOST_DT_BOOL | Data_ | HOST_PROP_SETMSG, offsetof(LabelData, wordWrap), 0,
                                 0, nullptr, 0};

const HostPropertyEntry Properties[] = {
    ENGINE_PLACED_PROPERTIES,   HostOwnProperty(PCaption),  HostOwnProperty(PAlignment),
    HostOwnProperty(PAutoSize), HostOwnProperty(PWordWrap), HostEndOfProperties(),
};

const HostEventEntry Events[] = {
    HostStandardEvent(HOST_STDEVENT_CLICK), HostStandardEvent(HOST_STDEVENT_DBLCLICK), ENGINE_MOUSE_EVENTS,
    HostEndOfEvents(),
};

// The property's numbers are not the Static's: 1 means right here, while SS_CENTER is 1 and
// SS_RIGHT is 2. A value other than 1 or 2 gives left.
LONG AlignmentStyle(int16_t alignment) { return alignment == 1 ? SS_RIGHT : alignment == 2 ? SS_CENTER : SS_LEFT; }

// Measures the window's current text and sets the size through SetTwips. LabelProc does not refit
// on Width or Height, so this cannot loop. At 15 twips to the pixel, a line measured as 80 by 13
// pixels without WordWrap gives 1200 by 195 twips.
void FitToText(HCTL control, HWND hwnd)
{
    const LabelData* data = Data<LabelData>(control);
    ControlRecord* record = Record(control);
    if (!data || !data->autoSize || !hwnd || !record)
        return;
    std::string text = WindowText(hwnd);
    HDC hdc = GetDC(hwnd);
    // The DC does not come with the label's font, so that font is selected for the measurement;
    // the old one goes back before the DC is released.
    HGDIOBJ old = SelectObject(hdc, HGDIOBJ(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    RECT client;
    GetClientRect(hwnd, &client);
    RECT bounds{0, 0, data->wordWrap ? client.right : 0x7FFF, 0};
    // DT_CALCRECT draws nothing and only adjusts bounds. The right edge set above is the wrapping
    // limit with WordWrap, and without it just a width that is meant to be ample.
    DrawText(hdc, text.c_str(), int(text.size()), &bounds, DT_CALCRECT | (data->wordWrap ? DT_WORDBREAK : 0));
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    if (!data->wordWrap)
        SetTwips(control, HOST_STDPROP_WIDTH, LONG(bounds.right) * TwipsPerPixel);
    SetTwips(control, HOST_STDPROP_HEIGHT, LONG(bounds.bottom) * TwipsPerPixel);
}

LONG LabelProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        if (const LabelData* data = Data<LabelData>(control)) {
            // The alignment is a number in the low bits and not a set of flags, so the old bits
            // are cleared first: centre (1) combined with right (2) would give 3, another style
            // altogether.
            LONG style = (GetWindowLong(hwnd, GWL_STYLE) & ~0x0F) | AlignmentStyle(data->alignment);
            SetWindowLong(hwnd, GWL_STYLE, style);
            if (auto* create = reinterpret_cast<CREATESTRUCT*>(lParam))
                create->style = style;
        }
        break;
    case CTLM_GETPROPERTY:
        if (PropertyName(control, wParam) == "Caption") {
            *reinterpret_cast<intptr_t*>(lParam) = NewString(hwnd ? WindowText(hwnd) : "");
            return 0;
        }
        break;
    case CTLM_SETPROPERTY: {
        const std::string& name = PropertyName(control, wParam);
        if (name == "Caption") {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (hwnd) {
                SetWindowText(hwnd, text ? text : "");
                FitToText(control, hwnd);
            }
            return 0;
        }
        if (name == "Alignment" || name == "AutoSize" || name == "WordWrap") {
            // Default runs first because it stores the new value, and FitToText then reads
            // AutoSize and WordWrap from the data.
            LONG answer = Default(control, hwnd, msg, wParam, lParam);
            if (hwnd && name == "Alignment") {
                LONG style = (GetWindowLong(hwnd, GWL_STYLE) & ~0x0F) | AlignmentStyle(int16_t(lParam));
                SetWindowLong(hwnd, GWL_STYLE, style);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            FitToText(control, hwnd);
            return answer;
        }
        if (name == "FontName" || name == "FontSize" || name == "FontBold" || name == "FontItalic") {
            // The new font has to be in place before FitToText asks the window for it with
            // WM_GETFONT.
            LONG answer = Default(control, hwnd, msg, wParam, lParam);
            FitToText(control, hwnd);
            return answer;
        }
        break;
    }
    default: break;
    }
    return Default(control, hwnd, msg, wParam, lParam);
}

} // namespace

const HostModel& LabelModel()
{
    // The host is given this record's address, so it is a static that stays in place after the
    // call.
    static const HostModel model{HOST_VERSION_200, 0,          &LabelProc, 0,    SS_LEFT, sizeof(LabelData), 0,
                                 "Label",          "Label",    "Static",   Properties, Events, 0, 0,
                                 HOST_NO_VALUE_PROPERTY};
    return model;
}

} // namespace engine::builtin
