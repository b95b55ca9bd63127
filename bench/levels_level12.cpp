// Level 12 in play: the level's whole frame (the enterFrame broadcast: the bikers' drawings,
// the level's rules and read-out, the world's step with every clip following its body, the
// tweens) against a bare Box2D step of the same world. Two scenes: the four bikers waiting (the
// rigs dormant), and the target fallen as a ragdoll with his motorcycle while the others ride off.
#include <benchmark/benchmark.h>

#include <string>

#include "level_bench.h"
#include "levels/level12.h"
#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {

struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<levels::Level12> level;

    Scene(benchmark::State& state, bool targetHit) {
        if (!bench_levels::prepareLevel(state)) return;
        // The level's diagnostic line (one a frame for a fallen biker) is still written; the
        // sink that would print it is left out of the measure.
        platform::setTraceSink([](std::string_view) {});
        level = platform::createSymbolAs<levels::Level12>("Level12");
        level->scale = 30;
        stage->addChild(level);
        for (int frame = 0; frame < 24; ++frame) stage->runFrame();
        if (targetHit) level->afterShoot(levels::Level12::kTarget);
        for (int frame = 0; frame < 6; ++frame) stage->runFrame();
    }
    ~Scene() {
        if (level) stage->removeChild(level);
        platform::setTraceSink(nullptr);
        tween::resetEngine();
    }
};

void Level12Waiting(benchmark::State& state) {
    Scene scene(state, false);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level12TargetFalling(benchmark::State& state) {
    Scene scene(state, true);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level12BareBox2DStep(benchmark::State& state) {
    Scene scene(state, true);
    if (!scene.level) return;
    bench_levels::timeBareSteps(state, *scene.level);
}

}  // namespace

BENCHMARK(Level12Waiting)->Unit(benchmark::kMicrosecond)->Iterations(48);
BENCHMARK(Level12TargetFalling)->Unit(benchmark::kMicrosecond)->Iterations(48);
BENCHMARK(Level12BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(48);
