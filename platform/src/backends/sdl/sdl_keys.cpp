// The key translation table. Keys that name an action (Enter, F1, the arrows,
// the keypad) are found by their place on the keyboard, so every layout gives
// the same code; letters, digits and punctuation by the character the layout
// puts on the key, falling back on the key's place for layouts whose keys
// carry other characters (a Cyrillic letter still gives the code of the Latin
// letter at that place, as the original's keyboard drivers did).

#include "backends/sdl/sdl_keys.h"

#include "backends/backend.h"
#include "platform/styles.h"

namespace platform::sdl {

namespace {

// Codes of the punctuation keys, as the original's keyboard drivers gave
// them for the US layout.
constexpr UINT VK_OEM_1 = 0xBA;      // ; :
constexpr UINT VK_OEM_PLUS = 0xBB;   // = +
constexpr UINT VK_OEM_COMMA = 0xBC;  // , <
constexpr UINT VK_OEM_MINUS = 0xBD;  // - _
constexpr UINT VK_OEM_PERIOD = 0xBE; // . >
constexpr UINT VK_OEM_2 = 0xBF;      // / ?
constexpr UINT VK_OEM_3 = 0xC0;      // ` ~
constexpr UINT VK_OEM_4 = 0xDB;      // [ {
constexpr UINT VK_OEM_5 = 0xDC;      // \ |
constexpr UINT VK_OEM_6 = 0xDD;      // ] }
constexpr UINT VK_OEM_7 = 0xDE;      // ' "
constexpr UINT VK_OEM_102 = 0xE2;    // the extra key beside left Shift
constexpr UINT VK_F13 = 0x7C;

struct ScancodeKey {
    SDL_Scancode scancode;
    UINT vk;
};

constexpr ScancodeKey NamedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},     {SDL_SCANCODE_RETURN2, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},   {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},       {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},     {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_END, VK_END},           {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},     {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},       {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_DOWN, VK_DOWN},         {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},      {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},     {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},  {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL}, {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT}, {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},     {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},  {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT}, {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
};

// The keypad's ten digits and its decimal point: digits while Num Lock is
// on, the movement keys printed beside them while it is off.
struct KeypadKey {
    SDL_Scancode scancode;
    UINT numLockOn;
    UINT numLockOff;
};

constexpr KeypadKey KeypadKeys[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},     {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, VK_DOWN},   {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, VK_LEFT},   {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},  {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, VK_UP},     {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

struct CharacterKey {
    SDL_Keycode keycode;
    SDL_Scancode scancode; // where the character sits on a US keyboard
    UINT vk;
};

constexpr CharacterKey PunctuationKeys[] = {
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDLK_UNKNOWN, SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDLK_UNKNOWN, SDL_SCANCODE_NONUSHASH, VK_OEM_5},
};

} // namespace

UINT VirtualKeyOf(const SDL_Keysym& key, RightAlt rightAlt)
{
    const SDL_Scancode sc = key.scancode;
    const SDL_Keycode sym = key.sym;

    if (sc == SDL_SCANCODE_RALT)
        return rightAlt == RightAlt::Alt ? VK_MENU : 0;
    for (const KeypadKey& k : KeypadKeys)
        if (k.scancode == sc)
            return (key.mod & KMOD_NUM) ? k.numLockOn : k.numLockOff;
    for (const ScancodeKey& k : NamedKeys)
        if (k.scancode == sc)
            return k.vk;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return VK_F1 + UINT(sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F16)
        return VK_F13 + UINT(sc - SDL_SCANCODE_F13);

    if (sym >= SDLK_a && sym <= SDLK_z)
        return 'A' + UINT(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return '0' + UINT(sym - SDLK_0);
    for (const CharacterKey& k : PunctuationKeys)
        if (k.keycode != SDLK_UNKNOWN && k.keycode == sym)
            return k.vk;

    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + UINT(sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + UINT(sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0)
        return '0';
    for (const CharacterKey& k : PunctuationKeys)
        if (k.scancode == sc)
            return k.vk;
    return 0;
}

unsigned ModsOf(Uint16 sdlMods, RightAlt rightAlt)
{
    unsigned mods = ModNone;
    if (sdlMods & KMOD_SHIFT)
        mods |= ModShift;
    if (sdlMods & KMOD_CTRL)
        mods |= ModCtrl;
    if ((sdlMods & KMOD_LALT) || ((sdlMods & KMOD_RALT) && rightAlt == RightAlt::Alt))
        mods |= ModAlt;
    return mods;
}

} // namespace platform::sdl
