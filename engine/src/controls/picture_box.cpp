// PictureBox: a window of its own that shows a picture (a bitmap, or an
// icon drawn through its mask) at its top-left corner on its BackColor, and
// holds controls of its own (a form makes a container on it for them; its
// children's notifications go to the engine like a form's). BorderStyle 1
// draws a one-pixel frame inside its edge, and the picture starts inside
// it. AutoSize fits the box to its picture and frame. Align 1 docks it to
// the top edge of its form and 2 to the bottom: it then takes the form's
// whole width, also when the form is sized.

#include "controls/builtin.h"
#include "controls/standard_lists.h"

#include "engine/engine.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <cstddef>

namespace engine::builtin {

namespace {

struct PictureBoxData {
    HPIC picture;
    int16_t autoSize;
    int16_t borderStyle; // 0 none, 1 fixed single
    int16_t align;       // 0 none, 1 top, 2 bottom
} __attribute__((packed));

constexpr DWORD Data_ = HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SETMSG;

const HostPropertyInfo PPicture{"Picture", HOST_DT_PICTURE | Data_, offsetof(PictureBoxData, picture), 0, 0, nullptr, 0};
const HostPropertyInfo PAutoSize{"AutoSize", HOST_DT_BOOL | Data_ | HOST_PROP_SAVEDATA,
                                 offsetof(PictureBoxData, autoSize), 0, 0, nullptr, 0};
const HostPropertyInfo PBorderStyle{"BorderStyle", HOST_DT_ENUM | Data_ | HOST_PROP_SAVEDATA,
                                    offsetof(PictureBoxData, borderStyle), 0, 1, "0 - None\0" "1 - Fixed Single\0", 1};
const HostPropertyInfo PAlign{"Align", HOST_DT_ENUM | Data_ | HOST_PROP_SAVEDATA, offsetof(PictureBoxData, align), 0, 0,
                              "0 - None\0" "1 - Align Top\0" "2 - Align Bottom\0", 2};
const HostPropertyInfo PHwnd{"hWnd", HOST_DT_SHORT | HOST_PROP_GETMSG | HOST_PROP_NOSHOW, 0, 0, 0, nullptr, 0};

const HostPropertyEntry Properties[] = {
    ENGINE_PLACED_PROPERTIES,      HostOwnProperty(PPicture), HostOwnProperty(PAutoSize),
    HostOwnProperty(PBorderStyle), HostOwnProperty(PAlign),   HostOwnProperty(PHwnd),
    HostEndOfProperties(),
};

const HostEventInfo EPaint{"Paint", 0, 0, nullptr, "", 0};
const HostEventInfo EResize{"Resize", 0, 0, nullptr, "", 0};

const HostEventEntry Events[] = {
    HostStandardEvent(HOST_STDEVENT_CLICK), HostStandardEvent(HOST_STDEVENT_DBLCLICK), ENGINE_MOUSE_EVENTS,
    HostOwnEvent(EPaint), HostOwnEvent(EResize), HostEndOfEvents(),
};

int BorderOf(const PictureBoxData& data) { return data.borderStyle == 1 ? 1 : 0; }

void FitToPicture(HCTL control)
{
    const PictureBoxData* data = Data<PictureBoxData>(control);
    HostPicture info{};
    if (!data || !data->autoSize || !services::PictureInfo(data->picture, &info) || info.type == HOST_PICTURE_NONE)
        return;
    int border = BorderOf(*data);
    SetTwips(control, HOST_STDPROP_WIDTH, LONG(info.width + 2 * border) * TwipsPerPixel);
    SetTwips(control, HOST_STDPROP_HEIGHT, LONG(info.height + 2 * border) * TwipsPerPixel);
}

void Paint(HCTL control, HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const PictureBoxData* data = Data<PictureBoxData>(control);
    int border = data ? BorderOf(*data) : 0;
    HostPicture info{};
    if (data && services::PictureInfo(data->picture, &info)) {
        if (info.type == HOST_PICTURE_ICON) {
            DrawIcon(hdc, border, border, info.icon);
        } else if (info.type == HOST_PICTURE_BITMAP) {
            HDC memory = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(memory, info.bitmap);
            BitBlt(hdc, border, border, info.width, info.height, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
    }
    if (border) {
        RECT client;
        GetClientRect(hwnd, &client);
        FrameRect(hdc, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
    Raise(control, "Paint");
    EndPaint(hwnd, &ps);
}

LONG PictureBoxProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(control, hwnd);
        return 0;
    case WM_COMMAND:
    case WM_CTLCOLOR: {
        // The notifications of the controls it holds.
        LRESULT answer = 0;
        if (Engine* engine = Engine::Current(); engine && engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
            return answer;
        break;
    }
    case WM_SIZE: {
        LONG answer = Default(control, hwnd, msg, wParam, lParam);
        Raise(control, "Resize");
        return answer;
    }
    case CTLM_CREATED:
        FitToPicture(control);
        PlaceAligned(control);
        break;
    case CTLM_GETPROPERTY:
        if (PropertyName(control, wParam) == "hWnd") {
            *reinterpret_cast<intptr_t*>(lParam) = hwnd;
            return 0;
        }
        break;
    case CTLM_SETPROPERTY: {
        const std::string& name = PropertyName(control, wParam);
        if (name == "Picture" || name == "AutoSize" || name == "BorderStyle" || name == "Align") {
            LONG answer = Default(control, hwnd, msg, wParam, lParam);
            FitToPicture(control);
            if (name == "Align")
                PlaceAligned(control);
            if (hwnd)
                InvalidateRect(hwnd, nullptr, TRUE);
            return answer;
        }
        break;
    }
    default: break;
    }
    return Default(control, hwnd, msg, wParam, lParam);
}

} // namespace

const HostModel& PictureBoxModel()
{
    static const HostModel model{HOST_VERSION_200,
                                 0,
                                 &PictureBoxProc,
                                 CS_DBLCLKS,
                                 WS_CLIPCHILDREN,
                                 sizeof(PictureBoxData),
                                 0,
                                 "Picture",
                                 "PictureBox",
                                 nullptr,
                                 Properties,
                                 Events,
                                 0,
                                 0,
                                 HOST_NO_VALUE_PROPERTY};
    return model;
}

int16_t PictureBoxAlign(HCTL control)
{
    const PictureBoxData* data = Data<PictureBoxData>(control);
    ControlRecord* record = Record(control);
    return data && record && record->model->className == "PictureBox" ? data->align : 0;
}

} // namespace engine::builtin
