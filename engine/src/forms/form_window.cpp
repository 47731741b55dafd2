// A form's window: its style from the layout's settings, its place (the
// layout gives the client area's; the frame, caption and menu bar come on
// top), and its window procedure, which hands control notifications to the
// engine, menu commands to the menu tree, and turns the window's life into
// the form's events.

#include "forms/form_state.h"
#include "forms/platform_menus.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace engine {

namespace {

// Makes, runs and destroys the window behind a form. CreateFormWindow derives style and outer size
// from the layout and passes the Form along as the creation parameter; FormWindowProc stores the
// handle at WM_NCCREATE and afterwards finds the form by that handle. Dispatch then acts on each
// message, with FormState's flags deciding which of them become events. The menu bar must be built
// before the window, since its presence changes the outer size.
int Pixels(LONG twips) { return ToPixels(twips); }

// WS_CLIPCHILDREN keeps the form's own painting off its controls. The system menu and the two
// buttons sit in the caption, so a form without a border gets none of them, whatever its settings
// say.
LONG StyleOf(const WindowSettings& window, DWORD* exStyle)
{
    LONG style = WS_CLIPCHILDREN;
    *exStyle = 0;
    switch (window.border) {
    case BorderStyle::None: style |= WS_POPUP; break;
    case BorderStyle::FixedSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
    case BorderStyle::Sizable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case BorderStyle::FixedDouble:
        style |= WS_OVERLAPPED | WS_CAPTION | WS_DLGFRAME;
        *exStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (window.border != BorderStyle::None) {
        if (window.controlBox)
            style |= WS_SYSMENU;
        if (window.minButton)
            style |= WS_MINIMIZEBOX;
        if (window.maxButton)
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

LRESULT Dispatch(Form& form, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FormState& s = form.State();
    Engine& engine = form.GetProgram().GetEngine();
    switch (msg) {
    case WM_COMMAND: {
        LRESULT answer = 0;
        // Control notifications get the first chance. Only an unanswered message with no control
        // in the low word of lParam counts as a menu command; an id that no node has is swallowed.
        if (engine.HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
            return answer;
        if (LoWord(uint64_t(lParam)) == 0) {
            if (MenuNode* node = MenuOfCommand(form, wParam))
                FireMenuClick(form, *node);
            return 0;
        }
        break;
    }
    case WM_CTLCOLOR: {
        LRESULT answer = 0;
        if (engine.HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
            return answer;
        break;
    }
    case WM_INITMENUPOPUP:
        // A nonzero high word marks the window's own system menu, which has no node. For the
        // others Click runs before the popup appears, and nested popups are found too, as the
        // search walks the whole tree.
        if (HiWord(uint64_t(lParam)) == 0)
            if (MenuNode* node = MenuOfPopup(form, HMENU(wParam)))
                FireMenuClick(form, *node);
        return 0;
    case WM_SIZE:
        if (s.loaded) {
            // Aligned boxes follow each size change of a loaded form, even during ShowWindow. The
            // Resize event is held back until the first show is over and the window is visible.
            PlaceAlignedBoxes(form);
            if (!s.showing && s.shownOnce && IsWindowVisible(hwnd))
                FireFormEvent(form, "Resize");
        }
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(s.backColor);
        FillRect(HDC(wParam), &client, brush);
        DeleteObject(brush);
        // Nonzero tells the platform that the background is done, so it does not erase again.
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Saved and put back because a Paint handler can cause another WM_PAINT, for instance
        // through Refresh. Without this the outer handler would go on printing with paintDc
        // cleared.
        HDC outer = s.paintDc;
        s.paintDc = hdc;
        if (s.loaded)
            FireFormEvent(form, "Paint");
        s.paintDc = outer;
        // A Paint handler may unload the form, and the window is then gone.
        if (IsWindow(hwnd))
            EndPaint(hwnd, &ps);
        return 0;
    }
    // Returning here keeps DefWindowProc from destroying the window, so a handler's Cancel can
    // keep the form open.
    case WM_CLOSE: UnloadForm(form, false); return 0;
    // Agrees without unloading, since another program may still refuse. Forms are unloaded at
    // WM_ENDSESSION, and only if wParam says the session really ends.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            UnloadForm(form, true);
        return 0;
    case WM_ACTIVATE:
        if (LoWord(uint64_t(wParam)) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Remembered before Deactivate runs, as its handler may move the focus. IsChild is
            // false for the form's own window, so only a control is recorded.
            if (focus && IsChild(hwnd, focus))
                s.lastFocus = focus;
            if (s.loaded)
                FireFormEvent(form, "Deactivate");
            return 0;
        }
        if (s.loaded) {
            FocusOnActivation(form);
            // If no control took the focus, the form's window takes it, so that keys still reach
            // this form. Activate fires after the focus has settled.
            if (GetFocus() == 0 || !(GetFocus() == hwnd || IsChild(hwnd, GetFocus())))
                SetFocus(hwnd);
            FireFormEvent(form, "Activate");
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (s.loaded)
            FocusOnActivation(form);
        return 0;
    case WM_NCDESTROY:
        // The last message a window gets. The handle is cleared only if it is still this window's.
        if (s.hwnd == hwnd)
            s.hwnd = 0;
        break;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

RECT OuterRectFor(const FormState& state, LONG clientLeft, LONG clientTop, LONG clientWidth, LONG clientHeight)
{
    // Position and size are converted separately and then added, so rounding can't make the pixel
    // size depend on the position. With a frame 4 pixels wide, a client area at x 100 gives an
    // outer left of 96.
    RECT rect{Pixels(clientLeft), Pixels(clientTop), Pixels(clientLeft) + Pixels(clientWidth),
              Pixels(clientTop) + Pixels(clientHeight)};
    AdjustWindowRectEx(&rect, state.style, HasMenuBar(state), state.exStyle);
    return rect;
}

void CreateFormWindow(Form& form)
{
    FormState& s = form.State();
    const WindowSettings& window = form.Layout().window;
    // Must come before OuterRectFor, which reads both styles from the state.
    s.style = StyleOf(window, &s.exStyle);
    RECT outer = OuterRectFor(s, window.left, window.top, window.width, window.height);
    const char* className = form.GetProgram().FormClass(form);
    // An owner that has been destroyed since it was noted is replaced by none.
    HWND hwnd = CreateWindowEx(s.exStyle, className, window.caption.c_str(), s.style, outer.left, outer.top,
                               outer.right - outer.left, outer.bottom - outer.top, IsWindow(s.owner) ? s.owner : 0, 0,
                               GetProgramInstance(), &form);
    if (!hwnd || !IsWindow(hwnd)) {
        // WM_NCCREATE may already have stored a handle, which must not outlive the failed
        // creation.
        s.hwnd = 0;
        throw RuntimeError(HOST_ERR_OUT_OF_MEMORY, "the window of form " + form.Name() + " could not be made");
    }
    s.hwnd = hwnd;
    if (HasMenuBar(s))
        SetMenu(hwnd, s.menuBar);
}

void DestroyFormWindow(Form& form)
{
    FormState& s = form.State();
    // Menus go first, while the window exists: DestroyWindow would destroy an attached menu bar
    // along with it, and DestroyMenus would then work on dead handles.
    DestroyMenus(form);
    if (s.hwnd && IsWindow(s.hwnd))
        DestroyWindow(s.hwnd);
    s.hwnd = 0;
    s.owner = 0;
}

LRESULT FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try {
        Form* form = nullptr;
        if (msg == WM_NCCREATE) {
            auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            form = create ? static_cast<Form*>(create->lpCreateParams) : nullptr;
            if (form)
                form->State().hwnd = hwnd;
        } else if (Program* program = Program::Current()) {
            // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, match no form yet
            // and go to DefWindowProc.
            for (Form* candidate : program->Forms())
                if (candidate->State().hwnd == hwnd)
                    form = candidate;
        }
        if (!form)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        return Dispatch(*form, hwnd, msg, wParam, lParam);
    } catch (...) {
        // Nothing unwinds through the platform's frames.
        return 0;
    }
}

} // namespace engine
