/*
 * Runs the two cars of a demo symbol, xf1 and xf2, through real frames and checks their suspension
 * joints and what a contact does to them. SetUp starts the sounds and puts the demo on the stage;
 * the tests then look the cars up by name, step frames and read bodies, sprites and recorded
 * sounds.
 */
#include <box2d/b2_prismatic_joint.h>

#include "kit/joint.h"
#include "main/sounds.h"
#include "objects/car_jaguar_xf.h"
#include "objects/vehicle_demos.h"
#include "platform/display/symbol.h"
#include "race_fixture.h"

namespace objects::test {
namespace {

class JaguarXF : public RaceTest {
protected:
    platform::Ref<SideCarsDemo> demo;
    void SetUp() override {
        RaceTest::SetUp();
        main::sounds::init(480, 320);
        demo = platform::createSymbolAs<SideCarsDemo>("SideCarsDemo");
        ASSERT_TRUE(demo);
        stage->addChild(demo);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp fails, so demo may be null or not yet on
        // the stage here.
        if (demo && demo->parentPointer()) stage->removeChild(demo);
        RaceTest::TearDown();
    }
    // The lookup result is dereferenced unchecked, so the name must be that of a car in the demo.
    carJaguarXFScrollChild& car(const char* name) { return *demo->child<carJaguarXFScrollChild>(name); }
};

TEST_F(JaguarXF, SuspensionHoldsEachWheelUnderTheHull) {
    frames(1);
    auto& xf = car("xf1");
    for (const auto& [joint, wheel] : {std::pair{"__id778_", "carJaguarWheel1"}, std::pair{"__id779_", "carJaguarWheel2"}}) {
        auto clip = xf.child<kit::Joint>(joint);
        ASSERT_TRUE(clip);
        // The cast gives null for a missing joint as well as for one of another type, so the next
        // assertion covers both.
        auto* slide = dynamic_cast<b2PrismaticJoint*>(clip->b2joint().get());
        ASSERT_NE(slide, nullptr) << joint;
        // The order matters: a prismatic joint measures travel of body B relative to body A, so
        // the lower limit of -0.2 applies to the wheel's movement against the hull.
        EXPECT_EQ(slide->GetBodyA(), xf.carJaguarBody->b2body().get()) << joint;
        EXPECT_EQ(slide->GetBodyB(), xf.child<kit::BodyShape>(wheel)->b2body().get()) << joint;
        EXPECT_TRUE(slide->IsLimitEnabled());
        EXPECT_FLOAT_EQ(slide->GetLowerLimit(), -0.2f);
        EXPECT_TRUE(slide->IsMotorEnabled());
    }
    EXPECT_FALSE(xf.child<kit::Joint>("jCarJaguarWheel1")->b2joint()) << "locators build no joint";
}

TEST_F(JaguarXF, ABarrierLightsTheCarSilentlyAManWithASoundAndBothFreeze) {
    frames(1);
    EXPECT_FALSE(car("xf1").farsSprite->visible());
    EXPECT_FALSE(car("xf1").CAR_SIGNAL);
    int contactFrame = -1;
    // Both flags must be set in the same check, so contactFrame belongs to the later of the two
    // contacts; it stays -1 if either car never signals within 120 frames.
    for (int frame = 0; frame < 120 && contactFrame < 0; ++frame) {
        frames(1);
        if (car("xf1").CAR_SIGNAL && car("xf2").CAR_SIGNAL) contactFrame = frame;
    }
    ASSERT_GE(contactFrame, 0) << "both cars should reach their stop";
    EXPECT_TRUE(car("xf1").farsSprite->visible());
    EXPECT_EQ(recorder->plays("bodyCarHitSound").size(), 1u) << "only the man makes the sound";
    frames(14);  // 0.5 s after the last contact
    for (const char* name : {"xf1", "xf2"}) {
        auto& xf = car(name);
        EXPECT_EQ(xf.carJaguarBody->b2body()->GetType(), b2_staticBody) << name;
        EXPECT_EQ(xf.leftWheel->b2body()->GetType(), b2_staticBody) << name;
        EXPECT_EQ(xf.rightWheel->b2body()->GetType(), b2_staticBody) << name;
    }
    // The art follows the bodies.
    EXPECT_DOUBLE_EQ(car("xf1").leftWheelSprite->x(), car("xf1").leftWheel->x());
    EXPECT_DOUBLE_EQ(car("xf1").carSprite->rotation(), car("xf1").carJaguarBody->rotation());
}

}  // namespace
}  // namespace objects::test
