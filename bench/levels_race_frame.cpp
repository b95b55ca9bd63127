// A racing frame of each race level (Levels 21 and 22, loaded from the content package as the
// shell loads them): the whole stage frame (the cars' steering and impulses, the level's rules,
// the toolkit's world step and clips following bodies, timelines) against Box2D's own step of
// the same world in the same frames, read from Box2D's profile. The counter "ratio" is frame
// time over Box2D step time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <box2d/b2_world.h>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "platform/clock.h"
#include "platform/math.h"
#include "platform/sound_mixer.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/trace.h"

namespace {

constexpr int kLightFrames = 100;
constexpr int kRacingFrames = 300;

bool loadContent() {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    return loaded;
}

template <class Level>
void RaceFrame(benchmark::State& state, const char* name) {
    if (!loadContent()) {
        state.SkipWithError("content package did not load");
        return;
    }
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::SoundMixer::useRecorder();
    double frameSeconds = 0, stepSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::math::seedRandom(2);
        auto stage = platform::make<platform::Stage>(480, 320);
        auto holder = platform::make<platform::Sprite>();
        stage->addChild(holder);
        auto level = platform::createSymbolAs<Level>(name);
        if constexpr (std::is_same_v<Level, levels::Level21>) level->CAR2_SEL = true;
        holder->addChild(level);
        for (int i = 0; i < kLightFrames; ++i) stage->runFrame();
        if constexpr (std::is_same_v<Level, levels::Level22>) level->BOOL_BUTT_GAS = true;
        state.ResumeTiming();
        for (int i = 0; i < kRacingFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            stage->runFrame();
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            stepSeconds += level->b2world()->GetProfile().step / 1000.0;
            ++frames;
        }
        state.PauseTiming();
        holder->removeChild(level);
        state.ResumeTiming();
    }
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["box2d_step_us"] = stepSeconds / frames * 1e6;
    state.counters["ratio"] = frameSeconds / stepSeconds;
}

void Level21RacingFrame(benchmark::State& state) { RaceFrame<levels::Level21>(state, "Level21"); }
void Level22RacingFrame(benchmark::State& state) { RaceFrame<levels::Level22>(state, "Level22"); }

}  // namespace

BENCHMARK(Level21RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level22RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
