// Pure parts of the window front end: letterboxing, pointer mapping and key codes.

#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include "render/key_codes.h"
#include "render/letterbox.h"

namespace render {
namespace {

TEST(Letterbox, FitsTheImageCentredWithItsAspect) {
    struct Case {
        int outputWidth, outputHeight;
        Letterbox expected;
        const char* why;
    };
    // The smaller of the two scales wins and the spare space is halved. For 1920 x 1080 the scales
    // are 2 and 1.6875, so the image is 1620 wide and each bar is (1920 - 1620) / 2 = 150.
    const Case cases[]{
        {960, 640, {0, 0, 960, 640}, "exact fit: no bars"},
        {1920, 1080, {150, 0, 1620, 1080}, "wide screen: bars left and right"},
        {960, 1000, {0, 180, 960, 640}, "tall window: bars above and below"},
        {481, 320, {0, 0, 480, 320}, "one spare column rounds to the left"},
        {0, 640, {0, 0, 0, 0}, "minimised window"},
    };
    for (const auto& c : cases) {
        const Letterbox box = fitLetterbox(c.outputWidth, c.outputHeight, 960, 640);
        EXPECT_EQ(box.x, c.expected.x) << c.why;
        EXPECT_EQ(box.y, c.expected.y) << c.why;
        EXPECT_EQ(box.width, c.expected.width) << c.why;
        EXPECT_EQ(box.height, c.expected.height) << c.why;
    }
}

TEST(Letterbox, MapsOutputPixelsToStagePoints) {
    // This box is 1620 x 1080 at x 150, so one stage point covers 3.375 output pixels: output x
    // 960 gives (960 - 150) / 3.375 = 240.
    const Letterbox box = fitLetterbox(1920, 1080, 960, 640);
    StagePoint p = outputToStage(box, 150, 0, 480, 320);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 0);
    p = outputToStage(box, 150 + 1620, 1080, 480, 320);
    EXPECT_DOUBLE_EQ(p.x, 480);
    EXPECT_DOUBLE_EQ(p.y, 320);
    p = outputToStage(box, 960, 540, 480, 320);
    EXPECT_DOUBLE_EQ(p.x, 240);
    EXPECT_DOUBLE_EQ(p.y, 160);
    // The result is not clamped: (10 - 150) / 3.375 is about -41.5, which lets a caller tell a bar
    // from the stage's edge.
    p = outputToStage(box, 10, 540, 480, 320);  // on the left bar: outside the stage
    EXPECT_LT(p.x, 0);
}

TEST(KeyCodes, DesktopKeysGiveTheRuntimeCodes) {
    struct Case {
        SDL_Keycode key;
        int code;
    };
    // Letters give the code of their capital: SDLK_a is 97 but yields 65. The function keys and
    // the keypad digits run on without a gap here, though SDL's own codes jump between F12 and F13
    // and put keypad 0 after 9. A key with no code gives -1.
    const Case cases[]{
        {SDLK_a, 65},         {SDLK_z, 90},        {SDLK_0, 48},       {SDLK_9, 57},         {SDLK_LEFT, 37},
        {SDLK_UP, 38},        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},    {SDLK_SPACE, 32},     {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},  {SDLK_ESCAPE, 27},   {SDLK_LSHIFT, 16},  {SDLK_RCTRL, 17},     {SDLK_F1, 112},
        {SDLK_F12, 123},      {SDLK_F13, 124},     {SDLK_F15, 126},    {SDLK_KP_0, 96},      {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},
        {SDLK_COMMA, 188},    {SDLK_MINUS, 189},   {SDLK_PERIOD, 190}, {SDLK_SLASH, 191},    {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
        {SDLK_DELETE, 46},    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},      {SDLK_PAGEDOWN, 34},  {SDLK_PAUSE, 19},
        {SDLK_VOLUMEUP, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(runtimeKeyCode(c.key), c.code) << SDL_GetKeyName(c.key);
}

}  // namespace
}  // namespace render
