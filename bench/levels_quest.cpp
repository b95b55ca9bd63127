// The quest levels in play: Level 7 pulling (gas held, the rope taut), Level 8 carrying (the car
// welded to the magnet, both arms driven by their joystick knobs), Level 9 bent (both pegs in
// pair A). Each level's whole frame (the enterFrame broadcast, 1/24 s of the virtual clock
// apart: the level's rules, its rope world's Step and Draw, the Box2D step with every clip
// following its body, the joysticks, the tweens) against a bare Box2D step of the same world
// with the level's iterations and no contact relay, plus the rope world's Step and Draw; the
// bare side keeps the held input acting on the world (Level 7's wheels spun by the gas).
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <algorithm>

#include "level_bench.h"
#include "levels/level7.h"
#include "levels/level8.h"
#include "levels/level9.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {

template <class Level>
struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<Level> level;

    Scene(const char* name, benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        level = platform::createSymbolAs<Level>(name);
        level->scale = 30;
        stage->addChild(level);
        stage->runFrame();
    }
    ~Scene() {
        if (level) stage->removeChild(level);
        tween::resetEngine();
    }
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
void pulling(Scene<levels::Level7>& scene) {
    scene.level->UP = true;
    scene.frames(8);
    scene.level->UP = false;
    scene.frames(12);
    scene.level->UP = true;
    scene.frames(10);
}

// Level 8 with the car welded under the magnet; the guard never looks; the vertical knob held
// down (boom lowered) and the horizontal one held left (jib swung clockwise).
void carrying(Scene<levels::Level8>& scene) {
    auto& level = *scene.level;
    level.animationManMain->gotoAndStop(1);
    level.animationMan->stop();
    level.BOOL_MAGNET_ON = true;
    b2Body* magnet = level.magnetMCBody->b2body().get();
    put(*level.carBMW, magnet->GetPosition().x * 30, magnet->GetPosition().y * 30 + 36);
    scene.frames(4);
    level.craneJoyVer->knob->setY(40);
    level.craneJoyHor->knob->setX(-40);
    scene.frames(4);
}

// Level 9 with both areas held in pair A, the birches bent.
void bent(Scene<levels::Level9>& scene) {
    auto& level = *scene.level;
    level.HAND_1_DRAG = level.HAND_2_DRAG = true;
    level.dragArea1MC->setX(175);
    level.dragArea2MC->setX(325);
    scene.frames(48);
}

// What the player's input keeps doing to the world between steps, so that the bare side steps
// the same scene: Level 7's held gas spins both wheels as the level's pedal rule does; the
// other levels' inputs act through motors and pegs that stay as the setup left them.
template <class Level>
void holdInput(Level&) {}
template <>
void holdInput(levels::Level7& level) {
    b2Body* driven = level.carWheel2MC->b2body().get();
    b2Body* follower = level.carWheel1MC->b2body().get();
    const double v = std::min(level.maxWheelSpeed, std::max<double>(driven->GetAngularVelocity(), 0) + level.wheelSpeedInc);
    driven->SetAngularVelocity(float(v));
    follower->SetAngularVelocity(float(v));
}

template <class Level>
void timeBareStepAndRopes(benchmark::State& state, Level& level) {
    b2World* world = level.b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    world->SetContactListener(nullptr);
    const float dt = float(level.timeStep);
    const int velocity = level.velocityIterations, position = level.positionIterations;
    for (auto _ : state) {
        holdInput(level);
        world->Step(dt, velocity, position);
        level.w->Step();
        level.w->Draw();
    }
}

template <class Level, void (*Setup)(Scene<Level>&)>
void LevelFrame(benchmark::State& state, const char* name) {
    Scene<Level> scene(name, state);
    if (!scene.level) return;
    Setup(scene);
    bench_levels::timeLevelFrames(state);
}

template <class Level, void (*Setup)(Scene<Level>&)>
void BareStepAndRopes(benchmark::State& state, const char* name) {
    Scene<Level> scene(name, state);
    if (!scene.level) return;
    Setup(scene);
    timeBareStepAndRopes(state, *scene.level);
}

void Level7Frame(benchmark::State& state) { LevelFrame<levels::Level7, pulling>(state, "Level7"); }
void Level7BareStepAndRopes(benchmark::State& state) { BareStepAndRopes<levels::Level7, pulling>(state, "Level7"); }
void Level8Frame(benchmark::State& state) { LevelFrame<levels::Level8, carrying>(state, "Level8"); }
void Level8BareStepAndChains(benchmark::State& state) { BareStepAndRopes<levels::Level8, carrying>(state, "Level8"); }
void Level9Frame(benchmark::State& state) { LevelFrame<levels::Level9, bent>(state, "Level9"); }
void Level9BareStepAndRopes(benchmark::State& state) { BareStepAndRopes<levels::Level9, bent>(state, "Level9"); }

}  // namespace

BENCHMARK(Level7Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level7BareStepAndRopes)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level8Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level8BareStepAndChains)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level9Frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Level9BareStepAndRopes)->Unit(benchmark::kMicrosecond)->Iterations(300);
