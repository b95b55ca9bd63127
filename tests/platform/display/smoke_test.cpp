/*
 * Builds a stage with one clip, runs a frame and expects clip frame 1.
 */
#include <gtest/gtest.h>

#include "platform/movie_clip.h"
#include "platform/stage.h"

TEST(DisplaySmoke, Builds) {
    auto stage = platform::make<platform::Stage>();
    auto clip = platform::make<platform::MovieClip>();
    stage->addChild(clip);
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}
