// The motorbikes of the jump show: the relay of flags between the level and both bikes, bike 2's
// single activation, its slow motion and end sensor, both kills (seeded), the collision layers,
// and a whole show in MotoShowDemo.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "kit/stage_fixture.h"
#include "objects/moto_show_demo.h"
#include "objects/placed_parameters.h"
#include "objects_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "shapes/primitives.h"

namespace objects::test {
namespace {

// A show level reduced to the host: it counts what the bikes ask of it.
class ShowHost : public kit::World, public MotoShowHost {
public:
    // Both are counters rather than flags, so that a test can tell a single request from a
    // repeated one.
    int activations = 0;
    int gameOvers = 0;
    // Must be set before activateBody runs, since that dereferences it. placeBike fills it in for
    // bike 2; a test that makes a second host sets it by hand.
    platform::Ref<carKawasakiScrollChild> moto2;
    void activateBody() override {
        ++activations;
        activateMotoBodies(*moto2);
    }
    void gameOverScreen() override { ++gameOvers; }
};

// Puts a ShowHost on a stage of its own, apart from the base class's fixture, with a long street
// under it. Tests place bikes and sensors through the helpers, then either run whole frames or
// call drive to run a bike's input handler alone.
class MotoShowTest : public objects::testing::ContentWorldTest {
protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        host = platform::make<ShowHost>();
        host->scale = 30;
        stage->addChild(host);
        auto street = platform::make<shapes::boxStatic>();
        street->graphics().beginFill(0);
        street->graphics().drawRect(-3000, -10, 6000, 20);
        // Both the category and the mask hold the bits 0x0001 and 0x0010, so the street can carry
        // bike parts and rider parts alike, although those sit in different layers.
        configureBody(*street, {{"type", "Static"}, {"categoryBits", "0x0011"}, {"maskBits", "0x0011"}, {"friction", 0.005}});
        street->setY(310);
        host->addChild(street);
    }
    template <class Bike>
    platform::Ref<Bike> placeBike(const char* symbol, double x) {
        // The level reference and the position are set before addChild, so the bike enters the
        // world with both in place. The street's top edge is at 310 - 10 = 300, which puts the
        // bike's origin 17 pixels above it.
        auto bike = platform::createSymbolAs<Bike>(symbol);
        EXPECT_TRUE(bike);
        bike->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(host.get());
        bike->setX(x);
        bike->setY(300 - 17);
        host->addChild(bike);
        // Only bike 2 is recorded, because it is the one activateBody has to wake.
        if constexpr (std::is_same_v<Bike, carKawasakiScrollChild>) host->moto2 = bike;
        return bike;
    }
    template <class T>
    void sensor(const char* symbol, double x, double width) {
        // The width is in pixels and is divided by 20 to get the scale, so 30 gives scaleX 1.5.
        // The body parameters are assigned before addChild, so the box joins the world already
        // static and a sensor.
        auto box = platform::createSymbolAs<T>(symbol);
        configureBody(*box, {{"type", "Static"}, {"isSensor", true}});
        box->setX(x);
        box->setY(280);
        box->setScaleX(width / 20);
        box->setScaleY(3);
        host->addChild(box);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // Calls the input handler directly with a made-up frame event. No physics step follows, so a
    // test sees exactly what the handler wrote.
    static void drive(MotoShowBike& bike) {
        platform::Event event(platform::Event::ENTER_FRAME);
        bike.parseInput(event);
    }
    static double spin(const platform::Ref<kit::BodyShape>& wheel) { return wheel->b2body()->GetAngularVelocity(); }
    // Gathers the frame, wheels and swingarm with the rider's head, torso and the limb parts of
    // one side. The torso is looked up by the name the caller gives; a wrong name would leave an
    // entry that the callers dereference unchecked.
    static std::vector<platform::Ref<kit::BodyShape>> riderAndBike(MotoShowBike& bike, const char* torso) {
        return {bike.body, bike.frontWheel, bike.backWheel, bike.swingarm, bike.headBody, bike.child<kit::BodyShape>(torso),
                bike.child<kit::BodyShape>("armB1"), bike.child<kit::BodyShape>("armT1"),
                bike.child<kit::BodyShape>("footB1"), bike.child<kit::BodyShape>("footT1")};
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<ShowHost> host;
};

// The bike asks whichever level its levelParent names at the time, and none once it is gone.
TEST_F(MotoShowTest, BikeFollowsItsLevelParentWhenItChangesOrGoes) {
    auto bike = placeBike<carKawasakiScrollChild>("carKawasakiScrollChild", 200);
    ASSERT_TRUE(bike);
    frames(1);
    drive(*bike);
    EXPECT_EQ(host->activations, 0) << "the first level has not started bike 2";
    auto other = platform::make<ShowHost>();
    other->moto2 = bike;
    other->MOTO2_START = true;
    // The bike remains a child of the first host in the display list; only levelParent changes.
    // The counts below therefore show that the request goes by levelParent and not by the display
    // parent.
    bike->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(other.get());
    drive(*bike);
    EXPECT_EQ(other->activations, 1);
    EXPECT_EQ(host->activations, 0);
    other = nullptr;
    // The local reference was the one keeping the second host alive, as levelParent is weak. With
    // it gone, the handler must throw rather than fall back on the first host.
    EXPECT_THROW(drive(*bike), platform::NullReferenceError);
}

TEST_F(MotoShowTest, BikeTwoStaysDormantUntilTheRelayThenIsActivatedOnce) {
    auto bike = placeBike<carKawasakiScrollChild>("carKawasakiScrollChild", 200);
    ASSERT_TRUE(bike);
    frames(1);
    EXPECT_EQ(host->b2world()->GetJointCount(), 12) << "two of the fourteen joint clips only mark points";
    for (const auto& part : riderAndBike(*bike, "bodyM")) EXPECT_FALSE(part->b2body()->IsEnabled());
    EXPECT_FALSE(bike->headHole->visible());
    struct Step {
        bool start, kill1;
        int activations;
        const char* why;
    };
    // The steps run in order on the same bike, and the counts are cumulative: 0, 0, 1, 1. The
    // third step clears the kill flag again, which shows that a blocked start is not remembered.
    const Step steps[] = {
        {false, false, 0, "no start: nothing"},
        {true, true, 0, "the first rider shot: nothing, for good"},
        {true, false, 1, "started: activated"},
        {true, false, 1, "never twice"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        host->MOTO2_START = step.start;
        host->MOTO1_KILL = step.kill1;
        drive(*bike);
        EXPECT_EQ(host->activations, step.activations);
        EXPECT_EQ(bike->MOTO2_ACTIVE, step.activations > 0);
    }
    for (const auto& part : riderAndBike(*bike, "bodyM")) {
        EXPECT_TRUE(part->b2body()->IsEnabled());
        EXPECT_TRUE(part->b2body()->IsAwake());
    }
    // Read before any frame runs, so this is the value as written. In a step Box2D limits a body's
    // turn to a quarter revolution and scales the angular velocity down to match, so a reading
    // after a frame could be lower.
    EXPECT_FLOAT_EQ(spin(bike->frontWheel), 215) << "the quiet write sets the value; the step caps the turn";
    EXPECT_FLOAT_EQ(spin(bike->backWheel), 60);
}

TEST_F(MotoShowTest, BikeOneRidesOnceTheShowStartsAndWakesItsWheels) {
    auto bike = placeBike<carKawasakiScrollChildFake>("carKawasakiScrollChildFake", 200);
    frames(1);
    // Putting a body to sleep also zeroes its velocities in Box2D, so the spin of -10 checked at
    // the end can only come from the last drive call.
    bike->frontWheel->setAwake(false);
    bike->backWheel->setAwake(false);
    drive(*bike);
    EXPECT_FALSE(bike->frontWheel->awake()) << "not before MOTO1_START";
    host->MOTO1_START = true;
    drive(*bike);
    EXPECT_TRUE(bike->frontWheel->awake() && bike->backWheel->awake());
    EXPECT_FLOAT_EQ(spin(bike->frontWheel), -10);
    EXPECT_FLOAT_EQ(spin(bike->backWheel), -10);
}

TEST_F(MotoShowTest, SensorsRelayTheShowSlowTheWorldAndEndItOnce) {
    // Bike 1 rides left into the start sensor; bike 2, to its right, rides right over the slow
    // sensor and on into the end sensor.
    sensor<shapes::boxSens2>("boxSens2", 60, 10);
    sensor<shapes::boxSens1>("boxSens1", 420, 30);
    sensor<shapes::boxSens3>("boxSens3", 700, 10);
    auto bike1 = placeBike<carKawasakiScrollChildFake>("carKawasakiScrollChildFake", 130);
    auto bike2 = placeBike<carKawasakiScrollChild>("carKawasakiScrollChild", 260);
    host->MOTO1_START = true;
    int frame = 0;
    // The frame counter is shared by all four loops, so each bound counts from the start of the
    // test: 240, 480, 960 and 1440 frames. A stage that finishes early leaves its spare frames to
    // the next.
    for (; frame < 24 * 10 && !host->MOTO2_START; ++frame) frames(1);
    ASSERT_TRUE(host->MOTO2_START) << "bike 1 reached the start sensor";
    for (; frame < 24 * 20 && !bike2->SLOW_TIME; ++frame) frames(1);
    ASSERT_TRUE(bike2->SLOW_TIME);
    EXPECT_FALSE(host->MOTO2_START) << "the slow sensor stops the drive";
    EXPECT_DOUBLE_EQ(host->timeStep, carKawasakiScrollChild::kSlowTimeStep);
    // The wheels roll on out of the sensor, and normal time returns.
    for (; frame < 24 * 40 && host->timeStep != carKawasakiScrollChild::kNormalTimeStep; ++frame) frames(1);
    ASSERT_DOUBLE_EQ(host->timeStep, carKawasakiScrollChild::kNormalTimeStep);
    host->MOTO2_START = true;  // bike 1 again: the drive resumes, no second slow motion
    for (; frame < 24 * 60 && !bike2->GAME_OVER; ++frame) frames(1);
    EXPECT_TRUE(bike2->GAME_OVER);
    EXPECT_EQ(host->gameOvers, 1);
    EXPECT_DOUBLE_EQ(host->timeStep, carKawasakiScrollChild::kNormalTimeStep);
    // Keeps the world running after the end so that a repeated game over, or a second activation,
    // would show in the counters.
    frames(48);
    EXPECT_EQ(host->gameOvers, 1) << "the end sensor fails the show once";
    EXPECT_EQ(host->activations, 1);
    EXPECT_TRUE(bike1->frontWheel->awake()) << "bike 1 rides on";
}

TEST_F(MotoShowTest, KillsThrowTheRidersOff) {
    auto bike2 = placeBike<carKawasakiScrollChild>("carKawasakiScrollChild", 200);
    auto bike1 = placeBike<carKawasakiScrollChildFake>("carKawasakiScrollChildFake", 600);
    // Set before the first frames so that the relay activates bike 2, whose bodies are otherwise
    // disabled. The 24 joints are twelve for each bike.
    host->MOTO2_START = true;
    frames(2);
    ASSERT_EQ(host->b2world()->GetJointCount(), 24);
    // The bodies may already be moving when the kill comes, so the velocities are noted first and
    // only the difference is compared. An impulse changes the velocity at once, by impulse divided
    // by mass, and needs no step.
    struct Before {
        b2Vec2 head, frame;
    };
    const auto velocities = [](MotoShowBike& bike) {
        return Before{bike.headBody->b2body()->GetLinearVelocity(), bike.body->b2body()->GetLinearVelocity()};
    };
    // Bike 2: three seeded draws decide the head's impulse and the frame's torque.
    platform::math::seedRandom(7);
    const double r1 = platform::math::random(), r2 = platform::math::random();
    // The same seed again, so that kill draws the very numbers just read into r1 and r2. Another
    // draw inside kill ahead of the head's impulse would shift the sequence and break the two
    // checks on the head.
    platform::math::seedRandom(7);
    Before before = velocities(*bike2);
    bike2->kill();
    EXPECT_TRUE(bike2->MOTO2_KILL);
    EXPECT_FALSE(host->MOTO2_START);
    const double headMass = bike2->headBody->b2body()->GetMass();
    const double frameMass = bike2->body->b2body()->GetMass();
    b2Vec2 head = bike2->headBody->b2body()->GetLinearVelocity() - before.head;
    // With both draws at 0.5 the impulse would be 0.6 - 1 = -0.4 across and 0.35 - 0.2 = 0.15
    // down, each divided by the head's mass.
    EXPECT_NEAR(head.x, (1.2 * r1 - 1) / headMass, 1e-3);
    EXPECT_NEAR(head.y, (0.7 * r2 - 0.2) / headMass, 1e-3);
    b2Vec2 frame = bike2->body->b2body()->GetLinearVelocity() - before.frame;
    EXPECT_NEAR(frame.x, -1.3 / frameMass, 1e-3);
    EXPECT_NEAR(frame.y, 1 / frameMass, 1e-3);
    // Bike 1: a fixed push on the head, nothing on the bike.
    before = velocities(*bike1);
    bike1->kill();
    head = bike1->headBody->b2body()->GetLinearVelocity() - before.head;
    EXPECT_NEAR(head.x, 0.3 / bike1->headBody->b2body()->GetMass(), 1e-3);
    EXPECT_NEAR(head.y, 0.1 / bike1->headBody->b2body()->GetMass(), 1e-3);
    // Compared exactly, without a tolerance: bike 1's frame must not be touched at all.
    EXPECT_EQ(bike1->body->b2body()->GetLinearVelocity(), before.frame);
    frames(1);
    EXPECT_EQ(host->b2world()->GetJointCount(), 24 - 6) << "hands and feet let go on both bikes";
    bike2->kill();  // again: nothing more to remove, the pushes repeat
    frames(1);
    EXPECT_EQ(host->b2world()->GetJointCount(), 18);
}

TEST_F(MotoShowTest, RidersNeverTouchTheirBikes) {
    auto bike2 = placeBike<carKawasakiScrollChild>("carKawasakiScrollChild", 200);
    auto bike1 = placeBike<carKawasakiScrollChildFake>("carKawasakiScrollChildFake", 600);
    frames(1);
    const auto filter = [](const platform::Ref<kit::BodyShape>& clip) {
        return clip->b2body()->GetFixtureList()->GetFilterData();
    };
    struct Row {
        platform::Ref<kit::BodyShape> part;
        std::uint16_t category;
        const char* why;
    };
    // Bike parts are expected in 0x0001, which is also Box2D's default category, and rider parts
    // in 0x0010. Bike 1's head is the exception, as it stays in the default layer.
    const Row rows[] = {
        {bike2->body, 0x0001, "bike frame"},
        {bike2->frontWheel, 0x0001, "wheel (its nested circle)"},
        {bike2->headBody, 0x0010, "bike 2's head in the riders' layer"},
        {bike2->child<kit::BodyShape>("bodyM"), 0x0010, "bike 2's torso"},
        {bike1->headBody, 0x0001, "bike 1's head keeps the default layer"},
        {bike1->child<kit::BodyShape>("footT1"), 0x0010, "bike 1's limbs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(filter(row.part).categoryBits, row.category);
    }
    EXPECT_EQ(bike1->body->b2body()->GetFixtureList()->GetDensity(), 1) << "no setter: the class defaults";
    EXPECT_TRUE(bike1->body->b2body()->IsEnabled());
    b2Fixture* wheel = bike1->frontWheel->b2body()->GetFixtureList();
    EXPECT_FLOAT_EQ(wheel->GetFriction(), 30);
}

TEST_F(MotoShowTest, TheDemoRunsTheWholeShow) {
    auto demo = platform::make<MotoShowDemo>();
    // The host built by SetUp leaves the stage, so only the demo's world runs in these frames.
    stage->removeChild(host);
    stage->addChild(demo);
    auto moto2 = demo->child<carKawasakiScrollChild>("moto2");
    ASSERT_TRUE(moto2);
    bool slowed = false;
    for (int frame = 0; frame < 24 * 12; ++frame) {
        stage->runFrame();
        // Latched on every frame, because the time step may be back to normal by the end of the
        // loop and a single look there would miss the slow stretch.
        slowed = slowed || demo->timeStep == carKawasakiScrollChild::kSlowTimeStep;
    }
    EXPECT_TRUE(moto2->MOTO2_ACTIVE);
    EXPECT_TRUE(slowed);
    EXPECT_TRUE(moto2->MOTO2_KILL);
    EXPECT_TRUE(moto2->headHole->visible());
    // Together with the kill flag this shows how the show went: bike 2's rider was shot, and the
    // game over was not raised.
    EXPECT_FALSE(demo->gameOver);
    EXPECT_GT(moto2->body->x(), 500) << "bike 2 went over the ramp";
}

}  // namespace
}  // namespace objects::test
