// Levels 17 and 19 in play. Level 17 from the car's strike on: the car, the minivan and the
// falling man, against a bare Box2D step of the same world. Level 19 from the kill on: the
// physical rider and his motorbike in slow motion (time step 0.025 s); a separately stepped copy
// of its world parts from the frame's, so its frame against Box2D's step in the same frames is
// in bench_platform_level_frames. The level's frame is the enterFrame broadcast (the world's
// step with every clip following its body, the level's rules and read-out, the tween engine);
// the bare step is Box2D's alone, without the contact relay.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <cstdlib>
#include <string>

#include "content/content.h"
#include "level_bench.h"
#include "levels/level17.h"
#include "levels/level19.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/touch_event.h"
#include "tween/tween_plus.h"

namespace {

void loadContent() {
    static const bool loaded = [] {
        std::string error;
        if (!content::loadPackage(benchContentFolder(), error)) std::abort();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        return true;
    }();
    (void)loaded;
}

struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<levels::SniperLevel> level;

    explicit Scene(const char* name) {
        loadContent();
        tween::resetEngine();
        level = platform::createSymbolAs<levels::SniperLevel>(name);
        level->scale = 30;
        stage->addChild(level);
    }
    ~Scene() {
        stage->removeChild(level);
        tween::resetEngine();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) stage->runFrame();
    }
    // Fires with the shot landing on the stage point.
    void shootAt(platform::Point target) {
        const platform::Point shot = level->shotPoint();
        level->scope->setX(level->scope->x() + target.x - shot.x);
        level->scope->setY(level->scope->y() + target.y - shot.y);
        platform::Event tap(platform::TouchEvent::TOUCH_TAP);
        level->handleKill(tap);
    }
};

// Level 17 two frames after the car struck the door: the ragdoll falls among the cars.
struct Level17InPlay : Scene {
    Level17InPlay() : Scene("Level17") {
        auto mission = platform::as<levels::Level17>(level);
        run(10);
        shootAt(mission->autovosWall->localToGlobal(platform::Point()));
        for (int i = 0; i < 200 && !mission->CAR_HIT; ++i) run(1);
        run(2);
    }
};

// Level 19 half a second after the head hit: the rider and his motorbike in slow motion.
struct Level19InPlay : Scene {
    Level19InPlay() : Scene("Level19") {
        auto mission = platform::as<levels::Level19>(level);
        for (int i = 0; i < 400 && mission->animationMan->currentFrame() < 40; ++i) run(1);
        shootAt(mission->headAreaMC->localToGlobal(platform::Point()));
        run(13);
    }
};

int awakeBodies(b2World* world) {
    int awake = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
    return awake;
}

template <class S>
void LevelFrame(benchmark::State& state) {
    S scene;
    bench_levels::timeLevelFrames(state);
    state.counters["awakeAtEnd"] = awakeBodies(scene.level->b2world().get());
}

template <class S>
void BareStep(benchmark::State& state) {
    S scene;
    bench_levels::timeBareSteps(state, *scene.level);
    state.counters["awakeAtEnd"] = awakeBodies(scene.level->b2world().get());
}

}  // namespace

BENCHMARK_TEMPLATE(LevelFrame, Level17InPlay)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_TEMPLATE(BareStep, Level17InPlay)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_TEMPLATE(LevelFrame, Level19InPlay)->Unit(benchmark::kMicrosecond)->Iterations(500);
