/*
 * Drives the level-complete and game-over screens, and three timeline symbols, inside the
 * recording shell of ScreenTest. A test shows a screen, starts its animation, steps frames or taps
 * a button, then compares the commands that bubbled up, the music flag, the sounds and the clip's
 * frame with what is expected. Frames advance through runFrames, so the frame numbers below are
 * counts of its steps.
 */
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "screens/cover_clips.h"
#include "screens/result_screens.h"

using Commands = std::vector<std::string>;

namespace {

class ResultTest : public screens::testing::ScreenTest {};

TEST_F(ResultTest, ButtonsLeadByCampaignAndCloseLast) {
    struct Case {
        const char* why;
        bool mainCampaign;
        const char* button;  // "resume", "again", "back"
        Commands commands;
        bool musicPaused;
    };
    const Case cases[] = {
        {"resume in the main campaign: home hub", true, "resume", {"startLevel28", "closeLevelCompleteScreen"}, true},
        {"resume in the extra campaign: its map", false, "resume", {"showLevelScreenDLC", "closeLevelCompleteScreen"}, true},
        {"back after a failure, main campaign", true, "back", {"startLevel28", "closeGameOverScreen"}, true},
        {"back after a failure, extra campaign", false, "back", {"showLevelScreenDLC", "closeGameOverScreen"}, true},
        {"play again keeps the music", true, "again", {"resetLevel", "closeGameOverScreen"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row needs a new shell and a cleared recorder; otherwise the commands and clicks of
        // earlier rows would add up in the comparisons below.
        SetUp();
        screens::GameState::setInMainCampaign(c.mainCampaign);
        main::musicEnv::fadeTo("level5");
        // Held as a std::string so that == compares the text, not the pointers.
        std::string button = c.button;
        if (button == "resume") {
            auto screen = show<screens::LevelCompleteScreen>("LevelCompleteScreen");
            screen->playAnim();
            runFrames(3);
            EXPECT_TRUE(screen->mCompleteAnimMC->isPlaying());
            tap(screen->resumeButton);
        } else {
            auto screen = show<screens::GameOverScreen>("GameOverScreen");
            screen->playAnim();
            tap(button == "back" ? screen->playNoButton : screen->playButton);
        }
        // The comparison is ordered: the command that leads on must arrive before the one that
        // closes the screen.
        EXPECT_EQ(shell->commands(), c.commands);
        EXPECT_EQ(main::musicEnv::isplayed, !c.musicPaused);
        EXPECT_EQ(sounds(), Commands{"click1"});
        TearDown();
    }
}

TEST_F(ResultTest, AnimationHoldsItsTwentyThirdFrame) {
    auto screen = show<screens::GameOverScreen>("GameOverScreen");
    EXPECT_EQ(screen->mFailedAnimMC->currentFrame(), 1);
    screen->playAnim();
    // 40 steps run well past frame 23, so a clip that looped or played on would show another
    // frame.
    runFrames(40);
    EXPECT_EQ(screen->mFailedAnimMC->currentFrame(), 23);
    EXPECT_FALSE(screen->mFailedAnimMC->isPlaying());
}

TEST_F(ResultTest, CoversHoldBlackAndNotesLeaveTheirParent) {
    auto holder = platform::make<platform::Sprite>();
    shell->addChild(holder);
    auto cover = platform::createSymbolAs<platform::MovieClip>("introBlackScreenIn");
    auto bankNote = platform::createSymbol("paperBankCreditOnceMC");
    auto giftNote = platform::createSymbol("paperRateGiftMC");
    holder->addChild(cover);
    holder->addChild(bankNote);
    holder->addChild(giftNote);
    runFrames(72);
    EXPECT_EQ(cover->currentFrame(), 10);
    EXPECT_EQ(bankNote->parent(), nullptr) << "gone after its 72nd frame";
    EXPECT_EQ(giftNote->parent().get(), holder.get());
    // 72 steps plus these 10 make the 82 that giftNote needs.
    runFrames(10);
    EXPECT_EQ(giftNote->parent(), nullptr) << "gone after its 82nd frame";
    // The one child left is the cover, which holds its frame instead of leaving.
    EXPECT_EQ(holder->numChildren(), 1);
}

}  // namespace
