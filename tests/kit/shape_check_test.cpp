/*
 * Checks how outlines become Box2D polygons. Each table row goes through shapesForOutline(), and
 * the pieces must pass Box2D's own Validate() and add up to the expected area: the outline's own
 * for simple outlines, the hull's for self-crossing ones. convexPolygon() is tested apart for the
 * input it must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/shape_check.h"

namespace kit {
namespace {

double polygonArea(const b2PolygonShape& p) {
    // m_vertices is a fixed-size array, so just the first m_count entries are copied. Box2D stores
    // them counter-clockwise, which makes the area positive.
    std::vector<b2Vec2> v(p.m_vertices, p.m_vertices + p.m_count);
    return signedArea(v);
}

TEST(ShapeCheck, EveryOutlineBecomesShapesBox2DAccepts) {
    const double nan = std::nan("");
    struct Row {
        std::vector<b2Vec2> outline;
        // An exact count where one is certain; -1 leaves open how the outline is cut.
        int polygons;  // -1: at least two pieces
        bool edge;
        const char* reason;
    };
    std::vector<b2Vec2> nonagon, star;
    for (int i = 0; i < 9; ++i) nonagon.push_back(b2Vec2(std::cos(i * 2 * M_PI / 9), std::sin(i * 2 * M_PI / 9)));
    for (int i = 0; i < 10; ++i) {
        // Inner corners at 0.4 lie well inside the line between neighbouring tips, which passes at
        // cos 36°, about 0.81, so the outline is concave there.
        const float r = i % 2 ? 0.4f : 1.0f;
        star.push_back(b2Vec2(r * std::cos(i * M_PI / 5), r * std::sin(i * M_PI / 5)));
    }
    const Row rows[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, 1, false, "a triangle"},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, false, "clockwise square: Box2D takes any winding"},
        {{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, false, "a repeated vertex is welded"},
        {{{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, false, "a vertex on an edge is dropped"},
        {nonagon, -1, false, "nine vertices are split into pieces of at most eight"},
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, -1, false, "a concave L is split"},
        {star, -1, false, "a concave star is split"},
        {{{0, 0}, {1, 0}}, 0, true, "two points make an edge"},
        {{{0, 0}, {1, 0}, {2, 0}}, 0, false, "collinear points have no area"},
        {{{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0, false, "a speck below the weld distance"},
        {{{0, 0}, {1, 0}, {static_cast<float>(nan), 1}}, 0, false, "a non-finite vertex"},
        {{}, 0, false, "nothing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        OutlineShapes shapes = shapesForOutline(row.outline);
        if (row.polygons >= 0) {
            EXPECT_EQ(static_cast<int>(shapes.polygons.size()), row.polygons);
        } else {
            EXPECT_GE(shapes.polygons.size(), 2u);
        }
        EXPECT_EQ(shapes.edge.has_value(), row.edge);
        double total = 0;
        for (const auto& p : shapes.polygons) {
            EXPECT_TRUE(p.Validate());
            EXPECT_LE(p.m_count, b2_maxPolygonVertices);
            total += polygonArea(p);
        }
        if (!shapes.polygons.empty()) {
            // Equal areas mean the split neither loses nor doubles a part. The absolute value is
            // for the clockwise square, whose signed area is -1; welded or dropped vertices do not
            // change the area.
            EXPECT_NEAR(total, std::fabs(signedArea(row.outline)), 1e-4);
        }
    }
}

TEST(ShapeCheck, SelfCrossingOutlineBecomesItsHull) {
    struct Row {
        std::vector<b2Vec2> outline;
        double hullArea;
        const char* reason;
    };
    std::vector<b2Vec2> pentagram;
    for (int i = 0; i < 5; ++i) {
        // Visits the five corners in the order 0, 2, 4, 1, 3, so each stroke skips a corner and
        // crosses others.
        const double a = (i * 2 % 5) * 2 * M_PI / 5;
        pentagram.push_back(b2Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))));
    }
    // The areas are those of the hull. The third row's hull is (0,0), (3,0), (3,2), (0,1), a
    // trapezium of 3 * (2 + 1) / 2 = 4.5; the pentagram's is a regular pentagon of radius 1.
    const Row rows[] = {
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1.0, "a symmetric bow-tie (no signed area)"},
        {{{0, 0}, {2, 1}, {2, 0}, {0, 1}}, 2.0, "a long bow-tie"},
        {{{0, 0}, {3, 2}, {3, 0}, {0, 1}}, 4.5, "lobes of different sizes"},
        {pentagram, 2.5 * std::sin(2 * M_PI / 5), "a pentagram drawn in one stroke"},
        {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, -1}, {0, -1}}, 6.0, "a loop whose lobes have the same winding"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        OutlineShapes shapes = shapesForOutline(row.outline);
        ASSERT_FALSE(shapes.polygons.empty());
        double total = 0;
        for (const auto& p : shapes.polygons) {
            EXPECT_TRUE(p.Validate());
            total += polygonArea(p);
        }
        EXPECT_NEAR(total, row.hullArea, 1e-4);
    }
}

TEST(ShapeCheck, ConvexPolygonRefusesWhatBox2DWouldAssertOn) {
    EXPECT_TRUE(convexPolygon({{0, 0}, {1, 0}, {1, 1}}).has_value());
    EXPECT_FALSE(convexPolygon({{0, 0}, {1, 0}}).has_value());
    EXPECT_FALSE(convexPolygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).has_value());
    std::vector<b2Vec2> nine;
    // The points go round less than once (8 * 0.7 = 5.6 radians), so they are convex and in order:
    // it is their number, one above Box2D's eight, that is refused.
    for (int i = 0; i < 9; ++i) nine.push_back(b2Vec2(std::cos(i * 0.7f), std::sin(i * 0.7f)));
    EXPECT_FALSE(convexPolygon(nine).has_value());
}

}  // namespace
}  // namespace kit
