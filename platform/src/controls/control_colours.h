#pragma once
// The colours a control paints with, as its parent chooses them: the
// control sends WM_CTLCOLOR with its kind (CTLCOLOR_BTN, CTLCOLOR_STATIC),
// the parent sets the text and background colours of the context and
// answers a brush. A parent that answers no brush leaves the control on the
// parent's own background (the class brush; button face when it has none),
// so that a control seems to sit on the window it belongs to.

#include "platform/types.h"

namespace platform::controls {

// Sets the context's default text and background colours, lets the parent
// choose, and answers the brush for the control's background. The parent
// may destroy the control meanwhile; callers check IsWindow after.
HBRUSH ControlBrushFromParent(HWND control, HDC dc, WORD ctlColorType);

// The system font, the one a control draws with until WM_SETFONT says otherwise.
HFONT ControlFont(HFONT chosen);

} // namespace platform::controls
