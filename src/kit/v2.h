/*
 * Holds two doubles with the arithmetic on them, and converts to and from the point types of Box2D
 * and the platform. Many operations exist in both an in-place and a static form; the longer static
 * ones clone their operand and run the in-place form on the copy, so the formula is written once.
 * Divisors and results are not checked, so infinity and NaN pass through until a caller tests with
 * isFinite.
 */
#pragma once
// V2: the two-dimensional vector of the physics layer (metres, newtons, radians). Instance
// operations change the vector and return it for chaining; the static ones return new vectors.

#include <string>

#include <box2d/b2_math.h>

#include "platform/core/point.h"

namespace kit {

struct V2 {
    double x = 0;
    double y = 0;

    constexpr V2() = default;
    constexpr V2(double x, double y) : x(x), y(y) {}
    static V2 fromB2(const b2Vec2& v) { return V2(v.x, v.y); }
    // Narrows to Box2D's single precision, so a value that returns through fromB2 may differ
    // slightly: 0.1 comes back as about 0.1000000015.
    b2Vec2 toB2() const { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }
    platform::Point toP() const { return platform::Point(x, y); }
    static V2 fromP(const platform::Point& p) { return V2(p.x, p.y); }

    // The new values arrive as copies, so flip can pass (y, x) and swap the two without a
    // temporary.
    V2& xy(double nx, double ny) { x = nx; y = ny; return *this; }
    V2& zero() { return xy(0, 0); }
    V2& copy(const V2& v) { return xy(v.x, v.y); }
    V2 clone() const { return *this; }
    // "<x, y>" with the runtime's number printing.
    std::string toString() const;
    // Exact, with no tolerance; a NaN component makes a vector unequal even to itself.
    bool equals(const V2& v) const { return x == v.x && y == v.y; }
    bool isZero() const { return x == 0 && y == 0; }
    bool isFinite() const;

    V2& add(const V2& v) { x += v.x; y += v.y; return *this; }
    V2& subtract(const V2& v) { x -= v.x; y -= v.y; return *this; }
    V2& addN(double n) { x += n; y += n; return *this; }
    V2& subtractN(double n) { x -= n; y -= n; return *this; }
    V2& multiply(const V2& v) { x *= v.x; y *= v.y; return *this; }
    // Works component by component; a zero in v gives infinity or NaN, not an error.
    V2& divide(const V2& v) { x /= v.x; y /= v.y; return *this; }
    V2& multiplyN(double n) { x *= n; y *= n; return *this; }
    V2& divideN(double n) { x /= n; y /= n; return *this; }

    double length() const;
    double lengthSquared() const { return x * x + y * y; }
    double distance(const V2& v) const;
    double distanceSquared(const V2& v) const;
    // Scales to length n; a zero vector gets non-finite components, as callers must expect.
    V2& normalize(double n = 1);
    double dot(const V2& v) const { return x * v.x + y * v.y; }
    // The z part of the three-dimensional cross product: (1, 0) with (0, 1) gives 1, and swapping
    // the two gives -1.
    double cross(const V2& v) const { return x * v.y - y * v.x; }
    double perpDot(const V2& v) const { return cross(v); }
    // Positive when this, b, c turn counter-clockwise in a y-up frame.
    double winding(const V2& b, const V2& c) const;
    V2& rotate(double radians);
    // Radians from -pi to pi, measured from the positive x axis: (0, 1) gives pi / 2.
    double angle() const;
    V2& abs();
    V2& sign();
    V2& flip() { return xy(y, x); }
    // (1, 0) becomes (0, -1), which is clockwise with y up but looks counter-clockwise on a y-down
    // screen.
    V2& cw90() { return xy(y, -x); }
    V2& ccw90() { return xy(-y, x); }
    V2& invert() { return xy(-x, -y); }
    V2& min(const V2& v);
    V2& max(const V2& v);

    static V2 add(const V2& a, const V2& b) { return V2(a.x + b.x, a.y + b.y); }
    static V2 subtract(const V2& a, const V2& b) { return V2(a.x - b.x, a.y - b.y); }
    static V2 addN(const V2& a, double n) { return V2(a.x + n, a.y + n); }
    static V2 subtractN(const V2& a, double n) { return V2(a.x - n, a.y - n); }
    static V2 multiply(const V2& a, const V2& b) { return V2(a.x * b.x, a.y * b.y); }
    static V2 multiplyN(const V2& a, double n) { return V2(a.x * n, a.y * n); }
    static V2 divide(const V2& a, const V2& b) { return V2(a.x / b.x, a.y / b.y); }
    static V2 divideN(const V2& a, double n) { return V2(a.x / n, a.y / n); }
    static V2 invert(const V2& a) { return V2(-a.x, -a.y); }
    static V2 flip(const V2& a) { return V2(a.y, a.x); }
    static V2 cw90(const V2& a) { return V2(a.y, -a.x); }
    static V2 ccw90(const V2& a) { return V2(-a.y, a.x); }
    static V2 min(const V2& a, const V2& b) { return a.clone().min(b); }
    static V2 max(const V2& a, const V2& b) { return a.clone().max(b); }
    static V2 sign(const V2& a) { return a.clone().sign(); }
    static V2 abs(const V2& a) { return a.clone().abs(); }
    static V2 rotate(const V2& a, double r) { return a.clone().rotate(r); }
    static V2 normalize(const V2& a, double n = 1) { return a.clone().normalize(n); }
    // The scalar-vector cross products of Box2D.
    static V2 crossVN(const V2& v, double n) { return V2(n * v.y, -n * v.x); }
    // The negative of crossVN for the same v and n. For a body turning at n radians per second it
    // is the velocity of a point at offset v: n = 2 and v = (3, 0) give (0, 6).
    static V2 crossNV(double n, const V2& v) { return V2(-n * v.y, n * v.x); }
};

}  // namespace kit
