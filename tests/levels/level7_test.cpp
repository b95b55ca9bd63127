// The rope drag quest played through the stage: the pedals, the tension read at the waist, the
// persuasions it opens, the three deaths and the one result they send.

#include <algorithm>
#include <cmath>
#include <functional>

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_joint.h>
#include <string>

#include "game/utilities.h"
#include "levels/dead_face.h"
#include "levels/level7.h"
#include "main/sound_classes.h"
#include "quest_level_fixture.h"

using levels::Level7;

namespace {

class Level7Test : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        QuestLevelTest::SetUp();
        for (const char* command : {events::GameEvent::LEVEL_14_PASSED})
            stage->addEventListener(command, platform::listener(log.get(), &levels::testing::CommandLog::record));
        level = load<Level7>(7);
        ASSERT_TRUE(level);
        panel = level->hSpeechMC;
    }
    // Plays a pedal script: letters g (gas held), b (brake held), r (released), each with a
    // frame count ("r5g8" rests 5 frames, then holds the gas for 8). Records the tension.
    void pedals(const std::string& script, const std::function<void()>& eachFrame = {}) {
        const double gasX = 480 - 52, brakeX = 480 - 140, y = 320 - 42;
        for (std::size_t i = 0; i < script.size();) {
            char pedal = script[i++];
            int count = 0;
            while (i < script.size() && std::isdigit(static_cast<unsigned char>(script[i]))) count = count * 10 + (script[i++] - '0');
            if (pedal == 'g') stage->queuePointerDown(1, gasX, y);
            if (pedal == 'b') stage->queuePointerDown(2, brakeX, y);
            for (int n = 0; n < count; ++n) {
                frames(1);
                tensions.push_back(level->tension());
                if (eachFrame) eachFrame();
            }
            if (pedal == 'g') stage->queuePointerUp(1, gasX, y);
            if (pedal == 'b') stage->queuePointerUp(2, brakeX, y);
        }
    }
    double highest() const { return *std::max_element(tensions.begin(), tensions.end()); }

    // Gas from slack: a short run, the pickup coasting, then gas again: it jerks the rope taut
    // at speed and tears the captive.
    static constexpr const char* kTearing = "r5g8r12g20r4";
    // Slack taken up with a short run, then a steady pull to 17 or more and a release.
    static constexpr const char* kPersuasion = "r5g9r10g26r40";

    platform::Ref<Level7> level;
    platform::Ref<panels::heroSpeechPanelLev7> panel;
    std::vector<double> tensions;
};

}  // namespace

TEST_F(Level7Test, StartsWithTheHudTheFootRopeAtSixMetresAndTheSoundsSilent) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_TRUE(level->CHANGE_ROPE);
    auto* rope = static_cast<b2DistanceJoint*>(level->jointRopeCarBase->b2joint().get());
    ASSERT_TRUE(rope);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 6.0f);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(level->cens->visible() || level->blood1Lev1MC->visible());
    EXPECT_EQ(level->driveLoop->tran->volume(), 0);
    EXPECT_EQ(level->ropeLoop->tran->volume(), 0);
}

TEST_F(Level7Test, GasDrivesRightAndPressesItsImageBrakeDrivesBack) {
    pedals("g1");
    EXPECT_EQ(level->buttonForGasImg->currentFrame(), 2);
    EXPECT_GT(plays("carGasDopros"), 0);
    pedals("g9r1");
    EXPECT_EQ(level->buttonForGasImg->currentFrame(), 1);
    EXPECT_GT(level->carWheel2MC->b2body()->GetAngularVelocity(), 0);
    double x = level->carBodyMC->x();
    pedals("b12");
    EXPECT_LT(level->carWheel2MC->b2body()->GetAngularVelocity(), 0) << "the brake turns the wheels backwards";
    EXPECT_GT(plays("carGasReverseDopros"), 0);
    EXPECT_EQ(level->driveLoop->tran->volume(), 0) << "the engine faded out when the gas was let go";
    pedals("r30");
    EXPECT_LT(level->carBodyMC->x(), x + 40);
}

TEST_F(Level7Test, AJerkFromSlackTearsTheCaptiveAndLosesFourSecondsLater) {
    pedals(kTearing);
    ASSERT_TRUE(level->DELETE_ROPE);
    EXPECT_GE(level->tension(), Level7::kTear);
    EXPECT_TRUE(level->MAN_DIE);
    EXPECT_EQ(plays("carBodyExplosion"), 1);
    EXPECT_FALSE(level->jointBody->stage()) << "the waist joint goes";
    EXPECT_FALSE(level->jointMouseAnim1->stage()) << "and the head rope";
    EXPECT_FALSE(level->bodyPartSpriteMC->visible());
    EXPECT_TRUE(level->blood2Lev1MC->visible());
    EXPECT_EQ(panel->currentLabel(), "comment_fail_dead");
    EXPECT_EQ(level->hBarIndicator->x(), 100) << "the meter stays full";
    int torn = 0;
    for (std::size_t i = 0; i < tensions.size(); ++i)
        if (tensions[i] >= Level7::kTear) {
            torn = int(i) + 1;
            break;
        }
    frames(Level7::kOutcomeDelay * 24 + 4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
    EXPECT_TRUE(level->blood1Lev1MC->visible()) << "the late blood followed 0.1 s after the tearing";
    // The halves have been dragged apart: the splashes at the tear have played out to nothing.
    for (const auto& splash : {level->blood1Lev1MC, level->blood2Lev1MC, level->blood3Lev1MC}) {
        EXPECT_EQ(splash->currentFrame(), splash->totalFrames());
        EXPECT_EQ(splash->getChildByName("splat")->alpha(), 0) << splash->name() << " hangs where the waist was";
    }
    (void)torn;
}

TEST_F(Level7Test, DeathAfterTheConfessionWinsAndSendsTheResultOnce) {
    panel->gotoAndStop(1781);
    ASSERT_TRUE(panel->INTERROG_STEP_TRUE);
    pedals(kTearing);
    ASSERT_TRUE(level->MAN_DIE);
    EXPECT_EQ(panel->currentLabel(), "comment_end");
    level->handleHeadCollide();  // a wheel bursts the head after the tearing
    level->handleHeadCollide();  // and a second report of it finds no head
    EXPECT_EQ(plays("headExplosSound"), 1);
    EXPECT_FALSE(level->head);
    frames(Level7::kOutcomeDelay * 24 + 4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level14Passed"}));
}

TEST_F(Level7Test, AWheelOnTheHeadKillsOnceAndLosesBeforeTheConfession) {
    level->HEAD_EXPLOS = false;
    level->handleHeadCollide();
    EXPECT_TRUE(level->HEAD_EXPLOS && level->MAN_DIE);
    EXPECT_FALSE(level->jointMouseAnim1->stage());
    EXPECT_EQ(panel->currentLabel(), "comment_fail_dead");
    level->handleBodyCollide();  // the torso is hit too: no second ending
    frames(Level7::kOutcomeDelay * 24 + 4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
}

TEST_F(Level7Test, AStretchThenASlackOpensTheFirstPersuasion) {
    pedals(kPersuasion);
    EXPECT_FALSE(level->DELETE_ROPE) << "the pull stayed under 20";
    EXPECT_GE(highest(), Level7::kReady);
    EXPECT_TRUE(level->READY_RESPOND_TRIG) << "the stretch and the release are both counted";
    EXPECT_FALSE(level->READY_RESPOND);
    EXPECT_FALSE(level->READY_RESPOND2 || level->READY_RESPOND_TRIG2) << "the second counts only once step 2 is open";
    EXPECT_EQ(panel->currentFrame(), 1) << "nothing moves before the panel reaches frame 848";
    panel->gotoAndStop(847);
    panel->play();
    frames(2);
    // Stretched and released before frame 848: "quest2_intro" needs READY_RESPOND, which the
    // release cleared; a second stretch sets it, and "quest2" then follows without a release.
    EXPECT_EQ(panel->currentFrame(), 848);
    EXPECT_TRUE(panel->INTERROG_STAGE_1_INTRO);
}

TEST_F(Level7Test, AtTheFirstWaitAPersuasionPlaysTheIntroThenStopsOnTheNextQuestion) {
    panel->gotoAndStop(848);
    ASSERT_TRUE(panel->INTERROG_STEP_1);
    pedals(kPersuasion);
    // The stretch plays "quest2_intro" (rule 1); at its end (885) the release has been counted,
    // so the panel stops on "quest2" at once (rule 2).
    EXPECT_EQ(panel->currentLabel(), "quest2");
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_FALSE(panel->INTERROG_STAGE_1_INTRO || panel->INTERROG_STAGE_1);
    EXPECT_TRUE(panel->INTERROG_STAGE_2_INTRO) << "the second persuasion is still closed";
    EXPECT_FALSE(level->MAN_DIE);
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
}

TEST_F(Level7Test, ThePedalGroupFollowsTheDevice) {
    struct Case {
        double dpi, offset;
        double scale, x;
    };
    for (const Case& c : {Case{1, 0, 1, 480}, Case{0.6, 0, 0.6, 480}, Case{1, 44, 1, 524}}) {
        game::Utilities::_dpiFinal = c.dpi;
        game::Utilities::_buttOffsetX = c.offset;
        state->physicsGame->clearLvl();
        auto again = load<Level7>(7);
        EXPECT_DOUBLE_EQ(again->buttonGroupTwo->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(again->buttonGroupTwo->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(again->buttonGroupTwo->x(), c.x);
    }
    game::Utilities::_dpiFinal = 1;
    game::Utilities::_buttOffsetX = 0;
}

TEST_F(Level7Test, UnloadsCleanlyWithAPendingResultAndNoSoundChannels) {
    pedals(kTearing);
    state->physicsGame->clearLvl();
    frames(120);
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"}) << "a result after unloading reaches nobody";
}

TEST_F(Level7Test, WithEveryChannelBusyTheFadesAndTheEndingStillRun) {
    state->physicsGame->clearLvl();
    std::vector<platform::Ref<platform::SoundChannel>> busy;
    for (int i = 0; i < platform::SoundMixer::kMaxChannels; ++i)
        busy.push_back(platform::make<main::carLoop>()->play(0, platform::Sound::kLoopForever));
    level = load<Level7>(7);
    EXPECT_FALSE(level->driveLoop->channel || level->ropeLoop->channel);
    pedals(kTearing);
    frames(Level7::kOutcomeDelay * 24 + 4);
    EXPECT_EQ(level->driveLoop->tran->volume(), 0) << "the engine's fades ran on the transform alone";
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "showHUD", "endGame"}));
    state->physicsGame->clearLvl();
    EXPECT_FALSE(level->b2world()) << "the world was destroyed after the loops";
    for (auto& channel : busy) channel->stop();
}

TEST_F(Level7Test, WithItsTitleCardTheMissionRunsTheSame) {
    state->physicsGame->clearLvl();
    level = load<Level7>(7, true);
    ASSERT_TRUE(level);
    pedals(kTearing);
    EXPECT_TRUE(level->DELETE_ROPE);
    frames(Level7::kOutcomeDelay * 24 + 4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "showHUD", "endGame"}));
}

// He dies in his own bodies: the head they leave him turns to the dead face, whatever killed him;
// alive, he wears his own.
TEST_F(Level7Test, EachDeathThatLeavesTheHeadTurnsItToTheDeadFace) {
    struct Row {
        const char* death;
        std::function<void()> kill;
    };
    const Row rows[] = {{"the tearing", [&] { pedals(kTearing); }},
                        {"a wheel on the torso", [&] { level->handleBodyCollide(); }},
                        {"the tearing after the confession", [&] {
                             panel->gotoAndStop(1781);
                             pedals(kTearing);
                         }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.death);
        state->physicsGame->clearLvl();
        level = load<Level7>(7);
        panel = level->hSpeechMC;
        ASSERT_TRUE(level->head);
        EXPECT_FALSE(levels::showsDeadFace(*level->head)) << "alive";
        EXPECT_TRUE(level->head->getChildByName(levels::kLivingFace)->visible());
        row.kill();
        ASSERT_TRUE(level->MAN_DIE);
        ASSERT_TRUE(level->head);
        EXPECT_TRUE(levels::showsDeadFace(*level->head));
        frames(30);
        EXPECT_TRUE(levels::showsDeadFace(*level->head)) << "he stays dead";
    }
}

// Backed onto the captive, the pickup rests a wheel on his chest and its hull passes over him:
// the wheels are drawn in front of every clip of his, the hull behind them all.
TEST_F(Level7Test, ThePickupsWheelsDrawInFrontOfTheCaptiveAndItsHullBehindHim) {
    std::vector<platform::Ref<platform::DisplayObject>> captive = {level->bodyTop, level->bodyBottom, level->head,
                                                                   level->footBottom1, level->footBottom2,
                                                                   level->bodyPartSpriteMC, level->bodyBottomPartSpriteMC,
                                                                   level->footPartSpriteMC};
    for (const char* name : {"armB1", "armT1", "armB2L7", "armT2L7", "footT1", "footT2L7", "foot1", "foot2"})
        captive.push_back(level->getChildByName(name));
    for (const auto& clip : captive) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        EXPECT_LT(level->getChildIndex(level->carBodyMC), level->getChildIndex(clip)) << "the hull";
        for (const auto& wheel : {level->carWheel1MC, level->carWheel2MC})
            EXPECT_GT(level->getChildIndex(wheel), level->getChildIndex(clip)) << wheel->name();
    }
}

// Side-on, his far leg lies behind the near one: its clips are drawn a few pixels above their
// bodies, still and dragged by the pickup, the near leg's on theirs (the bodies, and so the pulls
// that tear him, are untouched: see the rhythms below).
TEST_F(Level7Test, TheFarLegIsDrawnAboveItsBodiesTheNearLegOnItsOwn) {
    struct Row {
        const char* part;
        double lift;
    };
    const Row rows[] = {{"footB2L7", Level7::kFarLegLift}, {"footT2L7", Level7::kFarLegLift}, {"foot2", Level7::kFarLegLift},
                        {"footB1", 0},                    {"footT1", 0},                    {"foot1", 0}};
    for (const char* script : {"r3", "r5g9r10g12"}) {
        SCOPED_TRACE(script);
        pedals(script);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.part);
            auto clip = level->child<kit::BodyShape>(row.part);
            ASSERT_TRUE(clip && clip->b2body());
            const b2Vec2 at = clip->b2body()->GetPosition();
            EXPECT_NEAR(clip->x(), at.x * level->scale, 0.01);
            EXPECT_NEAR(clip->y(), at.y * level->scale - row.lift, 0.01);
        }
    }
}

TEST_F(Level7Test, TheRecordedTearingRunLosesOnce) {
    playInput("tests/levels/inputs/level7-tearing.txt", 160);
    EXPECT_TRUE(level->DELETE_ROPE);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
}

namespace {

// Where the neck's two ends are drawn, in the level's pixels: the torso's end as the torso's clip
// shows it, the head's as the head's clip shows it (each clip's offset from its body added to the
// joint's anchor on that body).
double drawnNeckGap(const Level7& level) {
    b2Joint* neck = level.jointHead->b2joint().get();
    if (!neck) return 0;
    auto drawn = [&](const kit::BodyShape& clip, b2Vec2 anchor) {
        const b2Vec2 body = clip.b2body()->GetPosition();
        return platform::Point(clip.x() + (anchor.x - body.x) * level.scale, clip.y() + (anchor.y - body.y) * level.scale);
    };
    const platform::Point torso = drawn(*level.bodyTop, neck->GetAnchorA()), head = drawn(*level.head, neck->GetAnchorB());
    return std::hypot(torso.x - head.x, torso.y - head.y);
}

}  // namespace

// The pulls of the pedals tear the captive as his joints and ropes give them, the head rope
// holding the head at its length throughout: each rhythm of slack between two jerks tears him or
// not as it did before the head was drawn on the neck (the bodies untouched by the drawing), and
// all the while the head is drawn on his shoulders.
TEST_F(Level7Test, EachRhythmTearsAsTheJointsGiveItWithTheHeadDrawnOnTheNeck) {
    struct Row {
        const char* pedals;
        int tornAt;  // the frame of the script whose pull tears him; 0: he holds
    };
    const Row rows[] = {{"r5g8r8g20r4", 29},  {"r5g8r9g20r4", 32},  {"r5g8r10g20r4", 0}, {"r5g8r11g20r4", 0},
                        {"r5g8r12g20r4", 38}, {"r5g8r13g20r4", 37}, {"r5g8r14g20r4", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pedals);
        state->physicsGame->clearLvl();
        level = load<Level7>(7);
        tensions.clear();
        auto* rope = static_cast<b2DistanceJoint*>(level->jointMouseAnim1->b2joint().get());
        ASSERT_TRUE(rope);
        const double ropeLength = rope->GetMaxLength();
        double widest = 0, longest = ropeLength;
        pedals(row.pedals, [&] {
            if (level->DELETE_ROPE) return;
            widest = std::max(widest, drawnNeckGap(*level));
            longest = std::max(longest, double(rope->GetMaxLength()));
        });
        const auto tear = std::find_if(tensions.begin(), tensions.end(), [](double t) { return t >= Level7::kTear; });
        const int tornAt = tear == tensions.end() ? 0 : int(tear - tensions.begin()) + 1;
        EXPECT_EQ(tornAt, row.tornAt) << "highest tension " << highest();
        EXPECT_EQ(level->DELETE_ROPE, row.tornAt > 0);
        EXPECT_EQ(longest, ropeLength) << "the head rope keeps its length";
        EXPECT_LT(widest, 1.0) << "pixels between the head and the shoulders as drawn";
    }
}
