/*
 * Checks sound output at two levels: the arithmetic that scales raw samples, and the SoundMixer
 * statics that switch between SDL_mixer and a recorder. The fixture opens the mixer before a test
 * body and shuts it down afterwards, so its tests can ask SDL_mixer directly whether a voice is
 * playing. The last test makes the opening fail and drives playback from the virtual clock
 * instead. Mixer, sound library and clock are shared by the whole process, which is why the sound
 * folder is put back by hand.
 */
#include "platform/sound/sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/trace_capture.h"

using namespace platform;

namespace {

TEST(SoundGain, AmplifiesPansAndClampsSamples) {
    struct Row {
        std::vector<std::int16_t> in;
        int channels;
        float left, right;
        std::vector<std::int16_t> out;
        const char* why;
    };
    // In the second row 30000 * 1.5 is 45000, beyond 16 bits, so it stops at 32767. In the mono
    // row the factors 1.0 and 0.0 average to 0.5, so 1000 becomes 500.
    const Row rows[] = {
        {{1000, 1000}, 2, 2.0f, 0.5f, {2000, 500}, "each side its own factor"},
        {{30000, -30000, 100, -100}, 2, 1.5f, 1.5f, {32767, -32768, 150, -150}, "clamped, not wrapped"},
        {{1000, 1000}, 2, 0.0f, 0.0f, {0, 0}, "silence"},
        {{1000, -2000}, 1, 1.0f, 0.0f, {500, -1000}, "mono takes the mean"},
    };
    for (const Row& row : rows) {
        std::vector<std::int16_t> samples = row.in;
        // The count is of single samples over both channels, not of left-right pairs.
        applySoundGain(samples.data(), static_cast<int>(samples.size()), row.channels, row.left, row.right);
        EXPECT_EQ(samples, row.out) << row.why;
    }
}

// The real output path, on SDL's dummy audio driver (no device needed).
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundLibrary::instance().setDirectory(std::filesystem::path(MARKSMAN_SOURCE_DIR) / "content" / "sounds");
        quiet.emplace(test_support::TraceCapture::discard);
        // A skip here leaves out the test body but TearDown still runs, so shutdown has to cope
        // with an output that never opened.
        if (!SoundMixer::useSdlMixer()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        SoundMixer::shutdown();
        quiet.reset();
        SoundLibrary::instance().setDirectory("content/sounds");
    }
    std::optional<test_support::TraceCapture> quiet;
};

TEST_F(SdlMixerTest, PlaysStopsAndRunsOutOfChannelsThroughSdlMixer) {
    EXPECT_EQ(SoundMixer::recorder(), nullptr);
    auto sound = make<Sound>("shootSound");
    std::vector<Ref<SoundChannel>> channels;
    for (int i = 0; i < SoundMixer::kMaxChannels; ++i) {
        // Looping forever keeps a voice from ending by itself, so the channels stay taken until
        // one is stopped.
        channels.push_back(sound->play(i == 0 ? 100 : 0, Sound::kLoopForever, make<SoundTransform>(1.3, -1)));
        ASSERT_TRUE(channels.back());
        EXPECT_TRUE(Mix_Playing(channels.back()->voice())) << "voice " << i;
    }
    EXPECT_FALSE(sound->play());
    // Taken before the stop, so SDL_mixer can be asked about the same voice afterwards.
    const int voice = channels[3]->voice();
    channels[3]->stop();
    EXPECT_FALSE(Mix_Playing(voice));
    SoundMixer::update();
    EXPECT_EQ(SoundMixer::playingCount(), static_cast<std::size_t>(SoundMixer::kMaxChannels - 1));
    EXPECT_TRUE(sound->play()) << "the stopped voice is free again";
    SoundMixer::stopAll();
    // Given -1, Mix_Playing counts the playing channels of the whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerTest, ShutdownReturnsToTheRecorder) {
    ASSERT_TRUE(SoundMixer::useSdlMixer()) << "opening the output again replaces the first";
    auto channel = make<Sound>("clickSound")->play(0, Sound::kLoopForever);
    ASSERT_TRUE(channel);
    const int voice = channel->voice();
    channel->stop();
    SoundMixer::update();
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(Mix_Playing(voice));
    SoundMixer::shutdown();
    EXPECT_NE(SoundMixer::recorder(), nullptr);
    // A zero mask means the audio subsystem itself is down, not just the device closed.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A game without an audio device runs silent for as long as it runs: its sounds still end on
// the clock, but nothing is written down, so a long session does not grow with every play.
TEST(SilentGame, WithoutAnAudioDeviceSoundsEndOnTheClockAndNothingIsKept) {
    const char* previousDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite the storage getenv points to; afterwards the pointer
    // only tells whether the variable was set at all.
    const std::string keptDriver = previousDriver ? previousDriver : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    SoundLibrary::instance().setDirectory(std::filesystem::path(MARKSMAN_SOURCE_DIR) / "content" / "sounds");
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    Clock::instance().setMode(Clock::Mode::Virtual);

    ASSERT_FALSE(SoundMixer::useSdlMixer());
    SoundRecorder* recorder = SoundMixer::recorder();
    ASSERT_NE(recorder, nullptr);
    auto sound = make<Sound>("clickSound");
    int completions = 0;
    for (int k = 0; k < 50; ++k) {
        auto channel = sound->play();
        ASSERT_TRUE(channel);
        channel->setSoundTransform(make<SoundTransform>(0.5, 0));
        channel->addEventListener(Event::SOUND_COMPLETE, Listener([&completions](Event&) { ++completions; }, &completions));
        // A step just past the sound's length followed by an update gives one completion a round,
        // 50 in all, without real waiting.
        Clock::instance().advance(sound->length() + 1);
        SoundMixer::update();
    }
    EXPECT_EQ(completions, 50);
    EXPECT_TRUE(recorder->records().empty());
    EXPECT_TRUE(SoundMixer::useRecorder().keepsRecords()) << "a recorder asked for keeps its records";

    SoundMixer::shutdown();
    quiet.restore();
    SoundLibrary::instance().setDirectory("content/sounds");
    if (previousDriver) ::setenv("SDL_AUDIODRIVER", keptDriver.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
