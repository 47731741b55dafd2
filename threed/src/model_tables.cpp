// The model record and the descriptor tables: static data that the host
// keeps pointers to for as long as the library is loaded.

#include "model_tables.h"

#include "control_proc.h"
#include "sscommand_data.h"

#include "host/picture.h"
#include "platform/styles.h"

namespace threed {

namespace {

// Caption and Picture live in the instance data, where the host reads them,
// stores them (taking the picture's reference) and saves them with the form;
// a write still reaches the control first, so the face is drawn again.
constexpr DWORD DataProperty =
    HOST_PROP_SETMSG | HOST_PROP_SETDATA | HOST_PROP_GETDATA | HOST_PROP_SAVEDATA;

const HostPropertyInfo CaptionInfo = {"Caption", HOST_DT_STRING | DataProperty,
                                      offsetof(SSCommandData, Caption), 0, 0, nullptr, 0};
const HostPropertyInfo PictureInfo = {"Picture", HOST_DT_PICTURE | DataProperty,
                                      offsetof(SSCommandData, Picture), 0, 0, nullptr, 0};

const HostPropertyEntry Properties[PropertyCount + 1] = {
    HostStandardProperty(HOST_STDPROP_NAME),
    HostStandardProperty(HOST_STDPROP_INDEX),
    HostStandardProperty(HOST_STDPROP_LEFT),
    HostStandardProperty(HOST_STDPROP_TOP),
    HostStandardProperty(HOST_STDPROP_WIDTH),
    HostStandardProperty(HOST_STDPROP_HEIGHT),
    HostStandardProperty(HOST_STDPROP_VISIBLE),
    HostStandardProperty(HOST_STDPROP_ENABLED),
    HostStandardProperty(HOST_STDPROP_TABINDEX),
    HostStandardProperty(HOST_STDPROP_TABSTOP),
    HostStandardProperty(HOST_STDPROP_TAG),
    HostStandardProperty(HOST_STDPROP_PARENT),
    HostStandardProperty(HOST_STDPROP_FONTNAME),
    HostStandardProperty(HOST_STDPROP_FONTBOLD),
    HostStandardProperty(HOST_STDPROP_FONTITALIC),
    HostStandardProperty(HOST_STDPROP_FONTSTRIKE),
    HostStandardProperty(HOST_STDPROP_FONTUNDER),
    HostStandardProperty(HOST_STDPROP_FONTSIZE),
    HostOwnProperty(CaptionInfo),
    HostOwnProperty(PictureInfo),
    HostEndOfProperties(),
};

// Click is the button's own: it comes from a press and release inside the
// button, or from the Space key, never from the host's plain press and
// release on the window. The program's handler of a control array gets the
// button's index from the host.
const HostEventInfo ClickInfo = {"Click", 0, 0, nullptr, "", 0};

const HostEventEntry Events[EventCount + 1] = {
    HostOwnEvent(ClickInfo),
    HostStandardEvent(HOST_STDEVENT_GOTFOCUS),
    HostStandardEvent(HOST_STDEVENT_KEYDOWN),
    HostStandardEvent(HOST_STDEVENT_KEYPRESS),
    HostStandardEvent(HOST_STDEVENT_KEYUP),
    HostStandardEvent(HOST_STDEVENT_LOSTFOCUS),
    HostStandardEvent(HOST_STDEVENT_MOUSEDOWN),
    HostStandardEvent(HOST_STDEVENT_MOUSEMOVE),
    HostStandardEvent(HOST_STDEVENT_MOUSEUP),
    HostEndOfEvents(),
};

const HostModel100 Model = {
    HOST_VERSION_100,
    HOST_MODEL_FOCUS,
    SSCOMMANDPROC,
    CS_HREDRAW | CS_VREDRAW,
    WS_CHILD,
    sizeof(SSCommandData),
    8000,
    "Command3D",
    "SSCommand",
    nullptr,
    Properties,
    Events,
    PROP_CAPTION,
    EVENT_CLICK,
};

} // namespace

const HostModel100& SSCommandModel()
{
    return Model;
}

} // namespace threed
