#pragma once
// SDL keys as the platform's virtual-key codes and shift state.

#include "platform/types.h"

#include <SDL.h>

namespace platform::sdl {

// How the right Alt key works on the current keyboard layout: as a second Alt
// key, or as the key that selects the third level of characters (AltGr), which
// types characters and must not count as Alt.
enum class RightAlt { Alt, LevelThree };

// The virtual-key code of a key, 0 when it has none (or is AltGr).
UINT VirtualKeyOf(const SDL_Keysym& key, RightAlt rightAlt);

// The platform's shift state (ModShift, ModCtrl, ModAlt) of SDL's modifiers.
unsigned ModsOf(Uint16 sdlMods, RightAlt rightAlt);

} // namespace platform::sdl
