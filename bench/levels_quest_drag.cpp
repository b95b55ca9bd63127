// The saw table and the town drag in play: each level's whole frame (the enterFrame broadcast:
// the level's rules, the car's or the logs' handlers, the world's step with every clip following
// its body, the tweens) against a bare Box2D step of the same world; for the town also the drawn
// rope's own verlet step and drawing. The saw runs right along its rail; the car circles with
// the captive in tow.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level10.h"
#include "levels/level18.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/trace.h"
#include "main/sounds.h"

namespace {

template <class Level>
struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<Level> level;

    explicit Scene(const char* name) {
        // The trace lines (the car writes its rope length every frame) go nowhere here.
        platform::setTraceSink([](std::string_view) {});
        main::sounds::init(480, 320);
        std::string error;
        if (!content::loadPackage(benchContentFolder(), error)) std::abort();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        level = platform::createSymbolAs<Level>(name);
        level->scale = 30;
        stage->addChild(level);
        stage->runFrame();
    }
    ~Scene() {
        stage->removeChild(level);
        platform::setTraceSink({});
    }
};

struct SawTable : Scene<levels::Level10> {
    SawTable() : Scene("Level10") {
        level->SAW_ON = true;
        level->sensPassBody->setIsSensor(true);
        level->jointSaw->setMotorSpeed(levels::Level10::kSawSpeed);
        for (int frame = 0; frame < 48; ++frame) stage->runFrame();
    }
};

struct Town : Scene<levels::Level18> {
    Town() : Scene("Level18") {
        level->BOOL_BUTT_GAS = level->BOOL_BUTT_LEFT = true;
        for (int frame = 0; frame < 48; ++frame) stage->runFrame();
    }
};

void Level10Frame(benchmark::State& state) {
    SawTable scene;
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void Level10BareBox2DStep(benchmark::State& state) {
    SawTable scene;
    b2World* world = scene.level->b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    for (auto _ : state) world->Step(0.05f, 10, 10);
}

void Level18Frame(benchmark::State& state) {
    Town scene;
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void Level18BareBox2DStepAndRope(benchmark::State& state) {
    Town scene;
    b2World* world = scene.level->b2world().get();
    Flave::FlaveWorld& rope = *scene.level->w;
    for (auto _ : state) {
        world->Step(0.05f, 10, 10);
        rope.Step();
        rope.Draw();
    }
}

void Level18RopeStepAndDraw(benchmark::State& state) {
    Town scene;
    Flave::FlaveWorld& rope = *scene.level->w;
    for (auto _ : state) {
        rope.Step();
        rope.Draw();
    }
}

}  // namespace

BENCHMARK(Level10Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level10BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level18Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level18BareBox2DStepAndRope)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level18RopeStepAndDraw)->Unit(benchmark::kMicrosecond)->Iterations(600);
