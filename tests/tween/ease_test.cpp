/*
 * Checks the easing functions by calling them directly, without an engine or a fixture. A table
 * fixes each curve at its start, middle and end, and two more tests fix the places where the Expo
 * and Bounce formulas behave in a way that a smooth curve would not suggest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/easing/bounce.h"
#include "tween/easing/cubic.h"
#include "tween/easing/expo.h"
#include "tween/tween.h"

namespace tween::test {
namespace {

using easing::Bounce;
using easing::Cubic;
using easing::EaseFunction;
using easing::Expo;

struct EaseCase {
    const char* name;
    EaseFunction ease;
    double atStart;   // t = 0, b = 5, c = 10, d = 2
    double atMiddle;  // t = 1
    double atEnd;     // t = 2
};

TEST(Eases, EndPointsAndMidpoints) {
    // Expo.easeIn takes 0.001 of the change off, so its end is 5 + 9.99 = 14.99. Tween.easeOut
    // gives a bare ratio: 1 - 0.5 * 0.5 = 0.75.
    const EaseCase cases[] = {
        {"Cubic.easeIn", Cubic::easeIn, 5, 6.25, 15},
        {"Cubic.easeOut", Cubic::easeOut, 5, 13.75, 15},
        {"Cubic.easeInOut", Cubic::easeInOut, 5, 10, 15},
        {"Expo.easeIn: ends at b + 0.999 c", Expo::easeIn, 5, 5 + 10 * std::pow(2, -5) - 0.01, 14.99},
        {"Expo.easeOut", Expo::easeOut, 5, 5 + 10 * (1 - std::pow(2, -5)), 15},
        {"Expo.easeInOut", Expo::easeInOut, 5, 10, 15},
        {"Bounce.easeIn", Bounce::easeIn, 5, 5 + 10 * (1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)), 15},
        {"Bounce.easeOut", Bounce::easeOut, 5, 5 + 10 * (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75), 15},
        {"Bounce.easeInOut", Bounce::easeInOut, 5, 10, 15},
        {"Tween.easeOut ignores b and c", Tween::easeOut, 0, 0.75, 1},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.ease(0, 5, 10, 2), c.atStart, 1e-12);
        EXPECT_NEAR(c.ease(1, 5, 10, 2), c.atMiddle, 1e-12);
        EXPECT_NEAR(c.ease(2, 5, 10, 2), c.atEnd, 1e-12);
    }
}

TEST(Eases, ExpoEaseInDipsBelowStartJustAfterZero) {
    double value = Expo::easeIn(1e-6, 0, 1, 1);
    EXPECT_LT(value, 0);
    // The lowest value is near 2^-10 - 0.001, about -0.0000234.
    EXPECT_GE(value, -(0.001 - std::pow(2, -10)));
}

TEST(Eases, BounceEaseOutTakesSecondArcAtFirstThresholdAndNeverExceedsOne) {
    // The first arc would give 1 here; the exact comparison shows that the second was used.
    EXPECT_EQ(Bounce::easeOut(1 / 2.75, 0, 1, 1), 0.9999999999999999);
    EXPECT_EQ(Bounce::easeOut(1, 0, 1, 1), 1);
    for (int i = 0; i <= 1000; ++i) EXPECT_LE(Bounce::easeOut(i / 1000.0, 0, 1, 1), 1.0) << i;
}

}  // namespace
}  // namespace tween::test
