// Cost of the game's sound services on the headless recorder: one effect play by name (a
// transform and a channel per play), one positional play, and a whole music cross-fade.

#include <benchmark/benchmark.h>

#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/core/clock.h"
#include "platform/display/sprite.h"
#include "platform/events/timer.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"

namespace {

void setUp() {
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::SoundLibrary::instance().setDirectory("content/sounds");
    platform::SoundMixer::useRecorder();
    main::sounds::init(480, 320);
}

void BM_PlayEffectByName(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        main::sounds::PlaySnd("click1");
        state.PauseTiming();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::recorder()->clearRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayEffectByName);

void BM_PlayPositionalEffect(benchmark::State& state) {
    setUp();
    auto layer = platform::make<platform::Sprite>();
    layer->setX(200);
    auto source = platform::make<platform::Sprite>();
    source->setX(140);
    source->setY(120);
    layer->addChild(source);
    for (auto _ : state) {
        main::sounds::PlaySnd("carHit", 1, source);
        state.PauseTiming();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::recorder()->clearRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayPositionalEffect);

// A change of track and the 19 timer ticks of its fade.
void BM_MusicCrossFade(benchmark::State& state) {
    setUp();
    main::musicEnv::init();
    main::musicEnv::volFadeSpeed = 0.05;
    main::musicEnv::vol = 0.7;
    const char* tracks[] = {"level20", "map"};
    int next = 0;
    for (auto _ : state) {
        main::musicEnv::fadeTo(tracks[next]);
        next ^= 1;
        main::musicEnv::vol = next ? 0.6 : 0.7;
        while (main::musicEnv::timerVolFader->running()) {
            platform::Clock::instance().advance(10);
            platform::Timer::runDue();
        }
        state.PauseTiming();
        platform::SoundMixer::recorder()->clearRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MusicCrossFade);

}  // namespace
