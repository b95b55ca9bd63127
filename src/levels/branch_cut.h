#pragma once
// The geometry of cutting a convex polygon body along a straight line: which side of the line
// each vertex lies on, the two outlines that result (each keeping the polygon's winding, with
// the points where the line crosses the outline), and the signed area and centroid by which a
// piece is kept or dropped and placed.

#include <vector>

#include "kit/v2.h"

namespace levels::cut {

// Signed area of the first n vertices (positive for the winding Box2D stores).
double getArea(const std::vector<kit::V2>& vertices, std::size_t n);
// Centroid of the first n vertices (the polygon's area must not be zero).
kit::V2 findCentroid(const std::vector<kit::V2>& vertices, std::size_t n);

struct Outlines {
    std::vector<kit::V2> a;  // the side 0 < angle <= pi from the line, seen from its middle
    std::vector<kit::V2> s;  // the other side
};
// Splits a polygon (world points in order) along the line that enters it at `entry` and leaves
// it at `exit`; both outlines take the two crossing points.
Outlines splitPolygon(const std::vector<kit::V2>& vertices, const kit::V2& entry, const kit::V2& exit);

// Pieces smaller than this (square metres) are not made.
inline constexpr double kSmallestPiece = 0.05;

}  // namespace levels::cut
