// The shell's achievement pop-up over many frames: hidden, its picture rests on frame 1 and
// keeps the art it built; an achievement won shows that achievement's picture and holds it.

#include <gtest/gtest.h>

#include "main/ach.h"
#include "main/ach_info.h"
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

}  // namespace
