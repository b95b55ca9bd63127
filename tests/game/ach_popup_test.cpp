// The shell's achievement pop-up over many frames: hidden, its picture rests on frame 1 and
// keeps the art it built; an achievement won shows that achievement's picture and holds it.

#include <gtest/gtest.h>

#include "main/ach.h"
#include "main/ach_info.h"
#include "panels/speech_panel.h"
#include "platform/display/shape.h"
#include "shell_fixture.h"

namespace {

using game::testing::ShellTest;

class AchPopupTest : public ShellTest {
protected:
    platform::Ref<platform::MovieClip> picture() const {
        return platform::as<main::achInfo>(shell->achInfoClip)->achObj->child<platform::MovieClip>("achPic");
    }
    // The picture's children, bottom first: the same objects while nothing rebuilds it.
    std::vector<platform::Ref<platform::DisplayObject>> shown() const {
        std::vector<platform::Ref<platform::DisplayObject>> children;
        for (int i = 0; i < picture()->numChildren(); ++i) children.push_back(picture()->getChildAt(i));
        return children;
    }
};

TEST_F(AchPopupTest, TheHiddenPictureRestsOnItsFirstFrameThroughALevel) {
    shell->startAtLevel(5);
    ASSERT_TRUE(loader().levelArt);
    ASSERT_TRUE(picture());
    EXPECT_EQ(picture()->className(), main::achInfo::kPictureSymbol);
    frames(1);
    const auto firstArt = shown();
    ASSERT_FALSE(firstArt.empty());
    for (int frame = 2; frame <= 60; ++frame) {
        frames(1);
        ASSERT_FALSE(shell->achInfoClip->visible()) << "frame " << frame;
        ASSERT_EQ(picture()->currentFrame(), 1) << "frame " << frame;
        ASSERT_FALSE(picture()->isPlaying()) << "frame " << frame;
        ASSERT_EQ(shown(), firstArt) << "the picture rebuilt its art on frame " << frame;
    }
}

TEST_F(AchPopupTest, AnAchievementWonShowsItsPictureAndHoldsIt) {
    shell->startAtLevel(5);
    frames(30);
    ASSERT_TRUE(main::ach::getAch("hunt"));
    frames(1);
    ASSERT_TRUE(shell->achInfoClip->visible());
    EXPECT_EQ(picture()->currentFrameLabel(), "hunt");
    const auto art = shown();
    ASSERT_FALSE(art.empty());
    // Fading in and standing for four seconds: the same picture throughout.
    for (int frame = 2; frame <= 90; ++frame) {
        frames(1);
        ASSERT_EQ(picture()->currentFrameLabel(), "hunt") << "frame " << frame;
        ASSERT_EQ(shown(), art) << "frame " << frame;
    }
    EXPECT_TRUE(shell->achInfoClip->visible());
}

// Where the pop-up shows: along the top, or below a talk panel the screen shows there, but never
// pushed out of the view.
TEST_F(AchPopupTest, APopUpStandsBelowATalkPanelAlongTheTopAndStaysInView) {
    struct Row {
        const char* what;
        platform::Rectangle panel;  // empty: no panel
        bool hiddenPart;            // a hidden part below the panel (its answer bubbles)
        double y;                   // where the pop-up's drawing stands; below 0: its place
        const char* achievement;    // one not yet won in this run
    };
    constexpr double kItsPlace = -1;
    const Row rows[] = {
        {"no panel", {}, false, kItsPlace, "hunt"},
        {"a panel along the top", {90, 4, 300, 75}, false, 4 + 75 + game::Main::kAchievementPopupGap, "xgames"},
        {"its hidden bubbles take no room", {90, 4, 300, 75}, true, 4 + 75 + game::Main::kAchievementPopupGap, "misog"},
        {"a panel beside the pop-up's place", {300, 4, 130, 75}, false, kItsPlace, "testar"},
        {"a panel down to the foot: along the top", {20, 0, 440, 300}, false, kItsPlace, "lev1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        start();
        shell->startAtLevel(5);
        frames(2);
        if (row.panel.width > 0) {
            auto panel = platform::make<panels::SpeechPanel>();
            auto plate = platform::make<platform::Shape>();
            plate->graphics().beginFill(0);
            plate->graphics().drawRect(row.panel.x, row.panel.y, row.panel.width, row.panel.height);
            panel->addChild(plate);
            if (row.hiddenPart) {
                auto bubble = platform::make<platform::Shape>();
                bubble->graphics().beginFill(0xffffff);
                bubble->graphics().drawRect(row.panel.x + 100, row.panel.bottom() + 4, 40, 30);
                bubble->setVisible(false);
                panel->addChild(bubble);
            }
            ASSERT_TRUE(loader().levelArt);
            platform::as<platform::DisplayObjectContainer>(loader().levelArt)->addChild(panel);
        }
        ASSERT_TRUE(main::ach::getAch(row.achievement));
        frames(1);
        const platform::Rectangle popUp = shell->achInfoClip->getBounds(stage.get());
        const platform::Rectangle drawn = shell->achInfoClip->getBounds(shell->achInfoClip.get());
        EXPECT_NEAR(popUp.y, row.y == kItsPlace ? game::Main::kAchievementPopupY + drawn.y : row.y, 1e-9);
        EXPECT_NEAR(popUp.x, game::Main::kAchievementPopupX + drawn.x, 1e-9);
        EXPECT_LE(popUp.bottom(), 320);
    }
}

}  // namespace
