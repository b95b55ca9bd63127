#pragma once
// The per-run state a headless game depends on, put back to its start for each test: the
// virtual clock at 0, a fresh tween engine, and the game's sounds recorded instead of played.

#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "tween/tween_plus.h"

namespace test_support {

inline platform::SoundRecorder& startHeadlessRun() {
    tween::resetEngine();
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::Clock::instance().reset();
    platform::SoundLibrary::instance().setDirectory(MARKSMAN_SOURCE_DIR "/content/sounds/game");
    return platform::SoundMixer::useRecorder();
}

// Runs frames as the desktop loop does: the stage, then the mixer.
inline void runFrames(platform::Stage& stage, int n) {
    for (int i = 0; i < n; ++i) {
        stage.runFrame();
        platform::SoundMixer::update();
    }
}

}  // namespace test_support
