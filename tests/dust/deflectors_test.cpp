// Particle records, vectors, pools, numeric helpers and the circle deflector.

#include <gtest/gtest.h>

#include <cmath>

#include "dust/common/dust_math.h"
#include "dust/twoD/deflectors.h"
#include "platform/core/math.h"

namespace dust {
namespace {

using platform::make;
using twoD::CircleDeflector;
using twoD::Particle2D;

// Fixture for the tests that touch the static pools, which otherwise carry their contents from one
// test to the next.
class DeflectorTest : public ::testing::Test {
protected:
    // The pool test counts growth from a size of 1, so both pools must be back at their starting
    // state before each test.
    void SetUp() override {
        twoD::Vec2DPool::reset();
        twoD::MotionData4DPool::reset();
    }
    // init() has to come before the assignments: it replaces the NaN fields of a new particle with
    // defaults and would overwrite a position set earlier.
    static platform::Ref<Particle2D> particle(double x, double y, double vx, double vy, double radius = 0, double scale = 1) {
        auto p = make<Particle2D>();
        p->init();
        p->x = x, p->y = y, p->vx = vx, p->vy = vy;
        p->collisionRadius = radius;
        p->scale = scale;
        return p;
    }
};

// Each particle sits on the x axis of a circle centred at the origin, so vx is the normal part of
// its velocity and vy the tangential part. With bounce 0.8, vx -10 becomes 8. In the last row the
// reach is 100 + 10 * 2 = 120, so x = 119 overlaps; without the scale it would be 110 and miss.
TEST_F(DeflectorTest, CircleDeflectsOverlappingParticlesToItsRim) {
    struct Row {
        const char* what;
        double x, vx, bounce, radius, scale;
        bool deflected;
        double expectX, expectVx;
    } rows[] = {
        {"inward motion is reflected with the bounce", 50, -10, 0.8, 0, 1, true, 100, 8},
        {"bounce 0 removes the normal component", 50, -10, 0, 0, 1, true, 100, 0},
        {"outward motion inside is reversed as well", 50, 10, 0.8, 0, 1, true, 100, -8},
        {"touching the rim exactly counts", 100, -10, 0.8, 0, 1, true, 100, 8},
        {"just outside is left alone", 100.001, -10, 0.8, 0, 1, false, 0, 0},
        {"the particle's own radius, scaled, pushes it further", 119, -10, 0.8, 10, 2, true, 120, 8},
    };
    for (const Row& row : rows) {
        auto deflector = make<CircleDeflector>(0, 0, 100);
        deflector->bounce = row.bounce;
        auto motion = deflector->getMotionData4D(*particle(row.x, 0, row.vx, 3, row.radius, row.scale));
        // The assertion ends the test on a mismatch, so motion is not dereferenced when null. Rows
        // without a deflection stop at the continue, and their expected values are not read.
        ASSERT_EQ(motion != nullptr, row.deflected) << row.what;
        if (!motion) continue;
        EXPECT_NEAR(motion->x, row.expectX, 1e-9) << row.what;
        EXPECT_NEAR(motion->y, 0, 1e-9) << row.what;
        EXPECT_NEAR(motion->vx, row.expectVx, 1e-9) << row.what;
        EXPECT_NEAR(motion->vy, 3, 1e-9) << row.what << ": the tangential part stays";
    }
    // The particle is at the centre, where an active deflector does return motion, as the next
    // check shows; the null here comes from the flag alone.
    auto inactive = make<CircleDeflector>();
    inactive->active = false;
    EXPECT_EQ(inactive->getMotionData4D(*particle(0, 0, 1, 1)), nullptr);
    auto centre = make<CircleDeflector>()->getMotionData4D(*particle(0, 0, 2, 3));
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->x, 0) << "a particle at the centre stays there";
    EXPECT_EQ(centre->vx, 2);
    EXPECT_EQ(make<CircleDeflector>()->getMotionData4D(*make<Particle2D>()), nullptr) << "NaN fields: no deflection";
}

TEST_F(DeflectorTest, PoolsDoubleAndRecycleFromTheTop) {
    EXPECT_EQ(twoD::Vec2DPool::vec().size(), 1u);
    auto a = twoD::Vec2DPool::get(1, 2);
    auto b = twoD::Vec2DPool::get();
    EXPECT_EQ(twoD::Vec2DPool::vec().size(), 2u);
    auto c = twoD::Vec2DPool::get();
    // The third get() finds both slots used, so the size doubles from 2 to 4 while the position
    // moves only to 3.
    EXPECT_EQ(twoD::Vec2DPool::vec().size(), 4u);
    EXPECT_EQ(twoD::Vec2DPool::position(), 3);
    twoD::Vec2DPool::recycle(c);
    twoD::Vec2DPool::recycle(nullptr);
    EXPECT_EQ(twoD::Vec2DPool::position(), 2);
    EXPECT_EQ(twoD::Vec2DPool::get(), c) << "the last one returned is handed out next";
    // The position is 3 again after the last get(), so three calls bring it to 0 and the other
    // seven leave it there.
    for (int k = 0; k < 10; ++k) twoD::Vec2DPool::recycle(a);
    EXPECT_EQ(twoD::Vec2DPool::position(), 0) << "recycling an empty pool does nothing";
    EXPECT_EQ(twoD::Vec2DPool::vec().size(), 4u) << "pools never shrink";
}

TEST_F(DeflectorTest, VectorsAndTheirChangeEvents) {
    auto v = make<twoD::Vec2D>(3, 4);
    int changes = 0;
    v->addEventListener(twoD::Vec2DEvent::CHANGE, platform::Listener([&changes](platform::Event&) { ++changes; }, &changes));
    EXPECT_EQ(v->toString(), "[Vec2D x=3 y=4]");
    EXPECT_EQ(v->length(), 5);
    // Scaling (3, 4) from length 5 to 10 gives (6, 8), and the quarter turn then gives (-8, 6);
    // these are the two counted events.
    v->setLength(10);
    EXPECT_NEAR(v->x(), 6, 1e-12);
    v->rotateThis(90);
    EXPECT_NEAR(v->x(), -8, 1e-12);
    EXPECT_NEAR(v->y(), 6, 1e-12);
    // The dot product 30 over the squared length 25 is 1.2, and 1.2 * (0, 5) = (0, 6).
    v->projectThis(twoD::Vec2D(0, 5));
    EXPECT_NEAR(v->y(), 6, 1e-12);
    EXPECT_NEAR(v->x(), 0, 1e-12);
    EXPECT_EQ(changes, 2) << "projecting changes the fields without an event";
    auto zero = make<twoD::Vec2D>();
    // A zero vector has no direction to scale, normalize or project onto; the results must be 0,
    // not NaN from a division by zero.
    zero->setLength(5);
    EXPECT_EQ(zero->x(), 0);
    EXPECT_EQ(zero->unitVec()->x(), 0);
    EXPECT_EQ(make<twoD::Vec2D>(1, 1)->project(twoD::Vec2D(0, 0))->x(), 0);
}

TEST(DustMath, Helpers) {
    using common::DustMath;
    EXPECT_EQ(DustMath::mod(-1, 360), 359);
    EXPECT_EQ(DustMath::clamp(5, 0, 3), 3);
    EXPECT_EQ(DustMath::interpolate(0, 0, 10, 20, 5), 10);
    platform::math::seedRandom(7);
    // A negative value loses its fraction towards zero, with no random step: -2.5 gives -2 on each
    // draw.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(DustMath::randomFloor(-2.5), -2);
    int ups = 0;
    // The fraction is the chance of rounding up, so 2.3 should give 3 about 300 times in 1000; the
    // bounds leave 70 either way.
    for (int k = 0; k < 1000; ++k) ups += DustMath::randomFloor(2.3) == 3;
    EXPECT_GT(ups, 230);
    EXPECT_LT(ups, 370);
}

TEST(Particle, InitAndDestroy) {
    auto p = make<Particle2D>();
    EXPECT_TRUE(std::isnan(p->x));
    EXPECT_TRUE(std::isnan(p->mass));
    // Both are filled before init() to show that init() keeps the target, while destroy() clears
    // it along with the dictionary.
    p->dictionary["k"] = platform::Value(1);
    p->target = platform::Value(3);
    p->init();
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->scale, 1);
    EXPECT_EQ(p->mask, 1);
    EXPECT_EQ(p->target.toNumber(), 3) << "init leaves the target";
    p->destroy();
    EXPECT_TRUE(p->dictionary.empty());
    EXPECT_TRUE(p->target.isNull());
}

}  // namespace
}  // namespace dust
