#pragma once
// A headless audio set-up for tests: the recorder as output, the virtual clock at 0, and the
// game's sound recipes as the sound library.

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/events/timer.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"

namespace main::testing {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        platform::SoundLibrary::instance().setDirectory(MARKSMAN_SOURCE_DIR "/content/sounds/game");
        recorder = &platform::SoundMixer::useRecorder();
    }

    // Moves the virtual clock on and lets due timers fire, as the frame loop does.
    void advance(double milliseconds) {
        platform::Clock::instance().advance(milliseconds);
        platform::Timer::runDue();
        platform::SoundMixer::update();
    }

    platform::SoundRecorder* recorder = nullptr;
};

}  // namespace main::testing
