/*
 * Advances the drive state by arithmetic alone, one step per method. The order matters: the speed
 * step may set the turn factor that `turn` uses, `impulse` takes the heading that `turn` returns,
 * and `endFrame` then puts the factor back for the next frame.
 */
#include "objects/top_down_drive.h"

#include <cmath>
#include <numbers>

namespace objects {

void TopDownDrive::steerWheels(DriveState& s, const DriveInput& in) const {
    const double r = s.wheelAngle;
    if (in.left) {
        s.wheelAngle = r - c_.rotStep;
        if (s.wheelAngle < -c_.rotLimit) s.wheelAngle = -c_.rotLimit;
    } else if (in.right) {
        s.wheelAngle = r + c_.rotStep;
        if (s.wheelAngle > c_.rotLimit) s.wheelAngle = c_.rotLimit;
    } else {
        s.wheelAngle = 0.7 * r;
    }
}

void TopDownDrive::controlSpeed(DriveState& s, const DriveInput& in) const {
    const bool gas = in.gas && !in.handbrake;
    if (gas) {
        s.UP_CONTROL = true;
        // The limit is tested before the step is added, so the race car from rest goes from 5.2 to
        // 5.6 and then gains no more.
        if (s.speed < c_.speedLimit) s.speed += c_.speedStep;
    } else {
        s.UP_CONTROL = false;
        if (in.brake && s.speed > 0) {
            s.speed -= 1.5 * c_.speedStep;
            s.modiferRot = 1.8;
        } else if (in.brake) {
            if (s.speed > -0.5 * c_.speedLimit) s.speed -= c_.speedStep;
        } else {
            s.speed *= 0.95;
        }
    }
    if (in.handbrake) {
        // Comes after the brake branch, so 20 replaces the 1.8 set there.
        s.modiferRot = 20;
        s.speed *= c_.handbrakeFactor;
        s.Zanos = c_.handbrakeGrip;  // kept for the rest of the drive
    }
}

double TopDownDrive::turn(DriveState& s, double storedHeading) const {
    // Race car at full lock and speed 5.5, with factor 1.3 and grip 0.6: 1.3 x 22 / 3.5 x 0.6
    // gives about 4.9 degrees, plus 0.4 of the previous turn. A negative speed reverses the new
    // part.
    s.Rotation = s.modiferRot * (s.wheelAngle * s.speed / c_.speedLimit / 3.5) * s.Zanos + s.oldRotation * (1 - s.Zanos);
    s.oldRotation = s.Rotation;
    return storedHeading + s.Rotation * std::numbers::pi / 180;
}

void TopDownDrive::impulse(DriveState& s, double heading) const {
    // For the race car after a handbrake, g is 0.15, so 85 percent of the previous impulse carries
    // over.
    const double g = s.Zanos * c_.zanosModifer;
    s.Xspeed = g * s.speed * std::cos(heading) + (1 - g) * s.oldXspeed;
    s.Yspeed = g * s.speed * std::sin(heading) + (1 - g) * s.oldYspeed;
    s.oldXspeed = s.Xspeed;
    s.oldYspeed = s.Yspeed;
}

}  // namespace objects
