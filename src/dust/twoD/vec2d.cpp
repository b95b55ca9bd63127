/*
 * Implements the vector arithmetic on which the deflectors rely. Operations that change a vector
 * in place finish writing both coordinates before they notify listeners, while unitVec, rotate and
 * project return a new vector and leave this one alone.
 */
#include "dust/twoD/vec2d.h"

#include <cmath>

#include "dust/common/dust_math.h"
#include "platform/core/value.h"

namespace dust::twoD {

using common::DustMath;

void Vec2D::changed() {
    // Nobody listening: nothing to tell (the event would reach no one).
    if (hasEventListener(Vec2DEvent::CHANGE))
        dispatchEvent(platform::make<Vec2DEvent>(Vec2DEvent::CHANGE, platform::Ref<Vec2D>(this)));
}

double Vec2D::length() const { return std::sqrt(x_ * x_ + y_ * y_); }

void Vec2D::setLength(double length) {
    // Avoids dividing by a zero length. A vector scaled to 0 has lost its direction, so a later
    // setLength cannot bring it back.
    if (x_ == 0 && y_ == 0) return;
    const double factor = length / this->length();
    x_ *= factor;
    y_ *= factor;
    changed();
}

double Vec2D::angle() const { return std::atan2(y_, x_) * DustMath::RADIAN_TO_DEGREE; }

void Vec2D::setAngle(double degrees) {
    // Read before x_ is overwritten, since both new coordinates need the old length.
    const double l = length();
    x_ = l * std::cos(degrees * DustMath::DEGREE_TO_RADIAN);
    y_ = l * std::sin(degrees * DustMath::DEGREE_TO_RADIAN);
    changed();
}

platform::Ref<Vec2D> Vec2D::unitVec() const {
    const double l = length();
    if (l == 0) return platform::make<Vec2D>(0, 0);
    return platform::make<Vec2D>(x_ / l, y_ / l);
}

void Vec2D::rotateThis(double angle, bool useRadian) {
    if (!useRadian) angle *= DustMath::DEGREE_TO_RADIAN;
    const double c = std::cos(angle), s = std::sin(angle);
    const double nx = x_ * c - y_ * s, ny = x_ * s + y_ * c;
    x_ = nx;
    y_ = ny;
    changed();
}

platform::Ref<Vec2D> Vec2D::rotate(double angle, bool useRadian) const {
    auto copy = clone();
    copy->rotateThis(angle, useRadian);
    return copy;
}

void Vec2D::projectThis(const Vec2D& target) {
    auto u = Vec2DPool::get(target.x(), target.y());
    u->setLength(1);
    // u has length 1 here, so the dot product is the signed length of the projection, and a
    // negative one flips u. Projecting (3, 4) onto (10, 0) gives u = (1, 0), dot 3 and the result
    // (3, 0).
    u->setLength(dot(*u));
    x_ = u->x();
    y_ = u->y();
    Vec2DPool::recycle(u);
}

platform::Ref<Vec2D> Vec2D::project(const Vec2D& target) const {
    auto copy = clone();
    copy->projectThis(target);
    return copy;
}

std::string Vec2D::toString() const {
    return "[Vec2D x=" + platform::numberToString(x_) + " y=" + platform::numberToString(y_) + "]";
}

}  // namespace dust::twoD
