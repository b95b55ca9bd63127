// The blast of Level 4: which car it catches, how hard it throws, and a mission that reports
// only its first result.

#include <gtest/gtest.h>

#include <cmath>

#include "level4_fixture.h"

namespace levels::test {
namespace {

// Checks the blast at three depths: the bare push calculation, one detonation on a loaded level,
// and the commands a whole mission sends. The first test fixes blastPush by table: strength times
// the unit vector, whatever the distance, and torque as factor times ux times |uy|, so (4, 3)
// gives 4.2 * 0.8 * 0.6 = 2.016. The second uses that function as its yardstick for the velocity
// explode gives a real body. The last runs on through the delayed results.
TEST(BlastPush, ImpulseAlongTheUnitVectorAndTorqueFromItsComponents) {
    struct Row {
        b2Vec2 offset;  // of the centre of mass from the blast point, metres
        double strength, torqueFactor;
        double impulseX, impulseY, torque;
        const char* reason;
    };
    const double s = std::sqrt(0.5);
    const Row rows[] = {
        {{4, 3}, 2.1, 4.2, 2.1 * 0.8, 2.1 * 0.6, 4.2 * 0.8 * 0.6, "a fragment right and below"},
        {{-4, -3}, 94.5, 2835, -94.5 * 0.8, -94.5 * 0.6, -2835 * 0.8 * 0.6, "a bystander left and above: |uy|"},
        {{1, -1}, 94.5, 2268, 94.5 * s, -94.5 * s, 2268 * 0.5, "the target diagonally above"},
        {{0, 5}, 2.1, 4.2, 0, 2.1, 0, "straight below: no torque"},
        {{0, 0}, 94.5, 2835, 0, 0, 0, "a centre on the blast point is not pushed"},
    };
    // Off the origin, so a push measured from the centre's position alone, without subtracting the
    // blast point, would fail.
    const b2Vec2 blast(1, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const BlastPush push = blastPush(blast, blast + row.offset, row.strength, row.torqueFactor);
        EXPECT_NEAR(push.impulse.x, row.impulseX, 1e-3);
        EXPECT_NEAR(push.impulse.y, row.impulseY, 1e-3);
        EXPECT_NEAR(push.torque, row.torque, 1e-2);
    }
}

TEST_F(Level4Test, TheFirstCarInOrderIsCaughtAndThrown) {
    load(false);
    stage->runFrame();
    // Both cars are marked as touching, so only the order in which explode looks at them decides
    // which is thrown.
    for (auto car : {level->carDodgeMC, level->carAudiMC}) car->EXPLOS_CONTACT = true;
    b2Body* dodge = level->carDodgeMC->bodyC->b2body().get();
    const b2Vec2 before = dodge->GetLinearVelocity();
    // The stage counts in pixels and the physics in metres, 30 pixels to one; explode below takes
    // the pixels.
    const b2Vec2 blast(static_cast<float>(level->sensExplosBody->x() / 30), static_cast<float>(level->sensExplosBody->y() / 30));
    const BlastPush expected = blastPush(blast, dodge->GetWorldCenter(), 94.5, 2835);
    level->explode(platform::Point(level->sensExplosBody->x(), level->sensExplosBody->y()));
    // No frame runs between the two readings, so gravity adds nothing and mass times the change is
    // the impulse alone.
    const b2Vec2 change = dodge->GetLinearVelocity() - before;
    EXPECT_NEAR(change.x * dodge->GetMass(), expected.impulse.x, 1e-3);
    EXPECT_NEAR(change.y * dodge->GetMass(), expected.impulse.y, 1e-3);
    EXPECT_TRUE(level->CAR1_EXPL);
    EXPECT_FALSE(level->CAR3_EXPL) << "the target behind it is neither caught";
    EXPECT_TRUE(level->carAudiMC->EXPLOS_CONTACT_TRIG);
    EXPECT_TRUE(level->carAudiMC->jointCarWheel2->parentPointer()) << "nor broken";
    EXPECT_FALSE(level->carDodgeMC->EXPLOS_CONTACT_TRIG);
    EXPECT_FALSE(level->carDodgeMC->jointCarWheel2->parentPointer());
    EXPECT_TRUE(level->carDodgeMC->bodyC->explosImg()->visible());
    EXPECT_EQ(main::ach::find("killCitiz")->cntCur, 1);
}

TEST_F(Level4Test, OnlyTheFirstResultReachesTheShell) {
    struct Row {
        bool targetCaughtFirst;
        std::vector<std::string> commands;
        const char* reason;
    };
    const Row rows[] = {
        {true, {"showHUD", "levelCompleteScreen", "level5Passed"},
         "a second blast after the target was caught schedules a failure that is dropped"},
        {false, {"showHUD", "endGame"},
         "the target at the escape sensor while a blast's failure is pending: one failure"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // The stage outlives the row, so its frame count runs on; load takes a new starting frame
        // for seconds().
        SetUp();
        load(false);
        stage->runFrame();
        if (row.targetCaughtFirst) {
            level->carAudiMC->EXPLOS_CONTACT = true;
            click(*level->buttonForShoot);
            // One second is inside the three-second wait: completion is due at 3 s, the second
            // blast's failure at 4 s.
            runUntil(seconds() + 1);
            click(*level->buttonForShoot);  // every tap detonates again
            EXPECT_TRUE(level->CAR3_EXPL);
        } else {
            click(*level->buttonForShoot);  // nobody over the charge: failure in 3 s
            runUntil(seconds() + 1);
            level->carAudiMC->GAME_OVER_CONTACT = true;  // the target reaches the escape sensor
        }
        // Runs to about 6 s after the first tap, past both due times, so a second result would
        // show in the list.
        runUntil(seconds() + 5);
        EXPECT_EQ(commandTypes(), row.commands);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::test
