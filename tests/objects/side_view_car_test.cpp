// The side-view drive of the street cars: start, cruise and brake per class, its edge cases,
// the contact flags, brokeCar, and the hulls and wheels built from the symbols.

#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_joint.h>

#include "street_fixture.h"

namespace objects::test {
namespace {

// Counts the joints of the whole Box2D world; with one intact car on the road that is two, one for
// each wheel.
int jointCount(kit::World& world) { return world.b2world()->GetJointCount(); }

// Calls the drive directly, with no physics step in between, so the wheel speeds are exact sums of
// the class's steps. A start adds its step until the threshold is reached, one call then only
// swaps START for ON_ENGINE, and the next sets the cruise speed. Braking adds its step until the
// spin is above 0, and the call after that parks the car.
TEST_F(StreetTest, EachClassStartsCruisesAndBrakesWithItsOwnConstants) {
    struct Row {
        const char* symbol;
        double startStep;
        int startCalls;  // calls that add the start step before cruising
        double cruise;
        double brakeStep;
        int brakeCalls;  // calls that add the brake step before the car is parked
    };
    // Audi brakes from -9.5 to 16 in one call and Buick from -10.5 to 3. Dodge reaches exactly 0
    // after five steps of 1.5, which is not above 0, so it needs a sixth.
    const Row rows[] = {
        {"carAudiScrollChild", -3.5, 1, -9.5, 25.5, 1},
        {"carBuickScrollChild", -3.5, 1, -10.5, 13.5, 1},
        {"carDodgeScrollChild", -1.5, 3, -7.5, 1.5, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        // Each row builds a new world and takes it down again. TearDown checks the world's parent
        // first, so the framework's own call after the loop does not remove it twice.
        SetUp();
        auto car = placeCar(row.symbol, 300);
        ASSERT_TRUE(car);
        car->START = true;
        for (int call = 1; call <= row.startCalls; ++call) {
            drive(*car);
            EXPECT_NEAR(spin(car->carWheel1), row.startStep * call, 1e-4);
            EXPECT_NEAR(spin(car->carWheel2), row.startStep * call, 1e-4);
            EXPECT_EQ(car->jointCarWheel1->maxTorque(), 0) << "the start releases the brake";
        }
        // This call only changes the flags; the cruise speed is written by the next one.
        drive(*car);
        EXPECT_FALSE(car->START);
        EXPECT_TRUE(car->ON_ENGINE);
        drive(*car);
        EXPECT_NEAR(spin(car->carWheel1), row.cruise, 1e-4);
        EXPECT_NEAR(spin(car->carWheel2), row.cruise, 1e-4);
        car->STOP = true;
        for (int call = 1; call <= row.brakeCalls; ++call) {
            drive(*car);
            EXPECT_NEAR(spin(car->carWheel1), row.cruise + row.brakeStep * call, 1e-3) << "call " << call;
            EXPECT_TRUE(car->STOP);
            EXPECT_FALSE(car->ON_ENGINE);
        }
        // With the spin now above 0, this call parks the car: wheels at rest and asleep, and a
        // joint torque of 10 to hold them, which the next start sets back to 0.
        drive(*car);
        EXPECT_FALSE(car->STOP);
        EXPECT_EQ(spin(car->carWheel1), 0);
        EXPECT_EQ(car->jointCarWheel1->maxTorque(), 10);
        EXPECT_EQ(car->jointCarWheel2->maxTorque(), 10);
        EXPECT_FALSE(car->carWheel1->awake());
        EXPECT_FALSE(car->carWheel2->awake());
        TearDown();
    }
}

TEST_F(StreetTest, DriveEdgeCases) {
    // A stop at rest: 0 is not above 0, so one braking step first.
    auto audi = placeCar("carAudiScrollChild", 300);
    audi->STOP = true;
    drive(*audi);
    EXPECT_NEAR(spin(audi->carWheel1), 25.5, 1e-4);
    EXPECT_TRUE(audi->STOP);
    drive(*audi);
    EXPECT_FALSE(audi->STOP);
    EXPECT_FALSE(audi->carWheel1->awake());

    // A start at the threshold goes straight to cruising, the wheels untouched that frame.
    auto buick = placeCar("carBuickScrollChild", 900);
    // Only wheel 1 is brought to the threshold. Wheel 2 is still at rest and does not hold back
    // the change to cruising, so wheel 1 alone decides.
    buick->carWheel1->physics()->setAngularVelocityQuietly(buick->carWheel1->b2body().get(), -3.5f);
    buick->START = true;
    drive(*buick);
    EXPECT_FALSE(buick->START);
    EXPECT_TRUE(buick->ON_ENGINE);
    EXPECT_NEAR(spin(buick->carWheel1), -3.5, 1e-4);
    EXPECT_EQ(spin(buick->carWheel2), 0);

    // STOP and START in one frame: STOP wins and clears START.
    auto dodge = placeCar("carDodgeScrollChild", 1500);
    dodge->STOP = true;
    dodge->START = true;
    drive(*dodge);
    EXPECT_FALSE(dodge->START);
    // The sign tells which branch ran: one brake step gives +1.5, a start step would have given
    // -1.5.
    EXPECT_NEAR(spin(dodge->carWheel1), 1.5, 1e-4);
}

// STOP_DISAST keeps a set START from turning the wheels of Audi and Buick; Dodge ignores it and
// drives off.
TEST_F(StreetTest, StopDisastLocksOutStartOnlyWhereTheClassHasIt) {
    struct Row {
        const char* symbol;
        bool locked;
    };
    const Row rows[] = {{"carAudiScrollChild", true}, {"carBuickScrollChild", true}, {"carDodgeScrollChild", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        SetUp();
        auto car = placeCar(row.symbol, 300);
        car->STOP_DISAST = true;
        car->START = true;
        drive(*car);
        if (row.locked) {
            EXPECT_TRUE(car->START) << "a locked START stays set until the next STOP";
        }
        // One comparison covers both outcomes: a locked car must have no spin and an unlocked one
        // must have some.
        EXPECT_EQ(spin(car->carWheel1) == 0, row.locked);
        TearDown();
    }
}

// In Box2D, setting a nonzero spin on a sleeping body wakes it. The cruise must therefore leave
// sleeping wheels alone, or a car at rest would roll off as soon as ON_ENGINE was set.
TEST_F(StreetTest, CruiseWakesNothing) {
    auto car = placeCar("carAudiScrollChild", 300);
    for (auto clip : {car->bodyC, car->carWheel1, car->carWheel2}) clip->setAwake(false);
    car->ON_ENGINE = true;
    drive(*car);
    EXPECT_EQ(spin(car->carWheel1), 0);
    EXPECT_FALSE(car->carWheel1->awake());
    EXPECT_FALSE(car->bodyC->awake());
}

// The car is built by hand instead of with placeCar, because the flags have to be written before
// addChild. Joining the world resets them at once, with no frame needed.
TEST_F(StreetTest, CreateResetsTheFlagsALevelWroteBefore) {
    auto car = platform::createSymbolAs<SideViewCar>("carAudiScrollChild");
    car->START = true;
    car->EXPLOS_CONTACT_TRIG = false;
    car->setY(230);
    world->addChild(car);
    EXPECT_FALSE(car->START);
    EXPECT_TRUE(car->EXPLOS_CONTACT_TRIG);
    EXPECT_TRUE(car->GAME_OVER_CONTACT_TRIG);
    auto dodge = placeCar("carDodgeScrollChild", 900);
    EXPECT_TRUE(dodge->EXPLOS_CONTACT_TRIG);
    EXPECT_FALSE(dodge->GAME_OVER_CONTACT_TRIG) << "only the target watches for the escape sensor";
}

// Audi and Dodge lose the joint of wheel 2, Buick that of wheel 1. The clip loses its parent at
// once, while the Box2D joints are counted after a further frame.
TEST_F(StreetTest, BrokeCarRemovesTheJointOfItsClass) {
    struct Row {
        const char* symbol;
        int removedJoint;
    };
    const Row rows[] = {{"carAudiScrollChild", 2}, {"carBuickScrollChild", 1}, {"carDodgeScrollChild", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        SetUp();
        auto car = placeCar(row.symbol, 300);
        frames(1);
        ASSERT_EQ(jointCount(*world), 2);
        car->ON_ENGINE = true;
        car->START = true;
        car->brokeCar();
        EXPECT_FALSE(car->ON_ENGINE || car->START || car->STOP);
        EXPECT_EQ(car->jointCarWheel1->parentPointer() == nullptr, row.removedJoint == 1);
        EXPECT_EQ(car->jointCarWheel2->parentPointer() == nullptr, row.removedJoint == 2);
        car->brokeCar();  // again: nothing more goes
        frames(1);
        EXPECT_EQ(jointCount(*world), 1);
        // brokeCar cleared the engine flag, so it is set again to make the drive run with one
        // wheel no longer jointed.
        car->ON_ENGINE = true;
        frames(1);  // a loose wheel is still written
        TearDown();
    }
}

// Checks the shapes that the symbols give: the number of hull fixtures per class, and a single
// circle for each wheel with friction 30.
TEST_F(StreetTest, HullsAndWheelsComeFromTheSymbols) {
    struct Row {
        const char* symbol;
        int hullFixtures;
        double wheelRadiusPixels;
    };
    const Row rows[] = {{"carAudiScrollChild", 3, 14}, {"carBuickScrollChild", 4, 15}, {"carDodgeScrollChild", 2, 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        SetUp();
        auto car = placeCar(row.symbol, 300);
        frames(1);  // the hull's frame script has run
        EXPECT_EQ(car->bodyC->b2fixtures().size(), static_cast<std::size_t>(row.hullFixtures));
        EXPECT_TRUE(car->bodyC->reportBeginContact());
        for (auto wheel : {car->carWheel1, car->carWheel2}) {
            b2Fixture* fixture = wheel->b2body()->GetFixtureList();
            ASSERT_TRUE(fixture);
            EXPECT_EQ(fixture->GetNext(), nullptr);
            EXPECT_FLOAT_EQ(fixture->GetFriction(), 30);
            // Box2D keeps the radius in metres, so it is multiplied by 30 to compare with pixels;
            // 14 pixels is about 0.467 m.
            EXPECT_NEAR(fixture->GetShape()->m_radius * 30, row.wheelRadiusPixels, 0.05);
        }
        EXPECT_TRUE(car->bodyC->explosImg());
        TearDown();
    }
}

TEST_F(StreetTest, ContactFlagsFollowTheSensors) {
    // Two overlapping blast zones and an escape zone further on; the car drives left.
    auto zoneA = box<shapes::boxSens1>(180, 240, 80, 40, "Static", true);
    // This zone spans x 180 to 340 and the first one 140 to 220, so they overlap from 180 to 220.
    // Coming from 520 and driving left, the car meets this one first.
    auto zoneB = box<shapes::boxSens1>(260, 240, 160, 40, "Static", true);
    auto escape = box<shapes::boxSens2>(-300, 240, 40, 40, "Static", true);
    auto car = placeCar("carAudiScrollChild", 520);
    frames(2);
    car->START = true;
    bool sawContact = false;
    bool clearedWhileOverA = false;
    // At most 12 seconds of 24 frames; the loop ends early once the escape zone is touched.
    for (int frame = 0; frame < 24 * 12 && !car->GAME_OVER_CONTACT; ++frame) {
        frames(1);
        sawContact = sawContact || car->EXPLOS_CONTACT;
        // Rough ends of the hull around its body clip. Once the rear is left of 180 the car is off
        // the second zone but covers the first until 140, and in that stretch the flag can be seen
        // cleared.
        const double rear = car->x() + car->bodyC->x() + 80;
        const double front = car->x() + car->bodyC->x() - 90;
        const bool overA = front < 220 && rear > 140;
        if (sawContact && overA && !car->EXPLOS_CONTACT) clearedWhileOverA = true;
    }
    EXPECT_TRUE(sawContact);
    EXPECT_TRUE(clearedWhileOverA) << "the first end of two overlapping contacts clears the flag";
    ASSERT_TRUE(car->GAME_OVER_CONTACT);
    // Two more seconds of driving separate the two flags: the escape flag is kept, while the blast
    // flag must be down.
    frames(48);
    EXPECT_TRUE(car->GAME_OVER_CONTACT) << "the escape flag stays once set";
    EXPECT_FALSE(car->EXPLOS_CONTACT);
}

}  // namespace
}  // namespace objects::test
