// Level 12 in play: the level's whole frame (the enterFrame broadcast: the bikers' drawings,
// the level's rules and read-out, the world's step with every clip following its body, the
// tweens) against a bare Box2D step of the same world. Two scenes: the four bikers waiting (the
// rigs dormant), and the target fallen as a ragdoll with his motorcycle while the others ride off.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level12.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/trace.h"

namespace {

struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<levels::Level12> level;

    explicit Scene(bool targetHit) {
        std::string error;
        if (!content::loadPackage(benchContentFolder(), error)) std::abort();
        // The level's diagnostic lines (one a frame for a fallen biker) go nowhere here.
        platform::setTraceSink([](std::string_view) {});
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        level = platform::createSymbolAs<levels::Level12>("Level12");
        level->scale = 30;
        stage->addChild(level);
        for (int frame = 0; frame < 24; ++frame) stage->runFrame();
        if (targetHit) level->afterShoot(levels::Level12::kTarget);
        for (int frame = 0; frame < 6; ++frame) stage->runFrame();
    }
    ~Scene() { stage->removeChild(level); }
};

void Level12Waiting(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void Level12TargetFalling(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void Level12BareBox2DStep(benchmark::State& state) {
    Scene scene(true);
    b2World* world = scene.level->b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    for (auto _ : state) world->Step(0.05f, 10, 10);
}

}  // namespace

BENCHMARK(Level12Waiting)->Unit(benchmark::kMicrosecond)->Iterations(48);
BENCHMARK(Level12TargetFalling)->Unit(benchmark::kMicrosecond)->Iterations(48);
BENCHMARK(Level12BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(48);
