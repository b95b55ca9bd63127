// Level 15's man built from the content package: thirteen bodies that stay dormant until woken,
// the hip of side 2 found as "jFoot1", the three collision groups, and a timeline that holds on
// its frame 66.

#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <set>

#include "content/content.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

// Gives each test its own man: gtest makes a new fixture object for every TEST_F, so the stage,
// world and rig start fresh, while the loaded package is shared through the static flag.
class Level15RigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        world->scale = 30;
        stage->addChild(world);
        rig = platform::createSymbolAs<platform::MovieClip>("Tamsel2CS6_fla::miss15MainMC_871");
        ASSERT_TRUE(rig);
        rig->setX(240);
        rig->setY(200);
        world->addChild(rig);
        stage->runFrame();
    }
    void TearDown() override { stage->removeChild(world); }
    // A missing clip or body is reported by name as a non-fatal failure and comes back as null,
    // because ASSERT macros cannot be used in a function that returns a value.
    b2Body* body(const char* name) {
        auto clip = rig->child<kit::BodyShape>(name);
        EXPECT_TRUE(clip && clip->b2body()) << name;
        return clip && clip->b2body() ? clip->b2body().get() : nullptr;
    }
    // Applies Box2D's mask rule to the first fixture of each body: the pair collides only if each
    // mask accepts the other's category. Group indexes are not read.
    bool collide(const char* a, const char* b) {
        const b2Filter fa = body(a)->GetFixtureList()->GetFilterData();
        const b2Filter fb = body(b)->GetFixtureList()->GetFilterData();
        return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
    }

    static inline bool loaded = false;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<platform::MovieClip> rig;
    const char* const bodies[13] = {"head",   "bodyT",  "bodyB", "armB1", "armT1", "footB1", "footT1",
                                    "foot1",  "armB2", "armT2", "footB2", "footT2", "foot2"};
};

TEST_F(Level15RigTest, TheBodiesStayDormantUntilWokenThenFall) {
    const double before = rig->child<kit::BodyShape>("head")->y();
    for (int i = 0; i < 40; ++i) stage->runFrame();
    for (const char* name : bodies) EXPECT_FALSE(body(name)->IsEnabled()) << name;
    EXPECT_EQ(rig->child<kit::BodyShape>("head")->y(), before);
    for (const char* name : bodies) {
        // Box2D moves a body only while it is both enabled and awake, so both are set on all
        // thirteen.
        rig->child<kit::BodyShape>(name)->setActive(true);
        rig->child<kit::BodyShape>(name)->setAwake(true);
    }
    for (int i = 0; i < 10; ++i) stage->runFrame();
    // y grows downward on the stage, so a fall makes it larger.
    EXPECT_GT(rig->child<kit::BodyShape>("head")->y(), before + 5);
}

TEST_F(Level15RigTest, JFootOneIsTheHipOfSideTwo) {
    auto hip = rig->child<kit::Joint>("jFoot1");
    ASSERT_TRUE(hip && hip->b2joint());
    // A set compares the two bodies without regard to which one the joint holds as A and which as
    // B.
    const std::set<b2Body*> held{hip->b2joint()->GetBodyA(), hip->b2joint()->GetBodyB()};
    EXPECT_EQ(held, (std::set<b2Body*>{body("bodyB"), body("footB2")}));
}

TEST_F(Level15RigTest, SidesPassThroughEachOtherAndTheTorso) {
    struct Pair {
        const char* a;
        const char* b;
        bool collide;
    };
    const Pair pairs[] = {
        {"armT1", "footT1", true},  {"footB2", "foot2", true},  {"head", "bodyB", true},
        {"armT1", "armT2", false},  {"footB1", "footB2", false}, {"armB1", "bodyT", false},
        {"foot2", "head", false},
    };
    for (const Pair& p : pairs) EXPECT_EQ(collide(p.a, p.b), p.collide) << p.a << " / " << p.b;
    // 0x1111 sets bits 0, 4, 8 and 12; sharing any one of them is enough here.
    for (const char* name : bodies)
        EXPECT_NE(body(name)->GetFixtureList()->GetFilterData().maskBits & 0x1111, 0) << name << " meets the ground";
}

TEST_F(Level15RigTest, APlayedTimelineHoldsOnFrameSixtySix) {
    rig->play();
    // Frame 66 is reached well within 80 frames, so a playhead that did not hold there would have
    // moved on by the end.
    for (int i = 0; i < 80; ++i) stage->runFrame();
    EXPECT_EQ(rig->currentFrame(), 66);
}

}  // namespace
