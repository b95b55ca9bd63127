// The whole stage frame of a level (input, timelines, enterFrame with the level's rules and the
// toolkit's world step, frame scripts, exitFrame, timers) against Box2D's own step of the same
// world in the same frames, read from Box2D's profile. Each frame is timed from outside, so the
// platform's fixed per-frame work (display-list walks, event dispatch, clips following bodies)
// is in the frame and nowhere in the step. Counters: frame_us, box2d_step_us and their ratio.
//
// Scenes: Level 1 standing (every body kept awake, as while the figure's pins move), Level 4
// 12 s into its timetable while two cars drive, and the racing frames of Levels 21 and 22.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <type_traits>

#include "bench_content.h"
#include "content/content.h"
#include "kit/world.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "levels/level4.h"
#include "platform/clock.h"
#include "platform/math.h"
#include "platform/sound_mixer.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "tween/tween_plus.h"

namespace {

constexpr int kMeasuredFrames = 300;

bool loadContent() {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    return loaded;
}

struct Totals {
    double frameSeconds = 0;
    double stepSeconds = 0;
    long frames = 0;

    void measure(platform::Stage& stage, kit::World& level) {
        const auto start = std::chrono::steady_clock::now();
        stage.runFrame();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stepSeconds += level.b2world()->GetProfile().step / 1000.0;
        ++frames;
    }
    void report(benchmark::State& state) const {
        if (!frames || stepSeconds <= 0) return;
        state.counters["frame_us"] = frameSeconds / frames * 1e6;
        state.counters["box2d_step_us"] = stepSeconds / frames * 1e6;
        state.counters["ratio"] = frameSeconds / stepSeconds;
    }
};

// One scene per iteration: set up (untimed), then kMeasuredFrames timed frames.
template <class Setup>
void LevelFrames(benchmark::State& state, const char* name, int warmUpFrames, Setup setup) {
    if (!loadContent()) {
        state.SkipWithError("content package did not load");
        return;
    }
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::SoundMixer::useRecorder();
    Totals totals;
    for (auto _ : state) {
        state.PauseTiming();
        tween::resetEngine();
        platform::math::seedRandom(2);
        auto stage = platform::make<platform::Stage>(480, 320);
        auto holder = platform::make<platform::Sprite>();
        stage->addChild(holder);
        auto level = platform::as<kit::World>(platform::createSymbol(name));
        if (!level) {
            state.SkipWithError("the level was not built");
            return;
        }
        setup(*level, 0);
        holder->addChild(level);
        for (int i = 0; i < warmUpFrames; ++i) stage->runFrame();
        setup(*level, warmUpFrames);
        state.ResumeTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) totals.measure(*stage, *level);
        state.PauseTiming();
        holder->removeChild(level);
        tween::resetEngine();
        state.ResumeTiming();
    }
    totals.report(state);
}

void Level1Standing(benchmark::State& state) {
    LevelFrames(state, "Level1", 60, [](kit::World& level, int frame) {
        if (frame == 0) {
            level.scale = 30;
            return;
        }
        b2World* world = level.b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    });
}

void Level4Driving(benchmark::State& state) {
    LevelFrames(state, "Level4", 12 * 24, [](kit::World& level, int frame) {
        if (frame == 0) level.scale = 30;
    });
}

void Level21Racing(benchmark::State& state) {
    LevelFrames(state, "Level21", 100, [](kit::World& level, int frame) {
        if (frame == 0) static_cast<levels::Level21&>(level).CAR2_SEL = true;
    });
}

void Level22Racing(benchmark::State& state) {
    LevelFrames(state, "Level22", 100, [](kit::World& level, int frame) {
        if (frame > 0) static_cast<levels::Level22&>(level).BOOL_BUTT_GAS = true;
    });
}

}  // namespace

BENCHMARK(Level1Standing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level4Driving)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level21Racing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level22Racing)->Unit(benchmark::kMillisecond)->Iterations(3);
