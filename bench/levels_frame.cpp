// The frame cost of each sniper mission against a bare Box2D step of the same world: the
// level's whole frame (the enterFrame broadcast: the world's step with its "onStep" listeners,
// every clip following its body, the level's own per-frame rules and the tween engine) and,
// for reference, Box2D's step alone on the level's world with no contact relay.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "kit/world.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "tween/tween_plus.h"

namespace {

const std::string kContent = benchContentFolder();

struct LevelScene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<kit::World> level;

    // `wakeDormant`: also switch on the bodies a level keeps inactive until its shot (level 6's
    // painters), so both sides simulate the ragdolls as after the kill.
    explicit LevelScene(const char* name, benchmark::State& state, bool wakeDormant = false) {
        static bool loaded = [] {
            std::string error;
            return content::loadPackage(kContent, error);
        }();
        if (!loaded) {
            state.SkipWithError("content package did not load");
            return;
        }
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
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
    for (auto _ : state) {
        platform::Clock::instance().advance(1000.0 / 24);
        platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
    }
}

void BareStep(benchmark::State& state, const char* name, bool wakeDormant = false) {
    LevelScene scene(name, state, wakeDormant);
    if (!scene.level) return;
    b2World* world = scene.level->b2world().get();
    world->SetGravity(b2Vec2(0, 10));
    world->SetContactListener(nullptr);
    const float dt = static_cast<float>(scene.level->timeStep);
    for (auto _ : state) world->Step(dt, 10, 10);
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["joints"] = world->GetJointCount();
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
