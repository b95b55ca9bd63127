/*
 * Per-frame geometry for art and drawn ropes, plus one change to a live Box2D joint; nothing is
 * kept between calls.
 */
#include "levels/quest_scene.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_distance_joint.h>

#include "Flave/flave_world.h"
#include "kit/joint.h"

namespace levels {

void placeBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b) {
    if (!art || !a) return;
    art->setX(a->x());
    art->setY(a->y());
    // Without `b` the art still moves to `a` and keeps its old angle.
    if (b) art->setRotation(std::atan2(b->y() - a->y(), b->x() - a->x()) * 180 / std::numbers::pi);
}

void stretchBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b) {
    if (!art || !a || !b) return;
    art->setX(a->x());
    art->setY(a->y());
    // Width is measured along the parent's axes, so the art is laid flat before it is sized. From
    // (0, 0) to (30, 40) it becomes 50 wide, then turns about 53 degrees.
    art->setRotation(0);
    art->setWidth(std::hypot(b->x() - a->x(), b->y() - a->y()));
    art->setRotation(std::atan2(b->y() - a->y(), b->x() - a->x()) * 180 / std::numbers::pi);
}

void pinRopes(Flave::FlaveWorld& world, const std::vector<RopePin>& pins) {
    for (const RopePin& pin : pins) {
        if (!pin.clip || pin.particle < 0 || pin.particle >= int(world.parts.size())) continue;
        auto& particle = world.parts[pin.particle];
        particle->X = pin.clip->x() + pin.dx;
        particle->Y = pin.clip->y() + pin.dy;
    }
}

bool setRopeMaxLength(const kit::Joint& rope, double metres) {
    b2Joint* joint = rope.b2joint().get();
    // The type is checked before the cast below, which would otherwise reinterpret some other
    // joint.
    if (!joint || joint->GetType() != e_distanceJoint || !std::isfinite(metres) || metres <= 0) return false;
    auto* distance = static_cast<b2DistanceJoint*>(joint);
    distance->SetMaxLength(static_cast<float>(metres));
    return true;
}

}  // namespace levels
