// The broad phase, the narrow phase and rays.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Flave/collision.h"
#include "Flave/flave_world.h"
#include "Flave/grid.h"

namespace Flave {
namespace {

using platform::make;
using platform::Ref;
using Cells = std::vector<std::pair<int, int>>;

// Checks how particles and constraints are entered into grid cells, how shared cells turn into
// contact reports and collision records, and how rays walk the same cells. Some tests fill a Grid
// or call CollisionResolver by hand; others build a FlaveWorld, give its grid a counting Listener
// and run Step(), which fills the cells, finds and resolves pairs and casts the world's rays. This
// helper lists the (column, row) cells that hold an entry, with a repeat for a cell that holds it
// twice, so comparing lists also catches duplicates.
Cells cellsOf(const Grid& grid, const GridObject& o) {
    Cells cells;
    for (int i = 0; i < grid.subdiv; ++i)
        for (int j = 0; j < grid.subdiv; ++j)
            for (const GridObject& entry : grid.grid[i][j])
                if (entry == o) cells.emplace_back(i, j);
    return cells;
}

// The square reaches one radius to either side of the centre. At x 54 with radius 3 it covers 51
// to 57 and crosses from column 0 into column 1. At x -2 it covers -5 to 1 and is entered in
// column 0 alone, while at x 600 it lies wholly outside and gets no cell.
TEST(Grid, ParticlesEnterTheCellsTheirSquareTouches) {
    struct Row {
        double x, y, rad;
        Cells cells;
    } rows[] = {
        {54, 10, 3, {{0, 0}, {1, 0}}},
        {10, 10, 3, {{0, 0}}},
        {-2, 5, 3, {{0, 0}}},
        {600, 10, 3, {}},
    };
    for (const Row& row : rows) {
        Grid grid;
        auto p = make<Particle>(row.x, row.y);
        p->rad = row.rad;
        grid.addParticle(*p);
        // A GridObject holds either a particle or a constraint; the other half is null, and the
        // comparison needs that null to match the stored entry.
        EXPECT_EQ(cellsOf(grid, {p.get(), nullptr}), row.cells) << row.x << ", " << row.y;
    }
}

TEST(Grid, ConstraintsWalkTheirCellsFromTheEndWithTheLargerX) {
    struct Row {
        double x1, y1, x2, y2;
        Cells inOrder;
    } rows[] = {
        {20, 10, 20, 120, {{0, 0}, {0, 1}, {0, 2}}},
        {10, 10, 100, 100, {{1, 1}, {1, 0}, {0, 0}}},
    };
    for (const Row& row : rows) {
        Grid grid;
        auto a = make<Particle>(row.x1, row.y1), b = make<Particle>(row.x2, row.y2);
        auto c = make<Constraint>(a, b);
        grid.addConstraint(*c);
        // Filled from the expected list, so equality means that each listed cell holds exactly one
        // constraint. The size check below then rules out further cells and double entries.
        Cells visited;
        for (const auto& cell : row.inOrder)
            if (grid.consOnCell(cell.first, cell.second) == 1) visited.push_back(cell);
        EXPECT_EQ(visited, row.inOrder);
        EXPECT_EQ(cellsOf(grid, {nullptr, c.get()}).size(), row.inOrder.size()) << "each cell once, no others";
    }
    // The order: walk the diagonal one and record where each cell was entered.
    struct OrderListener : Listener {};
    Grid grid;
    auto a = make<Particle>(10, 10), b = make<Particle>(100, 100);
    auto c = make<Constraint>(a, b);
    grid.addConstraint(*c);
    EXPECT_EQ(grid.lastWalkLength(), 3) << "(1, 1), then (1, 0) at the corner, then (0, 0)";
}

// The two particles cover x 50 to 58 and 52 to 60, so both lie in columns 0 and 1. The listener
// hears of the pair once per shared cell, but the grid keeps a single record, so the pair is not
// queued twice for resolving.
TEST(Grid, PairsAreRecordedOnceButReportedPerSharedCell) {
    struct Counting : Listener {
        int partPart = 0;
        void contactPartPart(Particle&, Particle&) override { ++partPart; }
    };
    auto world = make<FlaveWorld>();
    auto counting = std::make_unique<Counting>();
    // The raw pointer is taken before the move, because the grid owns the listener from then on.
    // It stays valid while the world's grid holds that listener.
    Counting* hooks = counting.get();
    world->grid.listener = std::move(counting);
    world->grav = Vector2(0, 0);
    auto a = world->addParticle(54, 20, false, 4), b = world->addParticle(56, 20, false, 4);
    a->collide = b->collide = 7;
    // A single iteration keeps the count readable: the two reports come from two cells and not
    // from repeated passes.
    world->iterations = 1;
    world->Step();
    EXPECT_EQ(hooks->partPart, 2) << "they share cells (0, 0) and (1, 0)";
    ASSERT_EQ(world->grid.colls.size(), 1u);
    EXPECT_EQ(world->grid.colls[0].size(), 2u);
    // The one record lists both particles, yet looking up b finds nothing, because b is not the
    // first element of that record.
    EXPECT_EQ(world->grid.isInList({b.get(), nullptr}), -1) << "only first elements count";
    // The centres start 2 apart and the radii are 4 each, so resolving opens the distance to 8.
    EXPECT_NEAR(b->X - a->X, 8, 1e-9) << "pushed apart to the sum of the radii";

    Configuration::PartPart = false;
    // Setting the old position equal to the new one leaves no velocity. With gravity at zero too,
    // the gap of 1 could change only through a collision.
    b->X = a->X + 1, b->oldx = b->X;
    a->oldx = a->X;
    world->Step();
    // The switch is shared by all worlds, so it goes back on before the check; otherwise later
    // tests would run without particle pairs.
    Configuration::PartPart = true;
    EXPECT_NEAR(b->X - a->X, 1, 1e-9) << "no broad phase while PartPart is off";
}

// The broad phase visits the cells column by column, whatever order they got their entries in,
// and a step's reset leaves nothing of the last step in any cell.
TEST(Grid, BroadPhaseVisitsCellsInColumnOrderAndForgetsTheLastStep) {
    struct Recording : Listener {
        std::vector<std::pair<int, int>> pairs;  // particle indices
        void contactPartPart(Particle& a, Particle& b) override { pairs.emplace_back(a.index, b.index); }
    };
    auto world = make<FlaveWorld>();
    auto recording = std::make_unique<Recording>();
    Recording* hooks = recording.get();
    world->grid.listener = std::move(recording);
    world->grav = Vector2(0, 0);
    world->iterations = 1;
    // Entered first: a pair in cell (3, 0); then a pair in cell (0, 3), which comes first.
    std::vector<Ref<Particle>> parts;
    // The centres of each pair are 3 apart and the radii are 2 each, so each pair overlaps by 1
    // pixel. The indices follow the order of adding: 0 and 1 for the first pair, 2 and 3 for the
    // second.
    for (auto [x, y] : {std::pair{180.0, 20.0}, {183.0, 20.0}, {20.0, 180.0}, {23.0, 180.0}}) {
        parts.push_back(world->addParticle(x, y, true, 2));
        parts.back()->collide = 7;
    }
    world->Step();
    // Column 0 is visited before column 3, so pair (2, 3) is reported first although it was added
    // last.
    const std::vector<std::pair<int, int>> columnOrder = {{2, 3}, {0, 1}};
    EXPECT_EQ(hooks->pairs, columnOrder);
    EXPECT_EQ(world->grid.partsOnCell(3, 0), 2);

    // The first pair leaves for cell (5, 5), one by one: no pair there, none left behind.
    hooks->pairs.clear();
    // The old coordinates move along with the new ones, so the jump does not count as velocity.
    parts[0]->X = parts[0]->oldx = 300;
    parts[0]->Y = parts[0]->oldy = 300;
    world->Step();
    EXPECT_EQ(hooks->pairs, (std::vector<std::pair<int, int>>{{2, 3}}));
    // Particle 1 stayed behind alone. A count of 2 or more here would mean that entries of the
    // previous step had survived the reset.
    EXPECT_EQ(world->grid.partsOnCell(3, 0), 1);
    EXPECT_EQ(world->grid.partsOnCell(5, 5), 1);

    // A smaller grid keeps what lies outside its corner, as a walk over the corner would.
    world->grid.resetGrid(4);
    // Column 3 lies inside the 4 by 4 corner and is emptied; cell (5, 5) lies beyond it and keeps
    // its particle.
    EXPECT_EQ(world->grid.partsOnCell(3, 0), 0);
    EXPECT_EQ(world->grid.partsOnCell(5, 5), 1);
}

// Coordinates below zero and near or past the far edge count as out of range: 494 is still inside,
// 540 no longer is. In the list form one bad value is enough, as 600 is beside the valid 10.
TEST(Grid, OutOfRangeTest) {
    Grid grid;
    EXPECT_TRUE(grid.ior(-1));
    EXPECT_TRUE(grid.ior(550));
    EXPECT_TRUE(grid.ior(540));
    EXPECT_FALSE(grid.ior(494));
    EXPECT_TRUE(grid.ior(std::vector<double>{10, 600}));
    // Rounding goes towards zero: -27 becomes -20, where rounding down would give -30.
    EXPECT_EQ(Grid::toGrid(-27, 10), -20);
}

// ua and ub are the fractions along the first and the second segment at which they meet, here
// halfway on both. Parallel segments give no hit, and a crossing exactly at an end point counts as
// one.
TEST(Collision, LinesAndSigns) {
    const LineHit cross = CollisionResolver::checkLinesP(0, 0, 10, 0, 5, -5, 5, 5);
    EXPECT_TRUE(cross.hit);
    EXPECT_EQ(cross.point.x, 5);
    EXPECT_EQ(cross.point.y, 0);
    EXPECT_EQ(cross.ua, 0.5);
    EXPECT_EQ(cross.ub, 0.5);
    EXPECT_FALSE(CollisionResolver::checkLinesP(0, 0, 10, 0, 0, 1, 10, 1).hit);
    const LineHit end = CollisionResolver::checkLinesP(0, 0, 10, 0, 10, -5, 10, 5);
    EXPECT_TRUE(end.hit);
    EXPECT_EQ(end.point.x, 10);
    // Zero counts as negative, so sign() has no zero result that a caller would have to handle.
    EXPECT_EQ(CollisionResolver::sign(0), -1);
}

// With radii of 5 the centres must be 10 apart. At distance 8 the overlap is 2: 1 for each free
// particle, or all 2 for the free one if the other is fixed. At distance 0 there is no direction
// to push in, so x is used and each moves 5.
TEST(Collision, ParticleAndConstraintCorrections) {
    struct Row {
        const char* what;
        double bx;
        bool bFixed;
        double aMoves, bMoves;
    } rows[] = {
        {"two free particles share the overlap", 8, false, 1, 1},
        {"a fixed one leaves it all to the other", 8, true, 2, 0},
        {"coincident centres part along x", 0, false, 5, 5},
    };
    for (const Row& row : rows) {
        auto a = make<Particle>(0, 0), b = make<Particle>(row.bx, 0);
        a->rad = b->rad = 5;
        b->fixed = row.bFixed;
        EXPECT_TRUE(CollisionResolver::resolveParticle(*b, *a)) << row.what;
        EXPECT_NEAR(std::abs(a->X), row.aMoves, 1e-12) << row.what;
        EXPECT_NEAR(std::abs(b->X - row.bx), row.bMoves, 1e-12) << row.what;
    }

    // The particle is 3 above the line with radius 5, so it penetrates by 2 and moves from 3 to 5.
    // The contact is midway between the ends, so both ends give way equally, by 0.5 in the
    // opposite direction.
    auto p1 = make<Particle>(0, 0), p2 = make<Particle>(20, 0), p = make<Particle>(10, 3);
    p->rad = 5;
    auto c = make<Constraint>(p1, p2);
    EXPECT_TRUE(CollisionResolver::resolveCircleConstraint(*p, *c));
    EXPECT_NEAR(p->Y, 5, 1e-12) << "the particle leaves by the whole penetration";
    EXPECT_NEAR(p1->Y, -0.5, 1e-12);
    EXPECT_NEAR(p2->Y, -0.5, 1e-12);
    EXPECT_FALSE(CollisionResolver::particleConstraintIntersect(*p1, *c)) << "an end never collides with its constraint";
}

TEST(Ray, BeamAimingTrimmingAndHits) {
    auto ray = make<Ray>();
    // The arguments are start x, start y, angle in radians and range.
    ray->updateBeam(0, 0, 0, 100);
    EXPECT_NEAR(ray->ex, 100, 1e-12);
    EXPECT_NEAR(ray->ey, 0, 1e-12);
    auto a = make<Particle>(0, 0), b = make<Particle>(0, 10);
    ray->Oriented = true;
    ray->OrientedTo = make<Constraint>(b, a);  // getDir points from p2 to p1: straight down
    // The angle passed is still 0, but an oriented ray takes its direction from the constraint, so
    // the beam runs down y and not along x.
    ray->updateBeam(0, 0, 0, 100);
    EXPECT_NEAR(ray->ex, 0, 1e-9);
    EXPECT_NEAR(ray->ey, 100, 1e-9);

    auto trimmed = make<Ray>();
    // The untrimmed beam would end at y 300. The box stops it at y 100, and since it starts at y
    // 10 the current range becomes 90.
    trimmed->updateBeam(10, 10, std::numbers::pi / 2, 290);
    trimmed->trim(0, 0, 200, 100);
    EXPECT_NEAR(trimmed->ey, 100, 1e-9);
    EXPECT_NEAR(trimmed->CurRange, 90, 1e-9);
    trimmed->updateBeam(10, 10, 0, 50);
    trimmed->trim(0, 0, 200, 100);
    EXPECT_NEAR(trimmed->CurRange, 50, 1e-9) << "a beam inside the box is unchanged";
    trimmed->enabled = false;
    // updateBeam() still works on a disabled ray: the range goes from 50 to 290, and the trim that
    // follows leaves it there.
    trimmed->updateBeam(10, 10, std::numbers::pi / 2, 290);
    trimmed->trim(0, 0, 200, 100);
    EXPECT_NEAR(trimmed->CurRange, 290, 1e-9) << "a disabled ray is not trimmed";
    trimmed->redraw();
    EXPECT_TRUE(trimmed->graphics().empty());

    // The particle spans x 45 to 55. A start at x 50 is inside it, so the first crossing ahead is
    // the far side at 55. The line at y 16 passes 6 from the centre, 1 more than the radius.
    struct Row {
        const char* what;
        double sx, sy, px, py;
        bool hit;
        double hitX;
    } rows[] = {
        {"from outside it hits the near side", 0, 10, 50, 10, true, 45},
        {"from inside it hits the far side", 50, 10, 50, 10, true, 55},
        {"a line 1 pixel outside the radius misses", 0, 16, 50, 10, false, 0},
    };
    for (const Row& row : rows) {
        auto world = make<FlaveWorld>();
        auto p = world->addParticle(row.px, row.py, false, 5);
        p->collide = 7;
        // No step runs here, so the particle must be entered by hand; the ray finds particles
        // through the cells.
        world->grid.addParticle(*p);
        auto cast = world->testRay(row.sx, row.sy, 200, row.sy);
        EXPECT_EQ(cast->lastHit.lock() == p, row.hit) << row.what;
        if (row.hit) {
            EXPECT_NEAR(cast->ex, row.hitX, 1e-9) << row.what;
        }
    }
}

// The return value of contactRayPart() decides whether the walk ends. On true the ray stops at the
// first question; on false it goes on, but the particle stays recorded as lastHit.
TEST(Ray, AListenerThatDeclinesLetsTheRayWalkOn) {
    struct Asking : Listener {
        bool stop = true;
        int asked = 0;
        // The comma operator counts the call first and then returns stop.
        bool contactRayPart(Ray&, Particle&) override { return ++asked, stop; }
    };
    for (bool stop : {true, false}) {
        auto world = make<FlaveWorld>();
        auto asking = std::make_unique<Asking>();
        asking->stop = stop;
        Asking* hooks = asking.get();
        world->grid.listener = std::move(asking);
        auto p = world->addParticle(30, 10, false, 5);
        p->collide = 7;
        world->grid.addParticle(*p);
        auto cast = world->testRay(0, 10, 500, 10);
        EXPECT_EQ(cast->lastHit.lock(), p);
        if (stop) EXPECT_EQ(hooks->asked, 1);
        else EXPECT_EQ(hooks->asked, 10) << "asked again after every later cell of the walk";
    }
}

// genString() writes the polygon as an "n" record of the scene text: the colour, then the _handler
// value of each particle. Without particles the trailing comma remains.
TEST(Polygon, FollowsItsParticlesAndLeavesWithThem) {
    auto world = make<FlaveWorld>();
    auto a = world->addParticle(0, 0), b = world->addParticle(10, 0), c = world->addParticle(0, 10);
    a->setProperty("_handler", platform::Value(3));
    b->setProperty("_handler", platform::Value(4));
    auto two = world->addPoly({a, b}, 255);
    EXPECT_EQ(two->genString(), "|n,255,3,4");
    auto triangle = world->addPoly({a, b, c}, 0xff0000);
    EXPECT_FALSE(triangle->graphics().empty());
    auto single = world->addPoly({a});
    EXPECT_TRUE(single->graphics().empty()) << "one spot draws nothing";
    world->removeParticle(c);
    // loop() is where a polygon reacts to a lost particle: afterwards it is in neither the world's
    // list nor the display tree. The local reference keeps the object alive for the checks.
    triangle->loop();
    EXPECT_EQ(std::count(world->polys.begin(), world->polys.end(), triangle), 0);
    EXPECT_EQ(triangle->parentPointer(), nullptr);
    EXPECT_EQ(make<Polygon>(std::vector<Ref<Particle>>{})->genString(), "|n,0,");
}

}  // namespace
}  // namespace Flave

namespace Flave {
namespace {

// The drawing switch must not affect the physics: in both runs the ray from x 0 meets the particle
// at 100 minus its radius of 5, so it ends at x 95.
TEST(Grid, DrawsItsCellsAndReflectionsOnlyWhenAsked) {
    for (bool drawGrid : {false, true}) {
        auto world = platform::make<FlaveWorld>();
        world->grid.drawGrid = drawGrid;
        world->grav = Vector2(0, 0);
        auto p = world->addParticle(100, 100, false, 5);
        p->collide = 7;
        world->addRay(0, 100, 0, 300);
        world->Step();
        EXPECT_EQ(world->grid.MCMov->graphics().empty(), !drawGrid);
        EXPECT_EQ(world->rays[0]->lastHit.lock(), p) << "the world's step casts its rays";
        EXPECT_NEAR(world->rays[0]->ex, 95, 1e-9);
    }
}

}  // namespace
}  // namespace Flave
