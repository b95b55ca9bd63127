/*
 * Plays mission 6 with its physics: the first shot picks the outcome, a hit worker falls as
 * separate bodies, a spared one runs, and both drop their tools. The tests aim at a head area,
 * call the shot handler and run frames, then compare the command log, the kill flags and the state
 * of the workers' bodies. Further tests look at the push on a killed head, the story buttons and
 * the bodies before a shot.
 */
#include "levels/level6.h"

#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"

namespace levels::testing {
namespace {

using Level6Test = MissionTest;

// Returning -1 for a missing counter keeps it apart from a true count of 0, so the comparisons
// fail instead of passing by accident.
int citizensKilled() {
    auto* counter = main::ach::find("killCitiz");
    return counter ? counter->cntCur : -1;
}

platform::Point headOf(const Level6::Worker& worker) { return worker.headArea->localToGlobal(platform::Point()); }

// Every body of a figure and its tool, awake and moving, must come to rest on the level's
// boxes: above the pavement (the rig's origin stands on it) and not far below where it stood.
void expectRestingOnTheGround(const Level6::Worker& worker, bool figureToo) {
    // The tool is checked for both workers, the figure only for a killed one, since a runner's
    // figure bodies stay inactive.
    std::vector<platform::Ref<kit::BodyShape>> bodies{worker.tool};
    if (figureToo) bodies.insert(bodies.end(), worker.figure.begin(), worker.figure.end());
    for (const auto& body : bodies) {
        SCOPED_TRACE(body->name());
        // y grows downward with the pavement at 0, so a body that fell through the boxes would end
        // up well past 2.
        EXPECT_LT(body->y(), 2.0);
        EXPECT_GT(body->y(), -80.0);
        EXPECT_LT(std::abs(body->b2body()->GetLinearVelocity().y), 0.5f);
    }
}

TEST_F(Level6Test, TheFirstShotDecidesAndTheBoxesCatchEveryGroup) {
    enum class Aim { Worker1, Worker2, Both, Miss };
    struct Row {
        Aim aim;
        std::vector<std::string> commands;
        int citizens;
        bool kill1, kill2;
        const char* reason;
    };
    const Row rows[] = {
        {Aim::Worker1, {"levelCompleteScreen", "level3Passed"}, 0, true, false, "the target: success, worker 2 runs"},
        {Aim::Worker2, {"endGame"}, 1, false, true, "the bystander: one innocent, worker 1 runs"},
        {Aim::Both, {"levelCompleteScreen", "level3Passed"}, 0, true, false, "inside both head areas counts as worker 1"},
        {Aim::Miss, {"endGame"}, 0, false, false, "a miss: both run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        // A fixed seed makes the random part of the push the same in each row, so the bodies land
        // alike from run to run.
        platform::math::seedRandom(7);
        auto level = load<Level6>(6, false);
        ASSERT_TRUE(level);
        frames(5);
        EXPECT_TRUE(level->mission().hudShown());  // at creation, before any listener here
        EXPECT_TRUE(log->commands.empty());
        // With the rigs only 6 apart the head areas overlap, and a shot at worker 1's head lies
        // inside both.
        if (row.aim == Aim::Both) level->worker2.rig->setX(level->worker1.rig->x() + 6);
        platform::Point target = row.aim == Aim::Worker2 ? headOf(level->worker2) : headOf(level->worker1);
        if (row.aim == Aim::Miss) target.y -= 60;
        aimAt(*level->scope, *level->aimAnimMC, target);
        platform::Event tap("touchTap");
        const int shotFrame = log->frame;
        level->handleKill(tap);
        // Reloading takes 30 + 40 = 70 frames, so the second shot comes two frames before the
        // outcome is sent at 72, while it is still pending.
        frames(30);
        level->handleReload(tap);
        frames(40);
        ASSERT_EQ(level->ammIcMC->currentFrame(), 1);
        level->handleKill(tap);  // after the decision a shot only plays the common shot
        frames(120);
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        // 72 frames are 3 s at 24 a second, counted from the first shot; the second shot must not
        // restart that delay.
        EXPECT_EQ(log->frames.front() - shotFrame, 72);
        EXPECT_EQ(citizensKilled(), row.citizens);
        EXPECT_EQ(level->KILL_1, row.kill1);
        EXPECT_EQ(level->KILL_2, row.kill2);
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 3);
        }
        for (const auto* worker : {&level->worker1, &level->worker2}) {
            const bool killed = worker == &level->worker1 ? row.kill1 : row.kill2;
            // The run animation and the figure's bodies exclude each other: a killed worker shows
            // his bodies and the hole, a spared one only the animation. The tool is loose in both
            // cases.
            EXPECT_EQ(worker->runAnim->visible(), !killed);
            EXPECT_FALSE(worker->mainAnim->visible());
            EXPECT_TRUE(worker->tool->visible());
            EXPECT_TRUE(worker->tool->active());
            for (const auto& body : worker->figure) {
                EXPECT_EQ(body->visible(), killed);
                EXPECT_EQ(body->active(), killed);
            }
            EXPECT_EQ(worker->hole->visible(), killed);
            expectRestingOnTheGround(*worker, killed);
        }
        TearDown();
    }
}

TEST_F(Level6Test, TheKilledHeadKeepsItsSidewaysPush) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SetUp();
        auto level = load<Level6>(6, false);
        frames(2);
        aimAt(*level->scope, *level->aimAnimMC, headOf(level->worker1));
        // Seeded only after the load and the aiming, so that numbers drawn by them cannot shift
        // the sequence.
        platform::math::seedRandom(seed);
        const double r = platform::math::random();
        // Seeding again makes the handler draw the number just read into r, provided the head's
        // push is its first draw. The push then runs from -4 at r = 0 towards 4; r = 0.75 gives 2.
        platform::math::seedRandom(seed);
        platform::Event tap("touchTap");
        level->handleKill(tap);
        b2Body* head = level->worker1.head().b2body().get();
        EXPECT_TRUE(head->IsEnabled());
        EXPECT_TRUE(head->IsAwake());
        // The push (8 r - 4, 0) reached the inactive head and survived its activation.
        EXPECT_NEAR(head->GetLinearVelocity().x * head->GetMass(), r * 8 - 4, 1e-4);
        // No frame has run since the shot, so gravity has added nothing yet and the comparison can
        // be exact.
        EXPECT_EQ(head->GetLinearVelocity().y, 0.0f);
        TearDown();
    }
}

TEST_F(Level6Test, RunsAtOnceWithoutATitleHoldAndStoryButtonsEndNothing) {
    auto level = load<Level6>(6, true);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->SHOW_TITLE);  // the loader never holds this level
    const int before = level->worker1.mainAnim->currentFrame();
    frames(6);
    EXPECT_NE(level->worker1.mainAnim->currentFrame(), before);
    EXPECT_TRUE(level->mission().hudShown());
    // The click goes through the button's own listener, unlike the shots here, which call the
    // handler directly.
    level->child<platform::Sprite>("shootBut2")->dispatchEvent(
        platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    EXPECT_TRUE(level->KILL_2);
    EXPECT_TRUE(level->RUN);
    EXPECT_EQ(citizensKilled(), 0);
    platform::Event tap("touchTap");
    aimAt(*level->scope, *level->aimAnimMC, headOf(level->worker1));
    level->handleKill(tap);  // the outcome was played: the shot decides nothing
    // 100 frames outlast the 72 after which a deciding shot sends its command, so an empty log
    // proves that none was pending.
    frames(100);
    EXPECT_FALSE(level->KILL_1);
    EXPECT_TRUE(log->commands.empty());
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

// The rigs as the level finds them: every body dormant, the roller's fixtures in their own
// default filter whatever its clip carries, the tools held by their joints.
TEST_F(Level6Test, TheRigsWaitDormantAndTheRollerCollidesByItsBoxes) {
    auto level = load<Level6>(6, false);
    frames(2);
    for (const auto* worker : {&level->worker1, &level->worker2}) {
        std::vector<platform::Ref<kit::BodyShape>> bodies = worker->figure;
        bodies.push_back(worker->tool);
        for (const auto& body : bodies) {
            SCOPED_TRACE(body->name());
            EXPECT_FALSE(body->b2body()->IsEnabled());
            EXPECT_FALSE(body->b2body()->IsAwake());
            EXPECT_FALSE(body->visible());
        }
        // The joints must exist already, although the bodies they hold are still disabled.
        for (const auto& joint : worker->toolJoints) EXPECT_TRUE(joint->b2joint());
    }
    auto& roller = *level->worker2.tool;
    // The clip carries category 16, yet its fixtures keep Box2D's defaults, category 1 and mask
    // 0xFFFF; the loop below checks each fixture for that.
    EXPECT_EQ(roller.categoryBits(), 16);
    int fixtures = 0;
    for (b2Fixture* f = roller.b2body()->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(f->GetDensity(), 0.1f);
    }
    EXPECT_EQ(fixtures, 2);
    // The head accepts only category 1. The roller's fixtures pass this mask (1 & 1 is 1), while
    // the clip's 16 would not (16 & 1 is 0).
    EXPECT_EQ(level->worker2.head().b2body()->GetFixtureList()->GetFilterData().maskBits, 1);
}

}  // namespace
}  // namespace levels::testing
