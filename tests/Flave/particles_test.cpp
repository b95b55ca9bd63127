// Vectors, particles and constraints of the verlet engine.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Flave/constraint.h"
#include "Flave/flave_world.h"
#include "Flave/vector2.h"

namespace Flave {
namespace {

using platform::make;
using platform::Ref;

// Checks the engine's building blocks one at a time: vector arithmetic, the integration step of a
// particle, and how constraints pull, break, draw and pass on forces. Most tests set positions and
// old positions directly and call one method, without a world; rupture needs a world, since it
// removes the constraint from the world's list. Velocity is not stored but is the difference
// between a position and its old value, so a test that sets one must mind the other.
TEST(Vector2, OperationsAndWhichOnesChangeTheVector) {
    struct Row {
        const char* what;
        Vector2 result;
        Vector2 expected;
    };
    Vector2 a(3, 4);
    // Called before the table copies a, so the row for (3, 4) would show any change that
    // normalize() made to its own vector.
    const Vector2 normalized = a.normalize();
    Vector2 divided(1, 2);
    // A zero divisor is replaced by 0.0001, so (1, 2) becomes (10000, 20000) and not infinity.
    divided.divEquals(0);
    Vector2 turned(1, 0);
    turned.perpendicular();
    Vector2 reflected(1, -1);
    reflected.reflect(Vector2(0, 1));
    const Row rows[] = {
        {"normalize of (3, 4)", normalized, {0.6, 0.8}},
        {"normalize leaves the vector", a, {3, 4}},
        {"normalize of zero is zero", Vector2().normalize(), {0, 0}},
        {"divEquals(0) divides by 0.0001", divided, {10000, 20000}},
        {"perpendicular turns in place", turned, {0, 1}},
        {"reflect about the normal", reflected, {1, 1}},
        {"getDifference points at the argument", Vector2(1, 1).getDifference(Vector2(4, 5)), {3, 4}},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(row.result.x, row.expected.x, 1e-12) << row.what;
        EXPECT_NEAR(row.result.y, row.expected.y, 1e-12) << row.what;
    }
    // length() is the squared length, 9 + 16 = 25; magnitude() takes the root.
    EXPECT_EQ(a.length(), 25);
    EXPECT_EQ(a.magnitude(), 5);
    EXPECT_EQ(Vector2(1, 0).cross(Vector2(0, 1)), 1);
    EXPECT_EQ(Vector2(1, 2.5).toString(), "1 : 2.5");
}

TEST(Particle, StepIntegratesFreeParticlesAndLeavesFixedOnes) {
    auto p = make<Particle>(100, 100);
    p->oldx = 98;
    p->step();
    // The last move was 2, and 0.9999 of it is repeated: 100 + 1.9998. The position before the
    // step becomes the old one.
    EXPECT_DOUBLE_EQ(p->X, 101.9998);
    EXPECT_DOUBLE_EQ(p->Y, 100);
    EXPECT_DOUBLE_EQ(p->oldx, 100);

    auto fixedOne = make<Particle>(5, 5);
    fixedOne->fixed = true;
    // Position and old position differ, so a free particle would move; the fixed one must keep all
    // four values.
    fixedOne->X = 7, fixedOne->oldx = 1, fixedOne->Y = 9, fixedOne->oldy = 2;
    fixedOne->step();
    EXPECT_EQ(fixedOne->X, 7);
    EXPECT_EQ(fixedOne->oldx, 1);
    EXPECT_EQ(fixedOne->Y, 9);
    EXPECT_EQ(fixedOne->oldy, 2);
}

TEST(Particle, DirectionToGridAndNextConnected) {
    struct Row {
        double dx, dy, degrees;
    } rows[] = {{0, 1, 90}, {-1, 0, 180}, {1, 0, 0}};
    for (const Row& row : rows) {
        auto p = make<Particle>(0, 0);
        // The particle stands at 0, so an old position of (-dx, -dy) makes (dx, dy) its last move.
        // Its angle is given in degrees, with 90 towards larger y.
        p->oldx = -row.dx, p->oldy = -row.dy;
        EXPECT_DOUBLE_EQ(p->direction(), row.degrees);
    }
    EXPECT_EQ(Particle::toGrid(27, 10), 20);
    // Negative values are also cut towards zero.
    EXPECT_EQ(Particle::toGrid(-27, 10), -20);

    auto a = make<Particle>(0, 0), b = make<Particle>(10, 0);
    // Constructing the constraint is enough to link the two particles to each other; no world is
    // involved.
    auto c = make<Constraint>(a, b);
    EXPECT_EQ(a->nextConnected(), b);
    EXPECT_EQ(b->nextConnected(), a);
    EXPECT_EQ(make<Particle>(0, 0)->nextConnected(), nullptr) << "no constraint: no neighbour";
}

// The rest length is 10 and the ends are 12 apart, an error of 2, so each free end moves 1. A
// fixed end does not pass its share on, so that pair is still 11 apart after one call. Stiffness
// 0.5 scales each move by 0.25.
TEST(Constraint, ResolveMovesEndsByTheirShareOfTheError) {
    struct Row {
        const char* what;
        bool firstFixed;
        double stiff;
        double firstMoves, secondMoves;
    } rows[] = {
        {"two free ends close half the gap each", false, 1, 1, 1},
        {"a free end tied to a fixed one closes only its half", true, 1, 0, 1},
        {"stiffness acts squared", false, 0.5, 0.25, 0.25},
    };
    for (const Row& row : rows) {
        auto a = make<Particle>(0, 0), b = make<Particle>(12, 0);
        a->fixed = row.firstFixed;
        auto c = make<Constraint>(a, b, 10);
        c->stiff = row.stiff;
        c->resolve();
        EXPECT_NEAR(a->X, row.firstMoves, 1e-12) << row.what;
        EXPECT_NEAR(b->X, 12 - row.secondMoves, 1e-12) << row.what;
        // diff is the relative error before the move, (10 - 12) / 12, so a stretched constraint
        // has a negative value. Stiffness and fixed ends do not enter into it.
        EXPECT_NEAR(c->diff, -1.0 / 6, 1e-12) << row.what;
    }
}

TEST(Constraint, RuptureRemovesOnlyOverStretchedConstraints) {
    auto world = make<FlaveWorld>();
    auto a = world->addParticle(0, 0), b = world->addParticle(10, 0);
    auto breaking = world->addConstraint(a, b), holding = world->addConstraint(a, b);
    breaking->rupturePoint = holding->rupturePoint = 0.2;
    breaking->diff = -0.25;
    // Exactly at the limit the constraint still holds; 0.25 is beyond 0.2 and breaks.
    holding->diff = 0.2;
    breaking->rupture();
    holding->rupture();
    ASSERT_EQ(world->cons.size(), 1u);
    EXPECT_EQ(world->cons[0], holding);
    // The removed constraint lets go of its particles. The local reference keeps it alive so that
    // this can be seen.
    EXPECT_EQ(breaking->p1, nullptr);
}

TEST(Constraint, DrawLaysTheSpriteFromTheFirstEndTowardsTheSecond) {
    struct Row {
        bool widthMode;
        double width;
    } rows[] = {{true, 50}, {false, 100}};
    for (const Row& row : rows) {
        auto a = make<Particle>(0, 0), b = make<Particle>(0, 50);
        auto c = make<Constraint>(a, b);
        auto sprite = make<platform::Sprite>();
        sprite->graphics().beginFill(0);
        sprite->graphics().drawRect(0, -1, 100, 2);
        // setSprite() lays the sprite out at once, so no draw call is needed. The drawing is 100
        // long and the ends are 50 apart: width mode squeezes it to 50.
        c->setSprite(sprite, true, row.widthMode);
        EXPECT_EQ(sprite->x(), 0);
        EXPECT_EQ(sprite->y(), 0);
        EXPECT_NEAR(sprite->rotation(), 90, 1e-9);
        // Turned back so that the width is measured along the drawing and not across it.
        sprite->setRotation(0);
        EXPECT_NEAR(sprite->width(), row.width, 1e-9) << (row.widthMode ? "stretched" : "keeps its own length");
    }
}

TEST(Constraint, ApplyForceAtSharesThePushByTheFootPoint) {
    auto a = make<Particle>(0, 0), b = make<Particle>(10, 0);
    auto c = make<Constraint>(a, b);
    // The height of the point, 5, does not count, only its foot on the line. The push of -2 is
    // split into -1.5 for the nearer end and -0.5 for the farther one.
    c->applyForceAt(2.5, 5, 0, -4, 2);  // its foot is a quarter of the way from p1 to p2
    EXPECT_NEAR(a->Y, -2 * 0.75, 1e-12);
    EXPECT_NEAR(b->Y, -2 * 0.25, 1e-12);
}

}  // namespace
}  // namespace Flave
