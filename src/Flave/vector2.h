#pragma once
// Vector2: the two-component vector of the verlet engine. A small mutable value: operations
// named ...Equals, perpendicular, reflect and negate change the vector and return it; the
// others return a new vector.

#include <string>

namespace Flave {

struct Vector2 {
    double x = 0;
    double y = 0;

    Vector2() = default;
    Vector2(double x, double y) : x(x), y(y) {}

    double X() const { return x; }
    double Y() const { return y; }
    void setTo(double nx, double ny) { x = nx, y = ny; }
    void copy(const Vector2& v) { x = v.x, y = v.y; }

    double dot(const Vector2& v) const { return x * v.x + y * v.y; }
    double cross(const Vector2& v) const { return x * v.y - y * v.x; }
    Vector2 plus(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2& plusEquals(const Vector2& v) { x += v.x, y += v.y; return *this; }
    Vector2 minus(const Vector2& v) const { return {x - v.x, y - v.y}; }
    Vector2& minusEquals(const Vector2& v) { x -= v.x, y -= v.y; return *this; }
    Vector2 mult(double s) const { return {x * s, y * s}; }
    Vector2& multEquals(double s) { x *= s, y *= s; return *this; }
    Vector2 times(const Vector2& v) const { return {x * v.x, y * v.y}; }
    // A divisor of 0 gives infinite or NaN components.
    Vector2 div(double s) const { return {x / s, y / s}; }
    // A divisor of 0 is taken as 0.0001.
    Vector2& divEquals(double s);
    Vector2& perpendicular();
    double magnitude() const;
    // The squared length.
    double length() const { return x * x + y * y; }
    double distance(const Vector2& v) const { return minus(v).magnitude(); }
    Vector2 getDifference(const Vector2& v) const { return {v.x - x, v.y - y}; }
    // A magnitude of 0 is taken as 0.000001, so the zero vector stays zero.
    Vector2 normalize() const;
    Vector2& reflect(const Vector2& n);
    Vector2& negate() { x = -x, y = -y; return *this; }
    std::string toString() const;
};

}  // namespace Flave
