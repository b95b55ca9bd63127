// The story cutscenes never look frozen: played as the player sees them and rendered, the picture
// above the caption band changes visibly at least every few seconds, in every shot.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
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

int changedPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int difference = 0;
        for (int shift : {0, 8, 16})
            difference += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        if (difference > kTolerance) ++changed;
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

INSTANTIATE_TEST_SUITE_P(Stories, StoryMotionTest, ::testing::Range(0, kStories),
                         [](const ::testing::TestParamInfo<int>& info) { return "Intro" + std::to_string(info.param) + "MC"; });

}  // namespace
