// The verlet world: creation, stepping, clipping, removal, and stand-ins of the levels' ropes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Flave/flave_world.h"
#include "platform/display/stage.h"

namespace Flave {
namespace {

using platform::make;
using platform::Ref;

// Checks what a bare addParticle or addConstraint fills in. The radius default is chosen only by
// exactly -1: -3 is stored as it is, so a change that treats every negative radius as "use the
// default" would fail here.
TEST(FlaveWorld, AddParticleAndConstraintDefaultsAndIndices) {
    auto world = make<FlaveWorld>();
    auto a = world->addParticle(5, 6);
    auto b = world->addParticle(5, 16, false, -1);
    auto odd = world->addParticle(0, 0, true, -3, 7);
    auto c = world->addConstraint(a, b);
    EXPECT_EQ(a->rad, 10);
    EXPECT_EQ(a->mass, 30);
    EXPECT_FALSE(a->fixed);
    EXPECT_EQ(b->rad, 10) << "-1 selects the default size";
    EXPECT_EQ(odd->rad, -3) << "other negative radii are kept";
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    // Particles and constraints draw on one index counter. a, b and odd took 0, 1 and 2, so the
    // constraint, made fourth, gets 3.
    EXPECT_EQ(c->index, 3);
    // With no length given, the rest length is the distance between the ends at creation: from (5,
    // 6) to (5, 16) is 10.
    EXPECT_EQ(c->dis, 10);
    EXPECT_EQ(c->collide, 0);
    EXPECT_EQ(c->stiff, 1);
    // The particle refers back to its world weakly, hence the lock; a strong reference would form
    // a cycle with the world that lists it.
    EXPECT_EQ(a->world.lock(), world);
    EXPECT_EQ(world->getChildIndex(c), 0) << "constraints go to the bottom";
    EXPECT_EQ(world->getChildAt(world->numChildren() - 1), odd) << "particles on top";
}

TEST(FlaveWorld, GravityIntegratesWithFriction) {
    auto world = make<FlaveWorld>();
    world->grav = Vector2(0, 0.45);
    auto p = world->addParticle(0, 0);
    world->Step();
    // The particle starts at rest, so the first step moves it by gravity alone.
    EXPECT_NEAR(p->Y, 0.45, 1e-12);
    world->Step();
    // The second step adds the previous move damped by 0.9999 and gravity once more: 0.45 + (0.45
    // * 0.9999 + 0.45). Gravity itself is not damped in the step that applies it.
    EXPECT_NEAR(p->Y, 0.45 + 0.45 + 0.45 * 0.9999, 1e-12);
}

// Radius 3 in these bounds puts the limits at 580 - 3 = 577 and 255 - 3 = 252. The floor reverses
// the vertical speed at 0.7 (10 to -7) and slows the horizontal one to 0.8 (5 to 4). The side
// reverses at 0.7 (3 to -2.1) but leaves the vertical speed alone: in the corner row vx becomes 5
// * 0.8 * -0.7 = -2.8, while vy is -7 as with the floor only.
TEST(FlaveWorld, ClipParticleBouncesOffTheBoundsEdges) {
    struct Row {
        const char* what;
        double x, y, vx, vy;
        double expectX, expectY, expectVx, expectVy;
    } rows[] = {
        {"below the floor", 100, 260, 5, 10, 100, 252, 4, -7},
        {"past the right edge (an edge coordinate, not an extent)", 579, 100, 3, 0, 577, 100, -2.1, 0},
        {"exactly on an edge is untouched", 577, 100, 3, 0, 577, 100, 3, 0},
        {"past the side and the floor at once", 579, 260, 5, 10, 577, 252, -2.8, -7},
    };
    for (const Row& row : rows) {
        auto world = make<FlaveWorld>();
        // The third and fourth numbers are read as the right and bottom edges. Taken as a width,
        // 580 from -50 would put the right edge at 530 and the second row would expect another x.
        world->clipBounds = platform::Rectangle(-50, 0, 580, 255);
        auto p = world->addParticle(row.x, row.y, false, 3);
        // A verlet particle has no stored velocity: it is the current position minus the old one,
        // so a wanted speed is given by placing the old position behind.
        p->oldx = row.x - row.vx, p->oldy = row.y - row.vy;
        world->clipParticle(*p);
        EXPECT_NEAR(p->X, row.expectX, 1e-9) << row.what;
        EXPECT_NEAR(p->Y, row.expectY, 1e-9) << row.what;
        // The bounce shows only as a rewritten old position, so the speed is read back as the same
        // difference.
        EXPECT_NEAR(p->X - p->oldx, row.expectVx, 1e-9) << row.what;
        EXPECT_NEAR(p->Y - p->oldy, row.expectVy, 1e-9) << row.what;
    }
}

// Without an argument togglePause flips the state, so two calls end where they began. With an
// argument, only a Boolean is taken as the wanted state.
TEST(FlaveWorld, TogglePauseAndIterationCounts) {
    auto world = make<FlaveWorld>();
    world->togglePause();
    world->togglePause();
    EXPECT_TRUE(world->active);
    world->togglePause(platform::Value(std::string("yes")));
    EXPECT_FALSE(world->active) << "anything but a Boolean pauses";
    auto p = world->addParticle(0, 0);
    // A paused world must ignore Step altogether, so p keeps its place.
    world->Step();
    EXPECT_EQ(p->Y, 0);
    // Resumes the world; without this the Step below would do nothing and the rupture would never
    // be tested.
    world->togglePause(platform::Value(true));

    // Zero relaxation passes also mean that nothing recomputes diff, so the value set by hand
    // below survives until the rupture test reads it.
    world->consIterations = 0;
    auto q = world->addParticle(30, 0);
    auto c = world->addConstraint(p, q, 10);
    c->rupturePoint = 0.5;
    c->diff = -1;  // as if over-stretched: rupture is still tested without relaxation
    world->Step();
    EXPECT_TRUE(world->cons.empty());
}

// Every constraint listed at a step's start gets its rupture turn, also the ones after a break
// (the list closes up under the walk), and collidable ones that stay enter the grid.
TEST(FlaveWorld, TheRupturePassVisitsEveryConstraintListedAtItsStart) {
    auto world = make<FlaveWorld>();
    // As above, no relaxation may overwrite the diff values planted below. Fixed points and zero
    // gravity keep the geometry, and so the grid cells, where they are set up.
    world->consIterations = 0;
    world->grav = Vector2(0, 0);
    std::vector<Ref<Particle>> points;
    // The points lie at x = 20, 80, 140, 200 and 260, so the four constraints have their midpoints
    // at 50, 110, 170 and 230, in cells 0, 2, 3 and 4.
    for (int k = 0; k < 5; ++k) points.push_back(world->addParticle(20 + 60 * k, 20, true));  // a cell is 55 wide
    struct Row {
        double diff;
        bool collidable;
        // The two that break are neighbours in the list. A walk that removes one and still moves
        // on by one position would skip the second, or miss the last one's entry in the grid.
        bool stays;
    } rows[] = {{0, true, true}, {-1, false, false}, {-1, false, false}, {0, true, true}};
    std::vector<Ref<Constraint>> made;
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        made.push_back(world->addConstraint(points[k], points[k + 1], -1, 0.5, rows[k].collidable));
        made.back()->rupturePoint = 0.5;
        made.back()->diff = rows[k].diff;  // -1: as if over-stretched by the last correction
    }
    world->Step();
    std::vector<Ref<Constraint>> staying;
    for (std::size_t k = 0; k < std::size(rows); ++k)
        if (rows[k].stays) staying.push_back(made[k]);
    // Comparing whole lists checks the order of the survivors as well as their presence.
    EXPECT_EQ(world->cons, staying);
    EXPECT_EQ(world->grid.consOnCell(0, 0), 1) << "the first";
    EXPECT_EQ(world->grid.consOnCell(2, 0), 0) << "the two that broke";
    EXPECT_EQ(world->grid.consOnCell(4, 0), 1) << "the last, after the two that broke";
}

// A segment sprite whose width is held is stretched and turned exactly as one measured on every
// draw; a skewed sprite is measured as before, and a new sprite drops the held width.
TEST(FlaveWorld, HeldSegmentWidthsDrawAsMeasuredOnes) {
    // Builds a segment whose measured width comes from both its own outlined box and a child's
    // filled box, so it is not simply the number passed in. A nonzero skew shears x by y through
    // the matrix; at 0 the matrix is left untouched.
    auto segment = [](double width, double skew) {
        auto s = make<platform::Sprite>();
        s->graphics().lineStyle(1.5, 0);
        s->graphics().drawRect(0, -1, width, 2);
        auto art = make<platform::Sprite>();
        art->graphics().beginFill(0x806040);
        art->graphics().drawRect(0.5, -1.5, width - 0.5, 3);
        s->addChild(art);
        if (skew != 0) s->setTransformMatrix(platform::Matrix(1, 0, std::tan(skew), 1, 0, 0));
        return s;
    };
    // The rows take an ordinary slope, coinciding ends (length 0), a nearly flat segment running
    // left, a length of about 1e300, and a skewed sprite.
    struct Row {
        double x1, y1, x2, y2, skew;
    } rows[] = {
        {10, 20, 47.3, -12.9, 0}, {5, 5, 5, 5, 0}, {0, 0, -30, 0.25, 0}, {1, 2, 1e300, 2, 0}, {3, 4, 40, 90, 0.3},
    };
    for (const Row& row : rows) {
        Ref<platform::Sprite> measured = segment(10, row.skew), held = segment(10, row.skew);
        auto world = make<FlaveWorld>();
        auto a = world->addParticle(row.x1, row.y1, true), b = world->addParticle(row.x2, row.y2, true);
        // Both constraints join the same two particles and carry identical sprites, so holding the
        // width is the only difference between them.
        world->addConstraint(a, b)->setSprite(measured, true, true);
        auto c = world->addConstraint(a, b);
        c->setSprite(held, true, true);
        // Holding comes after setSprite, because giving a constraint a new sprite drops the held
        // width.
        c->holdSpriteWidth();
        // The second draw matters most: the sprites have by then been scaled and turned by the
        // first, and b has moved by 7.5, so a width held wrongly would now show. The comparisons
        // are exact, with no tolerance.
        for (int frame = 0; frame < 2; ++frame) {
            world->Draw();
            EXPECT_EQ(held->transformMatrix(), measured->transformMatrix()) << row.x2 << ", " << row.y2;
            EXPECT_EQ(held->scaleX(), measured->scaleX());
            EXPECT_EQ(held->rotation(), measured->rotation());
            b->X += 7.5;
        }
    }
    auto world = make<FlaveWorld>();
    auto a = world->addParticle(0, 0, true), b = world->addParticle(60, 0, true);
    auto c = world->addConstraint(a, b);
    c->setSprite(segment(10, 0), true, true);
    c->holdSpriteWidth();
    auto wider = segment(30, 0), reference = segment(30, 0);
    // The width held for the first sprite was that of a 10 wide box. If it were kept for this 30
    // wide one, the segment would be stretched nearly three times too far.
    c->setSprite(wider, true, true);
    world->addConstraint(a, b)->setSprite(reference, true, true);
    world->Draw();
    EXPECT_EQ(wider->scaleX(), reference->scaleX()) << "the new sprite is measured";
}

TEST(FlaveWorld, RemovingAndClearing) {
    auto world = make<FlaveWorld>();
    auto a = world->addParticle(0, 0), b = world->addParticle(10, 0);
    auto c = world->addConstraint(a, b);
    auto sprite = make<platform::Sprite>();
    c->setSprite(sprite);
    // Removal reports whether the constraint was listed: true now, false when the same one is
    // removed again. It takes the sprite off the display but leaves both particles in the world.
    EXPECT_TRUE(world->removeConstraint(c));
    EXPECT_EQ(sprite->parentPointer(), nullptr) << "its sprite is no longer shown";
    EXPECT_FALSE(world->removeConstraint(c));
    EXPECT_EQ(a->parentPointer(), world.get()) << "both ends stay";

    // Removing a particle does not cascade. This constraint still refers to a afterwards, although
    // a no longer knows a world.
    auto kept = world->addConstraint(a, b);
    EXPECT_TRUE(world->removeParticle(a));
    EXPECT_EQ(world->cons.size(), 1u) << "constraints of a removed particle stay";
    EXPECT_EQ(a->world.lock(), nullptr);

    // A listed particle that lost its display parent is dropped by clearEverything.
    world->removeChild(b);
    world->clearEverything();
    EXPECT_TRUE(world->parts.empty());
    EXPECT_TRUE(world->cons.empty());
    EXPECT_EQ(world->grid.MCMov, nullptr);
    EXPECT_EQ(world->numChildren(), 0);

    // Clearing also has to work on a world that never held a particle.
    auto empty = make<FlaveWorld>();
    empty->clearEverything();
    EXPECT_EQ(empty->numChildren(), 0) << "only the grid's drawing was there";
}

// Stand-ins of the levels' rope worlds: fixed anchors follow a scripted path (the joint clips),
// free points between them hang, each constraint carries a segment clip.
struct RopeRig {
    Ref<FlaveWorld> world = make<FlaveWorld>();
    // Two for a rope, its start and then its end, so even indices are starts and odd ones ends.
    // The scripted motion relies on that order.
    std::vector<Ref<Particle>> anchors;
    std::vector<Ref<platform::Sprite>> segments;

    // The point count includes both fixed ends: 9 points give 7 free ones and 8 constraints. The
    // coordinates are doubles multiplied before the division, so k / (points - 1) is not cut to an
    // integer; 20 points over a length of 100 stand about 5.26 apart.
    void rope(double x1, double y1, double x2, double y2, int points, bool chain) {
        auto first = world->addParticle(x1, y1, true);
        anchors.push_back(first);
        Ref<Particle> previous = first;
        for (int k = 1; k < points - 1; ++k)
            previous = link(previous, world->addParticle(x1 + (x2 - x1) * k / (points - 1), y1 + (y2 - y1) * k / (points - 1)), chain);
        auto last = world->addParticle(x2, y2, true);
        anchors.push_back(last);
        link(previous, last, chain);
    }
    // Returns the second end, so the loop can pass it on as the first end of the next link.
    Ref<Particle> link(const Ref<Particle>& p, const Ref<Particle>& q, bool chain) {
        auto segment = make<platform::Sprite>();
        segment->graphics().beginFill(0x806040);
        segment->graphics().drawRect(0, -1, chain ? 12 : 10, 2);
        // Rope segments get both setSprite flags and chain segments neither, yet the sprites of
        // both kinds must start at p1 and point at p2 when drawn.
        world->addConstraint(p, q, -1, 0.5, false)->setSprite(segment, !chain, !chain);
        segments.push_back(segment);
        return q;
    }
};

TEST(FlaveWorld, LevelRopeAndChainStandInsStayFiniteInsideTheEdges) {
    auto stage = make<platform::Stage>();
    RopeRig rig;
    rig.world->clipBounds = platform::Rectangle(0, 0, 480, 320);
    rig.world->consIterations = 10;
    rig.world->iterations = 1;
    rig.world->grav = Vector2(0, 0.45);
    stage->addChild(rig.world);
    for (int r = 0; r < 6; ++r) rig.rope(40 + r * 60, 60, 80 + r * 60, 200, 9, false);  // six birch ropes
    for (int r = 0; r < 2; ++r) rig.rope(100 + r * 200, 20, 140 + r * 200, 160, 12, true);  // crane chains
    for (int frame = 0; frame < 2000; ++frame) {
        rig.world->Step();
        rig.world->Draw();
        // Leaves before the anchors move again; otherwise the sprites would still show the
        // positions of the last Draw while the particles had gone on.
        if (frame == 1999) break;  // sprites are checked against the drawn positions
        for (std::size_t a = 0; a < rig.anchors.size(); ++a) {
            // Six ropes and two chains give 16 anchors, so x stays between 20 and 435 and y
            // between 20 and 210. The script itself never leaves the bounds.
            rig.anchors[a]->X = 40 + 25 * a + 20 * std::sin(frame * 0.05 + a);
            rig.anchors[a]->Y = 40 + 150 * (a % 2) + 20 * std::cos(frame * 0.07);
        }
    }
    for (const auto& p : rig.world->parts) {
        ASSERT_TRUE(std::isfinite(p->X) && std::isfinite(p->Y));
        // The edges hold for the particle's rim, not its centre: with the default radius 10 the
        // centre stays within 10 to 470 across and 10 to 310 down.
        EXPECT_GE(p->X, 0 + p->rad - 1e-9);
        EXPECT_LE(p->X, 480 - p->rad + 1e-9);
        EXPECT_GE(p->Y, 0 + p->rad - 1e-9);
        EXPECT_LE(p->Y, 320 - p->rad + 1e-9);
    }
    for (const auto& c : rig.world->cons) {
        ASSERT_TRUE(c->sprite);
        EXPECT_DOUBLE_EQ(c->sprite->x(), c->p1->X) << "starts at p1";
        EXPECT_DOUBLE_EQ(c->sprite->y(), c->p1->Y);
        const double towardsP2 = std::atan2(c->p2->Y - c->p1->Y, c->p2->X - c->p1->X) * 180 / std::numbers::pi;
        // The remainder compares directions rather than numbers: -180 and 180 degrees differ by
        // 360, which counts as 0.
        EXPECT_NEAR(std::remainder(c->sprite->rotation() - towardsP2, 360.0), 0, 1e-6) << "points at p2";
    }
}

TEST(FlaveWorld, CuttingTwoRopesByListPositionAndTeardownLeakNothing) {
    platform::WeakRef<Particle> someParticle;
    platform::WeakRef<Constraint> someConstraint;
    {
        RopeRig rig;
        rig.rope(0, 0, 100, 0, 20, false);
        // Raw pointers identify the constraints without owning them, so they cannot hide a leak.
        // They are only compared, because a removed constraint may be gone.
        std::vector<Constraint*> original;
        for (const auto& c : rig.world->cons) original.push_back(c.get());
        ASSERT_GE(original.size(), 14u);
        // The copy keeps the argument apart from the list slot, which the removal closes up.
        EXPECT_TRUE(rig.world->removeConstraint(Ref<Constraint>(rig.world->cons[6])));
        EXPECT_TRUE(rig.world->removeConstraint(Ref<Constraint>(rig.world->cons[12])));
        EXPECT_EQ(std::find(rig.world->cons.begin(), rig.world->cons.end(), original[6]), rig.world->cons.end());
        EXPECT_EQ(std::find(rig.world->cons.begin(), rig.world->cons.end(), original[13]), rig.world->cons.end())
            << "the second cut takes what was constraint 13";
        EXPECT_NE(std::find(rig.world->cons.begin(), rig.world->cons.end(), original[12]), rig.world->cons.end());
        someParticle = rig.world->parts[3];
        someConstraint = rig.world->cons[3];
        // The clearing and the end of the block drop the rig's own references. Whatever is still
        // alive after that is held by a cycle or a forgotten list, which the two weak references
        // would reveal.
        rig.world->clearEverything();
        rig.segments.clear();
        rig.anchors.clear();
    }
    EXPECT_TRUE(someParticle.expired());
    EXPECT_TRUE(someConstraint.expired());
}

}  // namespace
}  // namespace Flave
