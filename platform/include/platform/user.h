#pragma once
#pragma GCC visibility push(default)
// The window manager: classes, windows, messages, the queue, timers, painting,
// focus, capture, menus and the system's dialogs. Every function keeps the
// original's name and answers as the original does (0 / FALSE on failure; a
// message to a window that does not exist answers 0 and does nothing).

#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/types.h"

#include <string>

// --- Window procedures travelling in 32-bit fields -------------------------
// GetWindowLong(GWL_WNDPROC) and SetWindowLong(GWL_WNDPROC) carry 32-bit
// procedure handles, never cut pointers. A handle is made from a function by
// WndProcHandle (the same function always gives the same handle) and is
// resolved by CallWindowProc. 0 is no procedure.
LONG WndProcHandle(WNDPROC proc);
WNDPROC WndProcFromHandle(LONG handle);
LRESULT CallWindowProc(LONG prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// --- Classes ----------------------------------------------------------------
// Class names match without regard to case. The system classes "ListBox",
// "Edit", "Button", "Static" and "ScrollBar" are registered by the platform.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND hwnd, char* buffer, int size);
WORD GetClassWord(HWND hwnd, int index);
LONG GetClassLong(HWND hwnd, int index);
// GetClassWord / GetClassLong indices.
constexpr int GCW_HBRBACKGROUND = -10;
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCW_HMODULE = -16;
constexpr int GCW_CBWNDEXTRA = -18;
constexpr int GCW_CBCLSEXTRA = -20;
constexpr int GCL_WNDPROC = -24;
constexpr int GCW_STYLE = -26;

// --- Windows ----------------------------------------------------------------
HWND CreateWindow(const char* className, const char* windowName, LONG style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, LONG style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
constexpr int CW_USEDEFAULT = static_cast<int16_t>(0x8000);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetDesktopWindow();
HWND GetTopWindow(HWND hwnd);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
// Properties by name: a small per-window table of 16-bit values.
BOOL SetProp(HWND hwnd, const char* name, HANDLE value);
HANDLE GetProp(HWND hwnd, const char* name);
HANDLE RemoveProp(HWND hwnd, const char* name);

int GetWindowText(HWND hwnd, char* buffer, int size);
// The whole text of a window, however long (WM_GETLONGTEXT, else WM_GETTEXT).
std::string GetWindowTextString(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
void SetWindowText(HWND hwnd, const char* text);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
// TRUE while the window is in the topmost band (HWND_TOPMOST / WS_EX_TOPMOST).
BOOL IsWindowTopmost(HWND hwnd);
void GetWindowRect(HWND hwnd, RECT* rect);   // screen coordinates
void GetClientRect(HWND hwnd, RECT* rect);   // 0, 0, width, height
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
void MapWindowPoints(HWND from, HWND to, POINT* points, int count);
void AdjustWindowRect(RECT* rect, LONG style, BOOL hasMenu);
void AdjustWindowRectEx(RECT* rect, LONG style, BOOL hasMenu, DWORD exStyle);
int GetSystemMetrics(int index);

BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
short GetKeyState(int virtualKey);   // high bit set while down, low bit toggled
short GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);

// --- Messages ---------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL WaitMessage();
BOOL InSendMessage();
DWORD GetMessageTime();
DWORD GetTickCount();
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;
UINT RegisterWindowMessage(const char* name);   // 0xC000 and up
LRESULT SendDlgItemMessage(HWND parent, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// --- Timers -----------------------------------------------------------------
UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT idEvent);

// --- Painting ---------------------------------------------------------------
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, UINT flags);
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);

// --- Caret ------------------------------------------------------------------
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
UINT GetCaretBlinkTime();

// --- Scroll bars of a window (WS_VSCROLL / WS_HSCROLL) ---------------------
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);

// --- Menus ------------------------------------------------------------------
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Both answer the item's previous state, -1 (0xFFFF in 16 bits) when there
// is no such item.
BOOL EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
BOOL CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);   // 0xFFFF for a popup
int GetMenuString(HMENU menu, UINT idOrPosition, char* buffer, int size, UINT flags);
UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags);   // 0xFFFF when there is no such item
HMENU GetSubMenu(HMENU menu, int position);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
void DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Runs until the menu closes; a chosen command is then posted to the owner
// as WM_COMMAND (WM_SYSCOMMAND for an item of a control menu).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// --- System dialogs and services -------------------------------------------
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
void MessageBeep(UINT type);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
constexpr UINT CF_TEXT = 1;
// The clipboard's text is kept as a global memory block, as on the original.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD data);
// The help viewer is not the platform's: WinHelp hands each call to the
// handler that the viewer installs (the form engine does when it starts), and
// answers FALSE while there is none. Answers the handler it replaces; null
// removes it.
using WINHELPPROC = BOOL (*)(HWND hwnd, const char* helpFile, UINT command, DWORD data);
WINHELPPROC SetWinHelpHandler(WINHELPPROC handler);

#pragma GCC visibility pop
