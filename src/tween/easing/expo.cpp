#include "tween/easing/expo.h"

#include <cmath>

namespace tween::easing {

// easeIn never quite reaches its end (b + 0.999 c at t = d) and dips just below b after t = 0;
// the engine sets the ratio to 1 at the end without calling the ease, so tweens still land.
double Expo::easeIn(double t, double b, double c, double d) {
    if (t == 0) return b;
    return (std::pow(2, 10 * (t / d - 1)) * c + b) + c * -0.001;
}

double Expo::easeOut(double t, double b, double c, double d) {
    if (t == d) return b + c;
    return c * (1 - std::pow(2, (t * -10) / d)) + b;
}

double Expo::easeInOut(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    double w = t / (d * 0.5);
    if (w < 1) return c * 0.5 * std::pow(2, 10 * (w - 1)) + b;
    return c * 0.5 * (2 - std::pow(2, -10 * (w - 1))) + b;
}

}  // namespace tween::easing
