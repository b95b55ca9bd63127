/*
 * Plays numbered cutscenes on one intro screen, frame by frame, and checks what the screen sends
 * to the test shell, what it records and which clips it still holds. A test starts a cutscene with
 * play(), then runs frames or taps the skip button and compares the received commands. The shell's
 * reactions feed back into the screen: a command can hide it or start the credits while it is
 * still being dispatched. Frame counts are exact, so an extra frame between play() and a check
 * shifts the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "main/cookie.h"
#include "screen_fixture.h"
#include "screens/intro_screen.h"

using screens::IntroScreen;
using Commands = std::vector<std::string>;

namespace {

class CutsceneTest : public screens::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // As at start-up: made off the stage, hidden, added, then shown for each cutscene.
        intro = platform::make<IntroScreen>();
        intro->setVisible(false);
        shell->addChild(intro);
        // The shell hides the screen on "closeScreen" and shows the credits on "showIntroCredits".
        shell->reactions["closeScreen"] = [](platform::Event& e) {
            dynamic_cast<platform::DisplayObject*>(e.target())->setVisible(false);
        };
        // The credits start inside the dispatch of this command. After a skipped cutscene 6 the
        // shell has just hidden the screen on "closeScreen", so play() has to make it visible
        // again.
        shell->reactions["showIntroCredits"] = [this](platform::Event&) { play(IntroScreen::kCreditsNumber); };
    }
    void play(int n) {
        intro->setVisible(true);
        intro->showIntro(n);
    }
    // A clip added between frames shows frame k in the k-th frame after.
    void runToClipFrame(int frame) { runFrames(frame); }

    platform::Ref<IntroScreen> intro;
};

TEST_F(CutsceneTest, OpeningShowsSkipAtFrame96AndOpensTheMenuAtItsEnd) {
    play(0);
    EXPECT_FALSE(intro->backButton->visible());
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("cutscene0")) << "recorded when it starts";
    runToClipFrame(95);
    EXPECT_FALSE(intro->backButton->visible());
    runFrames(1);
    EXPECT_TRUE(intro->backButton->visible());
    // 96 frames have run, so 837 more reach frame 933, one short of the end at 934, where nothing
    // may have been sent yet.
    runFrames(934 - 97);
    EXPECT_TRUE(shell->commands().empty());
    runFrames(1);
    EXPECT_EQ(shell->commands(), (Commands{"closeScreen", "showStartScreen"}));
    EXPECT_FALSE(intro->visible());
    EXPECT_EQ(intro->introMC, nullptr);
    EXPECT_EQ(intro->numChildren(), 1) << "only the artwork is left";
}

TEST_F(CutsceneTest, WatchedToTheEndRecordsAndCountsOnceWhileASkipRecordsNothing) {
    struct Case {
        const char* why;
        int number;
        bool skip;
        bool watchedBefore;
        const char* store;
        const char* achievement;
        // Expected rise of the achievement's counter: 1 when a cutscene is first watched to its
        // end, 0 when it is skipped or was recorded before.
        int counted;
        Commands commands;
    };
    const Case cases[] = {
        {"cutscene 1 to its end", 1, false, false, "countForAch", "cinema", 1,
         {"closeScreen", "startGameAfterIntro", "showTutorTitleScreen"}},
        {"cutscene 1 skipped leads on the same way", 1, true, false, "countForAch", "cinema", 0,
         {"closeScreen", "startGameAfterIntro", "showTutorTitleScreen"}},
        {"cutscene 3 a second time counts nothing", 3, false, true, "countForAch", "cinema", 0,
         {"closeScreen", "showTitleScreen", "startLevel18"}},
        {"cutscene 7 to its end", 7, false, false, "countForDLC", "cop1", 1,
         {"checkAchDLC", "closeScreen", "startDLCAfterIntro", "showLevelScreenDLC"}},
        {"cutscene 8 again still refreshes the map", 8, false, true, "countForDLC", "cop1", 0,
         {"checkAchDLC", "closeScreen"}},
        {"cutscene 9 skipped sends no refresh", 9, true, false, "countForDLC", "cop1", 0, {"closeScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // gtest has already called SetUp() before the body and calls TearDown() once more after
        // it. The extra pair gives each row its own screen and shell, and relies on both being
        // repeatable.
        SetUp();
        std::string key = "cutscene" + std::to_string(c.number);
        if (c.watchedBefore) main::Cookie(c.store).put(key, platform::Value(1));
        int before = main::ach::db.at(c.achievement).cntCur;
        play(c.number);
        if (c.skip) {
            runFrames(10);
            tap(intro->backButton);
        } else {
            runToClipFrame(IntroScreen::row(c.number)->endFrame);
        }
        EXPECT_EQ(shell->commands(), c.commands);
        // A key stored beforehand stays, and otherwise an unskipped run has to write it: cutscene
        // 9 skipped gives false || false, so no key.
        EXPECT_EQ(main::Cookie(c.store).isKeyExist(key), c.watchedBefore || !c.skip);
        EXPECT_EQ(main::ach::db.at(c.achievement).cntCur - before, c.counted);
        TearDown();
    }
}

TEST_F(CutsceneTest, BridgeCutscenePlaysAtTwelveFramesAndRestoresTwentyFourBeforeTheCard) {
    std::vector<double> rateAtCommand;
    // Reads the rate at the moment the command arrives. A check after the run would not show
    // whether 24 was restored before or after the card was asked for.
    shell->reactions["showTitleScreen"] = [&](platform::Event&) { rateAtCommand.push_back(stage->frameRate()); };
    play(2);
    EXPECT_EQ(stage->frameRate(), 12);
    runToClipFrame(1938);
    EXPECT_EQ(shell->commands(), (Commands{"closeScreen", "showTitleScreen", "startLevel13"}));
    EXPECT_EQ(rateAtCommand, std::vector<double>{24});
}

TEST_F(CutsceneTest, EndingLeadsIntoTheCreditsWhichCloseAlone) {
    main::musicEnv::fadeTo("level20");
    play(6);
    EXPECT_EQ(main::musicEnv::curMusName, "final");
    tap(intro->backButton);
    EXPECT_EQ(shell->commands(), (Commands{"closeScreen", "showIntroCredits"}));
    EXPECT_EQ(intro->level, IntroScreen::kCreditsNumber);
    EXPECT_TRUE(intro->visible());
    runToClipFrame(650);
    EXPECT_EQ(shell->commands(), (Commands{"closeScreen", "showIntroCredits", "closeScreen"}));
    EXPECT_FALSE(main::Cookie("countForAch").isKeyExist("cutscene6"));
}

TEST_F(CutsceneTest, NoCutsceneClipOutlivesItsTurn) {
    struct Case {
        const char* why;
        std::function<void()> leave;  // what ends cutscene 6 before its end
        Commands after;               // a dropped cutscene sends nothing; the credits close alone
    };
    const Case cases[] = {
        {"another cutscene starts over it", [this] { play(IntroScreen::kCreditsNumber); }, {"closeScreen"}},
        {"the shell puts the screen away", [this] {
             intro->setVisible(false);
             intro->stopIntro();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        screens::GameState::setCensor(true);
        play(6);
        runFrames(100);
        c.leave();
        EXPECT_EQ(intro->censorMC, nullptr);
        // Whatever is left must be the artwork or the current clip. After stopIntro() there may be
        // no current clip, hence the null check below.
        for (int i = 0; i < intro->numChildren(); ++i) {
            auto clip = intro->getChildAt(i);
            EXPECT_TRUE(clip.get() == intro->view.get() || clip.get() == intro->introMC.get()) << clip->className();
        }
        if (intro->introMC) {
            EXPECT_EQ(intro->introMC->className(), "Intro99MC");
        }
        // With the 100 frames before, 1726 have passed since cutscene 6 began and the credits' 650
        // are long over, so a late command from either would be in the list.
        runFrames(1626);
        EXPECT_EQ(shell->commands(), c.after);
        EXPECT_FALSE(main::Cookie("countForAch").isKeyExist("cutscene6"));
        // Both rows share one fixture here, so the first row's "closeScreen" must not count
        // against the second, which expects nothing.
        shell->received.clear();
    }
}

TEST_F(CutsceneTest, CensorshipOverlayLiesBetweenTheCutsceneAndTheSkipButton) {
    screens::GameState::setCensor(true);
    play(3);
    ASSERT_NE(intro->censorMC, nullptr);
    // A higher child index is drawn on top, so 0, 1, 2 puts the overlay over the clip and leaves
    // the button's artwork uncovered.
    EXPECT_EQ(intro->getChildIndex(intro->introMC), 0);
    EXPECT_EQ(intro->getChildIndex(intro->censorMC), 1);
    EXPECT_EQ(intro->getChildIndex(intro->view), 2);
    tap(intro->backButton);
    EXPECT_EQ(intro->censorMC, nullptr);
    EXPECT_EQ(intro->numChildren(), 1);
    play(2);
    EXPECT_EQ(intro->censorMC, nullptr) << "the bridge cutscene has no overlay";
}

TEST_F(CutsceneTest, NestedClipsFollowTheFrameScripts) {
    play(4);
    runFrames(3);
    auto intro4 = intro->introMC;
    auto man = intro4->getChildByName("man");
    ASSERT_NE(man, nullptr);
    auto manClip = platform::as<platform::MovieClip>(man);
    EXPECT_FALSE(manClip->isPlaying()) << "stopped on frame 1";
    // 3 frames have run; 117 more reach frame 120, the last one on which the nested clip must
    // stand still.
    runFrames(121 - 3 - 1);
    EXPECT_FALSE(manClip->isPlaying());
    runFrames(1);
    EXPECT_TRUE(manClip->isPlaying()) << "set going at frame 121";
}

}  // namespace
