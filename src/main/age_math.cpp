/*
 * Provides number, random and segment helpers that keep no state of their own. The two
 * segment-crossing methods share lineCrossing, which gives positions along both lines, and accept
 * a meeting point only when both positions lie within 0 to 1. The rectangle method instead narrows
 * one range of positions along the segment, side by side.
 */
#include "main/age_math.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/value.h"

namespace main {

double ageMath::min3(double a, double b, double c) { return std::min(a, std::min(b, c)); }

double ageMath::max3(double a, double b, double c) { return std::max(a, std::max(b, c)); }

bool ageMath::inRange(double v, double lo, double hi) { return lo < v && v < hi; }

// A NaN fails both comparisons and comes back unchanged.
double ageMath::trimToRange(double v, double lo, double hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
}

double ageMath::getClosest(double v, double a, double b) {
    return std::abs(v - a) < std::abs(v - b) ? a : b;
}

// Rounding gives each end half the width of an inner value: for 1 to 4 the draw is scaled to 0 to
// 3, where below 0.5 gives 1, 0.5 to 1.5 gives 2, and from 2.5 gives 4.
double ageMath::Random(double a, double b) { return platform::math::round(platform::math::random() * (b - a)) + a; }

std::int32_t ageMath::RandomInt(std::int32_t a, std::int32_t b) {
    return platform::toInt32(platform::math::round(Random(a, b)));
}

bool ageMath::aproxEqual(double a, double b, double eps) { return std::abs(b - a) <= eps; }

// a0 and a1 must differ, as their difference is the divisor. Mapping 15 from [0, 10] onto [100,
// 200] gives 250.
double ageMath::RemapVal(double v, double a0, double a1, double b0, double b1) {
    return (v - a0) * (b1 - b0) / (a1 - a0) + b0;
}

double ageMath::Lerp(double a, double b, double t) { return (b - a) * t + a; }

double ageMath::Distance(double x1, double y1, double x2, double y2) {
    double dx = x1 - x2;
    double dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

double ageMath::DistanceVec(const ageVector& a, const ageVector& b) { return Distance(a.x, a.y, b.x, b.y); }

namespace {

// Positions along P1P2 (t) and P3P4 (u) of the lines' meeting point; nothing when parallel.
struct Crossing {
    double t;
    double u;
};

std::optional<Crossing> lineCrossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4) {
    // Solves P1 + t(P2 - P1) = P3 + u(P4 - P3) by Cramer's rule. For (0,0)-(4,0) and (1,-1)-(1,3),
    // det is -16 and both t and u are 0.25, which is the point (1,0).
    double det = (x2 - x1) * (y3 - y4) - (y2 - y1) * (x3 - x4);
    // Also zero for overlapping segments on one line and for a segment of no length.
    if (det == 0) return std::nullopt;
    double t = ((x3 - x1) * (y3 - y4) - (y3 - y1) * (x3 - x4)) / det;
    double u = ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1)) / det;
    return Crossing{t, u};
}

bool withinUnit(double s) { return s >= 0 && s <= 1; }

}  // namespace

bool ageMath::IsLinesCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    auto c = lineCrossing(x1, y1, x2, y2, x3, y3, x4, y4);
    return c && withinUnit(c->t) && withinUnit(c->u);
}

std::optional<ageVector> ageMath::getLinesCross(double x1, double y1, double x2, double y2, double x3, double y3,
                                                double x4, double y4) {
    auto c = lineCrossing(x1, y1, x2, y2, x3, y3, x4, y4);
    if (!c || !withinUnit(c->u) || !withinUnit(c->t)) return std::nullopt;
    return ageVector(c->t * x2 + (1 - c->t) * x1, c->t * y2 + (1 - c->t) * y1);
}

std::optional<ageVector> ageMath::getLineCrossRect(double x1, double y1, double x2, double y2, double xMin,
                                                   double yMin, double xMax, double yMax) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    // A vertical segment skips the x divisions below, so its x has to be checked here; the next
    // line does the same for y.
    if (dx == 0 && (x1 < xMin || x1 > xMax)) return std::nullopt;
    if (dy == 0 && (y1 < yMin || y1 > yMax)) return std::nullopt;

    // t0 becomes the latest position at which the segment crosses into the span of an axis, and t1
    // the earliest at which it leaves one.
    double t0 = 0;
    if (dx > 0) t0 = std::max(t0, (xMin - x1) / dx);
    if (dx < 0) t0 = std::max(t0, (xMax - x1) / dx);
    if (dy > 0) t0 = std::max(t0, (yMin - y1) / dy);
    if (dy < 0) t0 = std::max(t0, (yMax - y1) / dy);

    double t1 = 1;
    if (dx < 0) t1 = std::min(t1, (xMin - x1) / dx);
    if (dx > 0) t1 = std::min(t1, (xMax - x1) / dx);
    if (dy < 0) t1 = std::min(t1, (yMin - y1) / dy);
    if (dy > 0) t1 = std::min(t1, (yMax - y1) / dy);

    // t0 still 0 means no entry after the start, and t1 still 1 means no exit before the end. From
    // (0,5) to (10,5) across x 2 to 6 and y 0 to 10, t0 is 0.2 and t1 is 0.6, so the answer is
    // (2,5).
    if (!(t0 != 0 && t0 < t1 && t1 != 1)) return std::nullopt;
    ageVector entry(x1 + t0 * dx, y1 + t0 * dy);
    ageVector exit(x1 + t1 * dx, y1 + t1 * dy);
    return Distance(x1, y1, entry.x, entry.y) < Distance(x1, y1, exit.x, exit.y) ? entry : exit;
}

}  // namespace main
