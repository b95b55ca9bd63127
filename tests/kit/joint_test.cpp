#include <gtest/gtest.h>

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <functional>
#include <memory>
#include <vector>

#include "misc/util.h"
#include "stage_fixture.h"

namespace kit::test {
namespace {

using platform::make;
using platform::Ref;

// Two boxes side by side in a rig clip inside the world, and a joint clip between them.
struct ArmFixture : StageFixture {
    Ref<platform::Sprite> rig = make<platform::Sprite>();
    Ref<shapes::Box> upper = drawnBox<shapes::Box>(100, 100, 40, 10);
    Ref<shapes::Box> lower = drawnBox<shapes::Box>(140, 100, 40, 10);

    ArmFixture() {
        upper->setName("armT1");
        lower->setName("armB1");
        rig->addChild(upper);
        rig->addChild(lower);
    }
    Ref<Joint> joint(const char* type, double x, double y) {
        auto j = make<Joint>();
        j->type = type;
        j->setX(x);
        j->setY(y);
        return j;
    }
};

TEST(Joint, FindsItsTargetsByNameOrUnderItsOrigin) {
    struct Row {
        const char* target1Name;
        const char* target2Name;
        double x;
        const char* body1;  // "lower", "upper" or "ground"
        const char* body2;
        const char* reason;
    };
    const Row rows[] = {
        {"armB1", "armT1", 120, "lower", "upper", "both named siblings"},
        {"", "", 120, "lower", "upper", "both found under the origin, front-most first"},
        {"armB1", "", 20, "lower", "ground", "nothing under the point: the ground body"},
        {"", "missing", 20, "ground", "ground", "a missing name: no search for it, the ground body"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        ArmFixture f;
        // Overlap the two boxes at x 120 so both lie under the joint there.
        f.upper->setX(110);
        f.lower->setX(130);
        auto j = f.joint("Weld", row.x, 100);  // a weld keeps the order of its bodies
        j->target1Name = row.target1Name;
        j->target2Name = row.target2Name;
        f.rig->addChild(j);
        f.world->addChild(f.rig);
        auto bodyNamed = [&](std::string name) -> b2Body* {
            if (name == "lower") return f.lower->b2body().get();
            if (name == "upper") return f.upper->b2body().get();
            return f.world->groundBody().get();
        };
        EXPECT_EQ(j->b2body1().get(), bodyNamed(row.body1));
        EXPECT_EQ(j->b2body2().get(), bodyNamed(row.body2));
    }
}

TEST(Joint, RevoluteLimitsHoldTheRelativeAngle) {
    ArmFixture f;
    auto j = f.joint("Revolute", 120, 100);
    j->target1Name = "armB1";
    j->target2Name = "armT1";
    j->setEnableLimit(true);
    j->setLowerLimit(-0.5);
    j->setUpperLimit(2);
    f.rig->addChild(j);
    f.world->addChild(f.rig);
    auto* revolute = dynamic_cast<b2RevoluteJoint*>(j->b2joint().get());
    ASSERT_NE(revolute, nullptr);
    EXPECT_FLOAT_EQ(revolute->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(revolute->GetUpperLimit(), 2.0f);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_NEAR(revolute->GetAnchorA().x * 30, 120, 1e-3);
}

TEST(Joint, StaticBodyComesFirstAndUnknownTypesBuildNothing) {
    ArmFixture f;
    f.upper->setType("Static");
    auto prismatic = f.joint("Prismatic", 120, 100);
    prismatic->target1Name = "armB1";
    prismatic->target2Name = "armT1";
    auto lowerCase = f.joint("revolute", 120, 100);
    lowerCase->target1Name = "armB1";
    lowerCase->target2Name = "armT1";
    f.rig->addChild(prismatic);
    f.rig->addChild(lowerCase);
    f.world->addChild(f.rig);
    ASSERT_TRUE(prismatic->b2joint());
    EXPECT_EQ(prismatic->b2body1()->GetType(), b2_staticBody);
    EXPECT_FALSE(lowerCase->b2joint());
}

// A joint made in code with its second body given takes its first from what lies under it,
// never that second body itself (which would leave a joint of one body: no joint at all).
TEST(Joint, AGivenSecondBodyIsNotFoundAgainUnderTheOrigin) {
    ArmFixture f;
    f.upper->setX(110);
    f.lower->setX(130);
    f.world->addChild(f.rig);
    auto j = f.joint("Weld", 120, 100);  // both boxes lie under it; the front one is "lower"
    j->bodyShape2 = f.lower;
    f.rig->addChild(j);
    ASSERT_TRUE(j->b2joint());
    EXPECT_EQ(j->bodyShape1.get(), f.upper.get());
    EXPECT_EQ(j->b2body2().get(), f.lower->b2body().get());
}

TEST(Joint, LineJointAxisPointsFromTheJointTowardsTheWheel) {
    ArmFixture f;
    auto j = f.joint("Line", 140, 60);
    j->target1Name = "armT1";
    j->target2Name = "armB1";
    f.rig->addChild(j);
    f.world->addChild(f.rig);
    auto* wheel = dynamic_cast<b2WheelJoint*>(j->b2joint().get());
    ASSERT_NE(wheel, nullptr);
    const b2Vec2 axis = wheel->GetLocalAxisA();
    EXPECT_NEAR(axis.x, 0, 1e-5);
    EXPECT_NEAR(axis.y, 1, 1e-5);
}

TEST(Joint, RopeRidesOnANoneJointAndKeepsItsLength) {
    ArmFixture f;
    auto marker = f.joint("None", 140, 100);
    marker->setName("hook");
    marker->target1Name = "armB1";
    auto rope = f.joint("Rope", 140, 10);  // over empty space: the ground body
    rope->target2Name = "hook";
    f.rig->addChild(marker);
    f.rig->addChild(rope);
    f.world->addChild(f.rig);
    auto* distance = dynamic_cast<b2DistanceJoint*>(rope->b2joint().get());
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(rope->b2body1().get(), f.world->groundBody().get());
    EXPECT_EQ(rope->bodyShape2.get(), f.lower.get());
    EXPECT_NEAR(distance->GetMaxLength(), 3, 1e-4);  // 90 pixels at 30 per metre
    EXPECT_EQ(distance->GetStiffness(), 0);
    f.frames(30);
    const b2Vec2 anchor(140.0f / 30, 10.0f / 30);
    EXPECT_LE((distance->GetAnchorB() - anchor).Length(), 3.01f);
    // The marker rides on its body.
    EXPECT_NEAR(marker->y(), f.lower->b2body()->GetWorldPoint(b2Vec2(0, 0)).y * 30, 1);
}

TEST(Joint, ABodyDestroyedWithJointsOnItNeverDestroysAJointTwice) {
    ArmFixture f;
    auto j = f.joint("Weld", 120, 100);
    j->target1Name = "armB1";
    j->target2Name = "armT1";
    f.rig->addChild(j);
    f.world->addChild(f.rig);
    ASSERT_TRUE(j->b2joint());
    f.rig->removeChild(f.upper);  // target 2 leaves: only the Box2D joint goes
    EXPECT_FALSE(j->b2joint());
    EXPECT_TRUE(j->parentPointer());
    f.rig->removeChild(f.lower);  // target 1 leaves: the joint clip goes too
    EXPECT_FALSE(j->parentPointer());
    EXPECT_EQ(f.world->b2world()->GetJointCount(), 0);
}

TEST(Joint, GoodbyeClearsTheJointWhenItsBodyGoesFirst) {
    ArmFixture f;
    auto j = f.joint("Revolute", 120, 100);
    auto other = f.joint("Revolute", 120, 100);
    for (auto& clip : {j, other}) {
        clip->bodyShape1 = f.lower;
        clip->bodyShape2 = f.upper;
    }
    f.world->addChild(f.rig);
    f.world->addChild(j);  // not in the rig: removing the rig does not remove them
    f.world->addChild(other);
    ASSERT_EQ(f.world->b2world()->GetJointCount(), 2);
    f.physicsDestroy(f.lower.get());
    EXPECT_FALSE(j->b2joint());
    EXPECT_FALSE(other->b2joint());
    f.world->removeChild(j);  // nothing left to destroy
    EXPECT_EQ(f.world->b2world()->GetJointCount(), 0);
}

TEST(Joint, LiveMotorWritesAndFallbackAfterTheJointIsGone) {
    ArmFixture f;
    auto j = f.joint("Line", 140, 60);
    j->target1Name = "armT1";
    j->target2Name = "armB1";
    j->setMaxTorque(5);
    f.rig->addChild(j);
    f.world->addChild(f.rig);
    j->setMaxTorque(40);
    EXPECT_DOUBLE_EQ(j->maxTorque(), 40);
    f.rig->removeChild(f.lower);
    EXPECT_DOUBLE_EQ(j->maxTorque(), 5);
}

TEST(Joint, TweenedMouseJointPullsItsBodyAfterTheClip) {
    ArmFixture f;
    auto pin = f.joint("Mouse", 100, 100);
    pin->target1Name = "armT1";
    pin->tweened = true;
    pin->setMaxForce(1000);
    f.rig->addChild(pin);
    f.world->addChild(f.rig);
    ASSERT_TRUE(pin->b2joint());
    pin->setX(160);
    f.frames(20);
    EXPECT_NEAR(f.upper->x(), 160, 3);
}

// Two animated mouse joints on the arm's boxes, and what the world's step shows of them.
struct MouseFixture : ArmFixture {
    Ref<Joint> pin = mousePin("armT1", 100);
    Ref<Joint> other = mousePin("armB1", 140);

    Ref<Joint> mousePin(const char* target, double x) {
        auto j = joint("Mouse", x, 100);
        j->target1Name = target;
        j->tweened = true;
        j->setMaxForce(1000);
        return j;
    }
    static b2Vec2 targetOf(const Joint& j) {
        auto* mouse = dynamic_cast<b2MouseJoint*>(j.b2joint().get());
        return mouse ? mouse->GetTarget() : b2Vec2(-1, -1);
    }
    // Where the clip is in the world, in metres: where its target belongs.
    b2Vec2 placeOf(Joint& j) const {
        const platform::Point p = misc::Util::localizePoint(*world, j);
        return b2Vec2(static_cast<float>(p.x / world->scale), static_cast<float>(p.y / world->scale));
    }
    // Runs `f` once in the next step at the given priority of the world's step listeners.
    void inNextStep(int priority, std::function<void()> f) {
        auto key = std::make_shared<int>();
        world->addEventListener(StepEvent::STEP, platform::Listener([this, f, key](platform::Event&) {
            world->removeEventListener(StepEvent::STEP, platform::Listener([](platform::Event&) {}, key.get()));
            f();
        }, key.get()), false, priority);
    }
};

TEST(Joint, AMouseTargetIsSetAfterTheLevelsStepWorkAndBeforeBox2DSteps) {
    MouseFixture f;
    f.rig->addChild(f.pin);
    f.world->addChild(f.rig);
    f.frames(1);
    std::vector<b2Vec2> before, after;
    // An animated body's own step work runs at priority 2 and Box2D's step at 0: a clip moved
    // at 2 pulls in the same step; the target is set by the time Box2D's step is done.
    f.inNextStep(3, [&] { before.push_back(MouseFixture::targetOf(*f.pin)); });
    f.inNextStep(2, [&] { f.pin->setX(130); });
    f.inNextStep(0, [&] { after.push_back(MouseFixture::targetOf(*f.pin)); });
    f.frames(1);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(before[0].x, 100.0f / 30);
    EXPECT_FLOAT_EQ(after[0].x, 130.0f / 30);
}

TEST(Joint, AMouseTargetFollowsWhateverMovesItsClipInTheWorld) {
    struct Row {
        const char* what;
        std::function<void(MouseFixture&)> move;
    };
    const Row rows[] = {
        {"nothing", [](MouseFixture&) {}},
        {"the clip", [](MouseFixture& f) { f.pin->setY(70); }},
        {"its parent moves", [](MouseFixture& f) { f.rig->setX(25); }},
        {"its parent turns", [](MouseFixture& f) { f.rig->setRotation(30); }},
        {"the world's scale", [](MouseFixture& f) { f.world->scale = 60; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MouseFixture f;
        f.rig->addChild(f.pin);
        f.world->addChild(f.rig);
        f.frames(2);
        row.move(f);
        f.frames(1);
        const b2Vec2 target = MouseFixture::targetOf(*f.pin), place = f.placeOf(*f.pin);
        EXPECT_FLOAT_EQ(target.x, place.x);
        EXPECT_FLOAT_EQ(target.y, place.y);
    }
}

// A mouse joint drives its target from the step after it was made until it goes, whenever it
// comes or goes, and the others keep theirs.
TEST(Joint, MouseJointsMadeOrGoneMidLevelDriveTheirTargetsAsLongAsTheyAreThere) {
    struct Row {
        const char* what;
        // Done before the step that is looked at, in which the pin's clip moves to x 160 (at a
        // priority between the levels' work and the targets').
        std::function<void(MouseFixture&)> change;
        bool pinDrivenInThatStep;  // else its target stays where it was made (x 100)
    };
    const Row rows[] = {
        {"made before", [](MouseFixture& f) { f.rig->addChild(f.pin); }, true},
        {"made during a step",
         [](MouseFixture& f) { f.inNextStep(5, [&f] { f.rig->addChild(f.pin); }); }, false},
        {"taken off and put back",
         [](MouseFixture& f) {
             f.rig->addChild(f.pin);
             f.frames(1);
             f.rig->removeChild(f.pin);
             f.rig->addChild(f.pin);
         },
         true},
        {"its world off the stage and back",
         [](MouseFixture& f) {
             f.rig->addChild(f.pin);
             f.frames(1);
             f.stage->removeChild(f.world);
             f.stage->addChild(f.world);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MouseFixture f;
        f.rig->addChild(f.other);
        f.world->addChild(f.rig);
        f.frames(1);
        row.change(f);
        f.inNextStep(4, [&f] {
            f.pin->setX(160);
            f.other->setX(150);
        });
        f.frames(1);
        ASSERT_TRUE(f.pin->b2joint());
        EXPECT_FLOAT_EQ(MouseFixture::targetOf(*f.pin).x, (row.pinDrivenInThatStep ? 160.0f : 100.0f) / 30);
        EXPECT_FLOAT_EQ(MouseFixture::targetOf(*f.other).x, 150.0f / 30);
        f.pin->setX(170);
        f.frames(1);
        EXPECT_FLOAT_EQ(MouseFixture::targetOf(*f.pin).x, 170.0f / 30);
    }
}

TEST(Joint, AMouseJointRemovedOrLeftWithoutItsJointStopsAndTheOthersGoOn) {
    struct Row {
        const char* what;
        std::function<void(MouseFixture&)> end;
    };
    const Row rows[] = {
        {"removed during a step", [](MouseFixture& f) { f.inNextStep(5, [&f] { f.rig->removeChild(f.pin); }); }},
        {"its body destroyed", [](MouseFixture& f) { f.physicsDestroy(f.upper.get()); }},
        {"its body destroyed during a step",
         [](MouseFixture& f) { f.inNextStep(5, [&f] { f.physicsDestroy(f.upper.get()); }); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MouseFixture f;
        f.rig->addChild(f.pin);
        f.rig->addChild(f.other);
        f.world->addChild(f.rig);
        f.frames(1);
        row.end(f);
        for (int x : {150, 155}) {
            f.pin->setX(x);
            f.other->setX(x);
            f.frames(1);
            EXPECT_FALSE(f.pin->b2joint());
            EXPECT_FLOAT_EQ(MouseFixture::targetOf(*f.other).x, static_cast<float>(x) / 30);
        }
        EXPECT_EQ(f.world->b2world()->GetJointCount(), 1);
    }
}

}  // namespace
}  // namespace kit::test
