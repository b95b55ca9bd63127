// Level 20's frame with its three ragdolls falling against a bare Box2D step of the same world
// plus the curtain's own cloth step: the level's whole frame (the world's step, every body clip
// following its body, the room's and the rifle's per-frame rules, the curtain, the tween engine)
// should cost little beyond the physics it cannot avoid. The level stands alone on a stage (no
// shell), every body kept awake: a worst case; the game's frame in play is
// bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level20.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {

struct Level20Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<levels::Level20> level;

    explicit Level20Scene(benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::as<levels::Level20>(platform::createSymbol("Level20"));
        level->scale = 30;
        stage->addChild(level);
        // The three men shot (the direct buttons), man 1 in view: three ragdolls fall.
        level->animationManMain->gotoAndStop(100);
        level->afterShoot();
        level->afterShoot2();
        level->afterShoot3();
        for (int i = 0; i < 12; ++i) stage->runFrame();
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    ~Level20Scene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
};

void Level20Frame(benchmark::State& state) {
    Level20Scene scene(state);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level20BareStepAndCurtain(benchmark::State& state) {
    Level20Scene scene(state);
    if (!scene.level) return;
    b2World* world = scene.level->b2world().get();
    // The toolkit applies gravity itself on its own step; the bare step needs the world's.
    world->SetGravity(b2Vec2(0, 10));
    world->SetContactListener(nullptr);
    const float dt = static_cast<float>(scene.level->timeStep);
    for (auto _ : state) {
        world->Step(dt, 10, 10);
        scene.level->_curtain->handleEnterFrame();
    }
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["joints"] = world->GetJointCount();
}

}  // namespace

BENCHMARK(Level20Frame)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(Level20BareStepAndCurtain)->Unit(benchmark::kMicrosecond)->Iterations(500);
