/*
 * Fixes a link's length limits when it is built and runs the pass that moves the points before the
 * links correct them.
 */
#include "physics/verlet/verlet_connection.h"

#include <cmath>

namespace physics::verlet {

VerletConnection::VerletConnection(platform::Ref<VerletPoint> point1, platform::Ref<VerletPoint> point2,
                                   double minDistance, double maxDistance, platform::Ref<platform::Sprite> target)
    : point1_(std::move(point1)), point2_(std::move(point2)), target_(std::move(target)) {
    if (minDistance < 0) minDistance = std::hypot(point2_->x() - point1_->x(), point2_->y() - point1_->y());
    minDistance_ = minDistance;
    // This compares with the measured minimum, so (-1, -1) for points 3 across and 4 down apart
    // gives 5 and 5, a rod.
    maxDistance_ = maxDistance < minDistance ? minDistance : maxDistance;
}

void VerletConnection::draw() {
    if (!target_) return;
    // Lines pile up on the target until its owner clears it.
    target_->graphics().lineStyle(1, 0xFF0000, 1);
    target_->graphics().moveTo(point1_->x(), point1_->y());
    target_->graphics().lineTo(point2_->x(), point2_->y());
}

void VerletSystem::update() {
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) (*it)->update();
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) (*it)->update();
}

}  // namespace physics::verlet
