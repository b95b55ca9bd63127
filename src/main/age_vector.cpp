/*
 * Implements a two-component vector whose operations mostly change it in place, while norm and
 * ProjOnVec return a new one. Length changes and projection direction all rest on normThis, which
 * leaves a zero vector as it is. Angles come from atan2, in radians unless the name says Deg.
 */
#include "main/age_vector.h"

#include <cmath>
#include <numbers>

#include "main/age_math.h"

namespace main {

void ageVector::copy(const ageVector& v) {
    x = v.x;
    y = v.y;
}

void ageVector::set(double newX, double newY) {
    x = newX;
    y = newY;
}

void ageVector::add(const ageVector& v) {
    x += v.x;
    y += v.y;
}

void ageVector::sub(const ageVector& v) {
    x -= v.x;
    y -= v.y;
}

void ageVector::mulScalar(double s) {
    x *= s;
    y *= s;
}

// The tolerance applies to each component, not to the distance: with eps 1, (0,0) and (1,1) are
// equal.
bool ageVector::isEqual(const ageVector& v, double eps) const {
    return ageMath::aproxEqual(x, v.x, eps) && ageMath::aproxEqual(y, v.y, eps);
}

double ageVector::len() const { return std::sqrt(x * x + y * y); }

double ageVector::len2() const { return x * x + y * y; }

void ageVector::trimLen(double max) {
    // Comparing squares spares a square root when nothing is trimmed. (3,4) with max 2 has 25 > 4
    // and becomes (1.2,1.6).
    if (len2() > max * max) {
        normThis();
        mulScalar(max);
    }
}

// A zero vector has no direction and stays zero whatever l is.
void ageVector::setLen(double l) {
    normThis();
    mulScalar(l);
}

ageVector ageVector::ProjOnVec(const ageVector& v) const {
    ageVector direction = v.norm();
    direction.mulScalar(ProjOnScalar(v));
    return direction;
}

// v needs a non-zero length. Projecting (3,4) on (2,0) gives 6 / 2 = 3.
double ageVector::ProjOnScalar(const ageVector& v) const { return dot(v) / v.len(); }

double ageVector::dot(const ageVector& v) const { return x * v.x + y * v.y; }

ageVector ageVector::norm() const {
    ageVector result(x, y);
    result.normThis();
    return result;
}

void ageVector::normThis() {
    double length = len();
    if (length == 0 || std::isnan(length)) return;
    x /= length;
    y /= length;
}

void ageVector::lerpThis(const ageVector& v, double t) {
    ageVector step(v.x - x, v.y - y);
    step.mulScalar(t);
    add(step);
}

void ageVector::rot(double radians) {
    double c = std::cos(radians);
    double s = std::sin(radians);
    // The new y needs the x from before the rotation, which the next line overwrites.
    double oldX = x;
    x = oldX * c - y * s;
    y = oldX * s + y * c;
}

void ageVector::rotDeg(double degrees) { rot(std::numbers::pi * degrees / 180); }

double ageVector::getAngleDeg() const { return std::atan2(y, x) / std::numbers::pi * 180; }

double ageVector::getAngle() const { return std::atan2(y, x); }

// The comparisons are strict, so 180 stays 180, as for (-1,0).
double ageVector::getAngleDegNorm() const {
    double a = getAngleDeg();
    if (a > 180) return a - 360;
    if (a < -180) return a + 360;
    return a;
}

double ageVector::getAngleNorm() const {
    double a = getAngle();
    if (a > std::numbers::pi) return a - 2 * std::numbers::pi;
    if (a < -std::numbers::pi) return a + 2 * std::numbers::pi;
    return a;
}

}  // namespace main
