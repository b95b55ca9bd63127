/*
 * Cubic easing curves, computed directly from the time fraction t / d.
 */
#include "tween/easing/cubic.h"

namespace tween::easing {

double Cubic::easeIn(double t, double b, double c, double d) {
    double u = t / d;
    return c * u * u * u + b;
}

double Cubic::easeOut(double t, double b, double c, double d) {
    double v = t / d - 1;
    return c * (v * v * v + 1) + b;
}

double Cubic::easeInOut(double t, double b, double c, double d) {
    double w = t / (d * 0.5);
    if (w < 1) return c * 0.5 * w * w * w + b;
    // Shifts w from 1..2 to -1..0; at w = 1 both formulas give b + c / 2.
    double v = w - 2;
    return c * 0.5 * (v * v * v + 2) + b;
}

}  // namespace tween::easing
