/*
 * Checks that a touching finger gets the lowest free number, counted from 1, and that a held mouse
 * keeps number 1 from the fingers.
 */
#include "render/touch_ids.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(TouchIds, FirstFingerIsThePrimaryPointAndIdsAreReused) {
    TouchIds ids;
    EXPECT_EQ(ids.press(100), 1);
    EXPECT_EQ(ids.press(200), 2);
    EXPECT_EQ(ids.press(100), 1) << "a finger keeps its id while it touches";
    EXPECT_EQ(ids.release(100), 1);
    EXPECT_EQ(ids.find(100), std::nullopt);
    EXPECT_EQ(ids.press(300), 1) << "the lowest free id is taken again";
    EXPECT_EQ(ids.release(999), std::nullopt) << "an unknown finger has no id";
}

TEST(TouchIds, HeldMouseKeepsPointOne) {
    TouchIds ids;
    ids.pressMouse();
    EXPECT_EQ(ids.press(7), 2);
    ids.releaseMouse();
    // Finger 7 still holds 2, so the number the mouse gave up is the lowest free one.
    EXPECT_EQ(ids.press(8), 1);
}

}  // namespace
}  // namespace render
