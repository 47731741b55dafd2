#pragma once
// One message to SSCOMMANDPROC with its five arguments, and the button's
// instance record. Nothing here holds state across calls.

#include "sscommand_data.h"

#include "host/services.h"

namespace threed {

struct Request {
    HCTL control;
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;

    // Hands the message to the host's default control procedure (which
    // raises the standard events) and answers its answer.
    LONG PassOn() const { return HostDefControlProc(control, hwnd, msg, wParam, lParam); }
    SSCommandData& Data() const { return *static_cast<SSCommandData*>(HostInstanceData(control)); }
};

// Draws the whole button into the window (button_face.cpp).
void PaintButton(const Request& request);

} // namespace threed
