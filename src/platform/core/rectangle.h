#pragma once
// Rectangle: an axis-aligned box (x, y, width, height) in some coordinate space.

#include <string>

#include "platform/core/matrix.h"
#include "platform/core/point.h"

namespace platform {

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }

    // Edges inclusive on the left and top, exclusive on the right and bottom.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const;
    Rectangle intersection(const Rectangle& o) const;
    // The smallest box holding both; an empty box contributes nothing.
    Rectangle unionWith(const Rectangle& o) const;
    void offset(double dx, double dy) { x += dx; y += dy; }
    void inflate(double dx, double dy) { x -= dx; y -= dy; width += 2 * dx; height += 2 * dy; }
    // The same box with a negative width or height turned round (x, y become the minimum).
    Rectangle normalized() const;
    // The bounding box of this box's four corners after the transform.
    Rectangle transformed(const Matrix& m) const;

    bool operator==(const Rectangle& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    std::string toString() const;
};

// Accumulates points into a bounding box; empty until the first point.
class BoundsBuilder {
public:
    void add(double px, double py);
    void add(const Point& p) { add(p.x, p.y); }
    void add(const Rectangle& r);
    bool empty() const { return empty_; }
    Rectangle rectangle() const;

private:
    bool empty_ = true;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

}  // namespace platform
