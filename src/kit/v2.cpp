/*
 * Implements the vector operations that need the maths library or number printing; those that
 * change the vector do so in place and return it, so calls can be chained.
 */
#include "kit/v2.h"

#include <algorithm>
#include <cmath>

#include "platform/core/value.h"

namespace kit {

std::string V2::toString() const {
    return "<" + platform::numberToString(x) + ", " + platform::numberToString(y) + ">";
}

bool V2::isFinite() const { return std::isfinite(x) && std::isfinite(y); }

double V2::length() const { return std::sqrt(lengthSquared()); }
double V2::distance(const V2& v) const { return std::sqrt(distanceSquared(v)); }
double V2::distanceSquared(const V2& v) const {
    const double dx = x - v.x, dy = y - v.y;
    return dx * dx + dy * dy;
}

V2& V2::normalize(double n) { return multiplyN(n / length()); }

// Crosses the edge to b with the edge from b to c: (0, 0), (1, 0), (1, 1) gives 1 * 1 - 0 * 0 = 1,
// and points on one line give 0.
double V2::winding(const V2& b, const V2& c) const {
    return subtract(b, *this).perpDot(subtract(c, b));
}

V2& V2::rotate(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return xy(c * x - s * y, s * x + c * y);
}

double V2::angle() const { return std::atan2(y, x); }

V2& V2::abs() { return xy(std::fabs(x), std::fabs(y)); }

V2& V2::sign() {
    // NaN fails both comparisons and so gives 0.
    auto sgn = [](double d) { return d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0; };
    return xy(sgn(x), sgn(y));
}

V2& V2::min(const V2& v) { return xy(std::min(x, v.x), std::min(y, v.y)); }
V2& V2::max(const V2& v) { return xy(std::max(x, v.x), std::max(y, v.y)); }

}  // namespace kit
