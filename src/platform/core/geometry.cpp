/*
 * Does the arithmetic of 2D points, affine matrices, rectangles and colour transforms on plain
 * values, with no state shared between them. Matrix scale and rotate go through concat to
 * multiply, which fixes one order: the existing matrix acts first, the new one after it.
 * ColorTransform::concat runs the other way, its argument acting first. Rectangle::transformed
 * joins rectangles to matrices, gathering moved corners in a BoundsBuilder when its shortcut does
 * not apply.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/color_transform.h"
#include "platform/core/matrix.h"
#include "platform/core/point.h"
#include "platform/core/rectangle.h"
#include "platform/core/value.h"

namespace platform {

// --- Point ---

void Point::normalize(double thickness) {
    double len = length();
    // A zero vector has no direction and would divide by zero, so it stays as it is. Otherwise (3,
    // 4) with thickness 10 becomes (6, 8).
    if (len == 0) return;
    x = x / len * thickness;
    y = y / len * thickness;
}

Point Point::interpolate(const Point& a, const Point& b, double f) {
    // f weighs a, not b: 1 gives a, 0 gives b, and 0.25 between x = 10 and x = 20 gives 17.5.
    return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
}

std::string Point::toString() const { return "(x=" + numberToString(x) + ", y=" + numberToString(y) + ")"; }

// --- Matrix ---

Matrix multiply(const Matrix& m1, const Matrix& m2) {
    // m1's translation passes through m2, so order matters: a move by 5 then a scale by 2 gives tx
    // = 10, the reverse tx = 5.
    return Matrix(m1.a * m2.a + m1.b * m2.c, m1.a * m2.b + m1.b * m2.d, m1.c * m2.a + m1.d * m2.c,
                  m1.c * m2.b + m1.d * m2.d, m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty);
}

void Matrix::concat(const Matrix& m) { *this = multiply(*this, m); }

void Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        // The runtime's singular inverse: every point maps to one point.
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return;
    }
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    // The old translation goes through the inverted linear part and is negated. With a = 2, d = 4,
    // tx = 6, ty = 8 and no skew, na = 0.5 and nd = 0.25, so ntx = -3 and nty = -2.
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    *this = Matrix(na, nb, nc, nd, ntx, nty);
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    // (1, 0) turns to (cos r, sin r), r in radians; an existing translation is turned about the
    // origin too.
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double sx, double sy, double r, double dx, double dy) {
    // Equals a scale, then a turn, then a move; whatever the matrix held before is dropped.
    double cs = std::cos(r), sn = std::sin(r);
    *this = Matrix(sx * cs, sx * sn, -sy * sn, sy * cs, dx, dy);
}

std::string Matrix::toString() const {
    return "(a=" + numberToString(a) + ", b=" + numberToString(b) + ", c=" + numberToString(c) +
           ", d=" + numberToString(d) + ", tx=" + numberToString(tx) + ", ty=" + numberToString(ty) + ")";
}

// --- Rectangle ---

bool Rectangle::intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Edges that merely touch count as no overlap. Spans 0 to 10 and 5 to 20 give l = 5, r = 10,
    // so width 5.
    if (r <= l || b <= t) return Rectangle();
    return Rectangle(l, t, r - l, b - t);
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    // An empty rectangle must not stretch the union to its position, so the other is returned
    // unchanged.
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return Rectangle(l, t, r - l, b - t);
}

Rectangle Rectangle::normalized() const {
    Rectangle r = *this;
    // x = 10 with width -4 becomes x = 6 with width 4, the same span.
    if (r.width < 0) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0) { r.y += r.height; r.height = -r.height; }
    return r;
}

Rectangle Rectangle::transformed(const Matrix& m) const {
    // Without a turn or a skew (most clips), two corners span the box: the same box as from all
    // four. Anything not finite goes the general way, which leaves such corners out.
    if (m.b == 0 && m.c == 0) {
        const double x1 = m.a * x + m.tx, x2 = m.a * right() + m.tx;
        const double y1 = m.d * y + m.ty, y2 = m.d * bottom() + m.ty;
        if (std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2)) {
            // A negative scale swaps the edges: x from 1 to 4 with a = -2 and tx = 0 gives -2 and
            // -8, so minX = -8 and the width is 6.
            const double minX = std::min(x1, x2), minY = std::min(y1, y2);
            return Rectangle(minX, minY, std::max(x1, x2) - minX, std::max(y1, y2) - minY);
        }
    }
    BoundsBuilder b;
    b.add(m.transformPoint({x, y}));
    b.add(m.transformPoint({right(), y}));
    b.add(m.transformPoint({x, bottom()}));
    b.add(m.transformPoint({right(), bottom()}));
    return b.rectangle();
}

std::string Rectangle::toString() const {
    return "(x=" + numberToString(x) + ", y=" + numberToString(y) + ", w=" + numberToString(width) +
           ", h=" + numberToString(height) + ")";
}

void BoundsBuilder::add(double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    // The first finite point sets both ends, so no starting value leaks into the box.
    if (empty_) {
        minX_ = maxX_ = px;
        minY_ = maxY_ = py;
        empty_ = false;
        return;
    }
    minX_ = std::min(minX_, px);
    maxX_ = std::max(maxX_, px);
    minY_ = std::min(minY_, py);
    maxY_ = std::max(maxY_, py);
}

void BoundsBuilder::add(const Rectangle& r) {
    add(r.x, r.y);
    add(r.right(), r.bottom());
}

Rectangle BoundsBuilder::rectangle() const {
    if (empty_) return Rectangle();
    return Rectangle(minX_, minY_, maxX_ - minX_, maxY_ - minY_);
}

// --- ColorTransform ---

std::uint32_t ColorTransform::color() const {
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)) & 0xFF; };
    return (channel(redOffset) << 16) | (channel(greenOffset) << 8) | channel(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
    // With these multipliers at 0, apply yields the offsets whatever the input colour; alpha's
    // multiplier and offset are left alone.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& second) {
    // Offsets come first because they need the multipliers from before the product below.
    // Multiplier 0.5 and offset 10 joined with 2 and 20 give offset 20 and multiplier 1: 100
    // becomes 220, then 120.
    redOffset += second.redOffset * redMultiplier;
    greenOffset += second.greenOffset * greenMultiplier;
    blueOffset += second.blueOffset * blueMultiplier;
    alphaOffset += second.alphaOffset * alphaMultiplier;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform(); }

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    auto channel = [](std::uint32_t v, double m, double o) {
        double r = v * m + o;
        // Clamping keeps a channel from spilling into its neighbour when packed: 200 * 1.5 gives
        // 255, not 300. The cast drops fractions.
        return static_cast<std::uint32_t>(std::clamp(r, 0.0, 255.0));
    };
    std::uint32_t a = channel((argb >> 24) & 0xFF, alphaMultiplier, alphaOffset);
    std::uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    std::uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    std::uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::string ColorTransform::toString() const {
    return "(redMultiplier=" + numberToString(redMultiplier) + ", greenMultiplier=" + numberToString(greenMultiplier) +
           ", blueMultiplier=" + numberToString(blueMultiplier) + ", alphaMultiplier=" + numberToString(alphaMultiplier) +
           ", redOffset=" + numberToString(redOffset) + ", greenOffset=" + numberToString(greenOffset) +
           ", blueOffset=" + numberToString(blueOffset) + ", alphaOffset=" + numberToString(alphaOffset) + ")";
}

}  // namespace platform
