// The billboard mission's BMW on the side-view drive: its own row (wakes, no brake release,
// STOP against STOP_FULL), its trigger that fails the mission 2 s later once per contact, and
// brokeCar throwing both wheels.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include "events/game_event.h"
#include "objects/bmw_side_car.h"
#include "street_fixture.h"

namespace objects::test {
namespace {

// Each test places one car on the fixture's road, sets its flags by hand or lets it drive,
// advances it, then reads wheel spin, sleep state, joints and filters. Negative spin carries the
// car towards smaller x. CommandCounter notes the stage's frame count at every GAME_OVER event, so
// a test can check both how many commands came and how long after the contact. SetUp must hand it
// the stage before any event can arrive, because record reads the frame count through that
// reference.
class CommandCounter : public platform::Object {
public:
    std::vector<unsigned> frames;
    platform::Ref<platform::Stage> stage;
    void record(platform::Event&) { frames.push_back(stage->frameCount()); }
};

class BmwTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        // The BMW's wheels (layer 0x0010) roll only on ground that admits that layer.
        road->setCategoryBits(0x0011);
        // Box2D needs each side's mask to admit the other's category. 0x0011 shares a bit with the
        // wheels (0x0010) and with the hull (0x0001), so the road can carry both.
        road->setMaskBits(0x0011);
        counter->stage = stage;
        world->addEventListener(events::GameEvent::GAME_OVER, platform::listener(counter.get(), &CommandCounter::record));
    }
    platform::Ref<carBMWSideScrollChild> placeBmw(double x) {
        return platform::as<carBMWSideScrollChild>(placeCar("carBMWSideScrollChild", x));
    }
    platform::Ref<CommandCounter> counter = platform::make<CommandCounter>();
};

TEST_F(BmwTest, StartsWithoutReleasingTheBrakeAndWakesItsBody) {
    auto car = placeBmw(300);
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->EXPLOS_CONTACT_TRIG || car->GAME_OVER_CONTACT_TRIG) << "no contact flags on this car";
    // Starting from a non-zero torque makes a release visible: had the start let go of the brake,
    // the check after the four steps would no longer read 10.
    car->jointCarWheel1->setMaxTorque(10);
    // The bodies are put to sleep first so that the awake check in the loop shows the start itself
    // waking the hull.
    for (auto clip : {car->bodyC, car->carWheel1, car->carWheel2}) clip->setAwake(false);
    car->START = true;
    // -4 a frame until wheel 1 turns at or below -15: four steps, then cruising.
    for (int call = 1; call <= 4; ++call) {
        drive(*car);
        EXPECT_NEAR(spin(car->carWheel1), -4.0 * call, 1e-4);
        EXPECT_TRUE(car->bodyC->awake());
    }
    EXPECT_EQ(car->jointCarWheel1->maxTorque(), 10) << "the start leaves the brake as it is";
    // Three steps reach only -12, still short of -15; the fourth gives -16, so this fifth call
    // finds the limit passed and swaps START for ON_ENGINE.
    drive(*car);
    EXPECT_FALSE(car->START);
    EXPECT_TRUE(car->ON_ENGINE);
    // All three sleep again, so the wake-up seen next can only come from the cruise branch.
    for (auto clip : {car->bodyC, car->carWheel1, car->carWheel2}) clip->setAwake(false);
    drive(*car);
    EXPECT_NEAR(spin(car->carWheel2), -12, 1e-4);
    EXPECT_TRUE(car->bodyC->awake() && car->carWheel1->awake() && car->carWheel2->awake()) << "cruise wakes all three";
}

TEST_F(BmwTest, StopRestsTheWheelsAndFullStopParksTheCar) {
    struct Row {
        bool full;
        const char* why;
    };
    for (const Row& row : {Row{false, "STOP: wheels at rest, nothing asleep"}, Row{true, "STOP_FULL: parked and asleep"}}) {
        SCOPED_TRACE(row.why);
        // Each row sets the fixture up afresh so the second car starts without the first one's
        // state. These calls come on top of the ones GoogleTest makes around the test body, so
        // SetUp and TearDown must tolerate being repeated.
        SetUp();
        auto car = placeBmw(300);
        car->ON_ENGINE = true;
        (row.full ? car->STOP_FULL : car->STOP) = true;
        // Cruise (-12) and a +4 step in the first frame, then +4 until wheel 1 turns forwards.
        const double expected[] = {-8, -4, 0, 4};
        for (double value : expected) {
            drive(*car);
            EXPECT_NEAR(spin(car->carWheel1), value, 1e-4);
        }
        // A spin of 0 does not yet count as forwards, hence the fourth step to 4. This fifth call
        // sees the positive spin, zeroes both wheels and clears the flags.
        drive(*car);
        EXPECT_FALSE(car->STOP || car->STOP_FULL || car->ON_ENGINE);
        EXPECT_EQ(spin(car->carWheel1), 0);
        EXPECT_EQ(spin(car->carWheel2), 0);
        EXPECT_EQ(car->jointCarWheel1->maxTorque(), row.full ? 10 : 0);
        EXPECT_EQ(car->bodyC->awake(), !row.full);
        EXPECT_EQ(car->carWheel2->awake(), !row.full);
        TearDown();
    }
}

TEST_F(BmwTest, TheTriggerFullyStopsTheCarAndFailsTheMissionTwoSecondsLater) {
    // This sensor stands between the car's start at 420 and the triggers near 120, so the car has
    // to pass it first.
    auto escape = box<shapes::boxSens2>(200, 240, 30, 40, "Static", true);
    // Two overlapping triggers: two begin contacts, two commands.
    box<shapes::boxSens1>(120, 240, 30, 40, "Static", true);
    box<shapes::boxSens1>(125, 240, 30, 40, "Static", true);
    auto car = placeBmw(420);
    frames(2);
    ASSERT_LT(std::abs(car->carWheel1->b2body()->GetLinearVelocity().y), 0.5) << "the wheels stand on the road";
    car->START = true;
    unsigned contactFrame = 0;
    // The limit is 6 s at 24 frames a second, 144 frames; the loop ends early at the first frame
    // that shows STOP_FULL.
    for (int frame = 0; frame < 24 * 6 && !contactFrame; ++frame) {
        frames(1);
        // The hull's x is relative to the car clip, so the two are added to get its place in the
        // level. A stop while that sum is above 250 would have come before the triggers.
        EXPECT_FALSE(car->STOP_FULL && !contactFrame && car->x() + car->bodyC->x() > 250) << "a boxSens2 does nothing";
        if (car->STOP_FULL) contactFrame = stage->frameCount();
    }
    ASSERT_NE(contactFrame, 0u) << "the car reached the trigger";
    EXPECT_TRUE(counter->frames.empty());
    // Two frames beyond the 48 leave room for the tolerance of one frame below.
    frames(24 * 2 + 2);
    ASSERT_EQ(counter->frames.size(), 2u);
    EXPECT_NEAR(static_cast<double>(counter->frames[0]), contactFrame + 48.0, 1) << "2 s of the virtual clock";
    EXPECT_EQ(counter->frames[0], counter->frames[1]);
    EXPECT_FALSE(car->carWheel1->awake()) << "the full stop parked it";
}

TEST_F(BmwTest, BrokeCarLosesBothWheelsAndThrowsThemApart) {
    auto car = placeBmw(300);
    frames(1);
    ASSERT_EQ(world->b2world()->GetJointCount(), 2);
    car->ON_ENGINE = true;
    struct Throw {
        platform::Ref<kit::BodyShape> wheel;
        b2Vec2 before;
        double x, y;
    };
    // The velocities are taken before the throw because the car has already run a frame. An
    // impulse changes velocity by impulse / mass, so only the difference is compared.
    Throw throws[] = {{car->carWheel1, car->carWheel1->b2body()->GetLinearVelocity(), -0.1, -0.3},
                      {car->carWheel2, car->carWheel2->b2body()->GetLinearVelocity(), 0.04, -0.14}};
    car->brokeCar();
    EXPECT_FALSE(car->ON_ENGINE);
    for (const Throw& t : throws) {
        b2Body* body = t.wheel->b2body().get();
        const b2Vec2 change = body->GetLinearVelocity() - t.before;
        EXPECT_NEAR(change.x, t.x / body->GetMass(), 1e-4);
        EXPECT_NEAR(change.y, t.y / body->GetMass(), 1e-4);
    }
    frames(1);
    EXPECT_EQ(world->b2world()->GetJointCount(), 0);
    car->brokeCar();  // again: nothing left to remove, the wheels are pushed again
    EXPECT_EQ(world->b2world()->GetJointCount(), 0);
}

TEST_F(BmwTest, WheelsMeetOnlyTheirOwnLayer) {
    auto car = placeBmw(300);
    frames(1);
    b2Fixture* wheel = car->carWheel1->b2body()->GetFixtureList();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->GetFilterData().categoryBits, 0x0010);
    // The wheel's mask 0x0010 and the hull's category 0x0001 share no bit, so the masks keep a
    // wheel from colliding with its own hull.
    EXPECT_EQ(wheel->GetFilterData().maskBits, 0x0010);
    EXPECT_FLOAT_EQ(wheel->GetFriction(), 30);
    b2Fixture* hull = car->bodyC->b2body()->GetFixtureList();
    ASSERT_TRUE(hull);
    EXPECT_EQ(hull->GetFilterData().categoryBits, 0x0001);
    EXPECT_TRUE(car->bodyC->explosImg() && car->bodyC->fullImg());
}

}  // namespace
}  // namespace objects::test
