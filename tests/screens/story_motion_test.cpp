// The story cutscenes never look frozen: played as the player sees them and rendered, the picture
// above the caption band changes visibly at least every few seconds, in every shot, and within
// every few seconds of play a good share of it changes (a walk, a cut to another shot, a camera
// that moves), not only a waving arm or a mouth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"
#include "render/renderer.h"
#include "screen_fixture.h"

namespace {

constexpr int kStories = 10;
constexpr int kCaptionTop = 282;
// Frames between the images compared: few, so that a creep of a fraction of a pixel a frame stays
// under the tolerance below.
constexpr int kStep = 2;
// A change a player sees: this many pixels differ by more than the tolerance (the sum of the
// channels' differences). The tolerance is high, so a slow creep (a fraction of a pixel between
// the images compared, which only shades the edges) does not count: a step, a gesture, a flap or
// a car going by does.
constexpr int kTolerance = 120;
constexpr int kSeenChange = 40;
// The longest a shot may hold still: three seconds at 24 frames a second.
constexpr int kLongestStill = 72;

// Within any stretch of this many seconds of play, at least this share of the picture changes.
constexpr double kLongestHold = 4.0;
constexpr double kLeastShareChanged = 0.025;
// The frame rate each story plays at: the bridge story runs at half the game's rate.
int storyFrameRate(int story) { return story == 2 ? 12 : 24; }

// A pixel counts as changed in the share above when its channels differ by this much in sum: low,
// so that a figure moving in a dim room at night counts as well as one in daylight.
constexpr int kShareTolerance = 48;

int changedPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance = kTolerance) {
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int difference = 0;
        for (int shift : {0, 8, 16})
            difference += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        if (difference > tolerance) ++changed;
    }
    return changed;
}

class StoryMotionTest : public screens::testing::ScreenTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<std::uint32_t> image() {
        renderer.render(*stage, 0x000000);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(renderer.width() * kCaptionTop));
        for (int y = 0; y < kCaptionTop; ++y)
            for (int x = 0; x < renderer.width(); ++x) pixels.push_back(renderer.pixel(x, y));
        return pixels;
    }

    render::Renderer renderer{1};
};

// One story a test, so that they run side by side.
TEST_P(StoryMotionTest, NoShotHoldsStillForMoreThanThreeSeconds) {
    const std::string name = "Intro" + std::to_string(GetParam()) + "MC";
    auto clip = platform::createSymbolAs<platform::MovieClip>(name);
    ASSERT_TRUE(clip) << "no cutscene " << name;
    shell->addChild(clip);
    std::vector<std::uint32_t> before = image();
    int stillSince = clip->currentFrame();
    std::ostringstream still;
    while (clip->currentFrame() + kStep <= clip->totalFrames()) {
        const int target = clip->currentFrame() + kStep;
        for (int guard = 0; clip->currentFrame() < target && guard < 4 * kStep; ++guard) runFrames(1);
        ASSERT_EQ(clip->currentFrame(), target) << "the cutscene plays on";
        std::vector<std::uint32_t> now = image();
        if (changedPixels(before, now) >= kSeenChange) {
            if (target - kStep - stillSince > kLongestStill) still << " frames " << stillSince << ".." << target - kStep << ";";
            stillSince = target;
        }
        before = std::move(now);
    }
    if (clip->totalFrames() - stillSince > kLongestStill) still << " frames " << stillSince << ".." << clip->totalFrames() << ";";
    EXPECT_EQ(still.str(), "") << name << " holds still for more than " << kLongestStill << " frames";
}

// An arm that waves or a mouth that talks changes a few hundred pixels: a shot held that long on
// such a picture reads as frozen.
TEST_P(StoryMotionTest, EveryFewSecondsAGoodShareOfThePictureChanges) {
    const std::string name = "Intro" + std::to_string(GetParam()) + "MC";
    auto clip = platform::createSymbolAs<platform::MovieClip>(name);
    ASSERT_TRUE(clip) << "no cutscene " << name;
    shell->addChild(clip);
    const int hold = static_cast<int>(kLongestHold * storyFrameRate(GetParam()));
    std::deque<std::pair<int, std::vector<std::uint32_t>>> recent;  // (frame, image), every kStep frames
    recent.emplace_back(clip->currentFrame(), image());
    // The stretches of play (merged where they overlap) over which too little of the picture changed.
    std::vector<std::pair<int, int>> held;
    double leastShare = 1;
    while (clip->currentFrame() + kStep <= clip->totalFrames()) {
        const int target = clip->currentFrame() + kStep;
        for (int guard = 0; clip->currentFrame() < target && guard < 4 * kStep; ++guard) runFrames(1);
        ASSERT_EQ(clip->currentFrame(), target) << "the cutscene plays on";
        recent.emplace_back(target, image());
        if (target - recent.front().first < hold) continue;
        while (target - recent.front().first > hold) recent.pop_front();
        const auto& [from, then] = recent.front();
        const double share =
            static_cast<double>(changedPixels(then, recent.back().second, kShareTolerance)) / static_cast<double>(then.size());
        leastShare = std::min(leastShare, share);
        if (share >= kLeastShareChanged) continue;
        if (!held.empty() && from <= held.back().second) held.back().second = target;
        else held.emplace_back(from, target);
    }
    std::ostringstream stretches;
    for (const auto& [from, to] : held) stretches << " frames " << from << ".." << to << ";";
    EXPECT_EQ(stretches.str(), "") << name << ": less than " << kLeastShareChanged * 100 << "% of the picture changes within "
                                   << kLongestHold << " s (least " << leastShare * 100 << "%)";
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryMotionTest, ::testing::Range(0, kStories),
                         [](const ::testing::TestParamInfo<int>& info) { return "Intro" + std::to_string(info.param) + "MC"; });

}  // namespace
