/*
 * Vector operations that need a square root, a guarded divisor or a value saved before it is
 * overwritten.
 */
#include "Flave/vector2.h"

#include <cmath>

#include "platform/core/value.h"

namespace Flave {

Vector2& Vector2::divEquals(double s) {
    if (s == 0) s = 0.0001;
    x /= s;
    y /= s;
    return *this;
}

Vector2& Vector2::perpendicular() {
    // y needs the x from before the change: (3, 1) becomes (-1, 3).
    const double oldX = x;
    x = -y;
    y = oldX;
    return *this;
}

double Vector2::magnitude() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::normalize() const {
    double m = magnitude();
    if (m == 0) m = 0.000001;
    return {x / m, y / m};
}

// Mirrors the vector when n has length 1: (1, -1) with n (0, 1) has d -1 and becomes (1, 1).
Vector2& Vector2::reflect(const Vector2& n) {
    const double d = dot(n);
    x -= 2 * d * n.x;
    y -= 2 * d * n.y;
    return *this;
}

std::string Vector2::toString() const { return platform::numberToString(x) + " : " + platform::numberToString(y); }

}  // namespace Flave
