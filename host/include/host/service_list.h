// The host services, written once. Each line is
//
//   HOST_SERVICE(number, Name, Result, (parameters), (arguments), answer without the service)
//
// and is expanded into the stub a library calls (HostName, host/services.h and
// host/src/stubs.cpp), the function-pointer type of the slot, and the engine's
// implementation that fills slot `number` of the host entry. The last column
// is what a stub answers when the host's table has no such slot: 0 or null
// for most, an error for the services that answer one, and 0x0100 for the
// version service, which a version-1.00 host does not have.
//
// No include guard: the includer defines HOST_SERVICE, includes this file and
// undefines it.

// Registers a model record (HostModel, or HostModel100 cast to it): its window
// class, properties and events. Nonzero when done.
HOST_SERVICE(0, RegisterModel, BOOL, (HINSTANCE instance, const HostModel* model), (instance, model), 0)
// The control's instance data (instanceSize bytes, zeroed when the control was made).
HOST_SERVICE(1, InstanceData, void*, (HCTL control), (control), nullptr)
// The default control procedure: the parent class's procedure (or the default
// window procedure) plus the host's handling of its standard properties,
// standard events and control messages.
HOST_SERVICE(2, DefControlProc, LONG, (HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam),
             (control, hwnd, msg, wParam, lParam), 0)
// Runs the program's handler of the event before it returns; `params` is the
// event's parameter record (HostEventRecord) or null when it has none. 0, or
// an error number when the event index is not the model's.
HOST_SERVICE(3, RaiseEvent, ERR, (HCTL control, WORD eventIndex, void* params), (control, eventIndex, params),
             HOST_ERR_INVALID_CALL)
// Sets a property through the same path as the program (re-entrant): `value`
// as in CTLM_SETPROPERTY (an array property takes a HostArrayRequest*).
HOST_SERVICE(4, SetProperty, ERR, (HCTL control, WORD index, intptr_t value), (control, index, value),
             HOST_ERR_INVALID_CALL)
// Reads a property into the cell `value` points to (an intptr_t, or a
// HostArrayRequest for an array). A string comes as a new host string that
// the caller owns.
HOST_SERVICE(5, GetProperty, ERR, (HCTL control, WORD index, void* value), (control, index, value),
             HOST_ERR_INVALID_CALL)
// A new host string holding a copy of `text`, owned by the caller; 0 when it
// cannot be made. `segment` is the high word of the caller's control handle,
// kept for the shape of the call.
HOST_SERVICE(6, CreateString, HSZ, (WORD segment, const char* text), (segment, text), 0)
HOST_SERVICE(7, DestroyString, void, (HSZ string), (string), 0)
// The string's text, valid until the string is destroyed; "" for 0 or an unknown handle.
HOST_SERVICE(8, StringText, const char*, (HSZ string), (string), nullptr)
// The string's text for reading and writing in place (its length fixed), and
// the end of that use.
HOST_SERVICE(9, LockString, char*, (HSZ string), (string), nullptr)
HOST_SERVICE(10, UnlockString, void, (HSZ string), (string), 0)
// The control's window; 0 while it has none.
HOST_SERVICE(11, ControlWindow, HWND, (HCTL control), (control), 0)
// Destroys the control's window and makes a new one with the same instance
// data, properties and place (the new window sees WM_NCCREATE again).
HOST_SERVICE(12, RecreateWindow, ERR, (HCTL control), (control), HOST_ERR_INVALID_CALL)
// SendMessage to the control's window; 0 while it has none.
HOST_SERVICE(14, SendControlMessage, LONG, (HCTL control, UINT msg, WPARAM wParam, LPARAM lParam),
             (control, msg, wParam, lParam), 0)
// HOST_MODE_DESIGN or HOST_MODE_RUN.
HOST_SERVICE(18, Mode, WORD, (), (), 0)
// Nonzero when `hwnd` names a live window that a control may act on.
HOST_SERVICE(25, AcceptWindow, BOOL, (HWND hwnd), (hwnd), 0)
// Pictures (host/picture.h). A reference more on the picture; answers it (0 for
// 0 or an unknown handle).
HOST_SERVICE(26, RefPicture, HPIC, (HPIC picture), (picture), 0)
// A reference less; the last one frees the picture's bitmap or icon.
HOST_SERVICE(27, ReleasePicture, void, (HPIC picture), (picture), 0)
// What the picture holds; FALSE (and *info emptied) for 0 or an unknown handle.
HOST_SERVICE(28, PictureInfo, BOOL, (HPIC picture, HostPicture* info), (picture, info), 0)
// The text for the error number the control is about to answer; answers the number.
HOST_SERVICE(37, SetErrorText, ERR, (ERR number, const char* text), (number, text), number)
// The host's interface version.
HOST_SERVICE(47, Version, WORD, (), (), HOST_VERSION_100)
