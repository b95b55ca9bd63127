/*
 * Turns a list of outline points into shapes that Box2D can take: one edge, one convex polygon, or
 * several convex polygons that together cover the outline. Points are checked for finiteness and
 * welded first; an outline that isn't convex is cut into triangles, which are merged again into
 * larger convex pieces. Every polygon passes through convexPolygon last, which applies the size,
 * area and spacing limits. The splitting helpers expect counter-clockwise rings, so convexPieces
 * fixes the winding before it calls them.
 */
#include "kit/shape_check.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of o->a. The
// coordinates are widened to double before subtracting, to limit rounding.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Must run before convexHull, since a NaN coordinate would break the ordering that std::sort
// relies on.
bool allFinite(const std::vector<b2Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](const b2Vec2& p) { return p.IsValid(); });
}

// Drops vertices that coincide with the previous one (the last is compared with the first).
std::vector<b2Vec2> welded(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& p : points) {
        // Compares with the last vertex kept, not the last one read, so a run of tiny steps still
        // yields a vertex once it has moved far enough.
        if (!out.empty() && b2DistanceSquared(out.back(), p) < kWeldDistance * kWeldDistance) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < kWeldDistance * kWeldDistance) out.pop_back();
    return out;
}

// Strict convex hull, counter-clockwise, without collinear points (Andrew's monotone chain).
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points) {
    std::sort(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    points.erase(std::unique(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x == b.x && a.y == b.y;
    }), points.end());
    // Also keeps size() - 1 below from wrapping around on an empty list.
    if (points.size() < 3) return points;
    std::vector<b2Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const b2Vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back starts at the second-last point, as the last is already on the hull. The bound
    // t keeps this pass from popping the lower chain.
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The return pass ends on the starting point, so that repeat is dropped. Points all on one
    // line leave just their two ends.
    hull.resize(k - 1);
    return hull;
}

// Removes vertices on a straight line between their neighbours.
std::vector<b2Vec2> withoutCollinear(std::vector<b2Vec2> ring) {
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const b2Vec2& a = ring[(i + ring.size() - 1) % ring.size()];
            const b2Vec2& c = ring[(i + 1) % ring.size()];
            const double len = std::sqrt(double(b2DistanceSquared(a, c)));
            // The cross product divided by len is the vertex's distance from the line a-c, so the
            // limit scales with len. A spike whose neighbours coincide gives 0 and is removed too.
            if (std::fabs(cross(a, ring[i], c)) <= 1e-9 * std::max(1.0, len)) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
                // Both neighbours now have a new corner, so the scan starts over.
                break;
            }
        }
    }
    return ring;
}

// Needs a counter-clockwise triangle; a point on its border counts as inside.
bool pointInTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<b2Vec2>> triangulate(std::vector<b2Vec2> ring) {
    std::vector<std::vector<b2Vec2>> triangles;
    std::size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t ia = (i + ring.size() - 1) % ring.size(), ic = (i + 1) % ring.size();
            const b2Vec2 &a = ring[ia], &b = ring[i], &c = ring[ic];
            if (cross(a, b, c) <= 0) continue;
            bool inside = false;
            for (std::size_t j = 0; j < ring.size() && !inside; ++j) {
                if (j == ia || j == i || j == ic) continue;
                inside = pointInTriangle(ring[j], a, b, c);
            }
            if (inside) continue;
            // The corners are copied out before the erase, which shifts what a, b and c refer to.
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return {};  // not a simple polygon
    }
    // A clockwise remainder is left out, which makes the total area disagree with the outline's in
    // convexPieces.
    if (ring.size() == 3 && cross(ring[0], ring[1], ring[2]) > 0) triangles.push_back(ring);
    return triangles;
}

// Checks that no corner turns right; straight corners pass, a clockwise ring doesn't.
bool isConvex(const std::vector<b2Vec2>& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (cross(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]) < 0) return false;
    }
    return true;
}

// Joins two counter-clockwise polygons that share the edge a->b of the first (b->a of the
// second); empty when they share no edge.
std::vector<b2Vec2> joined(const std::vector<b2Vec2>& p, const std::vector<b2Vec2>& q) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            // Exact equality is enough because pieces copy their vertices unchanged from one ring.
            if (!(q[j] == b && q[(j + 1) % q.size()] == a)) continue;
            // The result has p.size() + q.size() - 2 vertices: two triangles give four.
            std::vector<b2Vec2> out;
            for (std::size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);  // b ... a
            for (std::size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);      // after a
            return out;
        }
    }
    return {};
}

// Fans of at most eight vertices over the convex hull of the points.
std::vector<std::vector<b2Vec2>> hullFans(const std::vector<b2Vec2>& points) {
    std::vector<std::vector<b2Vec2>> pieces;
    std::vector<b2Vec2> hull = convexHull(points);
    // Each fan advances by six and shares a spoke with the next. A hull of ten gives vertices 0 to
    // 7, then 0, 7, 8, 9.
    for (std::size_t i = 1; i + 1 < hull.size(); i += b2_maxPolygonVertices - 2) {
        std::vector<b2Vec2> fan{hull[0]};
        for (std::size_t k = i; k < std::min(hull.size(), i + b2_maxPolygonVertices - 1); ++k) fan.push_back(hull[k]);
        pieces.push_back(fan);
    }
    return pieces;
}

double totalArea(const std::vector<std::vector<b2Vec2>>& pieces) {
    double total = 0;
    for (const auto& piece : pieces) total += std::fabs(signedArea(piece));
    return total;
}

}  // namespace

// Shoelace sum, positive for counter-clockwise points and 0 for an empty list.
double signedArea(const std::vector<b2Vec2>& points) {
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area / 2;
}

std::optional<b2PolygonShape> convexPolygon(const std::vector<b2Vec2>& points) {
    if (!allFinite(points)) return std::nullopt;
    std::vector<b2Vec2> hull = convexHull(welded(points));
    // Welded again because the hull can make neighbours of close points that were apart in the
    // input.
    hull = withoutCollinear(welded(hull));
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return std::nullopt;
    if (signedArea(hull) < kMinimumArea) return std::nullopt;
    // Welding compares only neighbours, so all pairs are tested here.
    for (std::size_t i = 0; i < hull.size(); ++i) {
        for (std::size_t j = i + 1; j < hull.size(); ++j) {
            if (b2DistanceSquared(hull[i], hull[j]) < kWeldDistance * kWeldDistance) return std::nullopt;
        }
    }
    b2PolygonShape shape;
    shape.Set(hull.data(), static_cast<int32>(hull.size()));
    return shape;
}

std::vector<std::vector<b2Vec2>> convexPieces(const std::vector<b2Vec2>& outline) {
    std::vector<b2Vec2> ring = withoutCollinear(welded(outline));
    if (ring.size() < 3) return {};
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    if (isConvex(ring) && ring.size() <= b2_maxPolygonVertices) return {ring};
    std::vector<std::vector<b2Vec2>> pieces = triangulate(ring);
    // A self-crossing outline either stops the ear clipping or leaves some of its area (or
    // more than its signed area) behind; either way it becomes its hull.
    const double outlineArea = signedArea(ring);
    // The bow tie (0,0), (2,2), (2,0), (0,2) has signed area 0 but yields one triangle of area 2,
    // so it becomes its hull, the full square.
    if (pieces.empty() || std::fabs(totalArea(pieces) - outlineArea) > 1e-6 * std::max(1.0, outlineArea)) {
        return hullFans(ring);
    }
    // Greedily merge neighbours while the result stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<b2Vec2> candidate = joined(pieces[i], pieces[j]);
                if (candidate.empty()) continue;
                // Joining can straighten the ends of the shared edge; dropping them first leaves
                // more room under the vertex limit.
                candidate = withoutCollinear(candidate);
                if (candidate.size() > b2_maxPolygonVertices || !isConvex(candidate)) continue;
                pieces[i] = candidate;
                // j is greater than i, so the merged piece keeps its index. Each merge removes one
                // piece, so the loop ends.
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
    return pieces;
}

// Fills either the edge or the polygons, and neither for non-finite points or an outline without
// area.
OutlineShapes shapesForOutline(const std::vector<b2Vec2>& points) {
    OutlineShapes out;
    if (!allFinite(points)) return out;
    std::vector<b2Vec2> ring = welded(points);
    if (ring.size() == 2) {
        b2EdgeShape edge;
        edge.SetTwoSided(ring[0], ring[1]);
        out.edge = edge;
        return out;
    }
    if (ring.size() < 3) return out;
    if (ring.size() <= b2_maxPolygonVertices && std::fabs(signedArea(ring)) >= kMinimumArea) {
        std::vector<b2Vec2> hull = convexHull(ring);
        // A convex ring fills its hull; a 2 by 2 square missing a unit corner has area 3 against
        // 3.5 and goes on to be split.
        if (std::fabs(signedArea(ring)) >= signedArea(hull) * (1 - 1e-6)) {
            if (auto polygon = convexPolygon(ring)) {
                out.polygons.push_back(*polygon);
                return out;
            }
        }
    }
    for (const auto& piece : convexPieces(ring)) {
        // A piece that convexPolygon refuses is left out; the others still count.
        if (auto polygon = convexPolygon(piece)) out.polygons.push_back(*polygon);
    }
    return out;
}

}  // namespace kit
