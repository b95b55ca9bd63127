/*
 * Keeps a beam as a start, an end and a current length. updateBeam sets the full beam and forgets
 * the last hit, trim may then shorten it at a box edge, and redraw shows the result.
 */
#include "Flave/ray.h"

#include <cmath>

#include "Flave/collision.h"
#include "Flave/constraint.h"

namespace Flave {

Ray::Ray() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Ray::updateBeam(double x, double y, double dir, double range) {
    sx = x;
    sy = y;
    Range = CurRange = range;
    Direction = dir;
    if (Oriented && OrientedTo) Direction += OrientedTo->getDir();
    // Direction is in radians: from (10, 20) with direction 0 and range 100 the end is (110, 20).
    ex = sx + std::cos(Direction) * range;
    ey = sy + std::sin(Direction) * range;
    rx = ry = 0;
    lastHit = nullptr;
}

void Ray::trim(double x, double y, double w, double h) {
    if (!enabled) return;
    const double edges[4][4] = {{x, y, w, y}, {x, y, x, h}, {x, h, w, h}, {w, y, w, h}};
    // A beam starting inside the box can leave it at one point only, so the first edge hit is
    // enough. Range keeps the full length; CurRange gets the cut one.
    for (const auto& e : edges) {
        const LineHit hit = CollisionResolver::checkLinesP(sx, sy, ex, ey, e[0], e[1], e[2], e[3]);
        if (!hit.hit) continue;
        ex = hit.point.x;
        ey = hit.point.y;
        updateRange();
        return;
    }
}

void Ray::updateRange() { CurRange = CollisionResolver::distance(sx, sy, ex, ey); }

Vector2 Ray::getBeamVectorNormalized() const { return Vector2(ex - sx, ey - sy).normalize(); }

void Ray::redraw() {
    graphics().clear();
    if (!enabled) return;
    // The mask drops the top byte: 0x0FF00000 is drawn as 0xF00000.
    graphics().lineStyle(1, Color & 0xFFFFFF, 1);
    graphics().beginFill(0xFF0000, 1);
    graphics().drawCircle(ex, ey, 2);
    graphics().endFill();
    graphics().moveTo(sx, sy);
    graphics().lineTo(ex, ey);
}

}  // namespace Flave
