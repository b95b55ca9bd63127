#pragma once
// A stand-in of the level that hosts the curtain: the content package loaded, sounds recorded,
// a stage with a level clip, and the curtain built as the level builds it (texture from the
// library, 286 x 200 cloth of 10 x 10 points between -150 and 456, placed at (120, 20)).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/sounds.h"
#include "panels/verlet_props.h"
#include "physics/curtains.h"
#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "support/trace_capture.h"

namespace physics::test {

class CurtainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        recorder = &test_support::startHeadlessRun();
        main::sounds::init(480, 320);
        trace.emplace();
        level = platform::make<platform::Sprite>();
        stage->addChild(level);
        curtain = makeCurtain();
        curtain->setX(120);
        curtain->setY(20);
        level->addChild(curtain);
    }
    void TearDown() override { trace.reset(); }

    static platform::Ref<physics::Curtains> makeCurtain(int gridX = 10, int gridY = 10) {
        return platform::make<physics::Curtains>(platform::make<panels::curtainText>(0, 0), 286, 200, gridX,
                                                         gridY, -150, 456);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    std::size_t openSounds() const { return recorder->plays("curtainsOpeningS").size(); }
    // Stage point of a point of the curtain.
    double stageX(double localX) const { return 120 + localX; }
    double stageY(double localY) const { return 20 + localY; }

    platform::SoundRecorder* recorder = nullptr;
    std::optional<test_support::TraceCapture> trace;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<platform::Sprite> level;
    platform::Ref<physics::Curtains> curtain;
};

}  // namespace physics::test
