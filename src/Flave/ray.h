#pragma once
// Ray: a beam from a start point in a direction over a range. The world re-aims it every step,
// cuts it at the clip bounds and casts it through the grid, which shortens it at the first
// particle or constraint it hits.

#include <limits>

#include "Flave/vector2.h"
#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/display/sprite.h"

namespace Flave {

class Constraint;

class Ray : public platform::Sprite {
public:
    Ray();

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    bool enabled = true;
    double sx = kNaN, sy = kNaN;
    double ex = kNaN, ey = kNaN;
    double OriginalDirection = 0;
    double Direction = 0;
    double Range = kNaN;
    double CurRange = kNaN;
    double rx = kNaN, ry = kNaN;
    std::uint32_t Color = 0x0FF00000;
    bool fixOnCaster = false;
    // Hit tests ignore the caster (a particle, or any object) and constraints ending on it.
    platform::WeakRef<platform::Object> Caster;
    bool Oriented = false;
    platform::Ref<Constraint> OrientedTo;
    platform::WeakRef<platform::Object> lastHit;
    int collide = 3;
    platform::Value userData;

    void updateBeam(double x, double y, double dir, double range);
    // The box is left x, top y, right w, bottom h.
    void trim(double x, double y, double w, double h);
    void updateRange();
    Vector2 getBeamVectorNormalized() const;
    void redraw();
    bool castBy(const platform::Object* object) const { return object && Caster.address() == object && !Caster.expired(); }

    std::string className() const override { return "Ray"; }
};

}  // namespace Flave
