/*
 * Tests the vector type V2 and Util's angle, sign and easing functions with values that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/v2.h"
#include "misc/util.h"

namespace {

using kit::V2;
using misc::Util;

TEST(V2, ArithmeticChainsAndStaticsCopy) {
    EXPECT_DOUBLE_EQ(V2(3, 4).length(), 5);
    V2 v(3, 4);
    // Scales in place to length 10: (3, 4) has length 5, so both parts double.
    v.normalize(10);
    EXPECT_DOUBLE_EQ(v.x, 6);
    EXPECT_DOUBLE_EQ(v.y, 8);
    V2 r = V2(1, 0).rotate(M_PI / 2);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, 1, 1e-12);
    // A zero vector has no direction and gives a non-finite result instead of an error, so callers
    // must check.
    EXPECT_FALSE(V2(0, 0).normalize().isFinite());
    const V2 a(1, 2);
    V2 sum = V2::add(a, V2(1, 1));
    // The static add() returns a new vector and leaves its operand as it was.
    EXPECT_TRUE(a.equals(V2(1, 2)));
    EXPECT_TRUE(sum.equals(V2(2, 3)));
    EXPECT_EQ(V2(1, -2.5).toString(), "<1, -2.5>");
    EXPECT_DOUBLE_EQ(V2(0, 0).winding(V2(1, 0), V2(1, 1)), 1);
    EXPECT_TRUE(V2::crossNV(2, V2(1, 3)).equals(V2(-6, 2)));
    EXPECT_TRUE(V2::fromP(V2(2, -1).toP()).equals(V2(2, -1)));
}

TEST(Util, AnglesTakeTheShorterWay) {
    struct Row {
        double current, target, expected;
    };
    // The result may leave 0 to 360: from 350, the target 10 becomes 370, a turn of 20 instead of
    // 340.
    const Row rows[] = {{0, 180, 180}, {10, 190, 190}, {0, 540, 180}, {350, 10, 370}, {170, -170, 190}, {-350, 350, -10}};
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(Util::findBetterAngleTarget(row.current, row.target), row.expected)
            << row.current << " -> " << row.target;
    }
    EXPECT_DOUBLE_EQ(Util::incrementAngleToTarget(350, 10, 5), 355);
    // The step of 50 exceeds the 20 degrees left, so it stops at the target.
    EXPECT_DOUBLE_EQ(Util::incrementAngleToTarget(350, 10, 50), 370);
    EXPECT_EQ(Util::sign(std::nan("")), 0);
    EXPECT_EQ(Util::sign(0), 0);
    EXPECT_EQ(Util::sign(-3), -1);
}

TEST(Util, EasesStartAndEndWhereTheyShould) {
    for (auto ease : {Util::linearEase, Util::sinEaseIn, Util::sinEaseOut, Util::sinEaseInOut}) {
        // The arguments are time, start value, change and duration, so the end value is 5 + 10 =
        // 15.
        EXPECT_NEAR(ease(0, 5, 10, 30), 5, 1e-9);
        EXPECT_NEAR(ease(30, 5, 10, 30), 15, 1e-9);
    }
    EXPECT_DOUBLE_EQ(Util::linearEase(15, 5, 10, 30), 10);
}

}  // namespace
