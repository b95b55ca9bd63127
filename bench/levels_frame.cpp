// The frame cost of each sniper mission against a bare Box2D step of the same world: the
// level's whole frame (the enterFrame broadcast: the world's step with its "onStep" listeners,
// every clip following its body, the level's own per-frame rules and the tween engine) and,
// for reference, Box2D's step alone on the level's world with no contact relay. The level stands
// alone on a stage (no shell), every body kept awake and in Levels 3 and 6 the dormant bodies
// switched on: a worst case, not play's world (at rest in play, Levels 2, 3, 6 and 24 step a few
// thousand instructions). The game's frame of each level in play is bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/content.h"
#include "kit/world.h"
#include "level_bench.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {


struct LevelScene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<kit::World> level;

    // `wakeDormant`: also switch on the bodies a level keeps inactive until its shot (level 6's
    // painters), so both sides simulate the ragdolls as after the kill.
    explicit LevelScene(const char* name, benchmark::State& state, bool wakeDormant = false) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::as<kit::World>(platform::createSymbol(name));
        level->scale = 30;
        stage->addChild(level);
        // Into the mission's standing phase, where every frame is the same kind of frame.
        for (int i = 0; i < 60; ++i) stage->runFrame();
        // Keep every body simulated on both sides, as while the figure's pins move.
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (wakeDormant) b->SetEnabled(true);
            b->SetAwake(true);
        }
    }
    ~LevelScene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
};

void LevelFrame(benchmark::State& state, const char* name, bool wakeDormant = false) {
    LevelScene scene(name, state, wakeDormant);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void BareStep(benchmark::State& state, const char* name, bool wakeDormant = false) {
    LevelScene scene(name, state, wakeDormant);
    if (!scene.level) return;
    bench_levels::timeBareSteps(state, *scene.level);
}

}  // namespace

BENCHMARK_CAPTURE(LevelFrame, Level1, "Level1")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level1, "Level1")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level3, "Level3", true)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level3, "Level3", true)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level5, "Level5")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level5, "Level5")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level2, "Level2")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level2, "Level2")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level6, "Level6", true)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level6, "Level6", true)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level23, "Level23")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level23, "Level23")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(LevelFrame, Level24, "Level24")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BareStep, Level24, "Level24")->Unit(benchmark::kMicrosecond)->Iterations(500);
