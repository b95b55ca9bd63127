// The saw-table captive's rig built from the content package: which bodies each joint clip
// joins (named, found under the clip, or the world), the ropes' lengths, the locators that
// build nothing, and a captive that hangs still within two seconds.

#include <gtest/gtest.h>

#include <box2d/b2_distance_joint.h>

#include <cmath>
#include <set>

#include "Tamsel2CS6_fla/rig_clip.h"
#include "content/content.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

class CaptiveRigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        world->scale = 30;
        stage->addChild(world);
        rig = platform::createSymbolAs<platform::MovieClip>("Tamsel2CS6_fla::Symbol1_817");
        ASSERT_TRUE(rig);
        rig->setX(235);
        rig->setY(233);
        world->addChild(rig);
        stage->runFrame();
    }
    void TearDown() override { stage->removeChild(world); }

    // The names of the two bodies a joint holds ("world" for the ground body).
    std::set<std::string> heldBy(const char* joint) {
        auto clip = rig->child<kit::Joint>(joint);
        EXPECT_TRUE(clip && clip->b2joint()) << joint;
        if (!clip || !clip->b2joint()) return {};
        std::set<std::string> names;
        for (b2Body* body : {clip->b2joint()->GetBodyA(), clip->b2joint()->GetBodyB()}) {
            if (body == world->groundBody().get()) names.insert("world");
            else if (auto* owner = reinterpret_cast<platform::DisplayObject*>(body->GetUserData().pointer))
                names.insert(owner->name());
        }
        return names;
    }

    static inline bool loaded = false;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<platform::MovieClip> rig;
};

}  // namespace

TEST_F(CaptiveRigTest, EachJointHoldsTheBodiesItsTargetsAndItsPlaceGive) {
    const std::pair<const char*, std::set<std::string>> rows[] = {
        {"__id220_", {"footT1", "foot1"}},       // found under its clip: the shin and the foot only
        {"__id221_", {"footT1", "footB1"}},
        {"__id226_", {"headLev10", "bodyT"}},
        {"__id227_", {"armT1", "world"}},        // the hand's pin, over no other body
        {"jMouseBodyB", {"bodyB", "world"}},     // the hip's pin
        {"jMouseAnim1", {"world", "footB1"}},    // a rope from a fixed point to the thigh
        {"jMouseAnim2", {"world", "headLev10"}},
    };
    for (const auto& [joint, bodies] : rows) EXPECT_EQ(heldBy(joint), bodies) << joint;
    for (const char* locator : {"jRope1", "jRope2"}) {
        auto clip = rig->child<kit::Joint>(locator);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->b2joint()) << locator << " only marks where a rope ends";
    }
}

TEST_F(CaptiveRigTest, ARopeIsAsLongAsItsClipIsFromItsLocator) {
    for (const auto& [rope, locator] : {std::pair{"jMouseAnim1", "jRope1"}, std::pair{"jMouseAnim2", "jRope2"}}) {
        auto ropeClip = rig->child<kit::Joint>(rope);
        auto end = rig->child<kit::Joint>(locator);
        ASSERT_TRUE(ropeClip && end && ropeClip->b2joint());
        const double placed = std::hypot(ropeClip->x() - end->x(), ropeClip->y() - end->y()) / 30;
        auto* joint = static_cast<b2DistanceJoint*>(ropeClip->b2joint().get());
        EXPECT_NEAR(joint->GetMaxLength(), placed, 1e-4) << rope;
    }
}

TEST_F(CaptiveRigTest, HangsStillWithinTwoSecondsAndCannotBeDragged) {
    for (int i = 0; i < 48; ++i) stage->runFrame();
    for (const char* part : {"headLev10", "bodyT", "bodyB", "armB1", "armT1", "footB1", "footT1", "foot1"}) {
        auto body = rig->child<kit::BodyShape>(part);
        ASSERT_TRUE(body && body->b2body()) << part;
        EXPECT_LT(body->b2body()->GetLinearVelocity().Length(), 0.1f) << part;
        EXPECT_FALSE(body->allowDragging) << part;
    }
}
