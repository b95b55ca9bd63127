#pragma once
// Util: the toolkit's static helpers. Angles of display functions are degrees; rotateXY and
// the constants work in radians.

#include <cstdint>
#include <vector>

namespace misc {

class Util {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double D2R = PI / 180;
    static constexpr double R2D = 180 / PI;
    static constexpr double PI2 = PI + PI;

    // An angle equal to target modulo 360, brought within 180 degrees of current (one
    // correction of 360 at most; exactly 180 apart returns target unchanged).
    static double findBetterAngleTarget(double current, double target);
    // One step of at most `step` degrees from current towards target the short way.
    static double incrementAngleToTarget(double current, double target, double step);
    static std::int32_t sign(double x);
    // Rotates the pair in place by angle radians.
    static void rotateXY(std::vector<double>& xy, double angle);

    // Easings of (elapsed, start, change, duration).
    static double linearEase(double t, double b, double c, double d);
    static double sinEaseIn(double t, double b, double c, double d);
    static double sinEaseOut(double t, double b, double c, double d);
    static double sinEaseInOut(double t, double b, double c, double d);
};

// The signature of the easing functions above.
using EaseFunction = double (*)(double, double, double, double);

}  // namespace misc
