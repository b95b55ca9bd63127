// Level 4 while its cars drive: the level's whole frame (the enterFrame broadcast: the cars'
// drives, the level's rules, the world's step with every clip following its body, the tweens)
// against a bare Box2D step of the same world. The scene is taken 12 s into the timetable,
// when two cars are moving, and run on from there.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level4.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/symbol.h"

namespace {

struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<levels::Level4> level;

    Scene() {
        std::string error;
        if (!content::loadPackage(benchContentFolder(), error)) std::abort();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        level = platform::createSymbolAs<levels::Level4>("Level4");
        level->scale = 30;
        stage->addChild(level);
        for (int frame = 0; frame < 12 * 24; ++frame) stage->runFrame();
    }
    ~Scene() { stage->removeChild(level); }
};

void Level4Frame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void Level4BareBox2DStep(benchmark::State& state) {
    Scene scene;
    b2World* world = scene.level->b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    for (auto _ : state) world->Step(0.05f, 10, 10);
}

}  // namespace

BENCHMARK(Level4Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level4BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
