// A racing frame of each race level (Levels 21 and 22, loaded from the content package as the
// shell loads them): the whole stage frame (the cars' steering and impulses, the level's rules,
// the toolkit's world step and clips following bodies, timelines) against bare Box2D driving the
// same world the same way.
//
// The cars are driven by the level's frame: each frame every car gets a new heading (a
// transform write, which moves its fixtures in the broad phase) and an impulse. Left alone in a
// bare world they would coast to rest, and its step would cost a fraction of the driven one. So
// the bare side replays the driving: a recording run of the same race (same seed, same bet)
// notes each car body's state as the level leaves it just before the step, and the bare loop
// puts that state on the cars with Box2D's own calls (as the cars make them) before stepping a
// fresh copy of the race's world. The counter "ratio" is frame time over bare time; the light's
// 100 frames before the start are run untimed on every copy. Each level starts with a fresh
// tween engine, as in the other level benchmarks, so no tween of an earlier level is updated in
// its frames. Tracing is off (a silent sink), so the diagnostic lines the cars write cost no
// output.
//
// Instruction counts of the two timed loops:
//   valgrind --tool=callgrind --toggle-collect='*timeRacingFrames*' bench_levels_race_frame
//   valgrind --tool=callgrind --toggle-collect='*timeBareDriving*' bench_levels_race_frame
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "level_bench.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "objects/race_car.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_mixer.h"

namespace {

constexpr int kLightFrames = 100;
constexpr int kRacingFrames = 300;

// One race level on its own stage, at the start light's end.
template <class Level>
struct Race {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<platform::Sprite> holder = platform::make<platform::Sprite>();
    platform::Ref<Level> level;

    Race(benchmark::State& state, const char* name) {
        bench_levels::prepareLevel(state);
        platform::math::seedRandom(2);
        stage->addChild(holder);
        level = platform::createSymbolAs<Level>(name);
        if constexpr (std::is_same_v<Level, levels::Level21>) level->CAR2_SEL = true;
        holder->addChild(level);
        for (int i = 0; i < kLightFrames; ++i) stage->runFrame();
        if constexpr (std::is_same_v<Level, levels::Level22>) level->BOOL_BUTT_GAS = true;
    }
    ~Race() { holder->removeChild(level); }

    std::vector<b2Body*> carBodies() const {
        std::vector<b2Body*> bodies;
        for (const auto& car : level->PlaceArray) bodies.push_back(car->bodyC->b2body().get());
        return bodies;
    }
};

using Driving = std::vector<std::vector<bench_levels::DrivenState>>;  // per frame, per car

template <class Level>
Driving recordDriving(benchmark::State& state, const char* name) {
    Race<Level> race(state, name);
    const std::vector<b2Body*> cars = race.carBodies();
    Driving driving;
    // The level's and the cars' handlers run at priority 10, the world's step at 0.
    const platform::Listener note([&driving, &cars](platform::Event&) {
        std::vector<bench_levels::DrivenState>& frame = driving.emplace_back();
        for (b2Body* car : cars) frame.push_back(bench_levels::DrivenState::of(*car));
    }, &driving);
    race.stage->addEventListener(platform::Event::ENTER_FRAME, note, false, 5);
    for (int i = 0; i < kRacingFrames; ++i) race.stage->runFrame();
    race.stage->removeEventListener(platform::Event::ENTER_FRAME, note);
    return driving;
}

// The timed loops stay out of line so that a profiler can collect exactly them.
[[gnu::noinline]] double timeRacingFrames(platform::Stage& stage) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRacingFrames; ++i) stage.runFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[gnu::noinline]] double timeBareDriving(b2World& world, const std::vector<b2Body*>& cars, const Driving& driving,
                                         float dt, int velocityIterations, int positionIterations) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::vector<bench_levels::DrivenState>& frame : driving) {
        for (std::size_t i = 0; i < cars.size(); ++i) frame[i].putOn(*cars[i]);
        world.Step(dt, velocityIterations, positionIterations);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Level>
void RaceFrame(benchmark::State& state, const char* name) {
    if (!bench_levels::prepareLevel(state)) return;
    platform::SoundMixer::useRecorder();
    platform::TraceSink previousSink = platform::setTraceSink([](std::string_view) {});
    double frameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Driving driving = recordDriving<Level>(state, name);
        {
            Race<Level> race(state, name);
            frameSeconds += timeRacingFrames(*race.stage);
        }
        {
            Race<Level> race(state, name);
            b2World& world = *race.level->b2world();
            world.SetContactListener(nullptr);
            bareSeconds += timeBareDriving(world, race.carBodies(), driving, static_cast<float>(race.level->timeStep),
                                           race.level->velocityIterations, race.level->positionIterations);
        }
        state.ResumeTiming();
    }
    platform::setTraceSink(std::move(previousSink));
    const double frames = static_cast<double>(state.iterations()) * kRacingFrames;
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = frameSeconds / bareSeconds;
}

void Level21RacingFrame(benchmark::State& state) { RaceFrame<levels::Level21>(state, "Level21"); }
void Level22RacingFrame(benchmark::State& state) { RaceFrame<levels::Level22>(state, "Level22"); }

}  // namespace

BENCHMARK(Level21RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Level22RacingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
