#pragma once
// Checking outlines before Box2D sees them. Box2D asserts on polygons with fewer than three
// distinct vertices, more than eight, or no area; these functions turn any outline into shapes
// it accepts: a convex outline of up to eight vertices is one polygon, a longer or concave one
// is split into convex pieces of at most eight, and a two-point outline is an edge.

#include <optional>
#include <vector>

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace kit {

// Vertices closer than this (metres) are one vertex; Box2D welds at half of it.
inline constexpr float kWeldDistance = 0.005f;
// Pieces smaller than this (square metres) are dropped; Box2D asserts on zero area.
inline constexpr float kMinimumArea = 1e-5f;

struct OutlineShapes {
    std::vector<b2PolygonShape> polygons;
    std::optional<b2EdgeShape> edge;
    bool empty() const { return polygons.empty() && !edge; }
};

// One convex polygon, or nothing when the points do not make a valid convex polygon of at
// most eight vertices.
std::optional<b2PolygonShape> convexPolygon(const std::vector<b2Vec2>& points);

// Splits a simple outline of either winding into convex pieces of at most eight vertices.
std::vector<std::vector<b2Vec2>> convexPieces(const std::vector<b2Vec2>& outline);

// Everything Box2D may be given for this outline; non-finite input gives nothing.
OutlineShapes shapesForOutline(const std::vector<b2Vec2>& points);

// Signed area, positive for counter-clockwise in a y-up frame.
double signedArea(const std::vector<b2Vec2>& points);

}  // namespace kit
