/*
 * Checks which SDL video drivers count as usable, given the driver in use and the requested list,
 * where null stands for an unset variable.
 */
#include <gtest/gtest.h>

#include "render/window.h"

namespace {

// Requests match by whole list entry: "x11,dummy" admits dummy, but "offscreenx" does not admit
// offscreen.
TEST(VideoDriver, OffscreenAndDummyOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool usable;
    } cases[] = {
        {"x11", nullptr, true},
        {"wayland", "x11", true},
        {"offscreen", nullptr, false},  // SDL's fallback with no display: the game would run unseen
        {"dummy", nullptr, false},
        {"offscreen", "offscreen", true},
        {"dummy", "x11,dummy", true},
        {"offscreen", "offscreenx", false},
        {"offscreen", "", false},
        {"", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::isUsableVideoDriver(c.driver, c.requested), c.usable)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
}

}  // namespace
