// The four men of level 13 as ragdolls in the level's world: dormant until their man is shot,
// their joints holding their limits once woken, and the grounds each filter lets them (and the
// case) rest on.
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>

#include "kit/joint.h"
#include "levels/level13.h"
#include "mission_fixture.h"
#include "platform/core/math.h"

namespace levels::testing {
namespace {

constexpr double kPixelsPerMetre = 30;

class Level13RigTest : public MissionTest {
protected:
    platform::Ref<Level13> start() {
        platform::math::seedRandom(5);
        auto level = load<Level13>(13, false);
        frames(2);
        return level;
    }
    static void wake(kit::BodyShape& body) {
        body.setActive(true);
        body.setAwake(true);
    }
    // Moves a body's Box2D body to a point of the level, in pixels.
    static void moveTo(kit::BodyShape& body, double x, double y) {
        body.b2body()->SetTransform(b2Vec2(static_cast<float>(x / kPixelsPerMetre), static_cast<float>(y / kPixelsPerMetre)),
                                    0);
    }
    // The extent of a ground's fixture along y, in pixels (from its shape: a dormant body has
    // no broad-phase box).
    static std::pair<double, double> spanY(kit::BodyShape& ground) {
        b2AABB box;
        ground.b2body()->GetFixtureList()->GetShape()->ComputeAABB(&box, ground.b2body()->GetTransform(), 0);
        return {box.lowerBound.y * kPixelsPerMetre, box.upperBound.y * kPixelsPerMetre};
    }
};

// Nothing of the four men moves, collides or wakes while the level waits for its shot.
TEST_F(Level13RigTest, EveryManWaitsDormantWhereHisRigPlacedHim) {
    auto level = start();
    std::vector<std::pair<platform::Ref<kit::BodyShape>, b2Vec2>> bodies;
    for (int k = 1; k <= 4; ++k)
        for (const auto& body : level->man(k).figure) bodies.emplace_back(body, body->b2body()->GetPosition());
    bodies.emplace_back(level->caseBod, level->caseBod->b2body()->GetPosition());
    frames(48);
    for (const auto& [body, placed] : bodies) {
        SCOPED_TRACE(body->name());
        EXPECT_FALSE(body->b2body()->IsEnabled());
        EXPECT_FALSE(body->b2body()->IsAwake());
        EXPECT_FALSE(body->visible());
        EXPECT_EQ(body->b2body()->GetPosition(), placed);
    }
    for (auto* ground : {&level->ground1Lev13Body, &level->ground2Lev13Body, &level->ground3Lev13Body,
                         &level->groundCaseLev13Body})
        EXPECT_FALSE((*ground)->b2body()->IsEnabled()) << (*ground)->name();
    EXPECT_TRUE(level->child<kit::BodyShape>("__id309_")->b2body()->IsEnabled());
}

// A woken limb driven hard both ways stops at its joint's limits, counted from the placed pose.
TEST_F(Level13RigTest, AWokenLimbStopsAtItsLimit) {
    struct Row {
        int man;
        const char* joint;
        double lower, upper;
        const char* reason;
    };
    const Row rows[] = {
        {1, "__id352_", -0.3, 2.5, "runner 1's knee of side 1"},
        {1, "__id348_", -0.5, 0.5, "runner 1's neck"},
        {3, "__id312_", -0.3, 1.5, "runner 2's shoulder of side 2"},
        {2, "__id332_", -0.7, 2.3, "runner 3's elbow of side 1"},
        {4, "__id330_", -2.0, 1.0, "runner 4's hip of side 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        Level13::Man& m = level->man(row.man);
        auto joint = m.rig->child<kit::Joint>(row.joint);
        auto* revolute = static_cast<b2RevoluteJoint*>(joint->b2joint().get());
        ASSERT_TRUE(revolute);
        EXPECT_NEAR(revolute->GetJointAngle(), 0, 1e-4);  // built in the placed pose
        for (auto& body : m.figure) wake(*body);
        // Only the joint's two bodies take part, the first held still: the kick turns the second
        // about the joint until the limit stops it.
        b2Body* first = revolute->GetBodyA();
        b2Body* second = revolute->GetBodyB();
        for (auto& body : m.figure) {
            b2Body* b = body->b2body().get();
            if (b != first && b != second) b->SetEnabled(false);
        }
        first->SetType(b2_staticBody);
        for (double kick : {20.0, -20.0}) {
            second->SetAngularVelocity(static_cast<float>(kick));
            second->SetLinearVelocity(b2Cross(static_cast<float>(kick), second->GetWorldCenter() - revolute->GetAnchorB()));
            double reached = 0;
            for (int i = 0; i < 12; ++i) {
                frames(1);
                const double angle = revolute->GetJointAngle();
                EXPECT_GE(angle, row.lower - 0.05);
                EXPECT_LE(angle, row.upper + 0.05);
                reached = kick > 0 ? std::max(reached, angle) : std::min(reached, angle);
            }
            EXPECT_NEAR(reached, kick > 0 ? row.upper : row.lower, 0.05);
            second->SetAngularVelocity(0);
            second->SetLinearVelocity(b2Vec2(0, 0));
        }
        TearDown();
    }
}

// The case's filter (0x1000) meets every ground but man 3's (0x0111).
TEST_F(Level13RigTest, TheCaseRestsOnEveryGroundButTheThirdMans) {
    struct Row {
        const char* ground;
        bool catches;
    };
    const Row rows[] = {{"__id309_", true},
                        {"groundCaseLev13", true},
                        {"ground1Lev13", true},
                        {"ground2Lev13", false},
                        {"ground3Lev13", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ground);
        SetUp();
        auto level = start();
        auto ground = level->child<kit::BodyShape>(row.ground);
        wake(*ground);
        wake(*level->caseBod);
        const auto [top, bottom] = spanY(*ground);
        moveTo(*level->caseBod, ground->x(), bottom + 30);
        frames(36);
        const double y = level->caseBod->b2body()->GetPosition().y * kPixelsPerMetre;
        if (row.catches) {
            EXPECT_GT(y, bottom);
            EXPECT_LT(y, bottom + 15);
            EXPECT_LT(std::abs(level->caseBod->b2body()->GetLinearVelocity().y), 0.2f);
        } else {
            EXPECT_LT(y, top);
        }
        TearDown();
    }
}

// Runner 4's bodies meet nothing of his own, but both kinds of ground: killed, he comes to rest
// on the one under him, whether it is 0x1111 (his own) or 0x0111 (moved in its place).
TEST_F(Level13RigTest, RunnerFourRestsOnBothKindsOfGround) {
    for (const char* groundName : {"ground3Lev13", "ground2Lev13"}) {
        SCOPED_TRACE(groundName);
        SetUp();
        auto level = start();
        Level13::Man& m = level->man(4);
        ASSERT_EQ(m.rig->className(), "Tamsel2CS6_fla::miss13Main4MC_847");
        auto ground = level->child<kit::BodyShape>(groundName);
        if (ground != level->ground3Lev13Body) {
            const b2Vec2 place = level->ground3Lev13Body->b2body()->GetPosition();
            level->ground3Lev13Body->b2body()->SetTransform(b2Vec2(-50, 0), 0);
            ground->b2body()->SetTransform(place, 0);
            wake(*ground);
        }
        const auto [top, bottom] = spanY(*ground);
        level->afterShoot4();
        frames(150);
        for (const auto& body : m.figure) {
            SCOPED_TRACE(body->name());
            const b2Body* b = body->b2body().get();
            EXPECT_GT(b->GetPosition().y * kPixelsPerMetre, bottom);
            EXPECT_LT(b->GetPosition().y * kPixelsPerMetre, bottom + 80);
            EXPECT_LT(b->GetLinearVelocity().Length(), 0.3f);
        }
        (void)top;
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
