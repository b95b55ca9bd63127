// The frame cost of Level 11 in its slow motion (rider 2 over the jump, the world stepping
// 0.007 s) and of Level 14 while the crashed car is thrown aside, each against a bare Box2D step
// of the same world: the level's whole frame (the enterFrame broadcast: the world's step with its
// listeners, the bikes' rules, every clip following its body, the level's per-frame rules and
// the tween engine) and Box2D's step alone on the level's world with no contact relay; the frame
// also reports its ratio to Box2D's own timing of the level world's steps in the same frames.
// Both levels stand alone on a stage (no shell), every body kept awake: a worst case; the game's
// frame in play is bench_platform_level_frames'.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <chrono>
#include <string>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level11.h"
#include "levels/level14.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {


struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<kit::World> level;

    Scene(const char* name, benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::as<kit::World>(platform::createSymbol(name));
        stage->addChild(level);
    }
    ~Scene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
    void frame() { bench_levels::levelFrame(); }
    // Every body stays simulated on both sides.
    void keepAwake() {
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    // Into the moment measured: rider 2 in slow motion over the cars, or the car just crashed.
    bool prepare() {
        stage->runFrame();
        if (auto show = platform::as<levels::Level11>(level)) {
            for (int i = 0; i < 200 && !(show->moto2Body->SLOW_TIME && show->timeStep < 0.01); ++i) stage->runFrame();
            return show->timeStep < 0.01;
        }
        auto road = platform::as<levels::Level14>(level);
        road->animationCar->gotoAndStop(130);
        road->animationCarFront->gotoAndStop(130);
        road->afterShoot();
        for (int i = 0; i < 60 && !road->carSubaruBody->visible(); ++i) stage->runFrame();
        return road->carSubaruBody->visible();
    }
};

void LevelFrame(benchmark::State& state, const char* name) {
    Scene scene(name, state);
    if (!scene.level) return;
    if (!scene.prepare()) {
        state.SkipWithError("the measured moment was not reached");
        return;
    }
    scene.keepAwake();
    // The crash diverges from a separately stepped copy of the world (the toolkit's gravity is
    // a velocity change before the step, Box2D's a force in it), so the frame is also set
    // against Box2D's own timing of this world's steps in the same frames.
    const b2World* world = scene.level->b2world().get();
    double ownStepMs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.frame();
        ownStepMs += world->GetProfile().step;
    }
    const double frames = static_cast<double>(state.iterations());
    const double frameUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    state.counters["timeStep"] = scene.level->timeStep;
    state.counters["own_step_us"] = ownStepMs * 1000 / frames;
    state.counters["frame_over_own_step"] = frameUs / (ownStepMs * 1000 / frames);
}

void BareStep(benchmark::State& state, const char* name) {
    Scene scene(name, state);
    if (!scene.level) return;
    if (!scene.prepare()) {
        state.SkipWithError("the measured moment was not reached");
        return;
    }
    scene.keepAwake();
    bench_levels::timeBareSteps(state, *scene.level);
}

}  // namespace

// Level 11's slow motion lasts about 130 frames.
BENCHMARK_CAPTURE(LevelFrame, Level11Slowed, "Level11")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(BareStep, Level11Slowed, "Level11")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(LevelFrame, Level14Crashing, "Level14")->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BareStep, Level14Crashing, "Level14")->Unit(benchmark::kMicrosecond)->Iterations(300);
