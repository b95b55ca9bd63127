// The extra campaign's missions in play. Level 34 (the container drops on the driving car, the
// wreck slides): the level's whole frame (the enterFrame broadcast: the car's drive, the level's
// rules and read-out, the world's step with every clip following its body, the tweens); its
// frame against Box2D's step in the same frames is in bench_platform_level_frames. Levels 30 to
// 33 have no bodies: their frame cost alone.
#include <benchmark/benchmark.h>


#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "levels/level34.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/touch_event.h"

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
    platform::Ref<kit::World> level;

    explicit Scene(const char* name) {
        loadContent();
        level = platform::createSymbolAs<kit::World>(name);
        level->scale = 30;
        stage->addChild(level);
    }
    ~Scene() { stage->removeChild(level); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) stage->runFrame();
    }
};

// Level 34 from the hook shot that crushes the car: the car drives, the container falls on it
// and the wreck slides on over the iterations.
struct Level34InPlay : Scene {
    Level34InPlay() : Scene("Level34") {
        auto mission = platform::as<levels::Level34>(level);
        run(244);
        const platform::Point hook = mission->headAreaMC->localToGlobal(platform::Point(0, 10));
        const platform::Point shot = mission->shotPoint();
        mission->scope->setX(mission->scope->x() + hook.x - shot.x);
        mission->scope->setY(mission->scope->y() + hook.y - shot.y);
        platform::Event tap(platform::TouchEvent::TOUCH_TAP);
        mission->handleKill(tap);
        run(12);
    }
};

void Level34Frame(benchmark::State& state) {
    Level34InPlay scene;
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void ExtraMissionFrame(benchmark::State& state) {
    Scene scene(("Level" + std::to_string(state.range(0))).c_str());
    scene.run(24);
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

}  // namespace

BENCHMARK(Level34Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(ExtraMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->DenseRange(30, 33);
