/*
 * Plays level 17 to each of its endings: the chock is shot and the level completes, or the man
 * runs and it fails. Each test loads the level, aims, shoots or clicks at stage coordinates, and
 * then advances the stage frame by frame. Results are read from the level's clips and bodies and
 * from the log of commands sent to the shell. Times are differences of log->frame counted from the
 * shot or click, with 24 frames to a second. An event due at frame N is checked as absent at N - 1
 * and present one frame later.
 */
#include "levels/level17.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>

#include "sniper_story_fixture.h"

namespace levels::testing {
namespace {

class Level17Test : public SniperStoryTest {
protected:
    // Clip origins are converted to stage coordinates, the space that shootAt and aimAt take their
    // targets in.
    static platform::Point wall(Level17& level) { return level.autovosWall->localToGlobal(platform::Point()); }
    static platform::Point head(Level17& level) { return level.headAreaPos1->localToGlobal(platform::Point()); }
    // Looks the label up in a freshly made panel, so expectations follow the symbol's own labels.
    // A missing label gives -1, which no current frame equals, so the comparison fails.
    static int tutFrame(const char* label) {
        auto panel = platform::as<platform::MovieClip>(platform::createSymbol("tutTalkingL17"));
        for (const auto& l : panel->currentLabels())
            if (l.name == label) return l.frame;
        return -1;
    }
};

// The HUD is asked for as the world is created, before the level finds its children.
TEST_F(Level17Test, TheHudIsShownBeforeTheViewIsSetUp) {
    // Gets one entry per showHUD event. Comparing it with {false} therefore checks two things: the
    // event came exactly once, and scope was still unset at that moment.
    std::vector<bool> viewSetUp;
    const int key = 0;
    // Must be registered before loadStory, because the event is sent while the level loads. The
    // address of key identifies the listener.
    shell->addEventListener("showHUD", platform::Listener(
                                           [&](platform::Event& e) {
                                               auto* level = dynamic_cast<Level17*>(e.target());
                                               viewSetUp.push_back(level && level->scope);
                                           },
                                           &key));
    loadStory<Level17>(17, false);
    EXPECT_EQ(viewSetUp, std::vector<bool>{false});
}

TEST_F(Level17Test, AShotOnTheChockFreesTheCarWhoseHitKillsTheManAndCompletesSevenSecondsLater) {
    // Each pass builds and tears down its own fixture. gtest also calls SetUp before the body and
    // TearDown after it, so both must bear being called again.
    for (bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "with its title card" : "restarted");
        SetUp();
        auto level = loadStory<Level17>(17, titled);
        EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"}) << "at create, before the title ends";
        if (titled) {
            // Behind the title card the clips must stay on frame 1 however many frames pass;
            // startLevel releases them.
            frames(10);
            EXPECT_EQ(level->animationManMain->currentFrame(), 1) << "held behind the title card";
            EXPECT_EQ(level->chryslerDoorBody->currentFrame(), 1);
            EXPECT_EQ(level->hSpeechMC->currentFrame(), 1);
            level->startLevel();
        }
        frames(10);
        EXPECT_GT(level->chryslerDoorBody->currentFrame(), 1);
        const int shot = log->frame;
        shootAt(*level, wall(*level));
        // 23 frames show no effect yet; the 24th, one second after the shot, runs killOne.
        frames(23);
        EXPECT_EQ(plays("shootMetall"), 0);
        EXPECT_TRUE(level->barrierForShootBody->parentPointer());
        frames(1);
        EXPECT_EQ(plays("shootMetall"), 1) << "killOne one second after the shot";
        EXPECT_FALSE(level->barrierForShootBody->parentPointer()) << "the chock's body is gone";
        EXPECT_FALSE(level->barrierForShootBody->b2body());
        EXPECT_TRUE(level->sparkLev17MC->visible());
        EXPECT_EQ(level->hSpeechMC->currentFrame(), tutFrame("tut4"));
        EXPECT_FALSE(level->headAreaPos1->parentPointer());

        int carHitAt = -1, burstAt = -1;
        // Steps one frame at a time to keep the first frame of the car hit and of the burst. At
        // 167 the log still holds showHUD alone, so the completion has to arrive in frame 168,
        // which is 7 s.
        while (log->frame - shot < 168) {
            frames(1);
            if (carHitAt < 0 && level->CAR_HIT) carHitAt = log->frame - shot;
            if (burstAt < 0 && !level->headB) burstAt = log->frame - shot;
            if (log->frame - shot == 167) {
                EXPECT_EQ(log->commands.size(), 1u);
            }
        }
        // A hit by frame 24 would mean the car moved before the chock let it go.
        ASSERT_GT(carHitAt, 24) << "the car strikes the minivan's door";
        EXPECT_LE(carHitAt, 24 + 96) << "within 4 s of being freed";
        ASSERT_GE(burstAt, carHitAt) << "the head bursts on the minivan's wheel";
        RecordProperty("carHitFrame", carHitAt);
        RecordProperty("burstFrame", burstAt);
        EXPECT_EQ(plays("carHit"), 1);
        EXPECT_EQ(plays("headExplos"), 1);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level4Passed"}));
        EXPECT_EQ(log->frames.back() - shot, 168);
        EXPECT_EQ(savedStep(), 4);

        // The ragdoll took over: every body awake in the simulation and shown, the drawing gone.
        EXPECT_FALSE(level->animationManMain->visible());
        EXPECT_FALSE(level->chryslerDoorBody->visible());
        EXPECT_TRUE(level->chryslerDoorB->visible());
        // The bound stops one short, so the last entry of kBodies is not looked at here.
        for (std::size_t i = 0; i + 1 < Level17::kBodies.size(); ++i) {
            SCOPED_TRACE(Level17::kBodies[i]);
            EXPECT_TRUE(level->ragdoll[i]->visible());
            EXPECT_TRUE(level->ragdoll[i]->b2body()->IsEnabled());
        }
        // The head went with its neck; the shoulder joint that the censor patch follows stays.
        EXPECT_FALSE(level->animationMan->getChildByName("head"));
        // The joint's clip is still a child of the man; only its Box2D joint has gone.
        EXPECT_FALSE(level->animationMan->child<kit::Joint>("__id967_")->b2joint());
        EXPECT_TRUE(level->jointHeadCens->b2joint());
        EXPECT_FALSE(level->getChildByName("txtL17")->visible());
        TearDown();
    }
}

// The shot chock tips off the ramp's end and drops out of sight as it reaches the road: nothing of
// it is left hanging in the air where the freed car stood.
TEST_F(Level17Test, TheShotChockDropsToTheRoadAndIsGoneWhenItStops) {
    auto level = loadStory<Level17>(17, false);
    frames(5);
    shootAt(*level, wall(*level));
    frames(24);
    ASSERT_TRUE(level->autovosWall->isPlaying()) << "killOne played the chock";
    auto panel = level->autovosWall->getChildByName("panel");
    ASSERT_TRUE(panel);
    // Stage y grows downwards, so the lowest point reached is the largest y.
    const double upOnTheRamp = panel->localToGlobal(platform::Point()).y;
    double lowest = upOnTheRamp;
    runUntil([&] {
        // The panel is fetched by name again on every frame, since the timeline may swap the
        // instance. Positions count only while alpha is above 0, so a fall nobody sees does not
        // pass.
        if (auto p = level->autovosWall->getChildByName("panel")) {
            panel = p;
            if (p->alpha() > 0) lowest = std::max(lowest, p->localToGlobal(platform::Point()).y);
        }
        return !level->autovosWall->isPlaying();
    }, 48);
    EXPECT_FALSE(level->autovosWall->isPlaying()) << "the chock stops on its last frame";
    EXPECT_GT(lowest - upOnTheRamp, 40) << "it falls towards the road while it is seen";
    EXPECT_EQ(panel->alpha(), 0) << "at rest it shows nothing";
}

TEST_F(Level17Test, AMissOrTheRunButtonMakesTheManRunFromFrame44AndFailsThreeSecondsAfterAfterRun) {
    struct Row {
        const char* how;
        int animFrame;  // "mainAnim"'s frame at the shot or click
        bool click;
        int runAfter;   // frames from the shot or click to the jump to frame 125
        int endAfter;   // frames to "endGame"
    };
    // afterRun comes 1 s after a miss; before frame 44 the run waits for it.
    const Row rows[] = {{"miss at 10", 10, false, 34, 96}, {"miss at 60", 60, false, 24, 96}, {"run at 30", 30, true, 14, 72}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        SetUp();
        auto level = loadStory<Level17>(17, false);
        runUntil([&] { return level->animationManMain->currentFrame() == row.animFrame; }, 200);
        const int at = log->frame;
        if (row.click) {
            click(*level->buttonForRun);
        } else {
            shootAt(*level, platform::Point(40, 40));
        }
        const int ran = runUntil([&] { return level->animationManMain->currentFrame() >= Level17::kRunFrame; }, 100);
        EXPECT_EQ(ran, row.runAfter);
        EXPECT_FALSE(level->hSpeechMC->visible());
        // Stops one frame short of the end: for the miss at 10 that is 96 - 34 - 1 = 61 frames.
        frames(row.endAfter - ran - 1);
        EXPECT_EQ(sent("endGame"), 0);
        frames(1);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "endGame"}));
        EXPECT_EQ(log->frames.back() - at, row.endAfter);
        EXPECT_TRUE(level->getChildByName("txtL17")->visible());
        // Long enough for the run to finish and for a second endGame to show up.
        frames(60);
        EXPECT_EQ(level->animationManMain->currentFrame(), 132) << "he holds the end of his run";
        EXPECT_EQ(sent("endGame"), 1);
        EXPECT_NE(savedStepOrNone(), 4);
        TearDown();
    }
}

// The run button stays wired after the chock was hit: the man still runs, but the completion
// already on its way is the only result.
TEST_F(Level17Test, TheRunButtonAfterAChockHitLeavesTheCompletionAsTheOnlyResult) {
    auto level = loadStory<Level17>(17, false);
    frames(5);
    const int shot = log->frame;
    shootAt(*level, wall(*level));
    // The chock is hit at frame 24, so the click at 30 comes after it. A failure caused by the
    // click would be sent at 30 + 72 = 102, well inside the 200 frames that follow.
    frames(30);
    click(*level->buttonForRun);
    frames(200);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level4Passed"}));
    EXPECT_EQ(log->frames.back() - shot, 168);
    EXPECT_FALSE(level->getChildByName("txtL17")->visible());
}

TEST_F(Level17Test, LaterShotsDecideNothingAndTheReadOutBringsTheTutorialOnOnce) {
    auto level = loadStory<Level17>(17, false);
    const int tut3 = tutFrame("tut3");
    aimAt(*level->scope, *level->aimAnimMC, head(*level));
    runUntil([&] { return level->readOut->VIS; }, 200);
    frames(1);
    EXPECT_EQ(level->hSpeechMC->currentFrame(), tut3) << "tut3 started on the frame after the read-out opened";
    // The flag is cleared once the panel has acted on it.
    EXPECT_FALSE(level->hSpeechMC->INTERROG_STAGE_3);
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(40, 40));
    frames(40);
    aimAt(*level->scope, *level->aimAnimMC, head(*level));
    frames(2);
    EXPECT_TRUE(level->readOut->visible());
    // 40 frames away and 2 back make 42 since tut3; a second start would have put the panel back
    // near tut3.
    EXPECT_EQ(level->hSpeechMC->currentFrame(), tut3 + 42) << "no second start";

    // A miss decides; a later shot on the chock after reloading frees nothing.
    shootAt(*level, platform::Point(40, 40));
    frames(20);
    platform::Event tap("touchTap");
    // Called directly, without a tap on a button. The second shot falls 40 frames after the miss,
    // when afterRun has already come.
    level->handleReload(tap);
    frames(20);
    shootAt(*level, wall(*level));
    // Covers both the 24 frames a chock hit needs to take effect and the endGame due 96 frames
    // after the miss.
    frames(100);
    EXPECT_EQ(plays("shootMetall"), 0);
    EXPECT_TRUE(level->barrierForShootBody->parentPointer());
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "endGame"}));
}

}  // namespace
}  // namespace levels::testing
