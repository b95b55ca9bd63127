// The saw table played through the stage: the held direction buttons, the switch and the gate,
// the foot area, the logs, the three waits of the interrogation and the endings of the cut.

#include <functional>

#include "levels/level10.h"
#include "main/sound_classes.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "objects/saw_table_props.h"
#include "platform/display/pointer_input.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/sound/sound.h"
#include "quest_level_fixture.h"

using levels::Level10;

namespace {

// The five values rise along the rail and are handed to driveTo, which lets go on the first frame
// at or past its target. The carriage therefore ends a little beyond the value, and each one must
// leave room before the next area begins.
constexpr double kStart = 90;       // the carriage's x at the rail's start
constexpr double kFootArea = 150;   // the blade overlaps the foot area, not the torso
constexpr double kMarkedArea = 170; // the blade overlaps the marked area, not the torso
constexpr double kTorso = 200;      // the blade is in the lower torso, short of the cut-through
constexpr double kCutThrough = 230;

// Each test starts on a freshly loaded level 10, with `panel` as a shortcut to that level's
// hSpeechMC. A test that loads the level again must reassign `level`, and `panel` too if it reads
// it, or it would go on checking the unloaded one.
class Level10Test : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        misc::Input::reset();  // a finger held at the end of another test is not down here
        QuestLevelTest::SetUp();
        // Added before the load, so the winning command lands in the same log as the others and
        // its order and frame can be compared with theirs.
        stage->addEventListener(events::GameEvent::LEVEL_18_PASSED, platform::listener(log.get(), &levels::testing::CommandLog::record));
        level = load<Level10>(10);
        ASSERT_TRUE(level);
        panel = level->hSpeechMC;
        ASSERT_TRUE(panel);
    }

    double saw() const { return level->sawBodyB->x(); }
    // Holds an arrow until the carriage passes x (or stops), then releases it.
    void driveTo(double x, int limit = 400) {
        // The direction is chosen once, from where the carriage stands: from 90 to 150 it holds
        // the right arrow and waits while saw() < 150; from 150 to 90 it would hold the left one
        // and wait while saw() > 90.
        const bool right = x > saw();
        const double bx = right ? level->buttonRight->x() : level->buttonLeft->x();
        stage->queuePointerDown(3, bx, level->buttonRight->y());
        frames(1);
        // Running out of `limit` is not a failure: a carriage held by the gate never gets to x.
        // Callers must check the position or a flag themselves.
        for (int i = 0; i < limit && (right ? saw() < x : saw() > x); ++i) frames(1);
        stage->queuePointerUp(3, bx, level->buttonRight->y());
        frames(1);
    }
    // Holds the right arrow until the cut-through; returns its frame.
    int driveUntilCutThrough() {
        // Waits on the flag and not on a position, so the loop ends right after the frame that
        // made the cut, which is what the returned number relies on.
        stage->queuePointerDown(3, level->buttonRight->x(), level->buttonRight->y());
        for (int i = 0; i < 400 && !level->MAN_DIE; ++i) frames(1);
        EXPECT_TRUE(level->MAN_DIE);
        const int cut = frame - 1;  // the frame counter has moved past the frame that cut
        // Only queued here: the caller's next frame takes the release up, so it falls after the
        // returned frame.
        stage->queuePointerUp(3, level->buttonRight->x(), level->buttonRight->y());
        return cut;
    }
    void tapSwitch() {
        // Read once, so that press and release land on the same point even when the panel is
        // sliding between the two frames, as it does after the first cut.
        const double x = level->butPanelRedMC->x(), y = level->butPanelRedMC->y();
        stage->queuePointerDown(4, x, y);
        frames(1);
        stage->queuePointerUp(4, x, y);
        frames(1);
    }
    // Drags a log off the shelf and lets it fall onto the blade.
    void dropLogOnBlade(const char* name) {
        // A sawn log leaves the level, so each name works once per load. A failed ASSERT returns
        // from this helper alone; the calling test runs on.
        auto sawnLog = level->child<objects::brevno>(name);
        ASSERT_TRUE(sawnLog) << name;
        stage->queuePointerDown(5, sawnLog->x(), sawnLog->y());
        frames(1);
        // Three legs: to height 180 at the log's own x, across to the blade, then on to 200 above
        // it. The points are worked out before the first move. With 1 frame for the press, 3 x 6
        // for the legs and 12 after the release, one log takes 31 frames.
        for (auto [x, y] : {std::pair{sawnLog->x(), 180.0}, std::pair{saw(), 180.0}, std::pair{saw(), 200.0}}) {
            stage->queuePointerMove(5, x, y);
            frames(6);
        }
        stage->queuePointerUp(5, saw(), 200);
        frames(12);
    }
    // The panel at its waits (frame scripts raise the step flags).
    void panelTo(int frame) { panel->gotoAndStop(frame); }
    // Two stops, because a jump skips the frames in between along with their scripts, and the
    // first gate needs the steps raised at both 593 and 1087.
    void waitsForTheSaw() {
        panelTo(593);
        panelTo(1087);
    }
    void sawFourLogs() {
        for (const char* name : {"brevno4B", "brevno3B", "brevno2B", "brevno1B"}) dropLogOnBlade(name);
    }

    platform::Ref<Level10> level;
    platform::Ref<panels::heroSpeechPanelLev10> panel;
};

}  // namespace

TEST_F(Level10Test, StartsWithTheHudTheSawOffAndTheGateSolid) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_FALSE(level->SAW_ON);
    EXPECT_FALSE(level->sensPassBody->isSensor());
    EXPECT_EQ(level->brevnoNum, 0u);
    EXPECT_NEAR(saw(), kStart, 0.5);
    EXPECT_FALSE(level->hitAreaOne->visible() || level->hitAreaTwo->visible() || level->hitAreaThree->visible());
    EXPECT_TRUE(panel->speech1MC->visible() && panel->speech2MC->visible());
}

TEST_F(Level10Test, TheArrowsDriveTheCarriageAndTheLaterOneWins) {
    // Two pointer ids stand for two fingers, so both arrows can be down together. Pointer 2 is
    // still down when the test ends, which is the case the input reset in SetUp clears.
    stage->queuePointerDown(1, level->buttonRight->x(), level->buttonRight->y());
    frames(1);
    EXPECT_EQ(level->buttonRight->currentFrame(), 2);
    EXPECT_FLOAT_EQ(level->jointSaw->motorSpeed(), 0.7);
    stage->queuePointerDown(2, level->buttonLeft->x(), level->buttonLeft->y());
    frames(1);
    EXPECT_FLOAT_EQ(level->jointSaw->motorSpeed(), -0.7) << "the later press wins";
    stage->queuePointerUp(1, level->buttonRight->x(), level->buttonRight->y());
    frames(1);
    EXPECT_DOUBLE_EQ(level->jointSaw->motorSpeed(), 0) << "either release stops, though the other is held";
    EXPECT_EQ(level->buttonRight->currentFrame(), 1);
}

TEST_F(Level10Test, AFingerSlidingOntoAnArrowPressesItAndOffReleasesIt) {
    // The press starts away from both arrows, so the motor speed seen next can come only from the
    // slide.
    stage->queuePointerDown(1, 200, 300);
    frames(1);
    stage->queuePointerMove(1, level->buttonRight->x(), level->buttonRight->y());
    frames(1);
    EXPECT_FLOAT_EQ(level->jointSaw->motorSpeed(), 0.7) << "touch over";
    stage->queuePointerMove(1, 200, 300);
    frames(1);
    EXPECT_FLOAT_EQ(level->jointSaw->motorSpeed(), 0) << "touch out";
    EXPECT_EQ(level->buttonRight->currentFrame(), 1);
}

TEST_F(Level10Test, WithItsTitleCardTheMissionStartsAtOnceAsWell) {
    // SetUp has already loaded a level, so that one is unloaded first. Its showHUD stays in the
    // log, which is why two are expected below.
    state->physicsGame->clearLvl();
    auto carded = load<Level10>(10, true);
    ASSERT_TRUE(carded);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "showHUD"})) << "no title hold";
    EXPECT_TRUE(carded->hSpeechMC && carded->sawImgMC);
}

TEST_F(Level10Test, TheSwitchRunsTheSawAndOpensTheGate) {
    tapSwitch();
    EXPECT_TRUE(level->SAW_ON);
    EXPECT_EQ(plays("controlPanClickSound"), 1);
    EXPECT_EQ(level->buttonSawOn->currentFrame(), 2);
    EXPECT_TRUE(level->sensPassBody->isSensor());
    frames(24);
    EXPECT_NEAR(level->sawLoop->tran->volume(), 1, 0.01) << "the running loop rises over a second";
    tapSwitch();
    EXPECT_FALSE(level->SAW_ON);
    EXPECT_FALSE(level->sensPassBody->isSensor());
    EXPECT_EQ(level->buttonSawOn->currentFrame(), 1);
}

TEST_F(Level10Test, TheSolidGateStopsTheSawThatIsOff) {
    // A short limit is enough: the carriage is pushed at the closed gate for up to 120 frames and
    // must still be below 112. The same drive after the switch reaches 150, so the gate alone made
    // the difference.
    driveTo(kFootArea, 120);
    EXPECT_LT(saw(), 112) << "the blade rests against the gate";
    tapSwitch();
    driveTo(kFootArea);
    EXPECT_GE(saw(), kFootArea);
}

TEST_F(Level10Test, TheRunningSawAtTheFootOpensTheFirstWaitOnce) {
    tapSwitch();
    driveTo(kFootArea);
    EXPECT_TRUE(level->MAN_AREA_1 && level->INTERROG_STAGE_1);
    EXPECT_TRUE(level->footSawAnimMC->isPlaying());
    // The blade is already at the foot while the panel has not reached its wait. These frames show
    // that the level's flag alone does not open the gate; both sides must be ready.
    frames(3);
    EXPECT_TRUE(panel->INTERROG_STAGE_1) << "the panel is not waiting yet";
    waitsForTheSaw();
    frames(1);
    EXPECT_FALSE(panel->INTERROG_STAGE_1) << "gate 1 in the first frame both steps are set";
    EXPECT_EQ(panel->currentLabel(), "quest3_Intro");
    tapSwitch();
    EXPECT_FALSE(level->MAN_AREA_1 || level->INTERROG_STAGE_1);
    EXPECT_EQ(level->footSawAnimMC->currentFrame(), 1);
}

TEST_F(Level10Test, FourSawnLogsOpenTheSecondWaitAtTheSecondAndTheThirdAtTheMark) {
    tapSwitch();
    // Set before any log is cut, so the flag's fall can be pinned to one log: still up after the
    // first, down after the second.
    panelTo(1519);  // waits for the logs (step 3)
    dropLogOnBlade("brevno4B");
    EXPECT_EQ(level->brevnoNum, 1u);
    EXPECT_TRUE(panel->INTERROG_STAGE_2);
    dropLogOnBlade("brevno3B");
    EXPECT_EQ(level->brevnoNum, 2u);
    EXPECT_FALSE(panel->INTERROG_STAGE_2) << "gate 2 at the second log";
    dropLogOnBlade("brevno2B");
    dropLogOnBlade("brevno1B");
    EXPECT_EQ(level->brevnoNum, 4u);
    EXPECT_EQ(plays("sawCutFastS"), 4);
    EXPECT_FALSE(level->getChildByName("brevno1B")) << "a sawn log leaves the level";
    int broken = 0;
    // The cast gives null for children of other types, so only the broken logs are counted, one
    // for each log sawn.
    for (const auto& c : level->children()) broken += platform::as<objects::brevnoBroken>(c) ? 1 : 0;
    EXPECT_EQ(broken, 4);
    EXPECT_FALSE(level->INTERROG_STAGE_3);
    panelTo(1707);
    driveTo(kMarkedArea);
    EXPECT_TRUE(level->INTERROG_STAGE_3);
    EXPECT_EQ(panel->currentLabel(), "quest5_Intro");
    EXPECT_FALSE(level->MAN_DIE_BEF) << "the marked area lies short of the torso";
}

TEST_F(Level10Test, ALogTouchingTheStoppedSawBreaksWhenItStarts) {
    // The order is reversed here: the log comes to rest on the blade first and the saw starts
    // afterwards. Touching already, it must be cut without a new contact to set that off.
    dropLogOnBlade("brevno4B");
    frames(6);
    EXPECT_EQ(level->brevnoNum, 0u);
    tapSwitch();
    frames(2);
    EXPECT_EQ(level->brevnoNum, 1u);
}

TEST_F(Level10Test, TheFirstCutDropsTheCaptiveAndKeepsTheSawOn) {
    tapSwitch();
    driveTo(kTorso);
    EXPECT_TRUE(level->MAN_DIE_BEF && level->BLOOD_PLAY);
    EXPECT_FALSE(panel->visible());
    for (const char* joint : {"jMouseAnim1", "jMouseAnim2", "jMouseBodyB"})
        EXPECT_FALSE(level->animationMan->getChildByName(joint)) << joint;
    EXPECT_EQ(plays("sawCutFastS"), 1);
    EXPECT_EQ(level->footSawAnimMC->currentLabel(), "dead");
    EXPECT_NEAR(level->bloodLev10MC->x(), saw() + 15, 1.5);
    // After the first cut the saw can no longer be switched off. The second click sound proves
    // that the tap did reach the switch, so SAW_ON staying true is not just a missed tap.
    tapSwitch();
    EXPECT_TRUE(level->SAW_ON) << "the switch only clicks now";
    EXPECT_EQ(plays("controlPanClickSound"), 2);
    frames(24);
    EXPECT_DOUBLE_EQ(level->butPanelRedMC->x(), Level10::kPanelSlideX);
    // Slid aside, the switch panel leaves the arrows free to see and tap.
    const platform::Rectangle slid = level->butPanelRedMC->getBounds(level->butPanelRedMC->stage().get());
    for (const auto& arrow : {level->buttonLeft, level->buttonRight}) {
        const platform::Rectangle a = arrow->getBounds(arrow->stage().get());
        EXPECT_FALSE(a.intersects(slid)) << arrow->name();
    }
}

// The switch panel's slide at the first cut crosses the arrow pad: on every frame of it the
// arrows are drawn over the panel and a tap on each arrow reaches that arrow.
TEST_F(Level10Test, TheSwitchPanelSlidesBehindTheArrows) {
    tapSwitch();
    stage->queuePointerDown(3, level->buttonRight->x(), level->buttonRight->y());
    // Stops on the flag and not at a position, as driveTo would, so that the frames sampled below
    // begin with the start of the slide.
    for (int i = 0; i < 400 && !level->MAN_DIE_BEF; ++i) frames(1);
    stage->queuePointerUp(3, level->buttonRight->x(), level->buttonRight->y());
    ASSERT_TRUE(level->MAN_DIE_BEF);
    int crossings = 0;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        const platform::Rectangle slid = level->butPanelRedMC->getBounds(stage.get());
        for (const auto& arrow : {level->buttonLeft, level->buttonRight}) {
            const platform::Rectangle a = arrow->getBounds(stage.get());
            if (!a.intersects(slid)) continue;
            ++crossings;
            // The panel and the arrows are children of the same level, and a higher index is drawn
            // later, that is, on top.
            EXPECT_GT(level->getChildIndex(arrow), level->getChildIndex(level->butPanelRedMC))
                << "frame " << f << ": the switch panel lies on " << arrow->name();
            const platform::Ref<platform::InteractiveObject> target =
                stage->pointerInput().findTarget(a.x + a.width / 2, a.y + a.height / 2);
            bool reaches = false;
            // The target may be a part inside the arrow, so the walk goes up through the parents
            // until it meets the arrow or runs out.
            for (const platform::DisplayObject* at = target.get(); at; at = at->parentPointer()) reaches |= at == arrow.get();
            EXPECT_TRUE(reaches) << "frame " << f << ": a tap on " << arrow->name() << " goes to " << target->name();
        }
    }
    // Frames without an overlap are skipped above, so without this count the test would pass even
    // if the panel never came near the arrows.
    EXPECT_GT(crossings, 0) << "the slide crosses the pad";
    EXPECT_DOUBLE_EQ(level->butPanelRedMC->x(), Level10::kPanelSlideX);
}

TEST_F(Level10Test, TheTrueAnswerWinsThreeSecondsAfterTheCutThrough) {
    tapSwitch();
    panelTo(2009);
    ASSERT_TRUE(panel->INTERROG_STEP_TRUE);
    const int cut = driveUntilCutThrough();
    EXPECT_EQ(panel->currentLabel(), "comment_end");
    EXPECT_EQ(plays("bodyHalfFallS"), 1);
    frames(80);
    // Both commands come on the same frame, the screen first. A cut on frame 300 puts them on 371,
    // and the 80 frames run above leave a margin past the 71 needed.
    EXPECT_EQ(commands(), (std::vector<std::string>{"showHUD@0", "levelCompleteScreen@" + std::to_string(cut + 71),
                                                     "level18Passed@" + std::to_string(cut + 71)}));
}

TEST_F(Level10Test, TheCutAtAnyWaitFails) {
    // 0 leaves the panel where the load put it; the other rows are the frames at which it waits.
    for (int wait : {0, 593, 1087, 1519, 1707}) {
        SCOPED_TRACE(wait);
        state->physicsGame->clearLvl();
        // Emptied before the load, so that every row sees its own showHUD and endGame and nothing
        // from the row before.
        log->entries.clear();
        level = load<Level10>(10);
        panel = level->hSpeechMC;
        if (wait) panelTo(wait);
        tapSwitch();
        driveTo(kCutThrough);
        EXPECT_EQ(panel->currentLabel(), "comment_fail_dead");
        frames(80);
        EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
    }
}

TEST_F(Level10Test, TheSawAndTheCutThroughAreaAreSeenWhereverTheyAreMoved) {
    // The rules test the same art every frame; each row moves one of them after some frames, so
    // that the resting saw meets the cut-through area at once.
    using platform::DisplayObject;
    auto centre = [](const DisplayObject& o) {
        const platform::Rectangle r = o.getBounds(o.stage().get());
        return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    // Moves `o` so that `from` (a stage point) comes to `to` in its parent's space.
    auto shift = [](DisplayObject& o, platform::Point from, platform::Point to) {
        // Both stage points are taken into the parent's space first, because x and y are measured
        // there. Their difference is then the right step even if the parent is moved or scaled.
        const platform::Point a = o.parent()->globalToLocal(from), b = o.parent()->globalToLocal(to);
        o.setX(o.x() + b.x - a.x);
        o.setY(o.y() + b.y - a.y);
    };
    struct Row {
        const char* what;
        std::function<void(Level10&)> move;
        std::function<void(Level10&)> before = [](Level10&) {};  // a frame ahead of the move
    };
    const Row rows[] = {
        {"the area itself", [&](Level10& l) { shift(*l.hitAreaThree, centre(*l.hitAreaThree), centre(*l.sawImgMC)); }},
        {"the area through its parent",
         [&](Level10& l) { shift(*l.hitAreaThree->parent(), centre(*l.hitAreaThree), centre(*l.sawImgMC)); },
         [](Level10& l) {
             auto holder = platform::make<platform::Sprite>();
             // The holder takes the area's place in the drawing order, then the area moves into
             // it. A new sprite sits at the origin, so the area stays where it was on the stage.
             l.addChildAt(holder, l.getChildIndex(l.hitAreaThree));
             holder->addChild(l.hitAreaThree);
         }},
        {"the area's drawing", [&](Level10& l) {
             auto art = platform::as<platform::Shape>(platform::as<platform::Sprite>(l.hitAreaThree)->getChildAt(0));
             ASSERT_TRUE(art);
             // Measured in the drawing's own space, so the rectangle drawn from it covers the
             // saw's art while the area's own position stays unchanged.
             const platform::Rectangle saw = l.sawImgMC->getBounds(art);
             art->graphics().clear();
             art->graphics().beginFill(0);
             art->graphics().drawRect(saw.x, saw.y, saw.width, saw.height);
         }},
        {"the saw's art itself", [&](Level10& l) { shift(*l.sawImgMC, centre(*l.sawImgMC), centre(*l.hitAreaThree)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        state->physicsGame->clearLvl();
        level = load<Level10>(10);
        // The rule runs on these frames and finds no overlap, so a result remembered from them
        // would be out of date after the move. One frame must then be enough to notice it.
        frames(3);
        row.before(*level);
        frames(1);
        ASSERT_FALSE(level->MAN_DIE);
        row.move(*level);
        frames(1);
        EXPECT_TRUE(level->MAN_DIE);
    }
}

TEST_F(Level10Test, TheCutThroughWithTheSawOffKeepsThePanelAndTheRopes) {
    tapSwitch();
    driveTo(kFootArea);
    tapSwitch();  // off, past the gate
    driveTo(kCutThrough);
    EXPECT_TRUE(level->MAN_DIE);
    EXPECT_FALSE(level->MAN_DIE_BEF);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(level->animationMan->getChildByName("jMouseAnim1"));
    struct Row {
        platform::Ref<kit::BodyShape> part;
        int mask;
    } rows[] = {{level->footBottom1, 1}, {level->footTop1, 1}, {level->foot1B, 1}, {level->bodyBottom, 4},
                {level->bodyTop, 4},     {level->armBottom1, 4}, {level->head, 1}};
    for (const Row& row : rows) EXPECT_EQ(row.part->maskBits(), row.mask) << row.part->name();
    // The blade is still in the cut-through area during these frames, so a cut that ran again
    // would play the fall sound a second time.
    frames(30);
    EXPECT_EQ(plays("bodyHalfFallS"), 1) << "the cut-through runs once";
}

// From the cut-through on, the captive is drawn once: by the two halves on the table, not by his
// rig as well, which falls through it. Whether the saw ran into him first or not.
TEST_F(Level10Test, TheCutThroughShowsTheCaptiveOnceInHalves) {
    for (const bool sawOffAtTheCut : {false, true}) {
        SCOPED_TRACE(sawOffAtTheCut ? "saw off at the cut" : "saw running through him");
        state->physicsGame->clearLvl();
        level = load<Level10>(10);
        panel = level->hSpeechMC;
        tapSwitch();
        if (sawOffAtTheCut) {
            driveTo(kFootArea);
            tapSwitch();
        }
        EXPECT_TRUE(level->animationMan->visible());
        EXPECT_FALSE(level->bodyHalfMC->visible() || level->headHalfMC->visible());
        driveTo(kCutThrough);
        ASSERT_TRUE(level->MAN_DIE);
        for (const int later : {0, 40}) {
            frames(later);
            EXPECT_FALSE(level->animationMan->visible()) << later;
            EXPECT_TRUE(level->bodyHalfMC->visible() && level->headHalfMC->visible()) << later;
        }
    }
}

TEST_F(Level10Test, WithTheMixerFullTheLevelPlaysAndUnloads) {
    // The level from SetUp goes first, so that the loops started below can take up the mixer
    // before the next level asks for a channel.
    state->physicsGame->clearLvl();
    std::vector<platform::Ref<platform::SoundChannel>> busy;
    for (int i = 0; i < platform::SoundMixer::kMaxChannels; ++i)
        busy.push_back(platform::make<main::carLoop>()->play(0, platform::Sound::kLoopForever));
    level = load<Level10>(10);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->sawLoop->channel);
    tapSwitch();
    driveTo(kTorso);
    EXPECT_TRUE(level->MAN_DIE_BEF);
    state->physicsGame->clearLvl();
    frames(2);
    EXPECT_FALSE(level->b2world()) << "destroy ran to its end";
    // Given back by hand, since these loops play without end and would keep the mixer full for
    // later tests.
    for (auto& channel : busy) channel->stop();
}



namespace {

class Level10ShellTest : public levels::testing::MissionTest {};

}  // namespace

TEST_F(Level10ShellTest, TheWinSavesStepEighteen) {
    misc::Input::reset();
    auto level = load<Level10>(10, false);
    ASSERT_TRUE(level);
    frames(1);
    level->hSpeechMC->gotoAndStop(2009);
    // Does by hand what the switch and the right arrow do in play: saw on, gate open, motor
    // running. With the gate left solid the carriage would stop short of the captive.
    level->SAW_ON = true;
    level->sensPassBody->setIsSensor(true);
    level->jointSaw->setMotorSpeed(Level10::kSawSpeed);
    for (int i = 0; i < 400 && !level->MAN_DIE; ++i) frames(1);
    frames(80);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen"}));
    // Closes the open saves first, so that the step is read from disk and not from an object still
    // in memory.
    platform::SharedObject::closeAll();
    EXPECT_EQ(savedStep(), 18) << "read back from the save folder";
}
