#pragma once
// ageVector: a small mutable 2-D vector. Operations without a result change the vector in
// place; norm, ProjOnVec and friends return new vectors. Angles are in radians unless the
// name says degrees.
//
// Note: this folder's namespace is `main`, so a translation unit that defines ::main() must
// not include these headers.

namespace main {

class ageVector {
public:
    double x = 0;
    double y = 0;

    ageVector() = default;
    ageVector(double x, double y) : x(x), y(y) {}

    void copy(const ageVector& v);
    void set(double x, double y);
    void add(const ageVector& v);
    void sub(const ageVector& v);
    void mulScalar(double s);
    bool isEqual(const ageVector& v, double eps = 0.00001) const;
    double len() const;
    double len2() const;
    // Shortens the vector to `max` when it is longer; a shorter vector is left alone.
    void trimLen(double max);
    void setLen(double l);
    // The projection of this onto the direction of v.
    ageVector ProjOnVec(const ageVector& v) const;
    // The length of that projection, signed.
    double ProjOnScalar(const ageVector& v) const;
    double dot(const ageVector& v) const;
    // A zero (or NaN-length) vector is returned unchanged rather than divided by zero.
    ageVector norm() const;
    void normThis();
    void lerpThis(const ageVector& v, double t);
    void rot(double radians);
    void rotDeg(double degrees);
    double getAngleDeg() const;
    double getAngle() const;
    double getAngleDegNorm() const;
    double getAngleNorm() const;
};

}  // namespace main
