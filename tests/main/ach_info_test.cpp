/*
 * Drives the achievement pop-up through its fade-in, rest and fade-out by running stage frames and
 * reading elapsed time from the shared Clock. Most tests hand achItem values straight to showAch,
 * so only the pop-up is exercised; the last two go through main::ach to cover the path from a
 * count or unlock to the panel, the sound and the store. Those two need the sounds started and the
 * achievement table cleared and initialised before anything is unlocked.
 */
#include "main/ach_info.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ach_symbols.h"
#include "audio_fixture.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "save_fixture.h"

using main::achInfo;
using main::achItem;
using platform::Clock;

namespace {

class PopupTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        main::testing::addAchievementSymbols();
        stage = platform::make<platform::Stage>();
        popup = platform::createSymbolAs<achInfo>("achInfo");
        ASSERT_TRUE(popup);
        stage->addChild(popup);
    }
    // Stops the pop-up's timer even when a test ends before the four seconds are over, so that it
    // does not stay running after the test.
    void TearDown() override { popup->removeTimer->stop(); }

    void frame() { stage->runFrame(); }
    // Runs frames until the clock has passed `ms` since `since`; returns the frames run.
    int runUntil(double since, double ms) {
        int frames = 0;
        // Time is checked before each frame, so the loop stops at the first frame that reaches
        // `ms` and runs none if that time has already passed. It ends only because running frames
        // moves the Clock forward.
        while (Clock::instance().now() - since < ms) {
            frame();
            ++frames;
        }
        return frames;
    }
    // The texts and the picture are children of the achObj panel, not of the pop-up itself, so all
    // three readers go through achObj.
    std::string title() const { return popup->achObj->child<platform::TextField>("titleTxt")->text(); }
    std::string description() const { return popup->achObj->child<platform::TextField>("descTxt")->text(); }
    std::string picture() const { return popup->achObj->child<platform::MovieClip>("achPic")->currentLabel(); }

    platform::Ref<platform::Stage> stage;
    platform::Ref<achInfo> popup;
    const achItem lev1{"lev1", "The Trial Began", "Complete the first level."};
    const achItem hunt{"hunt", "Ruthless Hunter", "Kill the pigeon"};
    // The trailing 10 is the count target; the other two items leave it at its default.
    const achItem drive{"drive", "Drive", "Win the race 10 times", 10};
};

}  // namespace

TEST_F(PopupTest, StartsHidden) {
    EXPECT_FALSE(popup->visible());
    frame();
    EXPECT_FALSE(popup->visible());
}

TEST_F(PopupTest, OneUnlockFadesInRestsAndFadesOutAfterFourSeconds) {
    double shownAt = Clock::instance().now();
    popup->showAch(lev1);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(popup->alpha(), 0);
    EXPECT_EQ(title(), "The Trial Began");
    EXPECT_EQ(description(), "Complete the first level.");
    EXPECT_EQ(picture(), "lev1");

    for (int i = 1; i <= 10; ++i) {
        frame();
        EXPECT_NEAR(popup->alpha(), 0.1 * i, 1e-9) << "frame " << i;
    }
    // Resting at full opacity until the timer ends.
    while (Clock::instance().now() - shownAt < 4000 - 1000.0 / 24) {
        frame();
        ASSERT_FALSE(popup->fadingout);
        // One step of slack is allowed, because ten additions of 0.1 in double arithmetic give
        // slightly less than 1 and an eleventh step may follow.
        ASSERT_LE(std::abs(popup->alpha() - 1), 0.1 + 1e-9);
    }
    runUntil(shownAt, 4000);
    EXPECT_TRUE(popup->fadingout) << "the fade-out starts in the frame in which 4000 ms have passed";
    EXPECT_EQ(popup->alpha(), 1);

    int framesToHide = 0;
    while (popup->visible() && framesToHide < 30) {
        frame();
        ++framesToHide;
    }
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->alpha(), 0);
    EXPECT_FALSE(popup->fadingout);
    // Ten steps of 0.1 reach 0 (within rounding), one more frame hides it.
    EXPECT_GE(framesToHide, 11);
    // Taking 0.1 from 1 ten times leaves about 1.4e-16 rather than 0, so one further step may be
    // needed before the hiding frame: 11 or 12 in all.
    EXPECT_LE(framesToHide, 12);
}

TEST_F(PopupTest, SecondUnlockChangesTheTextsButKeepsTheFirstEnd) {
    double firstAt = Clock::instance().now();
    popup->showAch(lev1);
    runUntil(firstAt, 1000);
    popup->showAch(hunt);
    EXPECT_EQ(popup->alpha(), 0) << "the fade-in restarts";
    EXPECT_EQ(title(), "Ruthless Hunter");
    EXPECT_EQ(picture(), "hunt");
    // The second unlock came 1000 ms after the first but the end is still measured from `firstAt`,
    // so its texts stay up for about 3000 ms, not 4000.
    runUntil(firstAt, 4000 - 1000.0 / 24);
    EXPECT_FALSE(popup->fadingout);
    runUntil(firstAt, 4000);
    EXPECT_TRUE(popup->fadingout) << "the running timer kept its due time";
}

TEST_F(PopupTest, UnlockWhileFadingOutShowsAFullFourSecondsAgain) {
    double firstAt = Clock::instance().now();
    popup->showAch(lev1);
    runUntil(firstAt, 4000);
    // The fade-out begins with the opacity still at 1, so further frames are needed before it has
    // visibly dropped.
    frame();
    frame();
    ASSERT_TRUE(popup->fadingout);
    ASSERT_LT(popup->alpha(), 1);

    double secondAt = Clock::instance().now();
    popup->showAch(drive);
    EXPECT_FALSE(popup->fadingout);
    EXPECT_EQ(popup->alpha(), 0);
    EXPECT_EQ(title(), "Drive");
    // Measured from `secondAt`: the first timer has already run out here, so this unlock gets a
    // full period of its own, unlike one that arrives while the timer is running.
    runUntil(secondAt, 4000 - 1000.0 / 24);
    EXPECT_FALSE(popup->fadingout);
    EXPECT_TRUE(popup->visible());
    runUntil(secondAt, 4000);
    EXPECT_TRUE(popup->fadingout);
}

TEST_F(PopupTest, TwoUnlocksInOneHandlerShowOnlyTheSecond) {
    popup->showAch(lev1);
    // No frame runs between the two calls, so the first item's texts are replaced before they
    // could be drawn.
    popup->showAch(hunt);
    frame();
    EXPECT_EQ(title(), "Ruthless Hunter");
    EXPECT_EQ(description(), "Kill the pigeon");
    EXPECT_EQ(picture(), "hunt");
}

TEST_F(PopupTest, AchievementUnlockShowsThePopupAndSoundsOnce) {
    main::testing::SaveFolder saves;
    main::sounds::init(480, 320);
    main::ach::db.clear();
    main::ach::init("myAch", popup);
    main::ach::loadAchFromCookie();
    // The target is 10, so nine counts must leave the pop-up hidden and the tenth shows it.
    for (int i = 0; i < 9; ++i) main::ach::incAchCnt("killCitiz");
    EXPECT_FALSE(popup->visible());
    main::ach::incAchCnt("killCitiz");
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(title(), "Blind Fury");
    EXPECT_EQ(description(), "Kill 10 innocent people");
    EXPECT_EQ(picture(), "killCitiz");
    EXPECT_EQ(recorder->plays("snd_ach").size(), 1u);
    // achInfoMC is static and outlives the fixture; clearing it keeps unlocks in later tests from
    // reaching this test's pop-up.
    main::ach::achInfoMC = nullptr;
}

TEST_F(PopupTest, BrokenPopupDoesNotKeepAnUnlockFromBeingSaved) {
    main::testing::SaveFolder saves;
    main::sounds::init(480, 320);
    main::ach::db.clear();
    main::ach::init("myAch", platform::make<achInfo>());  // no artwork: no panel to fill
    EXPECT_TRUE(main::ach::getAch("xgames"));
    // After the restart the flag is read through a new Cookie, so the check covers what was stored
    // and not the table in memory.
    saves.restart();
    EXPECT_EQ(main::Cookie("myAch").get("xgames_active"), platform::Value(true));
    main::ach::achInfoMC = nullptr;
}
