#pragma once
// What the control does at design time: the "(About)" text and its about
// box, and, under a host of version 1.00 only, its own 28 x 28 picture (later
// hosts draw the control's design-time face themselves).

#include "host/types.h"

namespace msgtap {

// Makes the "(About)" text the host shows in the property list.
void CreateAboutText(HCTL control);
// Destroys the "(About)" text, if the instance holds one.
void DestroyAboutText(HCTL control);
// Shows the modal about box; answers IDOK or IDCANCEL in the low word once it
// is closed (0 when it cannot be shown, or one is open already).
LONG ShowAboutBox(HINSTANCE instance);
// Unregisters the about box's window class before the library goes away.
void ForgetAboutClass(HINSTANCE instance);

// TRUE at design time under a host of version 1.00 exactly.
bool DrawsOwnPicture();
// Springs the window back to the picture's size when it was given another.
void KeepPictureSize(HWND hwnd, LPARAM sizeParam);
// Copies bitmap 8003 into the window's top-left corner.
void PaintPicture(HWND hwnd, HINSTANCE instance);

} // namespace msgtap
