// The lying men whose heads the rig generator turns with their necks (Level 10's captive on the
// saw table, Level 17's man under his van): the ragdoll's head body starts turned as its drawing
// is, inside its neck joint's limits, and its first second of simulation, on the ground its level
// lays him on, turns it on its neck no more than it turns the head of the same ragdoll left
// untouched (the head upright, as heads were placed before they were turned): the turned start
// holds and does not snap back.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>
#include <numbers>

#include "content/content.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "objects/placed_parameters.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

struct Ground {
    double left, top, right, bottom;
    const char* categoryBits;
    const char* maskBits;
};

struct LyingMan {
    const char* name;
    const char* rig;        // the rig's symbol
    double x, y;            // where its level places it
    Ground ground;          // the static body under him in his level
    const char* head;       // the head's body, the body it sits on and the joint between them
    const char* neck;
    const char* neckJoint;
    bool dormant;           // the level wakes the ragdoll only when it takes over from the drawing
};

const LyingMan kLyingMen[] = {
    {"Level10Captive", "Tamsel2CS6_fla::Symbol1_817", 235, 233, {10, 240, 430, 248, "0x0010", "0x0001"}, "headLev10",
     "bodyT", "__id226_", false},
    {"Level17Man", "Tamsel2CS6_fla::miss17MainMC_906", 0, 0, {-60, 262, 540, 294, "0x1111", "0x1111"}, "head", "body",
     "__id967_", true},
};

constexpr int kFramesASecond = 24;

double wrapped(double radians) { return std::remainder(radians, 2 * std::numbers::pi); }

// What a ragdoll's first second shows: its head's start on its neck, its neck joint, and the
// most its head turns on its neck over the second.
struct FirstSecond {
    bool built = false, simulated = false, limited = false;
    double startOnNeck = 0, startJointAngle = 0, lowerLimit = 0, upperLimit = 0, turn = 0;
};

// One ragdoll on its ground in a world of its own. One lives at a time: the worlds of every
// stage step together.
FirstSecond firstSecond(const LyingMan& man, bool untouched) {
    auto stage = platform::make<platform::Stage>();
    auto world = platform::make<kit::World>();
    world->scale = 30;
    stage->addChild(world);
    FirstSecond out;
    auto ground = platform::createSymbolAs<kit::BodyShape>("boxStatic");
    auto rig = platform::createSymbolAs<platform::MovieClip>(man.rig);
    if (!ground || !rig) return out;
    const Ground& g = man.ground;
    ground->setX((g.left + g.right) / 2);
    ground->setY((g.top + g.bottom) / 2);
    ground->setScaleX((g.right - g.left) / 20);
    ground->setScaleY((g.bottom - g.top) / 20);
    objects::assignBodyParameters(ground, {{"type", "Static"}, {"categoryBits", g.categoryBits}, {"maskBits", g.maskBits}});
    world->addChild(ground);
    rig->setX(man.x);
    rig->setY(man.y);
    // Untouched: the head stands upright, whatever the bone it sits on.
    if (untouched) rig->child<platform::DisplayObject>(man.head)->setRotation(0);
    world->addChild(rig);
    auto head = rig->child<kit::BodyShape>(man.head), neck = rig->child<kit::BodyShape>(man.neck);
    if (!head || !neck || !head->b2body() || !neck->b2body()) return out;
    const auto onNeck = [&] { return wrapped(head->b2body()->GetAngle() - neck->b2body()->GetAngle()); };
    out.startOnNeck = onNeck();
    stage->runFrame();
    if (man.dormant) {
        for (const auto& child : rig->children()) {
            if (auto part = platform::as<kit::BodyShape>(child)) {
                part->setActive(true);
                part->setAwake(true);
            }
        }
    }
    auto jointClip = rig->child<kit::Joint>(man.neckJoint);
    auto* joint = jointClip ? static_cast<b2RevoluteJoint*>(jointClip->b2joint().get()) : nullptr;
    if (!joint) return out;
    out.built = true;
    out.simulated = head->b2body()->IsEnabled() && head->b2body()->IsAwake();
    out.limited = joint->IsLimitEnabled();
    out.startJointAngle = joint->GetJointAngle();
    out.lowerLimit = joint->GetLowerLimit();
    out.upperLimit = joint->GetUpperLimit();
    out.turn = std::abs(wrapped(onNeck() - out.startOnNeck));
    for (int i = 1; i < kFramesASecond; ++i) {
        stage->runFrame();
        out.turn = std::max(out.turn, std::abs(wrapped(onNeck() - out.startOnNeck)));
    }
    stage->removeChild(world);
    return out;
}

class TurnedHeadStartTest : public ::testing::TestWithParam<LyingMan> {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
    }
    static inline bool loaded = false;
};

TEST_P(TurnedHeadStartTest, TheHeadStartsTurnedWithinItsNeckAndDoesNotSnapBack) {
    ASSERT_TRUE(loaded);
    const LyingMan& man = GetParam();
    const FirstSecond turned = firstSecond(man, false);
    const FirstSecond untouched = firstSecond(man, true);
    ASSERT_TRUE(turned.built && untouched.built) << man.rig << ": its head, its neck and the joint between them";
    ASSERT_TRUE(turned.simulated && untouched.simulated) << man.rig << ": the ragdoll simulates";
    // Lying on his back, the neck along +x: the crown points along it, a quarter turn from upright.
    EXPECT_NEAR(turned.startOnNeck, std::numbers::pi / 2, 1e-3) << "the ragdoll's head starts turned";
    EXPECT_NEAR(untouched.startOnNeck, 0, 1e-3) << "the untouched ragdoll's head starts upright";

    ASSERT_TRUE(turned.limited);
    EXPECT_GE(turned.startJointAngle, turned.lowerLimit) << "the turned start lies within the neck's limits";
    EXPECT_LE(turned.startJointAngle, turned.upperLimit) << "the turned start lies within the neck's limits";

    EXPECT_LE(turned.turn, untouched.turn + 0.05) << "in its first second the turned head turns " << turned.turn
                                                   << " rad on its neck, the untouched one " << untouched.turn;
}

INSTANTIATE_TEST_SUITE_P(LyingMen, TurnedHeadStartTest, ::testing::ValuesIn(kLyingMen),
                         [](const ::testing::TestParamInfo<LyingMan>& info) { return std::string(info.param.name); });

}  // namespace
