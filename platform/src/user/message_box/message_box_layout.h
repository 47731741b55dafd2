#pragma once
// What a message box holds and where: the buttons of each MB_ type with the
// answer that goes no further, its icon, and the layout of icon, text and
// buttons in the system font, with the box placed over its owner.

#include "platform/styles.h"
#include "platform/types.h"

#include <cstddef>
#include <vector>

namespace platform::user::message_box {

struct ButtonSpec {
    int id;
    const char* caption;
};

struct ButtonSet {
    std::vector<ButtonSpec> buttons;
    // What Esc and Close answer, when they may answer at all.
    bool cancelable = true;
    // What the box answers when it ends without a choice (WM_QUIT, or the
    // box destroyed with its owner): the answer that goes no further.
    int cancelAnswer = IDOK;
};

ButtonSet ButtonsFor(UINT type);
// The icon's resource name, or nullptr for a box without one.
const char* IconNameFor(UINT type);
// The button MB_DEFBUTTONn names, or the first when there are fewer.
size_t DefaultIndex(UINT type, size_t count);

constexpr int IconSize = 32;
constexpr LONG BoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct Layout {
    RECT icon{}; // empty when the box shows none
    RECT text{};
    std::vector<RECT> buttons;
    SIZE client{};
};

Layout LayOut(const char* text, const char* caption, const ButtonSet& set, bool hasIcon);
// The outer corner of a box of that size: centred over the owner when it is
// on the screen, else on the screen; kept inside the screen either way.
POINT PlaceBox(HWND owner, SIZE outer);

} // namespace platform::user::message_box
