/*
 * Splits a polygon in two and measures the pieces. splitPolygon walks the outline once, dealing
 * vertices to two new outlines and adding the crossing points where the walk changes side. getArea
 * and findCentroid work by signed sums over the edges, so vertex order matters to them.
 */
#include "levels/branch_cut.h"

#include <cmath>
#include <numbers>

namespace levels::cut {

using kit::V2;

// Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 1; in reverse order it gives -1, which
// createSlice drops as too small.
double getArea(const std::vector<V2>& vertices, std::size_t n) {
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const V2& p = vertices[i];
        const V2& q = vertices[i + 1 < n ? i + 1 : 0];
        area += p.x * q.y - p.y * q.x;
    }
    return 0.5 * area;
}

V2 findCentroid(const std::vector<V2>& vertices, std::size_t n) {
    double area = 0;
    V2 c;
    constexpr double third = 1.0 / 3.0;
    for (std::size_t i = 0; i < n; ++i) {
        const V2& p1 = vertices[i];
        const V2& p2 = vertices[i + 1 < n ? i + 1 : 0];
        const double d = 0.5 * (p1.x * p2.y - p1.y * p2.x);
        area += d;
        c.x += d * third * (p1.x + p2.x);
        c.y += d * third * (p1.y + p2.y);
    }
    // A zero area would divide by zero; createSlice checks getArea first.
    return V2(c.x * (1 / area), c.y * (1 / area));
}

Outlines splitPolygon(const std::vector<V2>& vertices, const V2& entry, const V2& exit) {
    const V2 centre((exit.x + entry.x) / 2, (exit.y + entry.y) / 2);
    const double rayAngle = std::atan2(entry.y - exit.y, entry.x - exit.x);
    enum class Side { None, A, S } side = Side::None;
    bool placedA = false, placedS = false;
    Outlines out;
    for (const V2& w : vertices) {
        // The difference of two atan2 results can leave -180 to 180 degrees: -340 is lifted to 20
        // and goes to a, while 340 needs no wrap, as anything above 180 falls to s.
        double theta = std::atan2(w.y - centre.y, w.x - centre.x) - rayAngle;
        if (theta < -std::numbers::pi) theta += 2 * std::numbers::pi;
        if (theta > 0 && theta <= std::numbers::pi) {
            if (side == Side::S) {
                out.a.push_back(exit);
                out.a.push_back(entry);
                placedA = true;
            }
            out.a.push_back(w);
            side = Side::A;
        } else {
            if (side == Side::A) {
                out.s.push_back(entry);
                out.s.push_back(exit);
                placedS = true;
            }
            out.s.push_back(w);
            side = Side::S;
        }
    }
    // With vertices on sides a, a, s, s the change from s to a falls at the wrap-around, so the
    // crossing points close the outline here.
    if (!placedA) {
        out.a.push_back(exit);
        out.a.push_back(entry);
    }
    if (!placedS) {
        out.s.push_back(entry);
        out.s.push_back(exit);
    }
    return out;
}

}  // namespace levels::cut
