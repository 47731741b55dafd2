/*
 * Supplies the compile-time numbers that callers and the platform exchange for windows, controls,
 * menus, message boxes and keys; nothing here runs or holds state. The values come in two kinds:
 * bit flags, joined with OR and tested with AND, and plain numbers such as show commands, metric
 * indices and key codes, compared with ==. Numbers repeat freely between groups, so a constant has
 * its meaning only in the parameter or field it belongs to. Window styles sit in the upper 16 bits
 * of a LONG and control styles in the lower 16, which lets one style value carry both.
 */
#pragma once
#pragma GCC visibility push(default)
// Window, class and control styles, window-placement flags and key codes of
// the 16-bit API.

#include "platform/types.h"

// Window styles.
constexpr LONG WS_OVERLAPPED = 0x00000000;
// The top bit does not fit a positive LONG, so the literal is unsigned and then cast. The result
// is negative: test it with & and != 0, not with > 0.
constexpr LONG WS_POPUP = static_cast<LONG>(0x80000000u);
constexpr LONG WS_CHILD = 0x40000000;
constexpr LONG WS_MINIMIZE = 0x20000000;
constexpr LONG WS_VISIBLE = 0x10000000;
constexpr LONG WS_DISABLED = 0x08000000;
constexpr LONG WS_CLIPSIBLINGS = 0x04000000;
constexpr LONG WS_CLIPCHILDREN = 0x02000000;
constexpr LONG WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000). A plain nonzero test also matches a
// window with just a border; to find a caption, compare (style & WS_CAPTION) == WS_CAPTION.
constexpr LONG WS_CAPTION = 0x00C00000;
constexpr LONG WS_BORDER = 0x00800000;
constexpr LONG WS_DLGFRAME = 0x00400000;
constexpr LONG WS_VSCROLL = 0x00200000;
constexpr LONG WS_HSCROLL = 0x00100000;
constexpr LONG WS_SYSMENU = 0x00080000;
constexpr LONG WS_THICKFRAME = 0x00040000;
constexpr LONG WS_GROUP = 0x00020000;
constexpr LONG WS_TABSTOP = 0x00010000;
// Has the same bit as WS_GROUP, as WS_MAXIMIZEBOX has that of WS_TABSTOP. The bit alone is
// ambiguous: check WS_CHILD first, since the group and tab stop meanings apply to controls and the
// box meanings to windows with a caption.
constexpr LONG WS_MINIMIZEBOX = 0x00020000;
constexpr LONG WS_MAXIMIZEBOX = 0x00010000;
// Adds up to 0x00CF0000. WS_OVERLAPPED is zero and adds no bit, so an overlapped window is
// recognised by the absence of WS_POPUP and WS_CHILD.
constexpr LONG WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr LONG WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles are a separate DWORD (dwExStyle in CREATESTRUCT). Mixed into the ordinary style
// they would be read as control bits: this value equals LBS_NOTIFY.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
// Class styles go into WNDCLASS::style, a 16-bit UINT, so a new value must stay below 0x10000.
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// List box styles.
constexpr LONG LBS_NOTIFY = 0x0001;
constexpr LONG LBS_SORT = 0x0002;
constexpr LONG LBS_NOREDRAW = 0x0004;
constexpr LONG LBS_MULTIPLESEL = 0x0008;
constexpr LONG LBS_OWNERDRAWFIXED = 0x0010;
constexpr LONG LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr LONG LBS_HASSTRINGS = 0x0040;
constexpr LONG LBS_USETABSTOPS = 0x0080;
constexpr LONG LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr LONG LBS_MULTICOLUMN = 0x0200;
constexpr LONG LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr LONG LBS_EXTENDEDSEL = 0x0800;
constexpr LONG LBS_DISABLENOSCROLL = 0x1000;
// Includes two window styles beside the list box bits, giving 0x00A00003. Clearing LBS_STANDARD
// from a style therefore also removes the scroll bar and the border.
constexpr LONG LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// Edit styles.
constexpr LONG ES_LEFT = 0x0000;
// Alignment is a choice among 0, 1 and 2 in the low two bits; the edit styles from ES_MULTILINE on
// are independent flags.
constexpr LONG ES_CENTER = 0x0001;
constexpr LONG ES_RIGHT = 0x0002;
constexpr LONG ES_MULTILINE = 0x0004;
constexpr LONG ES_UPPERCASE = 0x0008;
constexpr LONG ES_LOWERCASE = 0x0010;
constexpr LONG ES_PASSWORD = 0x0020;
constexpr LONG ES_AUTOVSCROLL = 0x0040;
constexpr LONG ES_AUTOHSCROLL = 0x0080;
constexpr LONG ES_NOHIDESEL = 0x0100;
constexpr LONG ES_READONLY = 0x0800;
constexpr LONG ES_WANTRETURN = 0x1000;

// Button styles.
constexpr LONG BS_PUSHBUTTON = 0x0000;
constexpr LONG BS_DEFPUSHBUTTON = 0x0001;
// Button kinds are consecutive numbers in the low four bits, not flags. BS_AUTOCHECKBOX (3)
// contains the bits of BS_CHECKBOX (2), so mask with 0x000F and compare for equality.
constexpr LONG BS_CHECKBOX = 0x0002;
constexpr LONG BS_AUTOCHECKBOX = 0x0003;
constexpr LONG BS_RADIOBUTTON = 0x0004;
constexpr LONG BS_3STATE = 0x0005;
constexpr LONG BS_AUTO3STATE = 0x0006;
constexpr LONG BS_GROUPBOX = 0x0007;
constexpr LONG BS_AUTORADIOBUTTON = 0x0009;
constexpr LONG BS_OWNERDRAW = 0x000B;

// Static styles.
constexpr LONG SS_LEFT = 0x0000;
// As with buttons, the kind is a number in the low bits; SS_NOPREFIX is a true flag above it and
// must be masked off before the kind is compared.
constexpr LONG SS_CENTER = 0x0001;
constexpr LONG SS_RIGHT = 0x0002;
constexpr LONG SS_ICON = 0x0003;
constexpr LONG SS_BLACKRECT = 0x0004;
constexpr LONG SS_GRAYRECT = 0x0005;
constexpr LONG SS_WHITERECT = 0x0006;
constexpr LONG SS_BLACKFRAME = 0x0007;
constexpr LONG SS_GRAYFRAME = 0x0008;
constexpr LONG SS_WHITEFRAME = 0x0009;
constexpr LONG SS_SIMPLE = 0x000B;
constexpr LONG SS_LEFTNOWORDWRAP = 0x000C;
constexpr LONG SS_NOPREFIX = 0x0080;

// Scroll bar styles.
constexpr LONG SBS_HORZ = 0x0000;
constexpr LONG SBS_VERT = 0x0001;

// GetWindowLong / SetWindowLong indices.
constexpr int GWL_WNDPROC = -4;
// Indices of built-in values are negative, which keeps them apart from the offsets, from 0 up,
// into a window's own extra bytes.
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
// Same index as GWL_ID, so the two cannot both be case labels in one switch.
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
// HWND is unsigned 16-bit, so this becomes 0xFFFF and HWND_NOTOPMOST 0xFFFE. Compare with these
// names: an HWND promoted to int is 65535 and never equals a bare -1.
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
// The SWP_NO... flags switch a part of the call off. SWP_NOSIZE | SWP_NOMOVE (0x0003) leaves the
// rectangle alone and changes just the stacking order.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// ShowWindow.
constexpr int SW_HIDE = 0;
// Show commands are alternatives and must not be combined: SW_SHOWNORMAL | SW_SHOWMINIMIZED would
// be 3, which is SW_SHOWMAXIMIZED.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

// Virtual-key codes.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_CANCEL = 0x03;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SELECT = 0x29;
constexpr UINT VK_PRINT = 0x2A;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr UINT VK_NUMPAD0 = 0x60;
// Only the ends of the keypad digits are named; digit n is VK_NUMPAD0 + n, so 5 is 0x65.
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
// Function keys are consecutive, so key n is VK_F1 + n - 1; F5 gives 0x74.
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;

// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
// The masks split a message box value into fields that each hold one number. MB_YESNO |
// MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124, which yields 4, 0x0020 and 0x0100. Within a field
// compare for equality, since MB_ICONEXCLAMATION (0x0030) contains the bits of both MB_ICONHAND
// and MB_ICONQUESTION.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
// Answers from a message box, not flags; they overlap the MB_ values in number.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Menus.
constexpr UINT MF_INSERT = 0x0000;
// Shares its bit with MF_HILITE, as MF_APPEND does with MF_OWNERDRAW. Which one is meant depends
// on the call that receives the flags.
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
// Zero, like MF_BYCOMMAND, MF_UNCHECKED and MF_STRING: it names a default and cannot be tested
// with &. An item is enabled when neither MF_GRAYED nor MF_DISABLED is set.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// Help viewer commands.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

#pragma GCC visibility pop
