/*
 * Places a point at rest, with its optional hook on the same spot.
 */
#include "physics/verlet/verlet_point.h"

namespace physics::verlet {

VerletPoint::VerletPoint(double x, double y, platform::Ref<platform::DisplayObject> hook) : hook_(std::move(hook)) {
    setPosition(x, y);
}

void VerletPoint::setPosition(double x, double y) {
    // Equal old and new positions mean zero velocity, so a placed point does not drift.
    x_ = oldX_ = x;
    y_ = oldY_ = y;
    if (hook_) {
        hook_->setX(x);
        hook_->setY(y);
    }
}

void VerletPoint::moveHookX(double v) { hook_->setX(v); }

void VerletPoint::moveHookY(double v) { hook_->setY(v); }


}  // namespace physics::verlet
