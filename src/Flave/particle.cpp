/*
 * Moves one verlet point per step and lets the mouse hold or pin it. Velocity is the gap between
 * (X, Y) and (oldx, oldy), so whatever rewrites one pair without the other changes the speed. A
 * press runs click, which records the grab offset; step then follows the mouse until up clears the
 * drag flag. The simulated position reaches the display object in draw.
 */
#include "Flave/particle.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Flave/Util/input.h"
#include "Flave/constraint.h"
#include "Flave/flave_world.h"
#include "Flave/sprite_slot.h"
#include "platform/display/stage.h"

namespace Flave {

namespace {
constexpr int kShift = 16;
}

Particle::Particle(double x, double y) : X(x), Y(y), oldx(x), oldy(y) {
    setCacheAsBitmap(true);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &Particle::click));
}

platform::Point Particle::mouseInParent() const {
    const platform::DisplayObjectContainer* parent = parentPointer();
    if (!parent) return {X, Y};
    return {parent->mouseX(), parent->mouseY()};
}

void Particle::step() {
    // Tested before fixed, so a pinned particle can still be dragged. The old position is
    // refreshed too, so a released particle keeps the speed of its last dragged step.
    if (drag) {
        const platform::Point m = mouseInParent();
        oldx = X;
        oldy = Y;
        X = m.x + vx;
        Y = m.y + vy;
        if (Util::Input::isKeyHeld(kShift)) {
            X = toGrid(X, 10);
            Y = toGrid(Y, 10);
        }
        return;
    }
    if (fixed) return;
    const double x = X, y = Y;
    // With X 10, oldx 8 and friction 0.9999 the new X is 11.9998.
    X = x + (x - oldx) * xfric;
    Y = y + (y - oldy) * yfric;
    oldx = x;
    oldy = y;
}

void Particle::draw() {
    setX(X);
    setY(Y);
}

void Particle::setSprite(platform::Ref<platform::Sprite> s, bool cache) {
    replaceSprite(*this, sprite, std::move(s));
    setCacheAsBitmap(cache);
    draw();
}

void Particle::cleanGarbage() {
    if (platform::Stage* stage = stagePointer())
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, platform::listener(this, &Particle::up));
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &Particle::click));
    world = nullptr;
}

void Particle::click(platform::MouseEvent&) {
    auto* owner = dynamic_cast<FlaveWorld*>(parentPointer());
    if (owner && !owner->interactible) return;
    if (Util::Input::isKeyHeld(kShift)) {
        fixed = !fixed;
        return;
    }
    drag = true;
    const platform::Point m = mouseInParent();
    vx = X - m.x;
    vy = Y - m.y;
    // The release is heard on the stage because the pointer may be off the particle by then.
    stage()->addEventListener(platform::MouseEvent::MOUSE_UP, platform::listener(this, &Particle::up));
}

void Particle::up(platform::MouseEvent&) { drag = false; }

double Particle::direction() const { return std::atan2(Y - oldy, X - oldx) * 180 / std::numbers::pi; }

// fx and fy are the shares of velocity kept; the position stays. X 10, oldx 6 and fx 0.5 give oldx
// 8, halving the speed from 4 to 2.
void Particle::slowDown(double fx, double fy) {
    oldx = X - (X - oldx) * fx;
    oldy = Y - (Y - oldy) * fy;
}

void Particle::accelerate(double ax, double ay) {
    oldx += ax;
    oldy += ay;
}

// Only the current position moves, so the push also adds to the velocity; a negative f pulls. From
// (0, 0) with f 10, a particle at (3, 4) has d 5 and moves by (6, 8).
void Particle::applyForceAt(double px, double py, double f) {
    if (fixed || f == 0) return;
    const double dx = X - px, dy = Y - py;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0)) return;  // the point is the particle itself: no direction to push in
    X += dx / d * f;
    Y += dy / d * f;
}

platform::Ref<Particle> Particle::nextConnected() const {
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (lastIndex < 0 || static_cast<std::size_t>(lastIndex) >= constraints.size()) return nullptr;
    platform::Ref<Constraint> c = constraints[lastIndex].lock();
    if (!c) return nullptr;
    return c->p1.get() == this ? c->p2 : c->p1;
}

// Rounds toward zero: with step 10, 27 becomes 20 and -27 becomes -20.
double Particle::toGrid(double v, double step) { return std::trunc(v / step) * step; }

}  // namespace Flave
