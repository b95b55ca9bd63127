#pragma once
// Grid: the broad phase of the verlet world. A square of cells from the world's origin into
// which the world enters, every step, the particles and constraints that collide; it resolves
// the pairs that share a cell, and casts rays cell by cell.
//
// Walks are bounded: objects and rays with a non-finite coordinate enter no cell and hit
// nothing, and a segment is cut to the grid's square (one cell of margin) before its walk, so
// a walk costs at most the grid's size and visits the same cells in the same order inside it.

#include <memory>
#include <vector>

#include "Flave/collision.h"
#include "platform/display/sprite.h"

namespace Flave {

class Particle;
class Constraint;
class Ray;

// An entry of a cell or of the collision list: a particle or a constraint.
struct GridObject {
    Particle* particle = nullptr;
    Constraint* constraint = nullptr;
    int index() const;
    bool operator==(const GridObject& o) const { return particle == o.particle && constraint == o.constraint; }
};

class Grid {
public:
    Grid();

    double size = 550;
    int subdiv = 10;
    int resolution = 55;
    // grid[i][j]: column i (x), row j (y).
    std::vector<std::vector<std::vector<GridObject>>> grid;
    std::vector<std::vector<GridObject>> colls;
    std::unique_ptr<Listener> listener = std::make_unique<Listener>();
    std::unique_ptr<Filter> filter = std::make_unique<Filter>();
    double tolerance = 1e-8;
    bool drawGrid = false;
    platform::Ref<platform::Sprite> MCMov;

    void setGrid(int n);
    void resetGrid(int n);
    void addParticle(Particle& p);
    void addConstraint(Constraint& c);
    void resolveBroadPhase();
    void addToCollisionList(GridObject a, GridObject b);
    int isInList(const GridObject& o) const;
    void resolveCollisions();
    void testRay(Ray& r);
    // Out of range: v / resolution below 0 or above the last column.
    bool ior(double v) const;
    bool ior(const std::vector<double>& values) const;
    int partsOnCell(int i, int j) const;
    int consOnCell(int i, int j) const;
    static double toGrid(double v, double step);

    // Cells visited by the last constraint walk or ray cast (tests and diagnostics).
    int lastWalkLength() const { return lastWalkLength_; }

private:
    std::vector<GridObject>* cell(long long i, long long j);
    // Puts an entry into cell (i, j) of the grid's square, when it exists; true when it did.
    void enter(long long i, long long j, const GridObject& entry);
    // The cells that received an entry since they were last emptied (i * grid.size() + j), in
    // the order they got their first: a reset empties only those, and the broad phase visits
    // only those (sorted into its column-major order) unless it draws the grid.
    std::vector<std::size_t> occupied_;
    void testPair(const GridObject& a, const GridObject& b);
    // Tests every pair of a cell's entries (a cell of one or none has no pair).
    void testCell(const std::vector<GridObject>& here);
    int lastWalkLength_ = 0;
};

}  // namespace Flave
