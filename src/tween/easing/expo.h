/*
 * Exponential easing curves as static functions matching EaseFunction, usable with ease().
 */
#pragma once

namespace tween::easing {

class Expo {
public:
    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

}  // namespace tween::easing
