#pragma once
// The narrow phase of the verlet world: pair tests, ray tests and the position corrections
// that push colliding objects apart, plus the pair filter, the contact hooks and the switch
// that runs the broad phase. Collision bits: on particles and constraints 1 collides with
// particles, 2 with constraints, 4 stops rays; on rays 1 hits particles, 2 constraints.

#include "Flave/vector2.h"

namespace Flave {

class Particle;
class Constraint;
class Ray;

struct LineHit {
    bool hit = false;
    Vector2 point;
    double ua = 0, ub = 0;
};

struct RayHit {
    bool hit = false;
    Vector2 point;
    Vector2 normal;
};

// The foot of a point on a constraint's segment; t is the distance from p1 towards p2. A
// zero-length constraint has its foot at p1 with t 0.
struct FootPoint {
    Vector2 point;
    double t = 0;
};

class CollisionResolver {
public:
    // 1 when n > 0, else -1 (0 gives -1).
    static int sign(double n) { return n > 0 ? 1 : -1; }
    static double distance(double x1, double y1, double x2, double y2);
    static LineHit checkLinesP(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    static LineHit checkLines(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);
    static LineHit rayOnConstraint(const Constraint& c, const Ray& r);
    static RayHit rayOnParticle(const Particle& p, const Ray& r);
    static bool particlesIntersect(const Particle& a, const Particle& b);
    static bool particleConstraintIntersect(const Particle& p, const Constraint& c);
    static bool constraintConstraintIntersect(const Constraint& c1, const Constraint& c2);
    static bool resolveParticle(Particle& a, Particle& b);
    static bool resolveCircleConstraint(Particle& p, Constraint& c);
    static bool resolveConstraintConstraint(Constraint& c1, Constraint& c2);
    static FootPoint footPoint(const Constraint& c, double px, double py);
};

// Which pairs are tested at all; derive and install in the grid to customise.
class Filter {
public:
    virtual ~Filter() = default;
    virtual bool checkPartPart(const Particle& a, const Particle& b) const;
    virtual bool checkPartCons(const Particle& p, const Constraint& c) const;
    virtual bool checkConsCons(const Constraint& a, const Constraint& b) const;
    virtual bool checkRayPart(const Ray& r, const Particle& p) const;
    virtual bool checkRayCons(const Ray& r, const Constraint& c) const;
};

// Told about every intersecting pair; decides where a ray stops (true: stop here).
class Listener {
public:
    virtual ~Listener() = default;
    virtual void contactPartPart(Particle&, Particle&) {}
    virtual void contactPartCons(Particle&, Constraint&) {}
    virtual void contactConsCons(Constraint&, Constraint&) {}
    virtual bool contactRayPart(Ray&, Particle&) { return true; }
    virtual bool contactRayCons(Ray&, Constraint&) { return true; }
};

// The world runs its broad phase only while PartPart is true; the other two are not consulted.
struct Configuration {
    static bool Collisions;
    static bool PartPart;
    static bool PartCons;
};

}  // namespace Flave
