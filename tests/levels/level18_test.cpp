// The town drag played through the stage: the controls, the health bar and its stages, the
// rope's break by a fatal knock or by reach, the endings before and after the fourth step, the
// skid sound, the devices, and the rope drawn in two pieces after the break.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/utilities.h"
#include "levels/dead_face.h"
#include "levels/level18.h"
#include "main/sound_classes.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/services/capabilities.h"
#include "platform/sound/sound.h"
#include "quest_level_fixture.h"

using levels::Level18;

namespace {

// Loads a fresh level before each test. Tests that load another one must assign level, and also
// panel if they use it, or they would go on looking at the unloaded one.
class Level18Test : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        // Input state is static and outlives a test, so it is cleared before the stage is built.
        misc::Input::reset();
        QuestLevelTest::SetUp();
        // Adds the event that closes a won level to the log, so that sent() and commands() can
        // show it.
        stage->addEventListener(events::GameEvent::LEVEL_10_PASSED,
                                platform::listener(log.get(), &levels::testing::CommandLog::record));
        level = load<Level18>(18);
        ASSERT_TRUE(level);
        panel = level->hSpeechMC;
        ASSERT_TRUE(panel);
    }
    // The bar's horizontal scale is the shown share of the health, from 0 to 1.
    double bar() const { return level->hBarB->scaleX(); }
    // Runs the level's own frame handler once without advancing the stage, so no other listener or
    // tween moves in between.
    void enterFrame() {
        platform::Event event(platform::Event::ENTER_FRAME);
        level->parseInput(event);
    }
    // The panel raises its fourth step (the interrogation is complete).
    void interrogationDone() {
        // Stops on the panel's waiting frames in story order, so that the script of each one runs.
        panel->gotoAndStop(1034);
        panel->gotoAndStop(1389);
        panel->gotoAndStop(1800);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(panel->INTERROG_STEP_4);
    }
    // Index 0 to 8 along the rope, with 8 at the car's end. The coordinates are those of the car's
    // joints plus carCoordOffsetX and carCoordOffsetY.
    platform::Point particle(int k) const { return {level->w->parts[k]->X, level->w->parts[k]->Y}; }

    platform::Ref<Level18> level;
    platform::Ref<panels::heroSpeechPanelLev18> panel;
};

}  // namespace

TEST_F(Level18Test, StartsWithTheTownTheHudOverTheShellAndTheRopePinned) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_EQ(platform::as<platform::MovieClip>(level->mapMC)->symbolDefinition()->className, "mapLvl18");
    // Child order is drawing order: the map lies beneath everything, and the houses come directly
    // above the car, so they cover it when it passes behind them.
    EXPECT_EQ(level->getChildIndex(level->mapMC), 0);
    EXPECT_EQ(level->getChildIndex(level->mapHousesMC), level->getChildIndex(level->car1) + 1);
    for (const auto& hud : std::vector<platform::DisplayObject*>{panel.get(), level->hBar.get(), level->buttonGroupOne.get(),
                                                                 level->buttonGroupTwo.get()})
        EXPECT_EQ(hud->parentPointer(), state->physicsGame.get()) << "out of the camera's movement";
    // The town is seen from above, so nothing may pull the bodies down the screen.
    EXPECT_EQ(level->b2world()->GetGravity().Length(), 0.f);
    // The touch area starts fully transparent, yet it must still react to a finger, as the
    // controls test checks.
    EXPECT_DOUBLE_EQ(level->buttonForGas->alpha(), 0);
    frames(2);
    const auto onCar = level->car1->jointArmRopeOnCar;
    EXPECT_NEAR(particle(8).x, onCar->x() + level->carCoordOffsetX, 1e-9);
    EXPECT_NEAR(particle(8).y, onCar->y() + level->carCoordOffsetY, 1e-9);
    // Nine particles in a chain are held by eight constraints.
    EXPECT_EQ(level->w->cons.size(), 8u);
    // The first piece reaches from the arm to the second piece, turned toward it.
    const auto& first = level->ropeTexts[0];
    // The width in the piece's own coordinates times scaleX is its stretched length. If the second
    // piece lies 3 to the right and 4 down, the first must be 5 long and turned by atan2(4, 3),
    // about 53 degrees.
    const auto& second = level->ropeTexts[1];
    const double dx = second->x() - first->x(), dy = second->y() - first->y();
    EXPECT_NEAR(first->getBounds(first.get()).width * first->scaleX(), std::hypot(dx, dy), 1e-9);
    EXPECT_NEAR(first->rotation(), std::atan2(dy, dx) * 180 / std::numbers::pi, 1e-9);
}

// A restart loads the level without its title card, so its first frames are seen: the drawn rope
// starts where the level builds it, and the tow's joints must already stand there.
TEST_F(Level18Test, FromItsFirstFrameTheDrawnRopeRunsFromTheArmToTheCar) {
    // The checks come before frames(1), so the first pass sees the rope just as loading left it.
    for (int shown = 1; shown <= 24; ++shown) {
        SCOPED_TRACE("frame " + std::to_string(shown));
        const auto arm = level->car1->jointArmRope;
        const auto onCar = level->car1->jointArmRopeOnCar;
        const platform::Point a{arm->x() + level->carCoordOffsetX, arm->y() + level->carCoordOffsetY};
        const platform::Point b{onCar->x() + level->carCoordOffsetX, onCar->y() + level->carCoordOffsetY};
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // t is the particle's place along the line from arm to car, clamped to its ends. With the
        // ends at (0, 0) and (100, 0), a particle at (50, 3) has t = 0.5 and is 3 away, which
        // passes; one at (-5, 0) is clamped to t = 0 and is 5 away, which fails.
        for (int k = 0; k < 9; ++k) {
            const platform::Point p = particle(k);
            // Distance from the straight rope between the joints.
            const double t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (length * length), 0.0, 1.0);
            EXPECT_LT(std::hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y))), 4) << "particle " << k;
        }
        // Piece 0 is left out because it is stretched to reach from the arm to the next piece and
        // has no fixed width.
        for (int k = 1; k <= 8; ++k) EXPECT_LT(level->ropeTexts[k]->width(), 14) << "piece " << k;
        frames(1);
    }
}

TEST_F(Level18Test, TheControlsSetTheirFlagsWhileTouchedAndWithItsTitleCardItStartsAtOnce) {
    struct Row {
        platform::Ref<platform::DisplayObject> area;
        // A pointer to member, so that one loop can read a different flag of the level for each
        // row.
        bool Level18::*flag;
    };
    const Row rows[] = {{level->buttonForGas, &Level18::BOOL_BUTT_GAS},
                        {level->buttonForBreak, &Level18::BOOL_BUTT_BREAK},
                        {level->buttonForLeft, &Level18::BOOL_BUTT_LEFT},
                        {level->buttonForRight, &Level18::BOOL_BUTT_RIGHT}};
    for (const Row& row : rows) {
        const platform::Point at = row.area->localToGlobal(platform::Point());
        // The finger goes down at a spot clear of the four areas and only then slides on. The
        // press therefore comes from the move, not from the touch.
        stage->queuePointerDown(2, 240, 200);
        frames(1);
        stage->queuePointerMove(2, at.x, at.y);
        frames(1);
        EXPECT_TRUE((*level).*row.flag) << row.area->name() << ": a finger sliding on presses";
        stage->queuePointerMove(2, 240, 200);
        frames(1);
        EXPECT_FALSE((*level).*row.flag) << row.area->name() << ": sliding off releases";
        // Lifts the finger so that the next row starts with none down.
        stage->queuePointerUp(2, 240, 200);
        frames(1);
    }
    state->physicsGame->clearLvl();
    auto carded = load<Level18>(18, true);
    ASSERT_TRUE(carded);
    // The log was not cleared, so the first load accounts for one showHUD and the carded load for
    // the other, sent without a call to startLevel.
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "showHUD"})) << "no title hold";
}

// The bar shows the integer part of the health as hundredths, but the stages compare the health
// itself. So 45.5 and 45 both show 0.45, and only 45 reaches stage 2. The rope breaks strictly
// below 0, where the bar stays at 0.
TEST_F(Level18Test, KnocksLowerTheHealthTheBarAndRaiseTheStages) {
    struct Row {
        const char* why;
        std::vector<double> knocks;
        double health, bar;
        bool stage1, stage2, broken;
    };
    const Row rows[] = {
        {"a knock of 25", {25}, 75, 0.75, true, false, false},
        {"45.5 shows 0.45 and is not yet stage 2", {54.5}, 45.5, 0.45, true, false, false},
        {"45 is stage 2", {55}, 45, 0.45, true, true, false},
        {"79.6 shows the integer part", {20.4}, 79.6, 0.79, true, false, false},
        {"exactly 0 holds the rope", {60, 40}, 0, 0, true, true, false},
        {"any knock below 0 breaks it", {100, 0.01}, -0.01, 0, true, true, true},
        {"after the break nothing counts", {101, 30}, -1, 0, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Health, stages and the break are kept in the level, so each row needs a new one.
        state->physicsGame->clearLvl();
        level = load<Level18>(18);
        for (double knock : row.knocks) level->changeHealthBar(knock);
        frames(1);
        EXPECT_DOUBLE_EQ(level->healthVar, row.health);
        EXPECT_DOUBLE_EQ(bar(), row.bar);
        EXPECT_EQ(level->INTERROG_STAGE_1, row.stage1);
        EXPECT_EQ(level->INTERROG_STAGE_2, row.stage2);
        EXPECT_EQ(level->ROPE_BREAK, row.broken);
    }
}

TEST_F(Level18Test, AStageReachedEarlyMovesThePanelOnceItWaits) {
    // Leaves health at 70, enough for stage 1. The panel keeps the flag through frames in which it
    // is not waiting and uses it up when it stops at 1034.
    level->changeHealthBar(30);
    frames(2);
    EXPECT_TRUE(panel->INTERROG_STAGE_1) << "the panel has not raised step 1";
    panel->gotoAndStop(1034);
    frames(1);
    EXPECT_EQ(panel->currentLabel(), "quest3");
    EXPECT_FALSE(panel->INTERROG_STAGE_1);
    EXPECT_FALSE(panel->isPlaying()) << "stage 1 goes to quest3 and stops";
    // The second knock brings the health to 40, below the limit of 45 for stage 2, before the
    // panel reaches its next waiting frame.
    level->changeHealthBar(30);
    panel->gotoAndStop(1389);
    frames(1);
    EXPECT_EQ(panel->currentLabel(), "quest4_Intro");
}

TEST_F(Level18Test, EachEndingIsChosenAtTheBreakAndSentFourSecondsLater) {
    struct Row {
        bool step4, dead, censor;
        const char* label;
        bool censorShown;
        std::vector<std::string> commands;
    };
    const std::vector<std::string> won{"showHUD", "levelCompleteScreen", "level10Passed"}, lost{"showHUD", "endGame"};
    // All eight combinations. Step 4 alone decides between won and lost; death by knocks changes
    // only the label of a loss, and the censor setting changes only whether the patch shows.
    const Row rows[] = {
        {true, true, false, "comment_end", false, won},       {true, false, false, "comment_end", false, won},
        {true, true, true, "comment_end", true, won},         {true, false, true, "comment_end", true, won},
        {false, true, false, "comment_fail_dead", false, lost}, {false, true, true, "comment_fail_dead", true, lost},
        {false, false, false, "comment_fail", false, lost},   {false, false, true, "comment_fail", false, lost},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + (row.step4 ? " after step 4" : " before") + (row.dead ? " dead" : " torn") +
                     (row.censor ? " censored" : ""));
        state->physicsGame->clearLvl();
        // Every load sends showHUD again, so the log is emptied to let each row expect a single
        // one.
        log->entries.clear();
        // Set before the load and put back at the end of the row, because it is a static that
        // later tests would inherit.
        game::Utilities::_CENSOR = row.censor;
        level = load<Level18>(18);
        panel = level->hSpeechMC;
        if (row.step4) interrogationDone();
        const int start = frame;
        // 101 takes the health from 100 to -1, a death by knocks; ropeBreak(false) is the rope
        // torn with the captive alive.
        if (row.dead) level->changeHealthBar(101);
        else level->ropeBreak(false);
        EXPECT_EQ(panel->currentLabel(), row.label);
        EXPECT_EQ(level->cens->visible(), row.censorShown);
        // 95 frames pass with nothing sent and the 96th sends the ending. With frames numbered
        // from start, that one is start + 95: a break at 10 is logged as "@105".
        frames(95);
        EXPECT_EQ(sent().size(), 1u) << "nothing before 4 s";
        frames(2);
        EXPECT_EQ(sent(), row.commands);
        // Sent in the 96th frame that runs after the break.
        EXPECT_EQ(commands().back(), row.commands.back() + "@" + std::to_string(start + 95));
        game::Utilities::_CENSOR = false;
    }
}

// Killed by the knocks, whether or not he told all, the captive lies with a dead man's face; a
// rope torn by reach leaves him alive, crying out.
TEST_F(Level18Test, TheKnockedDeadCaptiveWearsTheDeadFace) {
    struct Row {
        bool step4, dead;
    };
    // Step 4 is varied as well, to show that the face depends on the manner of the break and not
    // on how much he told.
    for (const Row& row : {Row{false, true}, Row{false, false}, Row{true, true}, Row{true, false}}) {
        SCOPED_TRACE(std::string(row.step4 ? "after step 4" : "before") + (row.dead ? " dead" : " torn"));
        state->physicsGame->clearLvl();
        level = load<Level18>(18);
        panel = level->hSpeechMC;
        // Both faces are children of the same head all along; the break only switches which one is
        // visible.
        const auto living = level->car1->bodyTopMan->getChildByName("face");
        const auto deadFace = level->car1->bodyTopMan->getChildByName(levels::kDeadFace);
        ASSERT_TRUE(living && deadFace) << "the captive's head has both faces";
        EXPECT_TRUE(living->visible());
        EXPECT_FALSE(deadFace->visible());
        if (row.step4) interrogationDone();
        if (row.dead) level->changeHealthBar(101);
        else level->ropeBreak(false);
        frames(30);
        EXPECT_EQ(living->visible(), !row.dead);
        EXPECT_EQ(deadFace->visible(), row.dead);
    }
}

TEST_F(Level18Test, AFatalKnockAndTheReachCheckInOneFrameBreakTheRopeOnce) {
    // Three causes in one frame: a fatal knock, a break by reach, and a further knock. Only the
    // first may act, so there is one sound, one cut out of eight constraints and the dead label,
    // not the torn one.
    level->changeHealthBar(101);
    level->ropeBreak(false);
    level->changeHealthBar(5);
    frames(1);
    EXPECT_EQ(plays("ropeCutS"), 1);
    EXPECT_EQ(level->w->cons.size(), 7u) << "one cut";
    EXPECT_EQ(panel->currentLabel(), "comment_fail_dead") << "the first call decides";
    // Goes past the 96 frames of the ending, so a second one would be in the log as well.
    frames(100);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
}

TEST_F(Level18Test, AfterTheBreakTheRopeHangsInTwoPiecesAndTheCarsEndFollowsTheCar) {
    level->ropeBreak(false);
    frames(1);
    EXPECT_FALSE(level->car1->jointArmRopeOnCar->b2joint()) << "the tow's joint is gone";
    EXPECT_FALSE(level->ropeTexts[5]->parentPointer()) << "the cut segment leaves with its constraint";
    const platform::Point before = particle(8);
    // Sets the flag that the gas control sets, without going through a touch.
    level->BOOL_BUTT_GAS = true;
    frames(24);
    const auto onCar = level->car1->jointArmRopeOnCar;
    const auto body = level->car1->bodyC;
    EXPECT_GT(particle(8).x - before.x, 20) << "the car's end of the rope drives on with the car";
    // The rope's end takes the clip's position of the step before, so it lags by what the car
    // covers in one step; hence the wide tolerance of 25.
    EXPECT_NEAR(particle(8).x, onCar->x() + level->carCoordOffsetX, 25) << "pinned a step behind the clip";
    // With its joint gone, nothing physical holds the clip any more, so its distance from the body
    // has to be kept up by the code.
    EXPECT_NEAR(std::hypot(onCar->x() - body->x(), onCar->y() - body->y()), 28, 1.0)
        << "the joint clip keeps its place on the car body";
}

// A skid needs an angle of more than 15 degrees between heading and travel, a speed above 4, and
// gas. All the limits are strict, so exactly 15 or exactly 4 does not count. Heading 170 and
// travel -170 differ by 340 as plain numbers but by 20 across the wrap, and that skids.
TEST_F(Level18Test, TheSkidSoundFollowsTheHeadingAndTheThrottle) {
    struct Row {
        const char* why;
        double heading, moveTo, speed;
        bool gas, skids;
    };
    const Row rows[] = {
        {"20 degrees off across the wrap, speed 5, gas", 170, -170, 5, true, true},
        {"exactly 15 degrees", 0, 15, 5, true, false},
        {"speed exactly 4", 0, 30, 4, true, false},
        {"a skid without gas changes nothing", 0, 30, 5, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        level->ZANOS_S = false;
        // With its own frame handler off, the car keeps the position, speed and throttle set by
        // hand below.
        level->car1->removeEventListener(platform::Event::ENTER_FRAME,
                                         platform::listener(level->car1.get(), &objects::carPlayerTopDopros::parseInput));
        level->carImgMC->setX(0);
        level->carImgMC->setY(0);
        level->carImgMC->setRotation(row.heading);
        // The image stands at the origin, so a point at angle moveTo makes that angle the
        // direction of travel. The angle is given in degrees and converted for cos and sin.
        const double a = row.moveTo * std::numbers::pi / 180;
        level->car1->OptPos = platform::Point(std::cos(a) / 30, std::sin(a) / 30);
        level->car1->drive.speed = row.speed;
        level->car1->drive.UP_CONTROL = row.gas;
        enterFrame();
        EXPECT_EQ(level->ZANOS_S, row.skids);
    }
}

TEST_F(Level18Test, BlowsAgainstTreesAndBlocksHurtAndBoxesAndLogsDoNot) {
    struct Row {
        const char* obstacle;
        bool hurts;
    } rows[] = {{"__id467_", true}, {"__id463_", true}, {"__id449_", false}, {"__id448_", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.obstacle);
        state->physicsGame->clearLvl();
        level = load<Level18>(18);
        b2Body* obstacle = level->child<kit::BodyShape>(row.obstacle)->b2body().get();
        ASSERT_TRUE(obstacle);
        // The box of the obstacle's first fixture. Box2D returns its broad-phase box here, which
        // can be a little larger than the shape.
        b2AABB box = obstacle->GetFixtureList()->GetAABB(0);
        // The captive's foot leads: the car and its captive slide left into the obstacle's right side.
        b2Body* foot = level->car1->footTopMan->b2body().get();
        // The shift that puts the foot 0.8 m to the right of the box, level with the obstacle's
        // centre.
        const b2Vec2 delta = b2Vec2(box.upperBound.x + 0.8f, obstacle->GetWorldCenter().y) - foot->GetPosition();
        // All five bodies move by the same shift and get the same velocity. Moving the foot alone
        // would strain the joints between them, and the pull could be mistaken for a blow.
        for (const auto& part : {level->car1->bodyC, level->car1->armTopMan, level->car1->bodyTopMan,
                                 level->car1->footBottomMan, level->car1->footTopMan}) {
            b2Body* body = part->b2body().get();
            body->SetTransform(body->GetPosition() + delta, body->GetAngle());
            body->SetLinearVelocity(b2Vec2(-8, 0));
        }
        // At 8 m/s the gap of 0.8 m closes in 0.1 s, under 3 frames, so 12 frames leave time for
        // the contact and its effect.
        frames(12);
        if (row.hurts) EXPECT_LT(level->healthVar, 100);
        else EXPECT_EQ(level->healthVar, 100);
    }
}

TEST_F(Level18Test, AStraightTowAtTopSpeedKeepsTheRope) {
    level->BOOL_BUTT_GAS = true;
    // Three seconds of gas, with the speed checked as well, so the test cannot pass on a car that
    // hardly moved.
    frames(72);
    EXPECT_GT(level->car1->speed(), 4);
    EXPECT_FALSE(level->ROPE_BREAK);
}

TEST_F(Level18Test, UnloadingAfterTheBreakTakesTheHudAlongAndSendsNothing) {
    level->ropeBreak(false);
    frames(1);
    // Holding a reference keeps the bar alive after the unload, so that its missing parent can be
    // checked.
    auto hud = level->hBar;
    state->physicsGame->clearLvl();
    // More than the 96 frames after which the ending would have been sent, so a timer that
    // survived the unload would show in the log.
    frames(120);
    EXPECT_FALSE(hud->parentPointer());
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
}

TEST_F(Level18Test, WithTheMixerFullTheLevelPlaysAndUnloads) {
    state->physicsGame->clearLvl();
    std::vector<platform::Ref<platform::SoundChannel>> busy;
    // Takes every channel of the mixer with endless loops before the level loads, so the level
    // gets no channel for its skid sound and has to work with a null one.
    for (int i = 0; i < platform::SoundMixer::kMaxChannels; ++i)
        busy.push_back(platform::make<main::carLoop>()->play(0, platform::Sound::kLoopForever));
    level = load<Level18>(18);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->zanosSoundChannel);
    // Gas and a turn together run the driving code for two seconds without that channel.
    level->BOOL_BUTT_GAS = level->BOOL_BUTT_LEFT = true;
    frames(48);
    auto hud = level->hBar;
    state->physicsGame->clearLvl();
    frames(2);
    EXPECT_FALSE(hud->parentPointer()) << "destroy ran to its end";
    EXPECT_FALSE(level->b2world());
    // The loops never end by themselves, so each one is stopped through the references kept in
    // busy.
    for (auto& channel : busy) channel->stop();
}

TEST(Level18Device, TheModelIsThePartBeforeTheCommaOfTheLastWord) {
    struct Row {
        const char* os;
        const char* model;
        bool lowRes;
    };
    // "iPhone OS 6.1 iPad1,1" ends in the word "iPad1,1", which gives "iPad1". A string without a
    // space is itself the last word. When the last word has no comma, as in "Linux 6.1", or the
    // string is empty, the model falls back to "iPhone3", which is not low resolution.
    const Row rows[] = {{"iPhone OS 6.1 iPad1,1", "iPad1", true},     {"iPhone OS 6.1 iPhone3,1", "iPhone3", false},
                        {"iPhone OS 6.1 iPhone2,1", "iPhone2", true},   {"Linux 6.1", "iPhone3", false},
                        {"iPod3,1", "iPod3", true},                     {"", "iPhone3", false}};
    for (const Row& row : rows) {
        EXPECT_EQ(Level18::deviceModel(row.os), row.model) << row.os;
        EXPECT_EQ(Level18::lowResolutionModel(Level18::deviceModel(row.os)), row.lowRes) << row.os;
    }
}

namespace {
// Loads no level of its own, so a test can choose the device first.
class Level18ShellTest : public levels::testing::MissionTest {};
}  // namespace

TEST_F(Level18ShellTest, DevicesChooseTheMapTheControlScaleAndTheirOffsets) {
    struct Row {
        const char* device;
        const char* map;
        double scale, offset;
    };
    const Row rows[] = {{"iphone3gs", "mapLvl18LowRes", 1, 0}, {"ipad", "mapLvl18", 0.6, 0}, {"iphone5", "mapLvl18", 1, 44}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        // The device is selected inside one set-up, which is then torn down and built again, so
        // that the stage and the level both start with the new device.
        SetUp();
        ASSERT_TRUE(platform::Capabilities::selectDevice(row.device));
        TearDown();
        SetUp();
        auto level = load<Level18>(18, false);
        ASSERT_TRUE(level);
        frames(1);
        EXPECT_EQ(platform::as<platform::MovieClip>(level->mapMC)->symbolDefinition()->className, row.map);
        EXPECT_DOUBLE_EQ(level->buttonGroupOne->scaleX(), row.scale);
        EXPECT_DOUBLE_EQ(level->buttonGroupTwo->scaleY(), row.scale);
        // On the device with offset 44 the left group moves out to -44 and the right one to 480 +
        // 44 = 524, away from the 480 wide middle.
        EXPECT_DOUBLE_EQ(level->buttonGroupOne->x(), 0 - row.offset);
        EXPECT_DOUBLE_EQ(level->buttonGroupTwo->x(), 480 + row.offset);
        // The selection is static, so the default is restored before the next row or test.
        platform::Capabilities::selectDevice("iphone");
        TearDown();
    }
    // The loop ends torn down; this gives gtest's own TearDown something to take apart.
    SetUp();
}

TEST_F(Level18ShellTest, TheWinSavesStepTen) {
    auto level = load<Level18>(18, false);
    ASSERT_TRUE(level);
    frames(1);
    // Raises step 4, so the break counts as a win even though true marks the captive as dead.
    level->hSpeechMC->gotoAndStop(1800);
    level->ropeBreak(true);
    frames(100);
    // Closes the shared objects before reading, so the check looks at what was saved and not at an
    // object still open.
    platform::SharedObject::closeAll();
    EXPECT_EQ(savedStep(), 10);
}

// The camera follows the car to the walls and stops at no edge: the town's map fills the view
// there as well, on every frame of a recorded drive to the far end of the street and back.
TEST_F(Level18Test, TheTownFillsTheViewUpToItsWalls) {
    const platform::Rectangle view(0, 0, 480, 320);
    int worstFrame = 0;
    double worstGap = 0;
    // Plays the recording one frame at a time, so that the map can be measured after each.
    for (int f = 2; f <= 1200; ++f) {
        playInput("tests/levels/inputs/level18-win.txt", f, f);
        const platform::Rectangle map = level->mapMC->getBounds(stage.get());
        // The largest overhang of the view past any of the map's four sides. A map starting at x =
        // 3 leaves a strip of 3 pixels and gives at least 3; a map that covers the view gives 0 or
        // less.
        const double gap = std::max({map.x - view.x, map.y - view.y, view.right() - map.right(), view.bottom() - map.bottom()});
        if (gap > worstGap) {
            worstGap = gap;
            worstFrame = f;
        }
    }
    // worstGap starts at 0 and only grows, so it stays 0 when no frame shows a gap.
    EXPECT_LE(worstGap, 0) << "pixels of the view past the town's map at frame " << worstFrame;
}

// Lost on the recorded drive (the knocks kill him), the captive stays in view where he lies
// until the failure is sent, however far the car drives on: the camera glides over to him.
TEST_F(Level18Test, TheLostCaptiveStaysInViewUntilTheFailure) {
    const platform::Rectangle view(0, 0, 480, 320);
    const std::string drive = "tests/levels/inputs/level18-knocked-dead.txt";
    int f = 2;
    // Stops at the frame in which the rope breaks; f has then already moved on to the next one.
    for (; f <= 480 && !level->ROPE_BREAK; ++f) playInput(drive, f, f);
    ASSERT_TRUE(level->ROPE_BREAK) << "the recorded drive loses him";
    // The first frame by which the camera must have finished its glide. Earlier frames are played
    // but not judged.
    const int glided = f + static_cast<int>(Level18::kLostFocusFrames);
    for (; f <= glided + 60; ++f) {
        playInput(drive, f, f);
        if (f < glided) continue;
        const platform::Rectangle torso = level->car1->bodyTopMan->getBounds(stage.get());
        ASSERT_TRUE(torso.x >= view.x && torso.y >= view.y && torso.right() <= view.right() && torso.bottom() <= view.bottom())
            << "frame " << f << ": the captive's torso at (" << torso.x << ", " << torso.y << ") " << torso.width << " x "
            << torso.height;
    }
    // Holds only while the frames played after the break stay below the 96 that the ending takes.
    // A longer glide or a longer watch than 60 frames would have to respect that.
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD"})) << "the failure is still to come";
}
