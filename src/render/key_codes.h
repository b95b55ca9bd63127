#pragma once
// Keys of the desktop keyboard as the runtime's key codes (the keyCode of keyboard events):
// letters 65-90 whatever the case, digits 48-57, arrows 37-40, keypad 96-111, F1 112 and so on.

#include <SDL2/SDL_keycode.h>

namespace render {

// The runtime's key code of an SDL key, or -1 for keys the runtime has no code for.
int runtimeKeyCode(SDL_Keycode key);

}  // namespace render
