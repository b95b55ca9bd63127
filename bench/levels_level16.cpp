// Level 16's frame while the board crushes the car, against a bare Box2D step of the same world:
// the level's whole frame (the enterFrame broadcast: the world's step with its "onStep"
// listeners, every clip following its body, the level's per-frame rules, the tween engine) and
// Box2D's step alone on that world with no contact relay. Both start from the same cut (seeded)
// at the frame of the crash, every body kept awake: a worst case, the level alone on a stage (no
// shell); the game's frame in play is bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <string>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level16.h"
#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {


struct CrushingScene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<levels::Level16> level;

    explicit CrushingScene(benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        platform::math::seedRandom(1);
        level = platform::as<levels::Level16>(platform::createSymbol("Level16"));
        level->scale = 30;
        stage->addChild(level);
        for (int i = 0; i < 5; ++i) frame();
        level->billboardShoot(150, 200);
        for (int i = 0; i < 240 && !level->CONTACT_CAR; ++i) frame();
        if (!level->CONTACT_CAR) {
            state.SkipWithError("the board missed the car");
            level = nullptr;
            return;
        }
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    void frame() { bench_levels::levelFrame(); }
    ~CrushingScene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
};

void Level16Crushing(benchmark::State& state) {
    CrushingScene scene(state);
    if (!scene.level) return;
    for (auto _ : state) scene.frame();
}

void Level16CrushingBareStep(benchmark::State& state) {
    CrushingScene scene(state);
    if (!scene.level) return;
    bench_levels::timeBareSteps(state, *scene.level);
}

}  // namespace

BENCHMARK(Level16Crushing)->Unit(benchmark::kMicrosecond)->Iterations(24);
BENCHMARK(Level16CrushingBareStep)->Unit(benchmark::kMicrosecond)->Iterations(24);
