// A racing frame of each race level (Levels 21 and 22, loaded from the content package as the
// shell loads them): the whole stage frame (the cars' steering and impulses, the level's rules,
// the toolkit's world step and clips following bodies, timelines) against Box2D's own step of
// the same world in the same frames, read from Box2D's profile. The counter "ratio" is frame
// time over Box2D step time. The light's 100 frames before the start are run untimed; each
// level starts with a fresh tween engine, as in the other level benchmarks, so no tween of an
// earlier level is updated in its frames. Tracing is off (a silent sink), so the diagnostic
// lines the cars write cost no output.
//
// Instruction counts of the racing frames alone:
//   valgrind --tool=callgrind --toggle-collect='*timeRacingFrames*' bench_levels_race_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>
#include <type_traits>
#include <utility>

#include <box2d/b2_world.h>

#include "level_bench.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "platform/math.h"
#include "platform/sound_mixer.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/trace.h"

namespace {

constexpr int kLightFrames = 100;
constexpr int kRacingFrames = 300;

struct RaceTimes {
    double frameSeconds = 0;
    double stepSeconds = 0;
    long frames = 0;
};

// The timed part: whole stage frames, each against the Box2D step it contains.
[[gnu::noinline]] void timeRacingFrames(platform::Stage& stage, kit::World& level, RaceTimes& times) {
    for (int i = 0; i < kRacingFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        stage.runFrame();
        times.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.stepSeconds += level.b2world()->GetProfile().step / 1000.0;
        ++times.frames;
    }
}

template <class Level>
void RaceFrame(benchmark::State& state, const char* name) {
    if (!bench_levels::prepareLevel(state)) return;
    platform::SoundMixer::useRecorder();
    platform::TraceSink previousSink = platform::setTraceSink([](std::string_view) {});
    RaceTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        bench_levels::prepareLevel(state);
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
        timeRacingFrames(*stage, *level, times);
        state.PauseTiming();
        holder->removeChild(level);
        state.ResumeTiming();
    }
    platform::setTraceSink(std::move(previousSink));
    state.counters["frame_us"] = times.frameSeconds / times.frames * 1e6;
    state.counters["box2d_step_us"] = times.stepSeconds / times.frames * 1e6;
    state.counters["ratio"] = times.frameSeconds / times.stepSeconds;
}

void Level21RacingFrame(benchmark::State& state) { RaceFrame<levels::Level21>(state, "Level21"); }
void Level22RacingFrame(benchmark::State& state) { RaceFrame<levels::Level22>(state, "Level22"); }

}  // namespace

BENCHMARK(Level21RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level22RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
