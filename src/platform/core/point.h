#pragma once
// Point: a plain 2-D position or vector in some display object's coordinate space.

#include <cmath>
#include <string>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    void offset(double dx, double dy) { x += dx; y += dy; }
    // Scales the vector to the given length; a zero vector stays zero.
    void normalize(double thickness);
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // The point at f between b (f = 0) and a (f = 1), as the runtime defines it.
    static Point interpolate(const Point& a, const Point& b, double f);
    // The point at `length` from the origin in direction `angle` (radians).
    static Point polar(double length, double angle) { return {length * std::cos(angle), length * std::sin(angle)}; }

    // (x=1, y=2)
    std::string toString() const;
};

}  // namespace platform
