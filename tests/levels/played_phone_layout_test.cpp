// The layout of levels as they are played: pieces that the set-up hides (the raised phone, the
// pop-up of an achievement, the talk of a mission, a result) leave the controls and each other
// free at the moment they show, on both phone shapes where the level moves its controls.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/checks/settings.h"
#include "level20_fixture.h"
#include "levels/level11.h"
#include "levels/level12.h"
#include "levels/level13.h"
#include "levels/level19.h"
#include "levels/level30.h"
#include "levels/level4.h"
#include "levels/level9.h"
#include "main/ach.h"
#include "mission_fixture.h"
#include "platform/input/mouse_event.h"
#include "platform/services/capabilities.h"
#include "support/stage_boxes.h"

namespace levels::testing {
namespace {

constexpr const char* kDevices[] = {"iphone", "iphone5"};

// Two boxes are apart when they share no more than the validator's strip.
const test_support::StandApart apart(-app::settings::kOverlapPoints);

class PlayedPhoneLayoutTest : public MissionTest {
protected:
    void TearDown() override {
        MissionTest::TearDown();
        platform::Capabilities::selectDevice("iphone");
    }
    // Runs the test's body once per phone shape, each on a fresh shell.
    template <class Body>
    void onEachDevice(Body body) {
        for (const char* device : kDevices) {
            SCOPED_TRACE(device);
            TearDown();
            SetUp();
            ASSERT_TRUE(platform::Capabilities::selectDevice(device));
            body();
        }
    }
    platform::Rectangle onStage(const platform::DisplayObject& piece) const { return piece.getBounds(stage.get()); }
    static void click(platform::DisplayObject& button) {
        button.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    // Taps the phone's button and runs frames until the keypad shows (at most 40).
    void raisePhone(platform::DisplayObject& button, const platform::DisplayObject& keypad) {
        click(button);
        for (int i = 0; i < 40 && !keypad.visible(); ++i) frames(1);
        ASSERT_TRUE(keypad.visible()) << "the keypad shows once the phone rests raised";
    }
};

// Level 12 keeps the rifle live while the phone is up: with the phone raised and a shot fired,
// the keypad leaves the fire and reload buttons, the magazine and the wind read-out free; the
// note, brought up with it, lies beside it, and the scope's start covers neither, nor does the
// pop-up of an achievement the shot may win.
TEST_F(PlayedPhoneLayoutTest, Level12RaisedPhoneLeavesTheRifleAndTheNoteFree) {
    onEachDevice([&] {
        auto level = load<Level12>(12, false);
        frames(2);
        const platform::Rectangle scopeAtStart = onStage(*level->scope);
        raisePhone(*level->buttonForPhone, *level->cellphoneMC);
        platform::Event tap("touchTap");
        level->handleKill(tap);
        frames(1);
        ASSERT_TRUE(level->buttonForReload->visible()) << "the shot brings up RELOAD";
        const platform::Rectangle keypad = onStage(*level->cellphoneMC);
        const platform::Rectangle note = onStage(*level->paperPhoneMC);
        EXPECT_PRED_FORMAT2(apart, keypad, onStage(*level->buttonForReload));
        EXPECT_PRED_FORMAT2(apart, keypad, onStage(*level->buttonForKill));
        EXPECT_PRED_FORMAT2(apart, keypad, onStage(*level->ammIcMC));
        EXPECT_PRED_FORMAT2(apart, keypad, onStage(*level->windIcMC));
        EXPECT_PRED_FORMAT2(apart, keypad, onStage(*level->buttonForPhone));
        EXPECT_PRED_FORMAT2(apart, keypad, note);
        EXPECT_PRED_FORMAT2(apart, scopeAtStart, note);
        EXPECT_PRED_FORMAT2(apart, scopeAtStart, keypad);
        // The shot on the target counts for an achievement: its pop-up shows over the raised phone.
        EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), note);
        EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), keypad);
    });
}

// An achievement won by a shot pops up while the scope is still up: it leaves the wind
// read-out free (Level 11's show jump, Level 19's ride and its pigeon).
TEST_F(PlayedPhoneLayoutTest, AnAchievementWonWhileAimingLeavesTheWindReadOutFree) {
    onEachDevice([&] {
        auto level11 = load<Level11>(11, false);
        frames(2);
        level11->afterShoot2();
        frames(12);
        ASSERT_TRUE(main::ach::find("xgames")->active);
        ASSERT_TRUE(shell->achInfoClip->visible());
        EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), onStage(*level11->windIcMC));
    });
    onEachDevice([&] {
        auto level19 = load<Level19>(19, false);
        frames(2);
        for (auto shot : {&Level19::handleShootMain, &Level19::handleShootBird}) {
            ((*level19).*shot)();
            frames(12);
            ASSERT_TRUE(shell->achInfoClip->visible());
            EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), onStage(*level19->windIcMC));
        }
    });
}

// What a panel shows: its shown children (its hidden answer bubbles take no room).
platform::Rectangle shownPart(const platform::DisplayObjectContainer& panel, const platform::DisplayObject& space) {
    platform::Rectangle box;
    for (int i = 0; i < panel.numChildren(); ++i)
        if (panel.getChildAt(i)->visible()) box = box.unionWith(panel.getChildAt(i)->getBounds(&space));
    return box;
}

// Level 9's win comes with the tutor's last words in his panel along the top: the pop-up of
// the achievement it brings leaves that panel, its caption and the cut button free.
TEST_F(PlayedPhoneLayoutTest, AnAchievementWonAtTheTutorsWordsLeavesHisPanelFree) {
    onEachDevice([&] {
        auto level = load<Level9>(9, false);
        frames(2);
        level->hSpeechMC->gotoAndStop(2139);  // the fourth step: a tearing cut wins
        level->dragArea1MC->setX(175);
        level->dragArea2MC->setX(325);
        frames(1);
        ASSERT_TRUE(level->inPairA());
        auto tap = platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK);
        level->handleShoot(*tap);
        frames(12);
        ASSERT_TRUE(main::ach::find("interrog")->active);
        ASSERT_TRUE(shell->achInfoClip->visible());
        const platform::Rectangle panel = shownPart(*level->hSpeechMC, *stage);
        ASSERT_GT(panel.height, 0);
        EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), panel);
        EXPECT_PRED_FORMAT2(apart, onStage(*shell->achInfoClip), onStage(*level->buttonForShoot));
        EXPECT_LE(onStage(*shell->achInfoClip).bottom(), 320);
    });
}

// The bridge's opening talk: every line's bubble stands clear of the scope where it starts.
TEST_F(PlayedPhoneLayoutTest, Level13OpeningTalkLeavesTheScopeRingFree) {
    auto level = load<Level13>(13, false);
    frames(2);
    const platform::Rectangle scope = onStage(*level->scope);
    auto& talk = *level->hSpeechMC;
    for (int frame = 1; frame <= talk.totalFrames(); ++frame) {
        talk.gotoAndStop(frame);
        SCOPED_TRACE(frame);
        if (talk.numChildren() == 0) continue;
        EXPECT_PRED_FORMAT2(apart, onStage(talk), scope);
    }
}

// A level that carries the phone ends with it up: the result (a failure's caption in the level,
// the result screen's buttons over it) finds the keypad gone and the phone and the note put away
// at their lowered rest, whichever way the mission ends (Level 4's manhole, Level 12's forecourt).
TEST_F(PlayedPhoneLayoutTest, AMissionEndsWithThePhonePutAway) {
    struct Carried {
        platform::Ref<platform::DisplayObject> keypad, phone, note, button;
        MissionLifeCycle* mission;
    };
    auto level4 = [&] {
        auto level = load<Level4>(4, false);
        return Carried{level->cellphoneMC, level->cellphoneMCAnim, level->paperPhoneMCAnim, level->buttonForPhone,
                       level->mission.get()};
    };
    auto level12 = [&] {
        auto level = load<Level12>(12, false);
        return Carried{level->cellphoneMC, level->cellphoneMCAnim, level->paperPhoneMCAnim, level->buttonForPhone,
                       &level->mission()};
    };
    for (const bool won : {false, true}) {
        for (const auto& [name, start] : {std::pair{"Level4", std::function<Carried()>(level4)},
                                          std::pair{"Level12", std::function<Carried()>(level12)}}) {
            SCOPED_TRACE(std::string(name) + (won ? ", complete" : ", failure"));
            TearDown();
            SetUp();
            const Carried level = start();
            frames(2);
            raisePhone(*level.button, *level.keypad);
            if (won) {
                level.mission->scheduleComplete(0.1);
            } else {
                level.mission->scheduleFailure(0.1);
            }
            frames(4);
            ASSERT_FALSE(log->commands.empty());
            ASSERT_EQ(log->commands.back(), won ? "levelCompleteScreen" : "endGame");
            EXPECT_FALSE(level.keypad->visible()) << "the keypad under the result";
            EXPECT_GE(onStage(*level.phone).top(), 320) << "the phone in the hand, below the stage";
            // The tilted note rests with a corner 2 px into the stage, as at the level's start.
            EXPECT_GE(onStage(*level.note).top(), 317) << "the note, at its lowered rest";
        }
    }
}

// Level 20's mobile phone is worked while the rifle is still put away: its controls come with
// the rifle, after the calls, when the mobile phone has left the room. While the phone is up, the
// hero's bubble that answers its call stands clear of it.
TEST_F(Level20Test, PlayedLayoutTheRaisedMobileLeavesTheBubbleFreeAndTheRifleAway) {
    auto level = load20();
    frames(2);
    prepareRoom(*level, true);
    ASSERT_TRUE(level->cellphoneMC->visible()) << "the mobile phone still up";
    ASSERT_TRUE(level->hSpeechMC->visible()) << "the hero answers its call";
    const auto onStage = [&](const platform::DisplayObject& piece) { return piece.getBounds(stage.get()); };
    EXPECT_PRED_FORMAT2(apart, onStage(*level->cellphoneMC), onStage(*level->hSpeechMC));
    for (const platform::DisplayObject* rifle :
         std::initializer_list<const platform::DisplayObject*>{level->buttonForKill.get(), level->buttonForReload.get(),
                                                               level->windIcMC.get()})
        EXPECT_FALSE(rifle->visible()) << rifle->name();
    takeHomephone(*level);
    dialHome(*level, level->phoneNumber);
    frames(1);
    click(&Level20::handlePhone, *level);
    frames(1);
    click(&Level20::handleAim, *level);
    ASSERT_TRUE(level->buttonForKill->visible()) << "the rifle is up";
    EXPECT_EQ(level->cellphoneMC->parentPointer(), nullptr) << "the mobile phone has left the room";
}

}  // namespace
}  // namespace levels::testing
