// Level 13 with a woken figure: the man with the case shot, his twelve bodies and the case
// falling up onto the deck while the others run. The level's whole frame (the enterFrame
// broadcast: the world's step with every clip following its body, the level's read-out and
// parallax, the run clips, the tweens) against a bare Box2D step of the same world. The level
// stands alone on a stage (no shell) and the world is kept from sleeping: a worst case (in play
// part of it sleeps); the game's frame in play is bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level13.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {

struct Level13InPlay {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<levels::Level13> level;

    explicit Level13InPlay(benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::createSymbolAs<levels::Level13>("Level13");
        level->scale = 30;
        level->gravityY = -10;  // as the level loader sets it
        stage->addChild(level);
        for (int i = 0; i < 24; ++i) stage->runFrame();
        level->afterShoot2();
        for (int i = 0; i < 6; ++i) stage->runFrame();
        // The falling figure stays simulated on both sides for every iteration.
        level->b2world()->SetAllowSleeping(false);
    }
    ~Level13InPlay() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
};

void Level13Frame(benchmark::State& state) {
    Level13InPlay scene(state);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level13BareStep(benchmark::State& state) {
    Level13InPlay scene(state);
    if (!scene.level) return;
    bench_levels::timeBareSteps(state, *scene.level, -10);  // the toolkit applies the level's gravity itself
}

}  // namespace

BENCHMARK(Level13Frame)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(Level13BareStep)->Unit(benchmark::kMicrosecond)->Iterations(500);
