// The physical rotary dial: its disc joint is built with the limits set at creation, its motor
// turns the disc up to the finger stop, and the finger circle meets only the stop.
#include <gtest/gtest.h>

#include <box2d/b2_revolute_joint.h>

#include "objects/rotary_dial.h"
#include "objects_fixture.h"

namespace objects::testing {
namespace {

class RotaryDialTest : public ContentWorldTest {};

TEST_F(RotaryDialTest, TheDiscTurnsWithinItsLimitsUntilTheFingerMeetsTheStop) {
    auto dial = place<rotaryDial>(rotaryDial::kSymbol, 240, 160);
    fixture.frames(1);
    auto* joint = dynamic_cast<b2RevoluteJoint*>(dial->discJoint->b2joint().get());
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->IsLimitEnabled()) << "widened at creation, although the parameters leave it off";
    EXPECT_NEAR(joint->GetLowerLimit(), rotaryDial::kLowerLimit, 1e-6);
    EXPECT_NEAR(joint->GetUpperLimit(), rotaryDial::kUpperLimit, 1e-6);
    EXPECT_TRUE(joint->IsMotorEnabled());

    fixture.frames(48);
    const double angle = joint->GetJointAngle();
    EXPECT_GT(angle, 0.3) << "the motor turns the disc";
    EXPECT_LT(angle, rotaryDial::kUpperLimit - 0.1) << "the finger circle rests on the stop first";

    const b2Filter finger = dial->fingerTouch->b2body()->GetFixtureList()->GetFilterData();
    const b2Filter disc = dial->rotaryDisc->b2body()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(finger.categoryBits, 0x0010);
    EXPECT_EQ(finger.maskBits, 0x0100);
    EXPECT_EQ(disc.maskBits, 0x0001);
}

}  // namespace
}  // namespace objects::testing
