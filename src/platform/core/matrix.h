#pragma once
// Matrix: the affine transform of the display list. Maps (x, y) to
// (a*x + c*y + tx, b*x + d*y + ty).

#include <string>

#include "platform/core/point.h"

namespace platform {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    void identity() { *this = Matrix(); }
    // this = this followed by m (the runtime's concat: m is applied after this).
    void concat(const Matrix& m);
    // Inverts in place; a singular matrix becomes the degenerate matrix that maps every point
    // to the origin's image, so callers never divide by zero.
    void invert();
    Matrix inverted() const { Matrix m = *this; m.invert(); return m; }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double radians);
    // Scale, then rotate, then translate.
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    double determinant() const { return a * d - b * c; }

    bool operator==(const Matrix& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    std::string toString() const;
};

// first followed by second.
Matrix multiply(const Matrix& first, const Matrix& second);

}  // namespace platform
