/*
 * Sorts particles and constraints into square cells, so that contact tests and ray casts compare
 * only objects near each other. The world clears the cells at each step, enters particles and then
 * constraints, and runs the broad phase, which first collects the touching pairs and then corrects
 * them. Constraint entry and ray casts share one cell walk, made in cell units on a segment
 * already cut to the area around the grid. A list of occupied cells spares clearing and testing a
 * visit to the empty ones.
 */
#include "Flave/grid.h"

#include <algorithm>
#include <cmath>

#include "Flave/constraint.h"
#include "Flave/particle.h"
#include "Flave/ray.h"
#include "platform/core/assert.h"

namespace Flave {

namespace {

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool finitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// Cuts the segment from (bx, by) along (dx, dy), t in 0..1, to the square [lo, hi]² (Liang-Barsky).
// False when nothing of it lies inside. A segment wholly inside is left exactly as it was.
bool clipToSquare(double& bx, double& by, double& dx, double& dy, double lo, double hi) {
    // t0 is the latest entry and t1 the earliest exit over the four edges. For the square -1 to 5,
    // a start at x -3 with dx 4 gives t0 0.5 and t1 1, so the segment becomes start -1 with dx 2.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {bx - lo, hi - bx, by - lo, hi - by};
    for (int k = 0; k < 4; ++k) {
        // Motion parallel to this edge never crosses it, so only the side it lies on counts; this
        // also avoids dividing by zero.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
    if (t0 > 0 || t1 < 1) {
        const double startX = bx + t0 * dx, startY = by + t0 * dy;
        const double endX = bx + t1 * dx, endY = by + t1 * dy;
        bx = startX, by = startY;
        dx = endX - startX, dy = endY - startY;
    }
    return true;
}

// Truncation toward zero, for values already bounded to a few cells around the grid.
long long cellOf(double v) { return static_cast<long long>(std::trunc(v)); }

// The state of one cell walk in cell units (shared by constraint entry and ray casts).
struct Walk {
    long long cx, cy;
    int stepX, stepY;
    // Fractions of the segment, where 1 is its end: tMax is where the next cell border is crossed,
    // tDelta the gap between borders. A dx of 4 cells gives a tDeltaX of 0.25.
    double tDeltaX, tDeltaY, tMaxX, tMaxY;
    // A walk from (x, y) along (dx, dy), in cell units. On an axis without motion the first
    // crossing is measured to the cell's far side, or with `stillToNearSide` to its near side
    // (ray casts); both rules stay, since they decide which cell comes first.
    static Walk from(double x, double y, double dx, double dy, double tolerance, bool stillToNearSide) {
        Walk w;
        w.stepX = signOf(dx), w.stepY = signOf(dy);
        // The floor at tolerance keeps the division finite on an axis without motion.
        w.tDeltaX = 1 / std::max(std::abs(dx), tolerance);
        w.tDeltaY = 1 / std::max(std::abs(dy), tolerance);
        w.cx = cellOf(x), w.cy = cellOf(y);
        const bool towardLowerX = stillToNearSide ? !(dx > 0) : dx < 0;
        const bool towardLowerY = stillToNearSide ? !(dy > 0) : dy < 0;
        // From x 2.25 with dx 4, the border at 3 is reached at 0.25 * 0.75 = 0.1875; with dx -4,
        // the border at 2 is reached at 0.0625.
        w.tMaxX = w.tDeltaX * (towardLowerX ? x - w.cx : w.cx + 1 - x);
        w.tMaxY = w.tDeltaY * (towardLowerY ? y - w.cy : w.cy + 1 - y);
        return w;
    }
    // One step to the next cell; false when the walk is over.
    bool advance() {
        // On a tie the row changes first. The cell is changed before the end test, so after a
        // false result cx and cy name a cell the walk does not reach.
        if (tMaxX < tMaxY) {
            cx += stepX;
            if (tMaxX > 1) return false;
            tMaxX += tDeltaX;
        } else {
            cy += stepY;
            if (tMaxY > 1) return false;
            tMaxY += tDeltaY;
        }
        return true;
    }
};

}  // namespace

int GridObject::index() const {
    MARKSMAN_ASSERT((particle || constraint) && "an entry holds a particle or a constraint");
    return particle ? particle->index : constraint->index;
}

Grid::Grid() { setGrid(subdiv); }

void Grid::setGrid(int n) {
    n = std::max(n, 1);
    resolution = static_cast<int>(std::ceil(size / n));
    subdiv = n;
    grid.assign(n, std::vector<std::vector<GridObject>>(n));
    // Keys depend on the array's side and the new cells are empty, so the old keys go too.
    occupied_.clear();
}

void Grid::resetGrid(int n) {
    // Only growth past the allocated array builds a new one. A smaller n keeps the array and uses
    // its n x n corner with a new cell size.
    if (n != subdiv) {
        if (n > static_cast<int>(grid.size())) {
            setGrid(n);
            return;
        }
        n = std::max(n, 1);
        resolution = static_cast<int>(std::ceil(size / n));
        subdiv = n;
    }
    // Only cells that received entries can hold any; those outside the n x n corner stay as
    // they are, as they would under a walk over the corner.
    const std::size_t side = grid.size();
    std::erase_if(occupied_, [&](std::size_t key) {
        const std::size_t i = key / side, j = key % side;
        if (i >= static_cast<std::size_t>(n) || j >= static_cast<std::size_t>(n)) return false;
        grid[i][j].clear();
        return true;
    });
}

void Grid::enter(long long i, long long j, const GridObject& entry) {
    std::vector<GridObject>* here = cell(i, j);
    if (!here) return;
    // A cell is noted when its first entry arrives. Entries must come in through this method, or
    // clearing and the broad phase would miss their cell.
    if (here->empty()) occupied_.push_back(static_cast<std::size_t>(i) * grid.size() + static_cast<std::size_t>(j));
    here->push_back(entry);
}

std::vector<GridObject>* Grid::cell(long long i, long long j) {
    // Walks step outside the grid and rely on null here. Both limits are needed, as subdiv may be
    // smaller than the allocated array.
    if (i < 0 || j < 0 || i >= subdiv || j >= subdiv) return nullptr;
    if (i >= static_cast<long long>(grid.size()) || j >= static_cast<long long>(grid[i].size())) return nullptr;
    return &grid[i][j];
}

void Grid::addParticle(Particle& p) {
    // A particle left out here takes no part in grid contacts or ray hits until it is entered
    // again.
    if (!finitePoint(p.X, p.Y) || !std::isfinite(p.rad)) return;
    const double res = resolution;
    // Cells below 0 or past the grid do not exist, so the loops start and end inside it.
    const double firstColumn = std::max(std::trunc((p.X - p.rad) / res), 0.0);
    const double lastColumn = std::min((p.X + p.rad) / res, static_cast<double>(subdiv - 1));
    const double firstRow = std::max(std::trunc((p.Y - p.rad) / res), 0.0);
    const double lastRow = std::min((p.Y + p.rad) / res, static_cast<double>(subdiv - 1));
    for (double i = firstColumn; i <= lastColumn; ++i)
        for (double j = firstRow; j <= lastRow; ++j)
            enter(static_cast<long long>(i), static_cast<long long>(j), {&p, nullptr});
}

void Grid::addConstraint(Constraint& c) {
    lastWalkLength_ = 0;
    MARKSMAN_ASSERT(c.p1 && c.p2 && "a constraint joins two particles");
    // The walk starts at the end with the larger X, or at p1 when they are equal, so dx is never
    // positive.
    Particle& b = c.p1->X < c.p2->X ? *c.p2 : *c.p1;
    Particle& a = &b == c.p1.get() ? *c.p2 : *c.p1;
    if (!finitePoint(a.X, a.Y) || !finitePoint(b.X, b.Y)) return;
    double bx = b.X / resolution, by = b.Y / resolution;
    double dx = a.X / resolution - bx, dy = a.Y / resolution - by;
    // The one-cell margin around the grid bounds the walk however far away the ends are, while the
    // part inside the grid stays whole.
    if (!clipToSquare(bx, by, dx, dy, -1, subdiv + 1.0)) return;
    Walk w = Walk::from(bx, by, dx, dy, tolerance, false);
    // A cap on the walk in case rounding keeps it going. With subdiv 10 it allows 30 cells, above
    // the 24 that two sides of the clipped square span together.
    const int limit = 2 * (subdiv + 3) + 4;
    const GridObject entry{nullptr, &c};
    do {
        ++lastWalkLength_;
        // The search keeps a repeated visit or a second entry from listing the constraint twice in
        // one cell.
        if (auto* here = cell(w.cx, w.cy); here && std::find(here->begin(), here->end(), entry) == here->end())
            enter(w.cx, w.cy, entry);
    } while (w.advance() && lastWalkLength_ < limit);
}

void Grid::testPair(const GridObject& a, const GridObject& b) {
    if (a.particle && b.particle) {
        // The filter comes first, so a refused pair costs no geometry. The listener hears of the
        // contact before the pair is corrected, and once for each cell the two share; only the
        // collision list drops duplicates.
        if (filter->checkPartPart(*a.particle, *b.particle) &&
            CollisionResolver::particlesIntersect(*a.particle, *b.particle)) {
            listener->contactPartPart(*a.particle, *b.particle);
            addToCollisionList(a, b);
        }
    } else if (a.particle && b.constraint) {
        if (filter->checkPartCons(*a.particle, *b.constraint) &&
            CollisionResolver::particleConstraintIntersect(*a.particle, *b.constraint)) {
            listener->contactPartCons(*a.particle, *b.constraint);
            addToCollisionList(a, b);
        }
    } else if (a.constraint && b.constraint) {
        if (filter->checkConsCons(*a.constraint, *b.constraint) &&
            CollisionResolver::constraintConstraintIntersect(*a.constraint, *b.constraint)) {
            listener->contactConsCons(*a.constraint, *b.constraint);
            addToCollisionList(a, b);
        }
    }
    // A constraint before a particle is not tested: the world enters every particle first.
}

void Grid::resolveBroadPhase() {
    colls.clear();
    if (drawGrid && MCMov) {
        // Drawing shows every cell, empty or not.
        MCMov->graphics().clear();
        for (int i = 0; i < static_cast<int>(grid.size()) && i < subdiv; ++i) {
            for (int j = 0; j < static_cast<int>(grid[i].size()) && j < subdiv; ++j) {
                const std::vector<GridObject>& here = grid[i][j];
                platform::Graphics& g = MCMov->graphics();
                // Fuller cells are outlined with more green: 3 entries add 36 to that byte.
                if (here.empty()) g.lineStyle(1, 0x000000, 0.1);
                else g.lineStyle(1, 0xFF0000 + platform::toUint32(std::trunc(here.size() * 12.0)) * 256, 0.2);
                g.drawRect(i * resolution, j * resolution, resolution + 1, resolution + 1);
                testCell(here);
            }
        }
    } else {
        // The same cells in the same order, without walking the empty ones.
        std::sort(occupied_.begin(), occupied_.end());
        occupied_.erase(std::unique(occupied_.begin(), occupied_.end()), occupied_.end());
        const std::size_t side = grid.size(), last = static_cast<std::size_t>(std::max(subdiv, 0));
        // By index: a contact hook that enters an object adds to the list.
        for (std::size_t k = 0; k < occupied_.size(); ++k) {
            const std::size_t i = occupied_[k] / side, j = occupied_[k] % side;
            // After the grid has shrunk, cells outside the corner may still hold entries; they are
            // passed over.
            if (i < last && j < last) testCell(grid[i][j]);
        }
    }
    // Correction waits until the cells are tested, so it does not shift positions that later tests
    // of this pass read.
    resolveCollisions();
}

void Grid::testCell(const std::vector<GridObject>& here) {
    if (here.size() < 2) return;
    // Pairs keep their order of entry, which puts particles ahead of constraints.
    for (std::size_t a = 0; a < here.size(); ++a)
        for (std::size_t b = a + 1; b < here.size(); ++b) testPair(here[a], here[b]);
}

void Grid::addToCollisionList(GridObject a, GridObject b) {
    // Ordering by index makes a pair the same from either side, so one found in several cells is
    // stored once. Each entry starts with the lower object, followed by its partners: pairs 3-5,
    // 8-3 and 5-8 give the entries 3, 5, 8 and 5, 8.
    const bool aFirst = a.index() < b.index();
    const GridObject first = aFirst ? a : b, second = aFirst ? b : a;
    const int k = isInList(first);
    if (k == -1) {
        colls.push_back({first, second});
        return;
    }
    auto& entry = colls[k];
    if (std::find(entry.begin(), entry.end(), second) == entry.end()) entry.push_back(second);
}

int Grid::isInList(const GridObject& o) const {
    for (std::size_t k = 0; k < colls.size(); ++k)
        if (!colls[k].empty() && colls[k].front() == o) return static_cast<int>(k);
    return -1;
}

void Grid::resolveCollisions() {
    for (const auto& entry : colls) {
        MARKSMAN_ASSERT(entry.size() >= 2 && "an entry of the collision list starts with a pair");
        const GridObject& a = entry.front();
        for (std::size_t k = 1; k < entry.size(); ++k) {
            const GridObject& b = entry[k];
            // Sorting by index can put a constraint ahead of a particle, so both mixed orders
            // occur here, and the resolver is handed the particle first in each.
            if (a.particle && b.particle) CollisionResolver::resolveParticle(*a.particle, *b.particle);
            else if (a.particle && b.constraint) CollisionResolver::resolveCircleConstraint(*a.particle, *b.constraint);
            else if (a.constraint && b.particle) CollisionResolver::resolveCircleConstraint(*b.particle, *a.constraint);
            else CollisionResolver::resolveConstraintConstraint(*a.constraint, *b.constraint);
        }
    }
}

void Grid::testRay(Ray& r) {
    lastWalkLength_ = 0;
    if (!finitePoint(r.sx, r.sy) || !finitePoint(r.ex, r.ey)) return;
    const double res = resolution;
    double startX = r.sx / res, startY = r.sy / res;
    double dx = r.ex / res - startX, dy = r.ey / res - startY;
    if (!clipToSquare(startX, startY, dx, dy, -1, subdiv + 1.0)) return;
    // Unlike constraint entry, the walk keeps the ray's own direction, so cells near its start are
    // searched first.
    Walk w = Walk::from(startX, startY, dx, dy, tolerance, true);
    GridObject best;
    const int limit = 2 * (subdiv + 3) + 4;
    do {
        // Below the grid and still moving away, the ray cannot come back to a cell.
        if ((w.cx < 0 && w.stepX < 0) || (w.cy < 0 && w.stepY < 0)) break;
        ++lastWalkLength_;
        auto* here = cell(w.cx, w.cy);
        if (here && !ior(static_cast<double>(w.cx * resolution)) && !ior(static_cast<double>(w.cy * resolution))) {
            // An object can span several cells and be struck in a later one. Accepting a hit only
            // in the cell being walked keeps it from hiding something nearer in a cell not yet
            // searched.
            const auto inCell = [&](const Vector2& point) {
                return cellOf(point.x / res) == w.cx && cellOf(point.y / res) == w.cy;
            };
            // The copy keeps the loop valid if a filter hook adds to this cell.
            for (const GridObject& o : std::vector<GridObject>(*here)) {
                if (o.particle) {
                    Particle& p = *o.particle;
                    if (r.castBy(&p) || !filter->checkRayPart(r, p)) continue;
                    const RayHit hit = CollisionResolver::rayOnParticle(p, r);
                    if (!hit.hit || !inCell(hit.point)) continue;
                    const double d = CollisionResolver::distance(r.sx, r.sy, hit.point.x, hit.point.y);
                    // CurRange shrinks with each accepted hit, so the nearest wins: from 100, a
                    // hit at 60 is taken, one at 80 refused, one at 40 taken. On a tie the first
                    // stays, and a NaN distance is refused.
                    if (!(d < r.CurRange)) continue;
                    r.ex = hit.point.x, r.ey = hit.point.y, r.CurRange = d;
                    r.lastHit = platform::WeakRef<platform::Object>(&p);
                    r.rx = hit.normal.x, r.ry = hit.normal.y;
                    best = o;
                } else {
                    Constraint& c = *o.constraint;
                    // Constraints tied to the casting particle are passed over as well, since they
                    // touch the ray at its start.
                    if (r.castBy(c.p1.get()) || r.castBy(c.p2.get()) || !filter->checkRayCons(r, c)) continue;
                    const LineHit hit = CollisionResolver::rayOnConstraint(c, r);
                    if (!hit.hit || !inCell(hit.point)) continue;
                    const double d = CollisionResolver::distance(r.sx, r.sy, hit.point.x, hit.point.y);
                    if (!(d < r.CurRange)) continue;
                    r.ex = hit.point.x, r.ey = hit.point.y, r.CurRange = d;
                    r.lastHit = platform::WeakRef<platform::Object>(&c);
                    // For a constraint, rx and ry hold the beam direction mirrored at the line;
                    // for a particle they hold the hit normal.
                    Vector2 travel = r.getBeamVectorNormalized();
                    travel.reflect(c.getNormal());
                    r.rx = travel.x, r.ry = travel.y;
                    best = o;
                }
            }
        }
        // True from the listener ends the walk at this hit. After false it goes on, with best kept
        // and offered again at the next cell.
        if (best.particle && listener->contactRayPart(r, *best.particle)) break;
        if (best.constraint && listener->contactRayCons(r, *best.constraint)) break;
    } while (w.advance() && lastWalkLength_ < limit);
    // The mark stays until the next broad phase with drawing on clears the layer.
    if (drawGrid && MCMov) {
        platform::Graphics& g = MCMov->graphics();
        g.lineStyle(1, 0xFF0000, 1);
        g.moveTo(r.ex, r.ey);
        g.lineTo(r.ex + 20 * r.rx, r.ey + 20 * r.ry);
    }
}

bool Grid::ior(double v) const {
    // True means out of range. With resolution 50 and 10 cells, 450 gives 9 and is inside, while
    // 460 gives 9.2 and is outside, so the test suits cell origins, not points within a cell.
    const double column = v / resolution;
    return column < 0 || column > static_cast<double>(grid.size()) - 1;
}

bool Grid::ior(const std::vector<double>& values) const {
    return std::any_of(values.begin(), values.end(), [this](double v) { return ior(v); });
}

int Grid::partsOnCell(int i, int j) const {
    // The limits are those of the allocated array, so entries left outside a shrunken grid's
    // corner are still counted.
    if (i < 0 || j < 0 || i >= static_cast<int>(grid.size()) || j >= static_cast<int>(grid[i].size())) return 0;
    return static_cast<int>(std::count_if(grid[i][j].begin(), grid[i][j].end(), [](const GridObject& o) { return o.particle; }));
}

int Grid::consOnCell(int i, int j) const {
    if (i < 0 || j < 0 || i >= static_cast<int>(grid.size()) || j >= static_cast<int>(grid[i].size())) return 0;
    return static_cast<int>(std::count_if(grid[i][j].begin(), grid[i][j].end(), [](const GridObject& o) { return o.constraint; }));
}

// Rounds toward zero to a multiple of step: with step 10, 37 becomes 30 and -37 becomes -30. A
// step of zero gives NaN.
double Grid::toGrid(double v, double step) { return std::trunc(v / step) * step; }

}  // namespace Flave
