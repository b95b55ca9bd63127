/*
 * Drives title cards frame by frame against the fixture's shell and stage, then checks what the
 * player sees and what the shell is told. A card is shown by index and prepares while frames run,
 * its bar following the pre-render clip; at the clip's last frame it puts the frame rate back and
 * sends its commands. Tests that try several cards call SetUp and TearDown around each pass, so
 * one card's commands, music and rate are not carried into the next.
 */
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "screens/title_screen.h"
#include "support/trace_capture.h"

using screens::TitleScreen;
using Commands = std::vector<std::string>;

namespace {

class TitleTest : public screens::testing::ScreenTest {
protected:
    // What the shell does on "showTitleScreen": a new card, inserted, then showTitle.
    platform::Ref<TitleScreen> showCard(int index) {
        auto card = show<TitleScreen>("TitleScreen");
        card->showTitle(index);
        return card;
    }
    // Plays the shell's part on closeScreen by hiding the card that sent it; install it before
    // running the frames that finish the card.
    void hideOnClose() {
        shell->reactions["closeScreen"] = [](platform::Event& e) {
            dynamic_cast<platform::DisplayObject*>(e.target())->setVisible(false);
        };
    }
};

TEST_F(TitleTest, BarFollowsThePreRenderClipInPercent) {
    struct Case {
        int current, total, bar;
    };
    // The result is cut down, not rounded: 1 of 101 is 0.99 percent and gives 0, while 1 of 48 is
    // 2.08 and gives 2.
    const Case cases[] = {{1, 48, 2}, {24, 48, 50}, {48, 48, 100}, {1, 1, 100}, {1, 101, 0}, {37, 100, 37}};
    for (const Case& c : cases) EXPECT_EQ(TitleScreen::barFrame(c.current, c.total), c.bar) << c.current << "/" << c.total;

    auto card = showCard(0);
    const int total = card->cacheMC->totalFrames();
    runFrames(1);
    EXPECT_EQ(card->loadBarMC->currentFrame(), TitleScreen::barFrame(1, total)) << "the clip's first frame";
    // One frame has already run, so this brings the count to total / 2: with 48 frames, 1 + 23 =
    // 24, which is 50 percent. An odd total would fall short of 50.
    runFrames(total / 2 - 1);
    EXPECT_EQ(card->loadBarMC->currentFrame(), 50) << "half way";
}

// The title is read while the bar fills: every card, at the rate it prepares at, stands for two
// seconds or more before it tells the shell it has finished.
TEST_F(TitleTest, EveryCardStandsLongEnoughToBeRead) {
    for (int index = 0; index <= 25; ++index) {
        SCOPED_TRACE(index);
        SetUp();
        hideOnClose();
        auto card = showCard(index);
        // Read after showTitle, which may raise the rate, and before the finish, which sets it to
        // 24.
        const double rate = stage->frameRate();
        int frames = 0;
        while (shell->commands().empty() && frames < 1000) {
            runFrames(1);
            ++frames;
        }
        // At 48 frames a second this needs at least 96 frames, at 24 at least 48.
        EXPECT_GE(frames / rate, 2.0) << "seconds the title stands";
        TearDown();
    }
}

TEST_F(TitleTest, CardEndsWithMusicRateAndCommandsInOrder) {
    struct Case {
        const char* why;
        int index;
        double rateWhilePreparing;
        const char* music;  // null: left alone
        double volume;
    };
    const Case cases[] = {
        {"first mission", 0, 48, "level1", 0.7}, {"index 7 plays the third level's track", 7, 48, "level3", 0.7},
        {"index 5 keeps the map's music", 5, 48, nullptr, 0}, {"index 15 at half volume", 15, 48, "level16", 0.5},
        {"index 18 at full volume", 18, 48, "level19", 1},   {"training range keeps the rate", 20, 24, "training", 0.5},
        {"last extra mission", 25, 48, "level19", 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        hideOnClose();
        main::musicEnv::fadeTo("map");
        // No row expects 0.6, so a volume left alone can't be mistaken for one the card set.
        main::musicEnv::vol = 0.6;
        std::vector<double> rateAtFinish;
        // Samples the rate inside the command itself, so the single 24 expected below shows that
        // the rate is back before titleFinished goes out, and that it goes out once.
        shell->reactions["titleFinished"] = [&](platform::Event&) { rateAtFinish.push_back(stage->frameRate()); };
        auto card = showCard(c.index);
        // Frames count from 1 and indexes from 0, so index 25 stands on frame 26.
        EXPECT_EQ(card->titleTextMC->currentFrame(), c.index + 1);
        EXPECT_EQ(stage->frameRate(), c.rateWhilePreparing);
        // Stops one frame short to pin the finish to the clip's last frame. The total is read now
        // because cacheMC is null once the card has finished.
        runFrames(card->cacheMC->totalFrames() - 1);
        EXPECT_TRUE(shell->commands().empty());
        runFrames(1);
        EXPECT_EQ(shell->commands(), (Commands{"titleFinished", "closeScreen"}));
        EXPECT_EQ(rateAtFinish, std::vector<double>{24});
        EXPECT_EQ(card->loadBarMC->currentFrame(), 100);
        EXPECT_EQ(card->cacheMC, nullptr);
        EXPECT_EQ(main::musicEnv::curMusName, c.music ? c.music : "map");
        EXPECT_DOUBLE_EQ(main::musicEnv::vol, c.music ? c.volume : 0.6);
        runFrames(60);
        EXPECT_EQ(shell->commands().size(), 2u) << "a hidden card sends nothing more";
        TearDown();
    }
}

TEST_F(TitleTest, TrainingCardPreparesAtTheRateItFindsAndExtraMissionsShareOneClip) {
    hideOnClose();
    // 30 is neither the fast rate of 48 nor the closing rate of 24, so it shows both that the
    // training card leaves the rate alone at first and that it ends on 24.
    stage->setFrameRate(30);
    auto training = showCard(TitleScreen::kTrainingIndex);
    EXPECT_EQ(stage->frameRate(), 30);
    runFrames(training->cacheMC->totalFrames());
    EXPECT_EQ(shell->commands(), (Commands{"titleFinished", "closeScreen"}));
    EXPECT_EQ(stage->frameRate(), 24);
    EXPECT_STREQ(TitleScreen::row(TitleScreen::kTrainingIndex).cacheClip, "cacheContainer1MC");
    for (int index = 21; index <= 25; ++index) EXPECT_STREQ(TitleScreen::row(index).cacheClip, "cacheContainer11MC");
    EXPECT_STREQ(TitleScreen::row(9).cacheClip, "cacheContainer11MC");
}

TEST_F(TitleTest, CardWithoutAPreRenderClipWaitsQuietlyAndForgetsItsFrameListenerOffStage) {
    // Just below and just above the valid range 0 to 25, then far outside it.
    for (int index : {-1, 26, 1000}) {
        SCOPED_TRACE(index);
        SetUp();
        test_support::TraceCapture trace;
        auto card = showCard(index);
        EXPECT_EQ(card->cacheMC, nullptr);
        EXPECT_EQ(stage->frameRate(), 24) << "no preparation, no fast frames";
        runFrames(30);
        EXPECT_FALSE(trace.contains("[error]")) << trace.lines().back();
        EXPECT_TRUE(shell->commands().empty());
        // Counted right before the removal and compared by difference, since other objects may be
        // listening for frames too.
        std::size_t listeners = platform::EventDispatcher::broadcastListenerCount(platform::Event::ENTER_FRAME);
        shell->removeChild(card);
        EXPECT_EQ(platform::EventDispatcher::broadcastListenerCount(platform::Event::ENTER_FRAME), listeners - 1);
        trace.restore();
        TearDown();
    }
}

}  // namespace
