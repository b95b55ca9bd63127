#pragma once
// Particle: a point mass of the verlet world. It keeps its current and its previous position;
// the difference is its velocity. The mouse can drag it (or, with Shift, pin and unpin it).
// A dynamic class: scene tools store extra properties such as `_handler` on it.

#include <vector>

#include "Flave/vector2.h"
#include "platform/core/value.h"
#include "platform/display/sprite.h"
#include "platform/input/mouse_event.h"

namespace Flave {

class Constraint;
class FlaveWorld;

class Particle : public platform::Sprite {
public:
    Particle(double x, double y);

    double X, Y;
    double oldx, oldy;
    double rad = 10;
    double mass = 30;
    bool fixed = false;
    bool drag = false;
    int index = 0;
    double xfric = 0.9999, yfric = 0.9999;
    // While dragging: offset from the mouse point to the particle, taken at the press.
    double vx = 0, vy = 0;
    int lastIndex = 0;
    // Every constraint made with this particle as an end, in creation order (weak: a removed
    // constraint is not kept alive by its ends).
    std::vector<platform::WeakRef<Constraint>> constraints;
    int collide = 0;
    platform::Value userDef;
    platform::Ref<platform::Sprite> sprite;
    platform::WeakRef<FlaveWorld> world;

    void step();
    void draw();
    void setSprite(platform::Ref<platform::Sprite> s, bool cache = true);
    void init() {}
    void cleanGarbage();
    void click(platform::MouseEvent& event);
    void up(platform::MouseEvent& event);

    double iMass() const { return 1 / mass; }
    Vector2 velocity() const { return {X - oldx, Y - oldy}; }
    // Degrees.
    double direction() const;
    void slowDown(double fx = 0.5, double fy = 0.5);
    void accelerate(double ax, double ay);
    // Moves the particle f pixels away from (px, py); nothing when it is fixed, f is 0 or the
    // point is the particle itself (no direction).
    void applyForceAt(double px, double py, double f);
    // The other end of constraint `lastIndex`; null when there is none.
    platform::Ref<Particle> nextConnected() const;
    static double toGrid(double v, double step);
    Vector2 getVec() const { return {X, Y}; }
    bool callBack() const { return parentPointer() != nullptr; }

    bool isDynamic() const override { return true; }
    std::string className() const override { return "Particle"; }

private:
    platform::Point mouseInParent() const;
};

}  // namespace Flave
