#pragma once
// ageMath: scalar, range and segment helpers beside ageVector. Random uses the process's one
// seedable generator, so headless runs repeat.

#include <cstdint>
#include <optional>

#include "main/age_vector.h"

namespace main {

class ageMath {
public:
    static double min3(double a, double b, double c);
    static double max3(double a, double b, double c);
    // Strictly between the bounds.
    static bool inRange(double v, double lo, double hi);
    static double trimToRange(double v, double lo, double hi);
    // The nearer of a and b; a tie gives b.
    static double getClosest(double v, double a, double b);
    // A whole number from a to b for whole a < b; the two ends are half as likely.
    static double Random(double a, double b);
    static std::int32_t RandomInt(std::int32_t a, std::int32_t b);
    static bool aproxEqual(double a, double b, double eps = 0.00001);
    // Maps v from [a0, a1] onto [b0, b1], without clamping.
    static double RemapVal(double v, double a0, double a1, double b0, double b1);
    static double Lerp(double a, double b, double t);
    static double Distance(double x1, double y1, double x2, double y2);
    static double DistanceVec(const ageVector& a, const ageVector& b);
    // Whether segment P1P2 meets segment P3P4, end points included; parallel never meet.
    static bool IsLinesCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    static std::optional<ageVector> getLinesCross(double x1, double y1, double x2, double y2, double x3, double y3,
                                                  double x4, double y4);
    // Where segment P1P2 enters the rectangle, when it passes through it from outside to
    // outside; a segment that starts or ends inside, or only touches, gives nothing.
    static std::optional<ageVector> getLineCrossRect(double x1, double y1, double x2, double y2, double xMin,
                                                     double yMin, double xMax, double yMax);
};

}  // namespace main
