#pragma once
// VerletConnection: a slack link between two points; it corrects them only when their
// distance leaves [minDistance, maxDistance]. With a target sprite it draws itself as a line.

#include <cmath>
#include <vector>

#include "physics/verlet/verlet_point.h"
#include "platform/display/sprite.h"

namespace physics::verlet {

class VerletConnection : public platform::Object {
public:
    // A negative minimum is the points' current distance; a maximum below the minimum is the
    // minimum.
    VerletConnection(platform::Ref<VerletPoint> point1, platform::Ref<VerletPoint> point2, double minDistance = -1,
                     double maxDistance = -1, platform::Ref<platform::Sprite> target = nullptr);

    double rigidity() const { return rigidity_; }
    void setRigidity(double v) { rigidity_ = v; }
    double minDistance() const { return minDistance_; }
    double maxDistance() const { return maxDistance_; }
    void update();
    void draw();

private:
    platform::Ref<VerletPoint> point1_, point2_;
    double rigidity_ = 0.5;
    double minDistance_, maxDistance_;
    platform::Ref<platform::Sprite> target_;
};

// In the header: the system's pass runs it for every link, hundreds a frame.
inline void VerletConnection::update() {
    VerletPoint& a = *point1_;
    VerletPoint& b = *point2_;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    double f = 0;
    // Coincident points give no direction to correct along: the link waits for them to part.
    if (d > 0) {
        if (d <= minDistance_) f = (minDistance_ - d) / d * rigidity_;
        else if (d >= maxDistance_) f = (maxDistance_ - d) / d * rigidity_;
    }
    if (f != 0) {
        double cx = dx * f, cy = dy * f;
        if (!a.mobileX || !b.mobileX) cx *= 2;
        if (!a.mobileY || !b.mobileY) cy *= 2;
        if (a.mobileX) a.setX(a.x() - cx);
        if (a.mobileY) a.setY(a.y() - cy);
        if (b.mobileX) b.setX(b.x() + cx);
        if (b.mobileY) b.setY(b.y() + cy);
    }
    if (target_) draw();
}

class VerletSystem : public platform::Object {
public:
    void addPoint(platform::Ref<VerletPoint> p) { points_.push_back(std::move(p)); }
    void addConnection(platform::Ref<VerletConnection> c) { connections_.push_back(std::move(c)); }
    // Every point, then every link, each from the last added to the first; one pass.
    void update();
    const std::vector<platform::Ref<VerletPoint>>& points() const { return points_; }
    const std::vector<platform::Ref<VerletConnection>>& connections() const { return connections_; }

private:
    std::vector<platform::Ref<VerletPoint>> points_;
    std::vector<platform::Ref<VerletConnection>> connections_;
};

}  // namespace physics::verlet
