#pragma once
// Numeric helpers of the particle library.

#include <cmath>
#include <numbers>

namespace dust::common {

struct DustMath {
    static constexpr double HALF_PI = std::numbers::pi * 0.5;
    static constexpr double TWO_PI = std::numbers::pi * 2;
    static constexpr double DEGREE_TO_RADIAN = std::numbers::pi / 180;
    static constexpr double RADIAN_TO_DEGREE = 180 / std::numbers::pi;

    static double clamp(double input, double lowerBound, double upperBound) {
        if (input < lowerBound) return lowerBound;
        if (input > upperBound) return upperBound;
        return input;
    }
    // The line through (x1, y1) and (x2, y2) at x3.
    static double interpolate(double x1, double y1, double x2, double y2, double x3) {
        return y1 - (y1 - y2) * (x1 - x3) / (x1 - x2);
    }
    static double mod(double num, double m) {
        const double r = std::fmod(num, m);
        return r < 0 ? r + m : r;
    }
    // num truncated toward zero, plus 1 with the probability of its remaining fraction (drawn
    // from the program's one random generator).
    static double randomFloor(double num);
};

}  // namespace dust::common
