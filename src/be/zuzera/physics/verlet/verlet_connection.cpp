/*
 * Keeps pairs of points within a range of distances by moving the points themselves. A system pass
 * updates the points before the links, so the links correct the positions those updates leave. The
 * links get a single pass, so a later link that shares a point can disturb what an earlier one
 * settled.
 */
#include "be/zuzera/physics/verlet/verlet_connection.h"

#include <cmath>

namespace be::zuzera::physics::verlet {

VerletConnection::VerletConnection(platform::Ref<VerletPoint> point1, platform::Ref<VerletPoint> point2,
                                   double minDistance, double maxDistance, platform::Ref<platform::Sprite> target)
    : point1_(std::move(point1)), point2_(std::move(point2)), target_(std::move(target)) {
    // Measured through the members, because the parameters have already been moved from.
    if (minDistance < 0) minDistance = std::hypot(point2_->x() - point1_->x(), point2_->y() - point1_->y());
    minDistance_ = minDistance;
    maxDistance_ = maxDistance < minDistance ? minDistance : maxDistance;
}

void VerletConnection::update() {
    const double dx = point2_->x() - point1_->x(), dy = point2_->y() - point1_->y();
    const double d = std::sqrt(dx * dx + dy * dy);
    double f = 0;
    // Coincident points give no direction to correct along: the link waits for them to part.
    if (d > 0) {
        // At rigidity 0.5 each point takes half the error: at distance 4 with minimum 10, f is
        // 0.75 and each point moves 3 outward. Above the maximum f is negative and pulls them
        // together.
        if (d <= minDistance_) f = (minDistance_ - d) / d * rigidity_;
        else if (d >= maxDistance_) f = (maxDistance_ - d) / d * rigidity_;
    }
    if (f != 0) {
        double cx = dx * f, cy = dy * f;
        // A point fixed on this axis cannot take its share, so the other one takes both.
        if (!point1_->mobileX || !point2_->mobileX) cx *= 2;
        if (!point1_->mobileY || !point2_->mobileY) cy *= 2;
        if (point1_->mobileX) point1_->setX(point1_->x() - cx);
        if (point1_->mobileY) point1_->setY(point1_->y() - cy);
        if (point2_->mobileX) point2_->setX(point2_->x() + cx);
        if (point2_->mobileY) point2_->setY(point2_->y() + cy);
    }
    draw();
}

void VerletConnection::draw() {
    if (!target_) return;
    target_->graphics().lineStyle(1, 0xFF0000, 1);
    target_->graphics().moveTo(point1_->x(), point1_->y());
    target_->graphics().lineTo(point2_->x(), point2_->y());
}

void VerletSystem::update() {
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) (*it)->update();
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) (*it)->update();
}

}  // namespace be::zuzera::physics::verlet
