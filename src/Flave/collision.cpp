/*
 * Finds and undoes overlaps between round particles and the straight constraints joining pairs of
 * them, and finds where rays hit either. Segment crossings go through checkLinesP, and nearest
 * points on a constraint through footPoint. The intersect functions only report, while the resolve
 * functions move the particles' positions at once, so a later pair sees the moved ones. Fixed
 * particles are never moved, and the share they would have taken goes to the free side.
 */
#include "Flave/collision.h"

#include <array>
#include <cmath>

#include "Flave/constraint.h"
#include "Flave/particle.h"
#include "Flave/ray.h"

namespace Flave {

bool Configuration::Collisions = true;
bool Configuration::PartPart = true;
bool Configuration::PartCons = true;

namespace {

bool hasBit(int bits, int bit) { return (bits & bit) != 0; }

// Compares addresses: another particle at the same position is not an end.
bool isEndOf(const Particle& p, const Constraint& c) { return c.p1.get() == &p || c.p2.get() == &p; }

bool listedOn(const Particle& p, const Constraint& c) {
    for (const auto& known : p.constraints)
        if (known.address() == &c) return true;
    return false;
}

// Step 1 of both particle-constraint tests.
bool excludedPair(const Particle& p, const Constraint& c) {
    return isEndOf(p, c) || listedOn(p, c) || (p.fixed && c.p1->fixed && c.p2->fixed);
}

// True when the last step exceeded the diameter on either axis, for example more than 10 with
// radius 5. Such a step can jump over a constraint without overlapping it at the end, so the path
// has to be tested as well.
bool movedFar(const Particle& p) {
    return std::abs(p.oldx - p.X) > 2 * p.rad || std::abs(p.oldy - p.Y) > 2 * p.rad;
}

// The constraint is the first segment here, so `ua` runs from p1 to p2 and `ub` along the
// particle's step.
LineHit pathCrossing(const Particle& p, const Constraint& c) {
    return CollisionResolver::checkLines(c.p1->getVec(), c.p2->getVec(), Vector2(p.oldx, p.oldy), p.getVec());
}

// t / length, with a zero-length constraint counting as its first end.
double along(double t, double length) { return length > 0 ? t / length : 0; }

void moveBy(Particle& p, double dx, double dy) {
    p.X += dx;
    p.Y += dy;
}

}  // namespace

double CollisionResolver::distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Solves for the fractions `ua` and `ub` at which the two lines meet; both must lie in 0..1, ends
// included. (0,0)-(10,0) against (4,-2)-(4,2) has den 40, ua 16/40 = 0.4 and ub 20/40 = 0.5, so
// the point is (4,0). Parallel segments give no hit, even when they overlap.
LineHit CollisionResolver::checkLinesP(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4) {
    const double d1x = x2 - x1, d1y = y2 - y1, d2x = x4 - x3, d2y = y4 - y3;
    if (d1y / d1x == d2y / d2x) return {};
    const double den = d1x * d2y - d1y * d2x;
    // Catches what the slope comparison misses: a zero-length segment has slope 0/0, which equals
    // nothing, and two verticals in opposite directions have slopes of opposite infinite sign.
    if (den == 0) return {};
    const double ua = ((y1 - y3) * d2x - (x1 - x3) * d2y) / den;
    const double ub = (d1x * (y1 - y3) - d1y * (x1 - x3)) / den;
    if (!(ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1)) return {};
    return {true, Vector2(x1 + ua * d1x, y1 + ua * d1y), ua, ub};
}

LineHit CollisionResolver::checkLines(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    return checkLinesP(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// The ray goes first, so `ua` tells how far along the ray the hit lies.
LineHit CollisionResolver::rayOnConstraint(const Constraint& c, const Ray& r) {
    return checkLinesP(r.sx, r.sy, r.ex, r.ey, c.p1->X, c.p1->Y, c.p2->X, c.p2->Y);
}

// Drops a foot from the centre onto the ray's line and steps back from it by half the chord. For a
// ray (0,0)-(10,0), centre (6,3) and radius 5: t = 0.6, foot (6,0), q = 9, h = 4, hit at (2,0)
// with normal (-0.8,-0.6).
RayHit CollisionResolver::rayOnParticle(const Particle& p, const Ray& r) {
    if (r.castBy(&p)) return {};
    const Vector2 s(r.sx, r.sy);
    const Vector2 d(r.ex - r.sx, r.ey - r.sy);
    const double lengthSquared = d.length();
    if (!(lengthSquared > 0)) return {};  // a zero-length ray has no direction and hits nothing
    const Vector2 centre = p.getVec();
    const double t = d.dot(centre.minus(s)) / lengthSquared;
    const Vector2 foot = s.plus(d.mult(t));
    // A squared distance, which is why it is compared with the squared radius. A ray that just
    // touches the circle misses.
    const double q = foot.minus(centre).length();
    const double r2 = p.rad * p.rad;
    if (q >= r2) return {};
    const double h = q == 0 ? p.rad : std::sqrt(r2 - q);
    const Vector2 u = d.mult(1 / std::sqrt(lengthSquared));
    const Vector2 nearPoint = foot.minus(u.mult(h));
    const Vector2 farPoint = foot.plus(u.mult(h));
    Vector2 point;
    // A ray starting inside the circle has the near point behind it and takes the far one. With
    // both behind, the circle lies behind the start and is not hit.
    if (nearPoint.minus(s).dot(u) > 0) point = nearPoint;
    else if (farPoint.minus(s).dot(u) > 0) point = farPoint;
    else return {};
    return {true, point, point.minus(centre).normalize()};
}

bool CollisionResolver::particlesIntersect(const Particle& a, const Particle& b) {
    if (&a == &b) return false;
    // Touching counts as contact here, unlike the strict test between particle and constraint.
    return distance(a.X, a.Y, b.X, b.Y) <= a.rad + b.rad;
}

// The unit vector points from p2 to p1, so `t` grows from p1 towards p2 and is clamped to the
// segment. With p1 (0,0), p2 (10,0) and the point (3,4): ux = -1, t = 3, foot (3,0).
FootPoint CollisionResolver::footPoint(const Constraint& c, double px, double py) {
    const double length = c.getLen();
    if (!(length > 0)) return {c.p1->getVec(), 0};
    const double ux = (c.p1->X - c.p2->X) / length, uy = (c.p1->Y - c.p2->Y) / length;
    double t = ux * (c.p1->X - px) + uy * (c.p1->Y - py);
    if (t < 0) t = 0;
    if (t > length) t = length;
    return {Vector2(c.p1->X - ux * t, c.p1->Y - uy * t), t};
}

bool CollisionResolver::particleConstraintIntersect(const Particle& p, const Constraint& c) {
    if (excludedPair(p, c)) return false;
    // The path is tried first, because the distance test below sees only where the particle ended
    // up.
    if (movedFar(p) && pathCrossing(p, c).hit && !p.fixed) return true;
    const FootPoint q = footPoint(c, p.X, p.Y);
    return distance(p.X, p.Y, q.point.x, q.point.y) < p.rad;
}

bool CollisionResolver::constraintConstraintIntersect(const Constraint& c1, const Constraint& c2) {
    // Constraints sharing a particle always meet there, so they are not counted as colliding.
    if (c1.p1 == c2.p1 || c1.p1 == c2.p2 || c1.p2 == c2.p1 || c1.p2 == c2.p2) return false;
    if (c1.p1->fixed && c1.p2->fixed && c2.p1->fixed && c2.p2->fixed) return false;
    return checkLinesP(c1.p1->X, c1.p1->Y, c1.p2->X, c1.p2->Y, c2.p1->X, c2.p1->Y, c2.p2->X, c2.p2->Y).hit;
}

// Pushes the two apart along the line of centres until they just touch. Radii 5 and 5 at distance
// 8 overlap by 2: each moves 1, or the free one moves 2 if the other is fixed. Two fixed particles
// still report contact.
bool CollisionResolver::resolveParticle(Particle& a, Particle& b) {
    if (&a == &b) return false;
    const double d = distance(a.X, a.Y, b.X, b.Y);
    if (d > a.rad + b.rad) return false;
    const double h = (a.rad + b.rad - d) / 2;
    // Coinciding centres give no direction, so the x axis is used and division by zero is avoided.
    const double nx = d > 0 ? (a.X - b.X) / d : 1, ny = d > 0 ? (a.Y - b.Y) / d : 0;
    const double share = (a.fixed || b.fixed) ? 2 * h : h;
    if (!a.fixed) moveBy(a, nx * share, ny * share);
    if (!b.fixed) moveBy(b, -nx * share, -ny * share);
    return true;
}

bool CollisionResolver::resolveCircleConstraint(Particle& p, Constraint& c) {
    if (excludedPair(p, c)) return false;
    if (movedFar(p) && !p.fixed) {
        const LineHit crossing = pathCrossing(p, c);
        if (crossing.hit) {
            const double mx = p.X - p.oldx, my = p.Y - p.oldy;
            const double m = std::sqrt(mx * mx + my * my);
            // Puts the particle 2 units before the crossing on the side it came from, so the push
            // below does not send it out on the far side. `m` is not zero, since a far move
            // exceeds the diameter on some axis.
            p.X = crossing.point.x - 2 * mx / m;
            p.Y = crossing.point.y - 2 * my / m;
            p.slowDown(0.5, 0.5);
        }
    }
    const FootPoint q = footPoint(c, p.X, p.Y);
    const double gap = distance(p.X, p.Y, q.point.x, q.point.y);
    if (!(gap < p.rad)) return false;
    // The normal points from the particle to the constraint: the particle moves against it, the
    // ends along it.
    const double nx = gap > 0 ? (q.point.x - p.X) / gap : 1, ny = gap > 0 ? (q.point.y - p.Y) / gap : 0;
    double pen = p.rad - gap;
    // A fixed particle cannot give way, so the ends take more. With radius 5, gap 3 and the foot
    // midway between free ends, pen goes from 2 to 8 and each end moves 8 * 0.5 * 0.5 = 2, the
    // whole overlap.
    if (p.fixed) pen *= 4;
    else moveBy(p, -nx * pen, -ny * pen);
    const double length = c.getLen();
    if (!c.p1->fixed) {
        // The end nearer the contact moves more; if the other end is fixed, this one takes the
        // full weight.
        const double w1 = c.p2->fixed ? 1 : 1 - along(q.t, length);
        moveBy(*c.p1, nx * pen * 0.5 * w1, ny * pen * 0.5 * w1);
    }
    if (!c.p2->fixed) {
        const double w2 = c.p1->fixed ? 1 : along(q.t, length);
        moveBy(*c.p2, nx * pen * 0.5 * w2, ny * pen * 0.5 * w2);
    }
    return true;
}

// Takes the end closest to the crossing as the one that has poked through, then moves that end's
// constraint and the other one towards each other along the line from the end to its foot. If
// (5,-1)-(5,9) crosses (0,0)-(10,0), the end is (5,-1) and d is (0,1); with all ends free, both
// ends of the flat one move by -0.25 in y.
bool CollisionResolver::resolveConstraintConstraint(Constraint& c1, Constraint& c2) {
    if (c1.p1 == c2.p1 || c1.p1 == c2.p2 || c1.p2 == c2.p1 || c1.p2 == c2.p2) return false;
    if (c1.p1->fixed && c1.p2->fixed && c2.p1->fixed && c2.p2->fixed) return false;
    const LineHit crossing =
        checkLinesP(c1.p1->X, c1.p1->Y, c1.p2->X, c1.p2->Y, c2.p1->X, c2.p1->Y, c2.p2->X, c2.p2->Y);
    if (!crossing.hit) return false;
    const Vector2 at = crossing.point;
    const std::array<Particle*, 4> ends{c1.p1.get(), c1.p2.get(), c2.p1.get(), c2.p2.get()};
    std::size_t nearest = 0;
    // Squared distances are enough for comparing; on a tie the earlier end stays.
    double best = ends[0]->getVec().minus(at).length();
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const double d = ends[i]->getVec().minus(at).length();
        if (d < best) best = d, nearest = i;
    }
    Particle& l = *ends[nearest];
    Constraint& m = nearest < 2 ? c1 : c2;
    Constraint& t = nearest < 2 ? c2 : c1;
    const FootPoint q = footPoint(t, l.X, l.Y);
    Vector2 d = q.point.minus(l.getVec());
    double dLength = d.magnitude();
    // An end lying exactly on the other constraint gives no direction, so a tiny push along x
    // stands in and dLength stays usable as a divisor.
    if (dLength == 0) d = Vector2(0.0001, 0), dLength = 0.0001;
    // The part of the correction that `t` takes: half, or all of it when `m` cannot move.
    const double e = (m.p1->fixed && m.p2->fixed) ? 1 : 0.5;
    const bool tFixed = t.p1->fixed && t.p2->fixed;
    const double mLength = m.getLen();
    // How far along `m` the crossing lies, 0 at p1 and 1 at p2.
    const double s = m.p1->getVec().minus(at).magnitude() / mLength;
    if (!tFixed) {
        const double tLength = t.getLen();
        if (!t.p1->fixed) {
            const double w = t.p2->fixed ? 1 : 1 - along(q.t, tLength);
            moveBy(*t.p1, -d.x * e * w, -d.y * e * w);
        }
        if (!t.p2->fixed) {
            const double w = t.p1->fixed ? 1 : along(q.t, tLength);
            moveBy(*t.p2, -d.x * e * w, -d.y * e * w);
        }
    }
    // The rest of the correction, for `m`: all of it when `t` is fixed. It is 0 only when both
    // ends of `m` are fixed, and then nothing is left to move.
    const double f = tFixed ? 1 : 1 - e;
    if (!(f > 0)) return false;
    if (!m.p1->fixed) {
        const double w = m.p2->fixed ? 1 : 1 - s;
        moveBy(*m.p1, d.x * f * w, d.y * f * w);
    }
    if (!m.p2->fixed) {
        moveBy(*m.p2, d.x * f * s, d.y * f * s);
        const double nx = d.x / dLength, ny = d.y / dLength;
        m.p2->slowDown(0.995 + 0.005 * ny, 0.995 + 0.005 * nx);
    }
    return true;
}

// Both sides must agree, and in a mixed pair each carries the bit for the other's kind: a particle
// with collide 1 is not tested against a constraint with collide 3, because the particle lacks bit
// 2.
bool Filter::checkPartPart(const Particle& a, const Particle& b) const { return hasBit(a.collide, 1) && hasBit(b.collide, 1); }
bool Filter::checkPartCons(const Particle& p, const Constraint& c) const { return hasBit(c.collide, 1) && hasBit(p.collide, 2); }
bool Filter::checkConsCons(const Constraint& a, const Constraint& b) const { return hasBit(a.collide, 2) && hasBit(b.collide, 2); }
bool Filter::checkRayPart(const Ray& r, const Particle& p) const { return hasBit(r.collide, 1) && hasBit(p.collide, 4); }
bool Filter::checkRayCons(const Ray& r, const Constraint& c) const { return hasBit(r.collide, 2) && hasBit(c.collide, 4); }

}  // namespace Flave
