/*
 * Turns the MB_ bits of a message box into its buttons, icon name and default button, then
 * computes where everything goes. LayOut measures the font, the captions and the text, and from
 * these gets the client width in which the row of buttons is centred. Its button rectangles keep
 * the order of the ButtonSet, because the children are created by the same index. PlaceBox wants
 * the outer size, frame included, so it can run only after LayOut.
 */
#include "user/message_box/message_box_layout.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace platform::user::message_box {

// Even the sets that refuse Esc and Close (Abort/Retry/Ignore and Yes/No) name a cancel answer,
// since RunBox returns it when the box ends without a choice. An unlisted type gets OK alone.
ButtonSet ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {{{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, false, IDABORT};
    case MB_YESNOCANCEL: return {{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    case MB_YESNO: return {{{IDYES, "&Yes"}, {IDNO, "&No"}}, false, IDNO};
    case MB_RETRYCANCEL: return {{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, true, IDCANCEL};
    default: return {{{IDOK, "OK"}}, true, IDOK};
    }
}

const char* IconNameFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

size_t DefaultIndex(UINT type, size_t count)
{
    // MB_DEFBUTTON2 is 0x100 and gives index 1; MB_DEFBUTTON3 gives 2, which falls back to 0 in a
    // box of two buttons.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

namespace {

// The caller's format decides how '&' counts: button captions pass 0, so the mark takes no width,
// while the box's caption passes DT_NOPREFIX and is measured with it.
int TextWidth(HDC dc, const char* text, UINT format)
{
    RECT r{0, 0, 0, 0};
    DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_CALCRECT);
    return r.right;
}

} // namespace

// Everything in the system font, in units of its average character width
// and height, so that the box keeps its proportions with any font.
Layout LayOut(const char* text, const char* caption, const ButtonSet& set, bool hasIcon)
{
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const int cx = std::max(metrics.tmAveCharWidth, 1);
    const int cy = std::max(metrics.tmHeight, 1);
    const int marginX = 2 * cx;
    const int marginY = cy * 3 / 4;
    const int iconGap = 2 * cx;
    const int buttonGap = 2 * cx;
    const int buttonHeight = cy * 7 / 4;

    int widestCaption = 0;
    for (const ButtonSpec& b : set.buttons)
        widestCaption = std::max(widestCaption, TextWidth(dc, b.caption, 0));
    const int buttonWidth = std::max(10 * cx, widestCaption + 4 * cx);
    const int buttonCount = int(set.buttons.size());
    const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;

    const int iconRoom = hasIcon ? IconSize + iconGap : 0;
    // On a screen 640 wide, with cx = 8 and an icon, the text may take 400 - 32 - 48 = 320 pixels.
    const int maxTextWidth = std::max(20 * cx, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * marginX - iconRoom);
    RECT measured{0, 0, maxTextWidth, 0};
    // DT_CALCRECT replaces the rectangle with the size the text needs. DT_NOPREFIX matches the
    // SS_NOPREFIX of the control that shows the text; otherwise an '&' would be measured one way
    // and drawn another.
    DrawText(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int textWidth = measured.right - measured.left;
    const int textHeight = measured.bottom - measured.top;

    // The caption needs room beside the control-menu box.
    const int captionWidth = TextWidth(dc, caption, DT_NOPREFIX) + GetSystemMetrics(SM_CXSIZE) + 2 * cx;
    SelectObject(dc, previous);
    ReleaseDC(0, dc);

    Layout layout;
    const int contentHeight = std::max(hasIcon ? IconSize : 0, textHeight);
    const int textLeft = marginX + iconRoom;
    layout.client.cx = std::max({textLeft + textWidth + marginX, buttonsWidth + 2 * marginX, captionWidth});
    if (hasIcon) {
        int top = marginY + (contentHeight - IconSize) / 2;
        layout.icon = RECT{marginX, top, marginX + IconSize, top + IconSize};
    }
    // The shorter of icon and text is centred beside the taller: a text 16 high starts 8 below the
    // top of the 32 high icon.
    int textTop = marginY + (contentHeight - textHeight) / 2;
    layout.text = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    const int buttonsTop = marginY + contentHeight + marginY;
    int x = (layout.client.cx - buttonsWidth) / 2;
    for (int i = 0; i < buttonCount; ++i, x += buttonWidth + buttonGap)
        layout.buttons.push_back(RECT{x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight});
    layout.client.cy = buttonsTop + buttonHeight + marginY;
    return layout;
}

POINT PlaceBox(HWND owner, SIZE outer)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    int x = area.left + (area.right - area.left - outer.cx) / 2;
    int y = area.top + (area.bottom - area.top - outer.cy) / 2;
    // The max is applied last, so a box wider than the screen starts at 0. On a screen of 640, a
    // box of 200 centred at x = 550 moves to 440.
    x = std::max(0, std::min(x, screenWidth - outer.cx));
    y = std::max(0, std::min(y, screenHeight - outer.cy));
    return POINT{x, y};
}

} // namespace platform::user::message_box
