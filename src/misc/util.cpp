/*
 * Holds stateless arithmetic: turning by the shorter way in degrees, sign, rotating a pair by
 * radians, and easing curves that run from b at t = 0 to b + c at t = d.
 */
#include "misc/util.h"

#include <cmath>

namespace misc {

double Util::findBetterAngleTarget(double a, double b) {
    if (std::fabs(a - b) == 180) return b;
    const double t = a + std::fmod(b, 360) - std::fmod(a, 360);
    // Shifts by a full turn to shorten the way: from 10 to 350, t is 350, 340 ahead, so the result
    // is -10.
    if (t - a > 180) return t - 360;
    if (a - t > 180) return t + 360;
    return t;
}

double Util::incrementAngleToTarget(double current, double target, double step) {
    const double t = findBetterAngleTarget(current, target);
    if (t > current) {
        const double s = current + step;
        // Never oversteps: 10 towards 15 by 10 gives 15.
        return s > t ? t : s;
    }
    if (t < current) {
        const double s = current - step;
        return t > s ? t : s;
    }
    return current;
}

std::int32_t Util::sign(double x) {
    if (std::isnan(x)) return 0;
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

void Util::rotateXY(std::vector<double>& xy, double angle) {
    if (xy.size() < 2) return;
    // Both are copied first, because the second formula needs the old x.
    const double x = xy[0], y = xy[1];
    xy[0] = x * std::cos(angle) - y * std::sin(angle);
    xy[1] = x * std::sin(angle) + y * std::cos(angle);
}

double Util::linearEase(double t, double b, double c, double d) { return (t * c) / d + b; }
double Util::sinEaseIn(double t, double b, double c, double d) { return c - std::cos((t / d) * (PI * 0.5)) * c + b; }
double Util::sinEaseOut(double t, double b, double c, double d) { return std::sin((t / d) * (PI * 0.5)) * c + b; }
double Util::sinEaseInOut(double t, double b, double c, double d) { return (c * -0.5) * (std::cos((PI * t) / d) - 1) + b; }

}  // namespace misc
