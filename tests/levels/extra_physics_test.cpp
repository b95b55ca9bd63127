// Levels 33 and 34 through the loader: the timed shot race and the falling container.
#include "extra_fixture.h"
#include "levels/level33.h"
#include "levels/level34.h"

namespace levels::testing {
namespace {

using Strings = std::vector<std::string>;
const Strings kFailed = {"endGame"};
const Strings kWon33 = {"levelCompleteScreen", "level4PassedDLC"};
const Strings kWon34 = {"levelCompleteScreen", "level5PassedDLC"};

// Frames of a restarted Level 34 (no title card) at which a hook shot lands: the car starts
// at frame 240; shots from 220 to 261 crush it, earlier ones drop the container ahead of it,
// later ones behind it.
constexpr int kCrushTap = 244;
constexpr int kLatestCrushTap = 261;
constexpr int kEarlyTap = 204;
constexpr int kLateTap = 270;

TEST_F(ExtraMissionTest, Level33WithoutAShotPersonOneFiresAndTheMissionFailsAt16s) {
    auto level = loadExtra<Level33>(33, false);
    frames(13 * 24 + 1);
    EXPECT_TRUE(level->RUN);
    EXPECT_EQ(level->animationMan1->currentLabel(), "bobShoot");
    EXPECT_EQ(level->animationMan3->currentLabel(), "shoot");
    EXPECT_EQ(level->animationMan2->currentLabel(), "panic");
    frames(100);
    EXPECT_EQ(log->commands, kFailed);
    EXPECT_EQ(firstCommandAfter(startFrame), 16 * 24);
    EXPECT_FALSE(level->txtL13MC->visible());
    shootAt(*level, stageCentre(*level->rifleAreaMC).add({30, 0}));  // after the timed shot: nothing
    frames(120);
    EXPECT_EQ(log->commands, kFailed);
}

TEST_F(ExtraMissionTest, Level33HitOrderDecidesTheOutcome) {
    struct Row {
        int target;  // 1..3 heads, 4 rifle, 5 head 1 over the rifle, 0 miss
        Strings commands;
        bool text, cop2;
        const char* person1;
    };
    const Row rows[] = {
        {4, kWon33, false, false, "rifle"},   {1, kFailed, true, false, "shoot"},
        {5, kFailed, true, false, "shoot"},   {2, kFailed, false, false, "rifle"},
        {3, kFailed, false, true, "rifle"},   {0, kFailed, false, false, "bobShoot"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        SetUp();
        auto level = loadExtra<Level33>(33, false);
        frames(24);
        const platform::Ref<platform::Sprite> heads[] = {level->headAreaMC, level->headAreaMC2, level->headAreaMC3};
        platform::Point impact{460, 40};
        if (row.target >= 1 && row.target <= 3) impact = stageCentre(*heads[row.target - 1]);
        if (row.target == 4) impact = stageCentre(*level->rifleAreaMC).add({40, 0});
        if (row.target == 5) {
            impact = stageCentre(*level->headAreaMC).add({2, 10});
            ASSERT_TRUE(level->rifleAreaMC->hitTestPoint(impact.x, impact.y, true));
        }
        const int tap = log->frame;
        const int tapClock = clockFrame();
        shootAt(*level, impact);
        frames(26);
        EXPECT_EQ(level->animationMan1->currentLabel(), row.person1);
        EXPECT_EQ(achieved("cop2"), row.cop2);
        if (row.cop2) {
            EXPECT_EQ(soundFrames("headExplosSound").front() - tapClock, 24);
        }
        frames(80);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(firstCommandAfter(tap), 96);
        EXPECT_EQ(level->txtL13MC->visible(), row.text);
        TearDown();
    }
}

// What a person's clip shows on the stage: its drawn parts, less the hole mark (kept far above
// the picture for the level's code) and the standing figure it keeps, unseen, while he lies.
platform::Rectangle drawnBody(const platform::MovieClip& person, const platform::DisplayObject* stage) {
    platform::Rectangle body;
    for (int i = 0; i < person.numChildren(); ++i) {
        const auto child = person.getChildAt(i);
        if (child->name() == "holeHB" || !child->visible() || child->alpha() == 0) continue;
        const platform::Rectangle part = child->getBounds(stage);
        body = body.isEmpty() ? part : body.unionWith(part);
    }
    return body;
}

// Whoever is shot comes to rest where the player sees him: whole on the stage and off the fire
// and reload buttons (by the right edge), to the end of the mission.
TEST_F(ExtraMissionTest, Level33TheShotComeToRestInViewAndClearOfTheControls) {
    struct Row {
        int target;  // 1..3: the head shot
        const char* reason;
    };
    const Row rows[] = {{3, "Tommy, by the buttons"}, {2, "the bystander"}, {1, "the rifleman"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = loadExtra<Level33>(33, false);
        frames(24);
        const platform::Ref<platform::Sprite> heads[] = {level->headAreaMC, level->headAreaMC2, level->headAreaMC3};
        const platform::Ref<platform::MovieClip> people[] = {level->animationMan1, level->animationMan2, level->animationMan3};
        shootAt(*level, stageCentre(*heads[row.target - 1]));
        frames(100);
        const platform::Rectangle body = drawnBody(*people[row.target - 1], stage.get());
        ASSERT_FALSE(body.isEmpty());
        EXPECT_TRUE(body.left() >= 0 && body.top() >= 0 && body.right() <= 480 && body.bottom() <= 320)
            << "he reaches past the stage: " << body.toString();
        for (const auto& button : {level->buttonForKill, level->buttonForReload})
            EXPECT_FALSE(body.intersects(button->getBounds(stage.get()))) << "he lies under " << button->name();
        TearDown();
    }
}

TEST_F(ExtraMissionTest, Level33AShotAt12_9sWinsTheRaceAgainstTheTimedShot) {
    auto level = loadExtra<Level33>(33, true);
    level->startLevel();  // the title card ends
    frames(309);          // 12.875 s
    shootAt(*level, stageCentre(*level->rifleAreaMC).add({40, 0}));
    frames(200);
    EXPECT_EQ(log->commands, kWon33);
    EXPECT_EQ(firstCommandAfter(startFrame), 309 + 96);
    EXPECT_NE(level->animationMan3->currentLabel(), "shoot");  // person 1 never fired
    EXPECT_EQ(savedExtraStep(), 4);
}

class Level34Test : public ExtraMissionTest {
protected:
    platform::Ref<Level34> start() {
        auto level = loadExtra<Level34>(34, false);
        return level;
    }
    void shootHookAt(Level34& level, int frame) {
        frames(frame - (log->frame - startFrame));
        tap = log->frame;
        shootAt(level, stageCentre(*level.headAreaMC).add({0, 10}));
    }
    // Runs until the container has crushed the car; the frame of the crush.
    int runToCrush(Level34& level) {
        frameUntil([&] { return level.CAR_CONT; }, 200);
        return log->frame;
    }
    int tap = 0;
};

TEST_F(Level34Test, AContainerOnTheCarCrushesItAndPasses) {
    auto level = start();
    shootHookAt(*level, kCrushTap);
    const int crush = runToCrush(*level);
    ASSERT_TRUE(level->CAR_CONT);
    EXPECT_TRUE(achieved("cop3"));
    EXPECT_EQ(soundFrames("carTestarossaCrashS").size(), 1u);
    EXPECT_EQ(soundFrames("shootMetallSound").size(), 1u);
    auto body = level->carBMWSideMC->bodyClip();
    EXPECT_TRUE(body->explosImg()->visible());
    EXPECT_FALSE(body->fullImg()->visible());
    frames(200);
    EXPECT_EQ(log->commands, kWon34);  // bounces on the wreck end nothing more
    // 3 s after the contact; the contact comes inside the world's step, within a frame of it.
    EXPECT_NEAR(firstCommandAfter(crush), 72, 1);
    EXPECT_EQ(savedExtraStep(), 5);
}

TEST_F(Level34Test, TheGroundFirstThenTheCarFailsWithOneFall) {
    auto level = start();
    shootHookAt(*level, kEarlyTap);
    frames(400);
    EXPECT_TRUE(level->GROUND_CONT);
    EXPECT_FALSE(level->CAR_CONT);
    EXPECT_EQ(soundFrames("billboardFallS").size(), 1u);
    EXPECT_FALSE(level->carBMWSideMC->bodyClip()->explosImg()->visible());
    EXPECT_FALSE(achieved("cop3"));
    EXPECT_EQ(log->commands, kFailed);  // the level's failure and the car's escape: one result
}

TEST_F(Level34Test, AHeadShotOnTheBystanderFails) {
    auto level = start();
    frames(24);
    const int shot = log->frame;
    shootAt(*level, stageCentre(*level->headAreaMC2));
    frames(14);
    EXPECT_EQ(level->animationMan->currentLabel(), "shoot");
    EXPECT_TRUE(level->bloodLev1MC->visible());
    EXPECT_FALSE(level->MAN_ACTIVE2);
    frames(80);
    EXPECT_EQ(log->commands, kFailed);
    EXPECT_EQ(firstCommandAfter(shot), 84);
    EXPECT_EQ(soundFrames("headExplosSound").size(), 1u);
}

TEST_F(Level34Test, AMissChoosesNothingAndTheReloadedShotStillDropsTheContainer) {
    auto level = start();
    frames(24);
    shootAt(*level, {20, 300});
    EXPECT_FALSE(level->RUN);
    frames(20);
    platform::Event tapEvent("touchTap");
    level->handleReload(tapEvent);
    frames(20);
    ASSERT_EQ(level->ammIcMC->currentFrame(), 1);
    shootAt(*level, stageCentre(*level->headAreaMC).add({0, 10}));
    EXPECT_TRUE(level->RUN);
    frames(14);
    EXPECT_TRUE(level->contPortMC->awake());
    EXPECT_FALSE(level->MAN_ACTIVE1);
}

TEST_F(Level34Test, TheCarEscapesToTheSensorAndFailsTwoSecondsAfterTheTouch) {
    auto level = start();
    frameUntil([&] { return level->carBMWSideMC->STOP_FULL; }, 600);
    ASSERT_TRUE(level->carBMWSideMC->STOP_FULL);
    const int touch = log->frame;
    frames(200);
    EXPECT_EQ(log->commands, kFailed);
    EXPECT_NEAR(firstCommandAfter(touch), 48, 1);  // the touch comes inside the world's step
}

TEST_F(Level34Test, ALateDropLandsBehindTheCarWhichEscapes) {
    auto level = start();
    shootHookAt(*level, kLateTap);
    frames(400);
    EXPECT_FALSE(level->CAR_CONT);
    EXPECT_TRUE(level->GROUND_CONT);
    EXPECT_LT(level->carBMWSideMC->bodyClip()->x() + level->carBMWSideMC->x(), -400);  // at the end sensor
    EXPECT_EQ(log->commands, kFailed);
}

// A crushed car cannot fail the mission it has won: the latest crush leaves the wreck short of
// the end sensor, and the car's own "endGame" waits behind the pending completion.
TEST_F(Level34Test, TheLatestCrushLeavesTheWreckClearOfTheSensor) {
    auto level = start();
    shootHookAt(*level, kLatestCrushTap);
    runToCrush(*level);
    ASSERT_TRUE(level->CAR_CONT);
    frames(400);
    EXPECT_FALSE(level->carBMWSideMC->STOP_FULL);
    EXPECT_EQ(log->commands, kWon34);
}

TEST_F(Level34Test, TheCarsOwnEndingPassesTheFirstResultGuard) {
    auto level = start();
    shootHookAt(*level, kCrushTap);
    runToCrush(*level);
    level->carBMWSideMC->gameOverScreen();  // as if the wreck had slid into the sensor
    frames(100);
    EXPECT_EQ(log->commands, kWon34);
    level->carBMWSideMC->gameOverScreen();  // after the result: nothing
    frames(2);
    EXPECT_EQ(log->commands, kWon34);
}

TEST_F(Level34Test, TheCensorSpriteFollowsTheWreck) {
    game::Utilities::_CENSOR = true;
    auto level = start();
    EXPECT_FALSE(level->cens->visible());
    shootHookAt(*level, kCrushTap);
    runToCrush(*level);
    frames(10);
    ASSERT_TRUE(level->cens->visible());
    auto body = level->carBMWSideMC->bodyClip();
    EXPECT_NEAR(level->cens->x(), body->x() + level->carBMWSideMC->x() + 1.2, 12);
    EXPECT_NEAR(level->cens->y(), body->y() + level->carBMWSideMC->y() - 5.2, 12);
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

TEST_F(ExtraMissionTest, AnOutcomeDueAfterTheLevelLeftStillRunsButItsEndingReachesNobody) {
    auto level = loadExtra<Level33>(33, false);
    frames(24);
    shootAt(*level, stageCentre(*level->headAreaMC3));
    frames(6);
    shell->startAtLevel(30);  // the player leaves for another mission
    frames(150);
    EXPECT_TRUE(achieved("cop2"));  // person 3's outcome ran on the detached level
    EXPECT_EQ(log->commands, Strings{"showHUD"});  // from the new mission; the old one's "endGame" is lost
    EXPECT_FALSE(level->parentPointer());
}

}  // namespace
}  // namespace levels::testing
