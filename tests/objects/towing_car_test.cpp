/*
 * Exercises the car of the towing demo: the reach of its rope, the cost of blows, and the joints
 * that hold the captive. The fixture starts the sounds, puts the demo on the stage and takes the
 * car out of it. Two tests call the car directly and read the outcome from the demo, which holds
 * ropeBroken and health; the third runs a frame and inspects the Box2D bodies.
 */
#include <box2d/b2_revolute_joint.h>

#include "main/sounds.h"
#include "objects/car_player_top_dopros.h"
#include "objects/vehicle_demos.h"
#include "platform/display/symbol.h"
#include "race_fixture.h"
#include "shapes/primitives.h"

namespace objects::test {
namespace {

class TowingCar : public RaceTest {
protected:
    platform::Ref<TowDemo> yard;
    platform::Ref<carPlayerTopDopros> car;
    void SetUp() override {
        RaceTest::SetUp();
        main::sounds::init(480, 320);
        yard = platform::createSymbolAs<TowDemo>("TowDemo");
        ASSERT_TRUE(yard);
        stage->addChild(yard);
        car = yard->child<carPlayerTopDopros>("carPlayerTD");
        ASSERT_TRUE(car);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so yard may be null or
        // not yet on the stage.
        if (yard && yard->parentPointer()) stage->removeChild(yard);
        RaceTest::TearDown();
    }
};

TEST_F(TowingCar, TheRopeBreaksJustBeyondReach) {
    struct Case {
        double distance;
        bool breaks;
    };
    for (const Case c : {Case{250, false}, Case{250.01, true}}) {
        // Cleared so that each case shows only its own check.
        yard->ropeBroken = false;
        // Arm and car share the same y, so the x offset is the whole distance; exactly 250 still
        // holds.
        car->armTopMan->setX(car->bodyC->x() - c.distance);
        car->armTopMan->setY(car->bodyC->y());
        car->checkRopeLength();
        EXPECT_EQ(yard->ropeBroken, c.breaks) << c.distance;
    }
}

TEST_F(TowingCar, BlowsAgainstTreesAndBlocksCostHealthAndHardOnesSound) {
    auto tree = platform::make<shapes::circleDyn>();
    auto block = platform::make<shapes::boxStatic>();
    auto crate = platform::make<shapes::boxDyn>();
    struct Case {
        const char* why;
        double impulse;
        const platform::Object* other;
        double healthAfter;
        std::size_t sounds;
    };
    // The rows share one car, so their order matters: health goes 100 - 2 x 0.19 = 99.62, then
    // 99.62 - 2 x 0.2 = 99.22, and sounds is the total so far.
    const Case cases[] = {
        {"0.19 against a tree: 0.38, silent", 0.19, tree.get(), 99.62, 0},
        {"0.2 against a block: 0.4 with a sound", 0.2, block.get(), 99.22, 1},
        {"a crate costs nothing", 5, crate.get(), 99.22, 1},
        {"the car itself costs nothing", 5, car->bodyC.get(), 99.22, 1},
    };
    for (const Case& c : cases) {
        car->blow(c.impulse, c.other);
        EXPECT_NEAR(yard->health, c.healthAfter, 1e-9) << c.why;
        EXPECT_EQ(recorder->plays("bodyHitTDS").size(), c.sounds) << c.why;
    }
}

TEST_F(TowingCar, TheCaptiveHangsOnTheRopeFromHisArm) {
    frames(1);
    // The cast gives null for a joint of another kind, so the assertion checks the kind before the
    // bodies are read.
    auto* shoulder = dynamic_cast<b2RevoluteJoint*>(car->jointArmRope->b2joint().get());
    ASSERT_NE(shoulder, nullptr);
    EXPECT_EQ(shoulder->GetBodyA(), car->armTopMan->b2body().get());
    EXPECT_EQ(shoulder->GetBodyB(), car->bodyTopMan->b2body().get()) << "the arm hinges on the torso, not the ground";
    auto rope = car->jointArmRopeOnCar->b2joint();
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->GetBodyA(), car->bodyC->b2body().get());
    EXPECT_EQ(rope->GetBodyB(), car->armTopMan->b2body().get());
    // The parts' own boxes report solved impulses; their filters come from the inner boxes.
    const b2Fixture* box = car->armTopMan->b2body()->GetFixtureList();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFilterData().categoryBits, 1);
    EXPECT_FLOAT_EQ(car->armTopMan->b2body()->GetLinearDamping(), 1);
}

}  // namespace
}  // namespace objects::test
