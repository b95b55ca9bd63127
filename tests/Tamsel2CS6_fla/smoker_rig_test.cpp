// The smoking man of level 16 built from the content package: dormant until woken, then a
// ragdoll held within its joints' limits, its limbs split into two filter groups.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <map>

#include "kit/body_shape.h"
#include "kit/world.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "shapes/shapes.h"
#include "support/game_content.h"

namespace {

const char* const kBodies[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                               "footT1", "foot1", "foot2", "bodyT", "bodyB", "head"};

// Stands the man on a static street in a world of its own, rebuilt for each test; the tests wake
// him themselves.
class SmokerRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        world->scale = 30;
        stage->addChild(world);
        auto street = platform::make<shapes::Box>();
        street->graphics().beginFill(0x333333);
        // The box is drawn around its own origin, so at y 300 it covers y 290 to 310 and its top
        // edge is at 290, the height at which the rig is placed.
        street->graphics().drawRect(-300, -10, 600, 20);
        street->graphics().endFill();
        street->setX(240);
        street->setY(300);
        // The parameters are given before the box joins the world, so they are already in place
        // when the world receives it.
        street->setParameter("type", "Static");
        street->setParameter("categoryBits", "0x1111");
        street->setParameter("maskBits", "0x1111");
        world->addChild(street);
        rig = platform::createSymbolAs<platform::MovieClip>("Tamsel2CS6_fla::miss16Main1MC_900");
        ASSERT_TRUE(rig);
        rig->setX(240);
        rig->setY(290);
        world->addChild(rig);
        frames(1);
    }
    void TearDown() override { stage->removeChild(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // The named clip has to exist; the result is null while it has no body, which the first test
    // asserts against before using it.
    b2Body* body(const char* name) const { return rig->child<kit::BodyShape>(name)->b2body().get(); }
    void wake() {
        for (const char* name : kBodies) {
            auto clip = rig->child<kit::BodyShape>(name);
            clip->setActive(true);
            clip->setAwake(true);
        }
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<platform::MovieClip> rig;
};

TEST_F(SmokerRigTest, SleepsUntilWokenThenFallsWithinItsLimits) {
    std::map<std::string, b2Vec2> placed;
    for (const char* name : kBodies) {
        ASSERT_TRUE(body(name)) << name;
        EXPECT_FALSE(body(name)->IsEnabled()) << name;
        EXPECT_FALSE(body(name)->IsAwake()) << name;
        placed[name] = body(name)->GetPosition();
    }
    frames(48);
    for (const char* name : kBodies) {
        // Exact equality is right here: Box2D does not integrate a disabled body, so its position
        // stays the same to the last bit.
        EXPECT_EQ(body(name)->GetPosition().x, placed[name].x) << name;
        EXPECT_EQ(body(name)->GetPosition().y, placed[name].y) << name;
    }
    // Box2D keeps density as a float, which cannot hold 0.1 exactly, hence the tolerance.
    EXPECT_NEAR(body("head")->GetFixtureList()->GetDensity(), 0.1, 1e-6);
    wake();
    int joints = 0;
    for (b2Joint* j = body("bodyT")->GetWorld()->GetJointList(); j; j = j->GetNext()) ++joints;
    // Thirteen bodies need at least twelve joints to hang together as one figure, so twelve means
    // a tree without closed loops. The street adds none to the world's list.
    EXPECT_EQ(joints, 12);
    for (int i = 0; i < 96; ++i) {
        frames(1);
        for (b2Joint* j = body("bodyT")->GetWorld()->GetJointList(); j; j = j->GetNext()) {
            // The cast is unchecked and relies on every joint in this world being a revolute one;
            // a rig with another joint type needs a GetType test first.
            auto* r = static_cast<b2RevoluteJoint*>(j);
            // The neck and the waist join the heavy bodies: they hold their limits through the fall
            // (the light feet may overshoot theirs for a few steps as the figure lands).
            const bool neckOrWaist = (r->GetBodyA() == body("bodyT") || r->GetBodyB() == body("bodyT")) &&
                                     (r->GetBodyA() == body("head") || r->GetBodyB() == body("head") ||
                                      r->GetBodyA() == body("bodyB") || r->GetBodyB() == body("bodyB"));
            if (!neckOrWaist) continue;
            ASSERT_TRUE(r->IsLimitEnabled());
            // The slack is 0.1 radians, about 5.7 degrees, because Box2D's solver corrects limits
            // step by step and lets them be passed slightly.
            EXPECT_GE(r->GetJointAngle(), r->GetLowerLimit() - 0.1) << i;
            EXPECT_LE(r->GetJointAngle(), r->GetUpperLimit() + 0.1) << i;
        }
    }
    // Positions are in metres with y downward: at scale 30, 0.5 is a drop of 15 points.
    EXPECT_GT(body("bodyT")->GetPosition().y, placed["bodyT"].y + 0.5) << "the woken figure falls";
    // 300 / 30 is 10 m, the street's centre line; its top is at about 9.67 m. A foot above the
    // centre line has not dropped through.
    EXPECT_LT(body("foot1")->GetPosition().y, 300 / 30.0) << "its limbs rest on a 0x1111 box";
}

TEST_F(SmokerRigTest, SidesTorsoAndHeadAreFilterGroups) {
    // Both directions must pass, as in Box2D's own mask rule; one mask accepting the other is not
    // enough.
    auto meet = [&](const char* a, const char* b) {
        const b2Filter fa = body(a)->GetFixtureList()->GetFilterData(), fb = body(b)->GetFixtureList()->GetFilterData();
        return (fa.maskBits & fb.categoryBits) && (fb.maskBits & fa.categoryBits);
    };
    struct Row {
        const char* a;
        const char* b;
        bool meets;
    };
    // Limbs of one side meet each other but not the other side, the torso or the head, while head,
    // bodyT and bodyB meet among themselves.
    const Row rows[] = {{"armT1", "footT1", true},  {"armT2", "foot2", true},  {"armT1", "armT2", false},
                        {"footB1", "bodyB", false}, {"armB2", "head", false},  {"head", "bodyB", true},
                        {"bodyT", "bodyB", true}};
    for (const Row& row : rows) EXPECT_EQ(meet(row.a, row.b), row.meets) << row.a << " / " << row.b;
}

}  // namespace
