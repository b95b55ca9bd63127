// The frame cost of the training range after three bursts (eighteen shards in flight or at
// rest, every body kept awake) and of Level 15 while the man falls after the kill (thirteen
// bodies, twelve joints), against a bare Box2D step of the same world. Both levels stand alone
// on a stage (no shell), every body kept awake: a worst case; the game's frame in play is
// bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <string>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level15.h"
#include "levels/level27.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "range_shots.h"
#include "tween/tween_plus.h"

namespace {


struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<kit::World> level;

    Scene(const char* name, benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::as<kit::World>(platform::createSymbol(name));
        level->scale = 30;
        stage->addChild(level);
        frames(2);
        if (auto range = platform::as<levels::Level27>(level)) breakAllTargets(*range);
        if (auto mission = platform::as<levels::Level15>(level)) {
            mission->afterShoot();
            frames(6);  // falling
        }
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    ~Scene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    void breakAllTargets(levels::Level27& range) {
        bench_levels::breakRangeTargets(range);
        frames(30);  // the shards in flight
    }
};

void RangeFrame(benchmark::State& state, const char* name) {
    Scene scene(name, state);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
    state.counters["bodies"] = scene.level->b2world()->GetBodyCount();
}

void BareStep(benchmark::State& state, const char* name) {
    Scene scene(name, state);
    if (!scene.level) return;
    bench_levels::timeBareSteps(state, *scene.level);
}

}  // namespace

BENCHMARK_CAPTURE(RangeFrame, Level27AfterThreeBursts, "Level27")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level27AfterThreeBursts, "Level27")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(RangeFrame, Level15Falling, "Level15")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level15Falling, "Level15")->Unit(benchmark::kMicrosecond)->Iterations(500);
