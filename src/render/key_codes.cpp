/*
 * Translates SDL keys to the runtime's numbers, by offset where both sides number a run of keys
 * consecutively and through a lookup table for the rest.
 */
#include "render/key_codes.h"

#include <unordered_map>

namespace render {
namespace {

// Several keys may share a code, such as both shift keys (16) or semicolon and colon (186). The
// table is built on the first call and then reused.
const std::unordered_map<SDL_Keycode, int>& namedKeys() {
    static const std::unordered_map<SDL_Keycode, int> table{
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_RETURN, 13}, {SDLK_RETURN2, 13},
        {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17},
        {SDLK_LALT, 18}, {SDLK_RALT, 18}, {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20}, {SDLK_ESCAPE, 27},
        {SDLK_SPACE, 32}, {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34}, {SDLK_END, 35}, {SDLK_HOME, 36},
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_INSERT, 45}, {SDLK_DELETE, 46},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_ENTER, 13}, {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
        {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
        {SDLK_SEMICOLON, 186}, {SDLK_COLON, 186}, {SDLK_EQUALS, 187}, {SDLK_PLUS, 187},
        {SDLK_COMMA, 188}, {SDLK_LESS, 188}, {SDLK_MINUS, 189}, {SDLK_UNDERSCORE, 189},
        {SDLK_PERIOD, 190}, {SDLK_GREATER, 190}, {SDLK_SLASH, 191}, {SDLK_QUESTION, 191},
        {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222}, {SDLK_QUOTEDBL, 222},
    };
    return table;
}

}  // namespace

int runtimeKeyCode(SDL_Keycode key) {
    // SDL names letter keys by their lower-case character, so SDLK_c gives 65 + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // F13 does not follow F12 directly in SDL's numbering and needs its own range.
    if (key >= SDLK_F13 && key <= SDLK_F15) return 124 + (key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    // SDL places keypad 0 after keypad 9, outside the run above.
    if (key == SDLK_KP_0) return 96;
    const auto found = namedKeys().find(key);
    return found == namedKeys().end() ? -1 : found->second;
}

}  // namespace render
