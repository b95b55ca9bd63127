/*
 * Checks the achievements screen against the real achievement table, using the simple symbols from
 * ach_symbols.h. Each test first sets the unlocks it wants, then builds the screen under a shell
 * sprite, and reads the badge and description frames or listens on the shell for the close
 * command. Clicks are made in two ways: dispatched directly to a clip, or queued as pointer input
 * on the stage so that hit testing takes part.
 */
#include "main/ach_screen.h"

#include <gtest/gtest.h>

#include "ach_symbols.h"
#include "audio_fixture.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "save_fixture.h"

using main::ach;
using main::achScreen;

namespace {

class AchScreenTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        main::testing::addAchievementSymbols();
        main::sounds::init(480, 320);
        ach::db.clear();
        // No pop-up is given, so the unlocks made in these tests have no panel to show.
        ach::init("myAch", nullptr);
        ach::loadAchFromCookie();
        stage = platform::make<platform::Stage>();
        shell = platform::make<platform::Sprite>();
        stage->addChild(shell);
    }

    // What the shell does on "showAchScreen".
    platform::Ref<achScreen> show() {
        auto screen = platform::createSymbolAs<achScreen>("achScreen");
        shell->addChild(screen);
        screen->updateButtonActions();
        return screen;
    }
    static void tap(const platform::Ref<platform::MovieClip>& clip) {
        // Sends the click to the clip itself, so its position and artwork play no part; the last
        // test covers those.
        clip->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }

    main::testing::SaveFolder saves;
    platform::Ref<platform::Stage> stage;
    platform::Ref<platform::Sprite> shell;
};

}  // namespace

TEST_F(AchScreenTest, FreshInstallationShowsEveryBadgeLocked) {
    auto screen = show();
    // Badges are numbered from 1 but achAch from 0. Frame 2 is the locked picture and frame 1 the
    // unlocked one.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(screen->achAch[k - 1]->currentFrame(), 2) << "badge " << k;
    // Frames 1 to 14 describe the badges, and frame 15 stands for none chosen yet.
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 15);
}

TEST_F(AchScreenTest, UnlockedBadgesShowTheirFirstFrameInTableOrder) {
    ach::getAch("lev1");
    ach::setAchCnt("cinema", 6);
    ach::getAch("interrog");
    ach::getAch("cop3");  // shown on the other campaign's map, not here
    auto screen = show();
    for (int k = 1; k <= 14; ++k) {
        // lev1, cinema and interrog are the 1st, 11th and 14th names of the table. cop3 is 17th,
        // past the fourteen badges, so its unlock must change none of them.
        bool unlocked = k == 1 || k == 11 || k == 14;
        EXPECT_EQ(screen->achAch[k - 1]->currentFrame(), unlocked ? 1 : 2) << "badge " << k;
    }
}

TEST_F(AchScreenTest, TappingABadgeShowsItsDescriptionLockedOrNot) {
    auto screen = show();
    // Index 2 is badge 3, hence description frame 3. The store is fresh, so this badge is locked
    // and still has to answer.
    tap(screen->achAch[2]);
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 3);
    tap(screen->achAch[6]);
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 7);
    tap(screen->backButtonAch);
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 7) << "the back button is not a badge";
}

TEST_F(AchScreenTest, BackButtonClicksAndAsksTheShellToClose) {
    auto screen = show();
    std::vector<std::string> commands;
    // The listener sits on the shell, the screen's parent, so the test passes only if the command
    // gets beyond the screen itself.
    shell->addEventListener(events::GameEvent::CLOSE_ACH_SCREEN,
                            platform::Listener([&](platform::Event& e) { commands.push_back(e.type()); }, &commands));
    tap(screen->backButtonAch);
    EXPECT_EQ(commands, std::vector<std::string>{"closeAchScreen"});
    auto clicks = recorder->plays("clickBetSound");
    // Stops the test here if no click was recorded, since the next line reads the first entry.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].volume, 0.9);
}

TEST_F(AchScreenTest, TapsOnTheStageReachTheBadgesAndTheBackButton) {
    auto screen = show();
    std::vector<std::string> commands;
    shell->addEventListener(events::GameEvent::CLOSE_ACH_SCREEN,
                            platform::Listener([&](platform::Event& e) { commands.push_back(e.type()); }, &commands));
    auto tapAt = [&](double x, double y) {
        // Press and release are both queued before a single frame, which has to turn them into one
        // click.
        stage->queuePointerDown(1, x, y);
        stage->queuePointerUp(1, x, y);
        stage->runFrame();
    };
    // Badge K sits at (30 K, 100) with a 30-point square.
    tapAt(30 * 5 + 10, 110);
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 5);
    // x = 385 lies near the right edge of badge 12, which covers 360 to 390, so a neighbour
    // answering instead would show.
    tapAt(30 * 12 + 25, 125);
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 12);
    tapAt(300, 20);  // empty space
    EXPECT_EQ(screen->achDescrMC->currentFrame(), 12);
    EXPECT_TRUE(commands.empty());
    // The button's square runs from 20 to 50 both ways. Until this tap no close command may have
    // been sent.
    tapAt(25, 25);  // the back button at (20, 20)
    EXPECT_EQ(commands, std::vector<std::string>{"closeAchScreen"});
}
