/*
 * Holds two particles at a set distance, shows the link through an optional sprite and spreads an
 * outside push over both ends. The world calls resolve in repeated passes; each pass leaves the
 * relative error in diff, which the break test reads afterwards. Corrections and pushes change the
 * particles' positions directly, while drawing only reads them.
 */
#include "Flave/constraint.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Flave/flave_world.h"
#include "Flave/sprite_slot.h"

namespace Flave {

Constraint::Constraint(platform::Ref<Particle> a, platform::Ref<Particle> b, double len, bool isCollidable)
    : p1(std::move(a)), p2(std::move(b)), collidable(isCollidable) {
    // Each end refers back to this constraint; the address check keeps that to one entry when both
    // ends are the same particle.
    for (Particle* end : {p1.get(), p2.get()}) {
        if (!end) continue;
        bool listed = false;
        for (const auto& known : end->constraints) listed = listed || known.address() == this;
        if (!listed) end->constraints.emplace_back(this);
    }
    // Exactly -1 measures the ends, so both must be set in that case.
    dis = len == -1 ? getLen() : len;
}

void Constraint::resolve() {
    if (pinned(*p1) && pinned(*p2)) return;
    const double dx = p1->X - p2->X, dy = p1->Y - p2->Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Coincident ends give no direction: no correction this pass, `diff` keeps its value.
    if (!(d > 0)) return;
    // The error is relative to the current distance: rest 10 at distance 20 gives -0.5, at
    // distance 5 it gives 1. The break test takes the absolute value, so compression counts too.
    diff = (dis - d) / d;
    const double k = 1 / (p1->iMass() + p2->iMass());
    const double s = stiff * stiff * diff * k;
    if (!pinned(*p1)) {
        p1->X += dx * s * p1->iMass();
        p1->Y += dy * s * p1->iMass();
    }
    if (!pinned(*p2)) {
        p2->X -= dx * s * p2->iMass();
        p2->Y -= dy * s * p2->iMass();
    }
}

void Constraint::rupture() {
    if (!breaking()) return;
    // Removal clears p1 and p2, so neither may be used after this call without a check.
    if (auto* owner = dynamic_cast<FlaveWorld*>(parentPointer())) owner->removeConstraint(platform::Ref<Constraint>(this));
}

void Constraint::draw() {
    if (!sprite) return;
    setX(0);
    setY(0);
    // The sprite stands for the constraint's own lines: clearing an empty drawing changes nothing.
    if (!graphics().empty()) graphics().clear();
    sprite->setX(p1->X);
    sprite->setY(p1->Y);
    const double turn = std::atan2(p2->Y - p1->Y, p2->X - p1->X) * 180 / std::numbers::pi;
    if (useWidthMode) {
        const double length = getLen();
        // Unturned and unskewed, the sprite's width is its drawing's width times its x scale.
        if (heldSpriteWidth_ && sprite->skew() == 0) {
            if (std::isfinite(length) && *heldSpriteWidth_ > 0) sprite->setScaleX(length / *heldSpriteWidth_);
        } else {
            // Width is measured along the parent's x axis, so the sprite must lie flat before it
            // is set; the real angle follows below.
            sprite->setRotation(0);
            sprite->setWidth(length);
        }
    }
    sprite->setRotation(turn);
}

void Constraint::holdSpriteWidth() {
    if (!sprite) return;
    platform::BoundsBuilder bounds;
    sprite->accumulateBounds(bounds, platform::Matrix(), true);
    heldSpriteWidth_ = bounds.rectangle().width;
}

void Constraint::setSprite(platform::Ref<platform::Sprite> s, bool, bool widthMode) {
    heldSpriteWidth_.reset();
    replaceSprite(*this, sprite, std::move(s));
    useWidthMode = widthMode;
    draw();
}

void Constraint::applyForceAt(double px, double py, double fx, double fy, double strength) {
    if (strength == 0 || (p1->fixed && p2->fixed)) return;
    const double length = getLen();
    const double forceLength = std::sqrt(fx * fx + fy * fy);
    // Coincident ends or no force direction: nothing to push along.
    if (!(length > 0) || !(forceLength > 0)) return;
    const double ux = (p1->X - p2->X) / length, uy = (p1->Y - p2->Y) / length;
    // Distance from p1 to the point's projection on the segment, clamped to its ends. With p1 at x
    // 0, p2 at x 10 and the point at x 3, t is 3, and a strength of 10 moves p1 by 7 and p2 by 3.
    // Beside a fixed end, the free one takes the full strength.
    double t = ux * (p1->X - px) + uy * (p1->Y - py);
    t = std::min(std::max(t, 0.0), length);
    const double nx = fx / forceLength, ny = fy / forceLength;
    const double share1 = p2->fixed ? 1 : 1 - t / length;
    const double share2 = p1->fixed ? 1 : t / length;
    if (!p1->fixed) {
        p1->X += nx * share1 * strength;
        p1->Y += ny * share1 * strength;
    }
    if (!p2->fixed) {
        p2->X += nx * share2 * strength;
        p2->Y += ny * share2 * strength;
    }
}

double Constraint::getDir() const { return std::atan2(p1->Y - p2->Y, p1->X - p2->X); }

double Constraint::getLen() const {
    const double dx = p1->X - p2->X, dy = p1->Y - p2->Y;
    return std::sqrt(dx * dx + dy * dy);
}

Vector2 Constraint::getNormal() const {
    // A quarter turn of the direction from p2 to p1: (1, 0) becomes (0, 1).
    const Vector2 u = Vector2(p1->X - p2->X, p1->Y - p2->Y).normalize();
    return {-u.y, u.x};
}

}  // namespace Flave
