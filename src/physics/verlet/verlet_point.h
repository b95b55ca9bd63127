#pragma once
// VerletPoint: a point with its current and previous position (its velocity is the
// difference). A point that is not mobile on an axis keeps zero velocity there. An optional
// hook follows the point.

#include "platform/core/object.h"
#include "platform/display/display_object.h"

namespace physics::verlet {

class VerletPoint : public platform::Object {
public:
    VerletPoint(double x = 0, double y = 0, platform::Ref<platform::DisplayObject> hook = nullptr);

    bool mobileX = true;
    bool mobileY = true;

    void setPosition(double x, double y);
    double x() const { return x_; }
    double y() const { return y_; }
    // Inline: the curtain's links move their points hundreds of times a frame.
    void setX(double v) {
        x_ = v;
        if (!mobileX) oldX_ = v;
        if (hook_) moveHookX(v);
    }
    void setY(double v) {
        y_ = v;
        if (!mobileY) oldY_ = v;
        if (hook_) moveHookY(v);
    }
    double velocityX() const { return x_ - oldX_; }
    double velocityY() const { return y_ - oldY_; }
    void setVelocityX(double v) { oldX_ = x_ - v; }
    void setVelocityY(double v) { oldY_ = y_ - v; }
    // Inline: the system's pass runs it for every point each frame.
    void update() {
        if (mobileX) {
            const double before = x_;
            setX(x_ + velocityX());
            oldX_ = before;
        }
        if (mobileY) {
            const double before = y_;
            setY(y_ + velocityY());
            oldY_ = before;
        }
    }

private:
    void moveHookX(double v);
    void moveHookY(double v);

    double x_ = 0, y_ = 0, oldX_ = 0, oldY_ = 0;
    platform::Ref<platform::DisplayObject> hook_;
};

}  // namespace physics::verlet
