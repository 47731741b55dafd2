#pragma once
// Pictures as the host hands them to controls: a property of type
// HOST_DT_PICTURE carries an HPIC, a handle into the host's table of
// pictures (a bitmap or an icon the program loaded, for instance from a
// file with LoadPicture). A picture lives while anyone holds a reference on
// it; a control that keeps a handle beyond the call that gave it takes a
// reference (HostRefPicture) and gives it back (HostReleasePicture). The GDI
// objects belong to the picture: a control draws with them and never
// deletes them.

#include "host/types.h"

constexpr WORD HOST_PICTURE_NONE = 0;
constexpr WORD HOST_PICTURE_BITMAP = 1;
constexpr WORD HOST_PICTURE_ICON = 3;

extern "C" {
struct HostPicture {
    WORD type;      // HOST_PICTURE_NONE, _BITMAP or _ICON
    HBITMAP bitmap; // for a bitmap
    HICON icon;     // for an icon (DrawIcon draws it through its mask, so its transparent parts stay unpainted)
    int width;      // pixels
    int height;
};
}
