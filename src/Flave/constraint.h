#pragma once
// Constraint: keeps two particles at a rest distance and carries the segment sprite that shows
// it. The sprite is drawn horizontally from its own origin to the right; `draw` lays it from
// the first end to the second.

#include <cmath>
#include <limits>
#include <optional>

#include "Flave/particle.h"
#include "Flave/vector2.h"
#include "platform/core/value.h"
#include "platform/display/sprite.h"

namespace Flave {

class Constraint : public platform::Sprite {
public:
    // len -1: the current distance between the ends.
    Constraint(platform::Ref<Particle> p1, platform::Ref<Particle> p2, double len = -1, bool collidable = false);

    platform::Ref<Particle> p1, p2;
    double dis = 0;
    double stiff = 1;
    double rupturePoint = std::numeric_limits<double>::infinity();
    double diff = 0;
    double error = std::numeric_limits<double>::quiet_NaN();
    bool collidable = false;
    int collide = 0;
    int index = 0;
    bool useWidthMode = true;
    platform::Ref<platform::Sprite> sprite;
    platform::Value userDef;

    void resolve();
    // Stretched past its rupture point by the last correction: `rupture` removes it.
    bool breaking() const { return rupturePoint < std::abs(diff); }
    void rupture();
    void draw();
    // The second argument is kept for callers that pass it; it changes nothing.
    void setSprite(platform::Ref<platform::Sprite> s, bool second = true, bool widthMode = true);
    // For a sprite whose drawing never changes from now on (a fixed picture): its unturned width
    // is measured now, and each draw stretches it by that width instead of measuring it again.
    // The result is the same as measuring; a new sprite drops the measure.
    void holdSpriteWidth();
    void applyForceAt(double px, double py, double fx, double fy, double strength);
    // Radians, the direction from p2 to p1.
    double getDir() const;
    double getLen() const;
    Vector2 getNormal() const;

    std::string className() const override { return "Constraint"; }

private:
    std::optional<double> heldSpriteWidth_;
};

// Pinned for the distance rule: fixed or held by the mouse.
inline bool pinned(const Particle& p) { return p.fixed || p.drag; }

}  // namespace Flave
