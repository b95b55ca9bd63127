#pragma once
// VerletConnection: a slack link between two points; it corrects them only when their
// distance leaves [minDistance, maxDistance]. With a target sprite it draws itself as a line.

#include "be/zuzera/physics/verlet/verlet_point.h"
#include "platform/sprite.h"

namespace be::zuzera::physics::verlet {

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

}  // namespace be::zuzera::physics::verlet
