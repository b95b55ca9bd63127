// The saw table and the town drag in play: each level's whole frame (the enterFrame broadcast:
// the level's rules, the car's or the logs' handlers, the world's step with every clip following
// its body, the tweens, 1/24 s of the virtual clock a frame); for the town also a bare Box2D step
// of the same world and the drawn rope's own verlet step and drawing. The saw table's frame
// against Box2D's step in the same frames is in bench_platform_level_frames. The saw runs
// right along its rail; the car circles with the captive in tow.
//
// The town's car is driven by the level's frame (a new heading set and an impulse each frame);
// left alone in a bare world it would coast to rest and fall asleep in a second, and its step
// would cost a fraction of the driven one. So the bare side replays the driving: a recording
// run notes the car body's state as the level leaves it just before each step, and the bare
// loop puts that state on the car (Box2D's own calls, as the level makes them) before stepping.
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <string>
#include <vector>

#include "level_bench.h"
#include "levels/level10.h"
#include "levels/level18.h"
#include "main/sounds.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

constexpr int kTimedFrames = 600;

template <class Level>
struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<Level> level;

    Scene(const char* name, benchmark::State& state) {
        if (!bench_levels::prepareLevel(state)) return;
        // The trace lines (the car writes its rope length every frame) go nowhere here.
        platform::setTraceSink([](std::string_view) {});
        main::sounds::init(480, 320);
        level = platform::createSymbolAs<Level>(name);
        level->scale = 30;
        stage->addChild(level);
        stage->runFrame();
    }
    ~Scene() {
        if (level) stage->removeChild(level);
        platform::setTraceSink({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Clock::instance().advance(1000.0 / 24);
            stage->runFrame();
        }
    }
};

struct SawTable : Scene<levels::Level10> {
    explicit SawTable(benchmark::State& state) : Scene("Level10", state) {
        if (!level) return;
        level->SAW_ON = true;
        level->sensPassBody->setIsSensor(true);
        level->jointSaw->setMotorSpeed(levels::Level10::kSawSpeed);
        frames(48);
    }
};

struct Town : Scene<levels::Level18> {
    explicit Town(benchmark::State& state) : Scene("Level18", state) {
        if (!level) return;
        level->BOOL_BUTT_GAS = level->BOOL_BUTT_LEFT = true;
        frames(48);
    }
    b2Body* carBody() const { return level->car1->bodyC->b2body().get(); }
};

// The town's car in `frames` frames of play, read between the level's handlers and the step.
std::vector<bench_levels::DrivenState> recordDriving(benchmark::State& state, int frames) {
    Town scene(state);
    std::vector<bench_levels::DrivenState> driving;
    if (!scene.level) return driving;
    b2Body* car = scene.carBody();
    // The level's and the car's handlers run at priority 10, the world's step at 0.
    const platform::Listener note([&driving, car](platform::Event&) {
        driving.push_back(bench_levels::DrivenState::of(*car));
    }, &driving);
    scene.stage->addEventListener(platform::Event::ENTER_FRAME, note, false, 5);
    scene.frames(frames);
    scene.stage->removeEventListener(platform::Event::ENTER_FRAME, note);
    return driving;
}

void Level10Frame(benchmark::State& state) {
    SawTable scene(state);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level18Frame(benchmark::State& state) {
    Town scene(state);
    if (!scene.level) return;
    bench_levels::timeLevelFrames(state);
}

void Level18BareBox2DStepAndRope(benchmark::State& state) {
    const std::vector<bench_levels::DrivenState> driving = recordDriving(state, kTimedFrames);
    if (driving.size() != kTimedFrames) return;
    Town scene(state);
    b2World* world = scene.level->b2world().get();
    world->SetContactListener(nullptr);
    b2Body* car = scene.carBody();
    Flave::FlaveWorld& rope = *scene.level->w;
    const float dt = static_cast<float>(scene.level->timeStep);
    std::size_t frame = 0;
    for (auto _ : state) {
        driving[frame++ % driving.size()].putOn(*car);
        world->Step(dt, scene.level->velocityIterations, scene.level->positionIterations);
        rope.Step();
        rope.Draw();
    }
}

void Level18RopeStepAndDraw(benchmark::State& state) {
    Town scene(state);
    if (!scene.level) return;
    Flave::FlaveWorld& rope = *scene.level->w;
    for (auto _ : state) {
        rope.Step();
        rope.Draw();
    }
}

}  // namespace

BENCHMARK(Level10Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level18Frame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
BENCHMARK(Level18BareBox2DStepAndRope)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
BENCHMARK(Level18RopeStepAndDraw)->Unit(benchmark::kMicrosecond)->Iterations(600);
