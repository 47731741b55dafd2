#pragma once
#pragma GCC visibility push(default)
// Message and notification numbers of the 16-bit API, as our components use them.

#include "platform/types.h"

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_QUERYOPEN = 0x0013;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_PAINTICON = 0x0026;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_USER = 0x0400;

// The platform's own: the mouse wheel turned over a window. The old API has
// no such input, so its number lies outside every range the old API gives
// out (the system's below WM_USER, a class's own from WM_USER to 0x7FFF, the
// registered ones from 0xC000): no window of the old API can take it for one
// of its own. wParam is the notches turned, a signed 16-bit number, positive
// when the wheel turns away from the user (up); lParam is the pointer on the
// screen (x in the low word, y in the high word). It is sent to the window
// under the pointer; DefWindowProc hands it to the parent. The list box, the
// multi-line edit box and the help viewer scroll WheelScrollLines lines per
// notch, as their own scroll bar's line arrows do (WM_VSCROLL).
constexpr UINT WM_MOUSEWHEEL = 0x8000;
constexpr int WheelScrollLines = 3;

// The platform's own: WM_GETTEXT for a text of any length. WM_GETTEXT's
// buffer size travels in the 16-bit wParam, so it cannot bring back 64 KB or
// more; this one takes in lParam a pointer to a LongTextBuffer and answers the
// bytes copied (a NUL follows them). Windows that keep a text of their own
// (DefWindowProc, Edit) answer it; GetWindowTextString uses it.
constexpr UINT WM_GETLONGTEXT = 0x03E0;
struct LongTextBuffer {
    char* buffer;
    size_t size; // bytes the buffer holds, the NUL included
};
// The platform's own: an Edit box's selection as byte positions of any size
// (EM_GETSEL and EM_SETSEL carry them in 16-bit halves, too small for a text
// of 64 KB or more). lParam points to a TextRange: EM_GETSELRANGE fills it,
// EM_SETSELRANGE selects it (the ends put in order and kept within the text).
constexpr UINT EM_GETSELRANGE = 0x03E1;
constexpr UINT EM_SETSELRANGE = 0x03E2;
struct TextRange {
    size_t start;
    size_t end;
};

// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_CTLCOLOR lParam high word.
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTZOOM = 9;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_VSCROLL = 0xF070;
constexpr WPARAM SC_HSCROLL = 0xF080;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;

// Mouse key state in wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// List box messages.
constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
constexpr UINT LB_SETSEL = 0x0406;
constexpr UINT LB_SETCURSEL = 0x0407;
constexpr UINT LB_GETSEL = 0x0408;
constexpr UINT LB_GETCURSEL = 0x0409;
constexpr UINT LB_GETTEXT = 0x040A;
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr UINT LB_SELECTSTRING = 0x040D;
constexpr UINT LB_DIR = 0x040E;
constexpr UINT LB_GETTOPINDEX = 0x040F;
constexpr UINT LB_FINDSTRING = 0x0410;
constexpr UINT LB_GETSELCOUNT = 0x0411;
// LB_GETSELITEMS fills, and LB_SETTABSTOPS reads, arrays of 16-bit entries
// (WORD indices; int16_t tab stops in dialog units), as on the original.
constexpr UINT LB_GETSELITEMS = 0x0412;
constexpr UINT LB_SETTABSTOPS = 0x0413;
constexpr UINT LB_GETHORIZONTALEXTENT = 0x0414;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0415;
constexpr UINT LB_SETCOLUMNWIDTH = 0x0416;
constexpr UINT LB_SETTOPINDEX = 0x0418;
constexpr UINT LB_GETITEMRECT = 0x0419;
constexpr UINT LB_GETITEMDATA = 0x041A;
constexpr UINT LB_SETITEMDATA = 0x041B;
constexpr UINT LB_SELITEMRANGE = 0x041C;
constexpr UINT LB_SETCARETINDEX = 0x041F;
constexpr UINT LB_GETCARETINDEX = 0x0420;
constexpr UINT LB_SETITEMHEIGHT = 0x0421;
constexpr UINT LB_GETITEMHEIGHT = 0x0422;
constexpr UINT LB_FINDSTRINGEXACT = 0x0423;

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// List box notifications (high word of WM_COMMAND's lParam).
constexpr int LBN_ERRSPACE = -2;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SELCANCEL = 3;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;

// Edit control messages.
constexpr UINT EM_GETSEL = 0x0400;
constexpr UINT EM_SETSEL = 0x0401;
constexpr UINT EM_GETRECT = 0x0402;
constexpr UINT EM_SETRECT = 0x0403;
constexpr UINT EM_SETRECTNP = 0x0404;
constexpr UINT EM_SCROLL = 0x0405;
constexpr UINT EM_LINESCROLL = 0x0406;
constexpr UINT EM_GETMODIFY = 0x0408;
constexpr UINT EM_SETMODIFY = 0x0409;
constexpr UINT EM_GETLINECOUNT = 0x040A;
constexpr UINT EM_LINEINDEX = 0x040B;
constexpr UINT EM_LINELENGTH = 0x0411;
constexpr UINT EM_REPLACESEL = 0x0412;
constexpr UINT EM_GETLINE = 0x0414;
constexpr UINT EM_LIMITTEXT = 0x0415;
constexpr UINT EM_CANUNDO = 0x0416;
constexpr UINT EM_UNDO = 0x0417;
constexpr UINT EM_LINEFROMCHAR = 0x0419;
constexpr UINT EM_SETTABSTOPS = 0x041B;
constexpr UINT EM_SETPASSWORDCHAR = 0x041C;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x041D;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x041E;
constexpr UINT EM_SETREADONLY = 0x041F;

// Edit notifications.
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int EN_ERRSPACE = 0x0500;
constexpr int EN_MAXTEXT = 0x0501;
constexpr int EN_HSCROLL = 0x0601;
constexpr int EN_VSCROLL = 0x0602;

// Button messages and notifications.
constexpr UINT BM_GETCHECK = 0x0400;
constexpr UINT BM_SETCHECK = 0x0401;
constexpr UINT BM_GETSTATE = 0x0402;
constexpr UINT BM_SETSTATE = 0x0403;
constexpr UINT BM_SETSTYLE = 0x0404;
constexpr int BN_CLICKED = 0;
constexpr int BN_PAINT = 1;
constexpr int BN_HILITE = 2;
constexpr int BN_UNHILITE = 3;
constexpr int BN_DISABLE = 4;
constexpr int BN_DOUBLECLICKED = 5;

// Static control messages.
constexpr UINT STM_SETICON = 0x0400;
constexpr UINT STM_GETICON = 0x0401;

// Scroll bar control messages, which SetScrollPos, GetScrollPos,
// SetScrollRange and GetScrollRange send for SB_CTL. wParam being 16 bits,
// positions travel in lParam: SBM_SETPOS (wParam redraw, lParam the
// position; answers the old one), SBM_GETPOS, SBM_SETRANGE (wParam redraw,
// lParam points to two ints, min and max) and SBM_GETRANGE (lParam points to
// two ints that receive min and max).
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;

// Dialog messages.
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;

// Scroll bar codes (WM_VSCROLL / WM_HSCROLL wParam).
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

#pragma GCC visibility pop
