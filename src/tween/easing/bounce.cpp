/*
 * Bounce easing built on one curve: easeOut does the arithmetic, and the other two mirror or halve
 * it.
 */
#include "tween/easing/bounce.h"

namespace tween::easing {

// Four parabolic arcs; 7.5625 = 2.75 squared, so each arc touches 1 at its threshold.
double Bounce::easeOut(double t, double b, double c, double d) {
    double u = t / d;
    double r;
    if (u < 1 / 2.75) {
        r = 7.5625 * u * u;
    } else if (u < 2 / 2.75) {
        // Shifting u puts the arc's low point at v = 0: u = 0.5 gives v = -0.04545 and r =
        // 0.765625.
        double v = u - 1.5 / 2.75;
        r = 7.5625 * v * v + 0.75;
    } else if (u < 2.5 / 2.75) {
        double v = u - 2.25 / 2.75;
        r = 7.5625 * v * v + 0.9375;
    } else {
        double v = u - 2.625 / 2.75;
        r = 7.5625 * v * v + 0.984375;
    }
    return r * c + b;
}

// Runs easeOut backwards in both time and value.
double Bounce::easeIn(double t, double b, double c, double d) { return c - easeOut(d - t, 0, c, d) + b; }

double Bounce::easeInOut(double t, double b, double c, double d) {
    if (t < d * 0.5) return easeIn(t * 2, 0, c, d) * 0.5 + b;
    return easeOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

}  // namespace tween::easing
