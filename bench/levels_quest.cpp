// The quest levels in play: Level 7 pulling (gas held, the rope taut), Level 8 carrying (the car
// welded to the magnet, both arms driven), Level 9 bent (both pegs in pair A). Each level's
// whole frame (the enterFrame broadcast: the level's rules, its rope world's Step and Draw, the
// Box2D step with every clip following its body, the tweens) against a bare Box2D step of the
// same world with the level's iterations plus the rope world's Step and Draw.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level7.h"
#include "levels/level8.h"
#include "levels/level9.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/symbol.h"

namespace {

template <class Level>
struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<Level> level;

    explicit Scene(const char* name) {
        std::string error;
        if (!content::loadPackage(benchContentFolder(), error)) std::abort();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        level = platform::createSymbolAs<Level>(name);
        level->scale = 30;
        stage->addChild(level);
        stage->runFrame();
    }
    ~Scene() { stage->removeChild(level); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
};

void put(kit::BodyShape& clip, double x, double y) {
    b2Body* body = clip.b2body().get();
    body->SetTransform(b2Vec2(float(x / 30), float(y / 30)), body->GetAngle());
    body->SetAwake(true);
}

// Level 7 after the slack is taken up, the gas held from then on.
Scene<levels::Level7>& pulling(Scene<levels::Level7>& scene) {
    scene.level->UP = true;
    scene.frames(8);
    scene.level->UP = false;
    scene.frames(12);
    scene.level->UP = true;
    scene.frames(10);
    return scene;
}

// Level 8 with the car welded under the magnet; the guard never looks; both arms driven.
Scene<levels::Level8>& carrying(Scene<levels::Level8>& scene) {
    auto& level = *scene.level;
    level.animationManMain->gotoAndStop(1);
    level.animationMan->stop();
    level.BOOL_MAGNET_ON = true;
    b2Body* magnet = level.magnetMCBody->b2body().get();
    put(*level.carBMW, magnet->GetPosition().x * 30, magnet->GetPosition().y * 30 + 36);
    scene.frames(4);
    level.BOOL_BUTT_DOWN = true;
    level.BOOL_BUTT_RIGHT = true;
    scene.frames(4);
    return scene;
}

// Level 9 with both areas held in pair A, the birches bent.
Scene<levels::Level9>& bent(Scene<levels::Level9>& scene) {
    auto& level = *scene.level;
    level.HAND_1_DRAG = level.HAND_2_DRAG = true;
    level.dragArea1MC->setX(175);
    level.dragArea2MC->setX(325);
    scene.frames(48);
    return scene;
}

template <class Level>
void bareStep(benchmark::State& state, Scene<Level>& scene) {
    b2World* world = scene.level->b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    const float dt = float(scene.level->timeStep);
    const int velocity = scene.level->velocityIterations, position = scene.level->positionIterations;
    for (auto _ : state) {
        world->Step(dt, velocity, position);
        scene.level->w->Step();
        scene.level->w->Draw();
    }
}

void Level7Frame(benchmark::State& state) {
    Scene<levels::Level7> scene("Level7");
    pulling(scene);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}
void Level7BareStepAndRopes(benchmark::State& state) {
    Scene<levels::Level7> scene("Level7");
    bareStep(state, pulling(scene));
}
void Level8Frame(benchmark::State& state) {
    Scene<levels::Level8> scene("Level8");
    carrying(scene);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}
void Level8BareStepAndChains(benchmark::State& state) {
    Scene<levels::Level8> scene("Level8");
    bareStep(state, carrying(scene));
}
void Level9Frame(benchmark::State& state) {
    Scene<levels::Level9> scene("Level9");
    bent(scene);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}
void Level9BareStepAndRopes(benchmark::State& state) {
    Scene<levels::Level9> scene("Level9");
    bareStep(state, bent(scene));
}

}  // namespace

BENCHMARK(Level7Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level7BareStepAndRopes)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level8Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level8BareStepAndChains)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level9Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level9BareStepAndRopes)->Unit(benchmark::kMicrosecond)->Iterations(300);
