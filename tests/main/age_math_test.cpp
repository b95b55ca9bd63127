/*
 * Checks the scalar, segment and vector helpers against results worked out by hand. Most scalar
 * and segment cases sit in tables of rows, where the text of a row names the case in the failure
 * message. The segment functions return an optional point, so a row says whether a point is
 * expected before its coordinates are compared. The vector tests cover operations that change the
 * vector in place as well as those that return a result.
 */
#include "main/age_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/core/math.h"

using main::ageMath;
using main::ageVector;

TEST(ageMath, ScalarHelpers) {
    struct Row {
        const char* what;
        double got;
        double expected;
    };
    // The falling remap gives 1 - 100 / 342.857 = 0.70833, while the unclamped one continues the
    // line past its input range: 2 in 0..1 becomes 20 in 0..10. In the tie, 1 is equally far from
    // 0 and 2, and the second candidate wins.
    const Row rows[] = {
        {"trim above", ageMath::trimToRange(5, 0, 1), 1},
        {"trim below", ageMath::trimToRange(-5, 0, 1), 0},
        {"trim inside", ageMath::trimToRange(0.25, 0, 1), 0.25},
        {"remap is not clamped", ageMath::RemapVal(2, 0, 1, 0, 10), 20},
        {"remap falls from 1 to 0", ageMath::RemapVal(100, 0, 342.857142857, 1, 0), 0.7083333333},
        {"closest a", ageMath::getClosest(1, 0, 3), 0},
        {"closest tie gives b", ageMath::getClosest(1, 0, 2), 2},
        {"lerp", ageMath::Lerp(2, 4, 0.25), 2.5},
        {"distance", ageMath::Distance(0, 0, 3, 4), 5},
        {"distance of vectors", ageMath::DistanceVec(ageVector(1, 1), ageVector(4, 5)), 5},
        {"min3", ageMath::min3(3, -1, 2), -1},
        {"max3", ageMath::max3(3, -1, 7), 7},
    };
    for (const Row& row : rows) EXPECT_NEAR(row.got, row.expected, 1e-9) << row.what;

    EXPECT_FALSE(ageMath::inRange(0, 0, 1)) << "bounds are excluded";
    EXPECT_TRUE(ageMath::inRange(0.5, 0, 1));
    // The two calls bracket the tolerance: a difference of 0.000009 still counts as equal, 0.0001
    // no longer does.
    EXPECT_TRUE(ageMath::aproxEqual(1, 1.000009));
    EXPECT_FALSE(ageMath::aproxEqual(1, 1.0001));
}

TEST(ageMath, RandomGivesWholeNumbersWithHalfWeightEnds) {
    // The fixed seed makes the draws repeatable, so the comparisons of counts below do not fail by
    // chance from run to run.
    platform::math::seedRandom(7);
    std::map<double, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[ageMath::Random(1, 3)];
    ASSERT_EQ(seen.size(), 3u) << "only 1, 2 and 3 come out";
    // With half weight on the ends, 4000 draws give about 1000, 2000 and 1000. The limit is one
    // and a half times an end's count, about 1500, which leaves room for scatter but rules out
    // equal weights.
    EXPECT_GT(seen[2], seen[1] + seen[1] / 2) << "the middle is about twice as likely as an end";
    EXPECT_GT(seen[2], seen[3] + seen[3] / 2);
    for (int i = 0; i < 200; ++i) {
        int v = ageMath::RandomInt(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
    }
}

// The yes-or-no test and the function that returns the point must agree on each row. Touching
// counts as meeting, both at a shared end and where one segment ends on the other.
TEST(ageMath, SegmentsMeet) {
    struct Row {
        const char* what;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool meet;
        double atX, atY;
    };
    // In the row that meets beyond a segment, the lines y = x and x = 3 cross at (3, 3), but the
    // first segment ends at (1, 1), so no point is given.
    const Row rows[] = {
        {"crossing diagonals", 0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},
        {"shared end point", 0, 0, 2, 2, 2, 2, 4, 0, true, 2, 2},
        {"parallel", 0, 0, 2, 0, 0, 1, 2, 1, false, 0, 0},
        {"lines meet beyond a segment", 0, 0, 1, 1, 3, 0, 3, 5, false, 0, 0},
        {"T junction", 0, 0, 4, 0, 2, -1, 2, 0, true, 2, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ageMath::IsLinesCross(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4), r.meet) << r.what;
        auto at = ageMath::getLinesCross(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
        ASSERT_EQ(at.has_value(), r.meet) << r.what;
        if (at) {
            EXPECT_TRUE(at->isEqual(ageVector(r.atX, r.atY))) << r.what;
        }
    }
}

// The returned point is where the segment first reaches the rectangle, so direction matters: the
// same line gives x = 0 from the left and x = 10 from the right. A segment with either end inside
// yields nothing, even though it crosses an edge.
TEST(ageMath, SegmentEntersRectangleOnlyWhenPassingThrough) {
    struct Row {
        const char* what;
        double x1, y1, x2, y2;
        bool found;
        double atX, atY;
    };
    // The rectangle is (0, 0) to (10, 10).
    const Row rows[] = {
        {"through from the left", -10, 5, 20, 5, true, 0, 5},
        {"through from the right", 20, 5, -10, 5, true, 10, 5},
        {"diagonal through a corner region", -5, -5, 15, 15, true, 0, 0},
        {"starts inside", 5, 5, 20, 5, false, 0, 0},
        {"ends inside", -10, 5, 5, 5, false, 0, 0},
        {"wholly inside", 2, 2, 8, 8, false, 0, 0},
        {"misses", -10, 20, 20, 20, false, 0, 0},
        {"vertical outside", -1, -5, -1, 15, false, 0, 0},
        {"stops short", -10, 5, -1, 5, false, 0, 0},
    };
    for (const Row& r : rows) {
        auto at = ageMath::getLineCrossRect(r.x1, r.y1, r.x2, r.y2, 0, 0, 10, 10);
        ASSERT_EQ(at.has_value(), r.found) << r.what;
        if (at) {
            EXPECT_TRUE(at->isEqual(ageVector(r.atX, r.atY))) << r.what << " got " << at->x << "," << at->y;
        }
    }
}

// The steps form a chain, each starting from the vector the last one left. Trimming (3, 4) to
// length 2.5 halves it, setting length 10 multiplies that by four to (6, 8), and halfway to (8,
// 10) is (7, 9).
TEST(ageVector, InPlaceOperations) {
    ageVector v(3, 4);
    EXPECT_DOUBLE_EQ(v.len(), 5);
    EXPECT_DOUBLE_EQ(v.len2(), 25);
    v.trimLen(10);
    EXPECT_TRUE(v.isEqual(ageVector(3, 4))) << "a shorter vector is not trimmed";
    v.trimLen(2.5);
    EXPECT_TRUE(v.isEqual(ageVector(1.5, 2)));
    v.setLen(10);
    EXPECT_TRUE(v.isEqual(ageVector(6, 8)));
    v.lerpThis(ageVector(8, 10), 0.5);
    EXPECT_TRUE(v.isEqual(ageVector(7, 9)));
    // Subtracting the vector's own value brings it to zero, so adding (1, 0) gives a unit vector
    // for the turns that follow.
    v.sub(ageVector(7, 9));
    v.add(ageVector(1, 0));
    v.rotDeg(90);
    EXPECT_TRUE(v.isEqual(ageVector(0, 1)));
    // rot takes radians where rotDeg takes degrees; minus a quarter turn undoes the 90 degrees
    // above.
    v.rot(-std::acos(-1) / 2);
    EXPECT_TRUE(v.isEqual(ageVector(1, 0)));
}

// Both the copying norm and the in-place normThis must leave a zero vector alone, since dividing
// by its length would turn the components into NaN.
TEST(ageVector, ZeroVectorNormalisesToItself) {
    ageVector zero;
    ageVector n = zero.norm();
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    zero.normThis();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    ageVector nan(std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_TRUE(std::isnan(nan.norm().x)) << "a NaN length leaves the vector undivided";
    // y is the telling component: 1 divided by a NaN length would be NaN, so a plain 1 shows that
    // no division took place.
    EXPECT_EQ(nan.norm().y, 1);
}

TEST(ageVector, ProjectionAndAngles) {
    ageVector v(3, 4);
    // The scalar projection is the dot product over the other vector's length, 6 / 2 = 3, so the
    // length of the axis does not matter.
    EXPECT_DOUBLE_EQ(v.ProjOnScalar(ageVector(2, 0)), 3);
    // The sign of the axis cancels out: the dot product is -20, and -20 / 25 times (0, -5) is (0,
    // 4).
    EXPECT_TRUE(v.ProjOnVec(ageVector(0, -5)).isEqual(ageVector(0, 4)));
    EXPECT_DOUBLE_EQ(v.dot(ageVector(1, 1)), 7);
    EXPECT_DOUBLE_EQ(ageVector(0, -1).getAngleDeg(), -90);
    EXPECT_DOUBLE_EQ(ageVector(-1, 0).getAngleDegNorm(), 180);
    EXPECT_DOUBLE_EQ(ageVector(0, 1).getAngle(), std::acos(-1) / 2);
    // The normalised angle of the lower left quadrant stays negative, -135 degrees and not 225,
    // while the negative x axis above gives +180.
    EXPECT_DOUBLE_EQ(ageVector(-1, -1).getAngleNorm(), -3 * std::acos(-1) / 4);
}
