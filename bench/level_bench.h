#pragma once
// What the level frame benchmarks share: the content package loaded once for the program, the
// virtual clock and a fresh tween engine before a level is made, and the two timed loops: the
// level's whole frame (one enterFrame broadcast a frame: the world's step with its listeners,
// every clip following its body, the level's rules, the tweens) against Box2D's bare step of
// the same world (no contact relay, plain gravity, 10 + 10 iterations).
// These benchmarks run a level alone on a stage, without the shell the game runs it under, and
// time its enterFrame broadcast, not the whole stage frame; bench_platform_level_frames measures
// the game's frame of every level in play.

#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "kit/world.h"
#include "platform/core/clock.h"
#include "platform/events/event_dispatcher.h"
#include "tween/tween_plus.h"

namespace bench_levels {

// Loads the package (once) and readies the clock and the tween engine for a new level; false,
// with the benchmark skipped, when the package does not load.
inline bool prepareLevel(benchmark::State& state) {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    if (!loaded) {
        state.SkipWithError("content package did not load");
        return false;
    }
    tween::resetEngine();
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    return true;
}

// One frame of the stage's enterFrame work, 1/24 s of the virtual clock later.
inline void levelFrame() {
    platform::Clock::instance().advance(1000.0 / 24);
    platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

// The two timed loops stay out of line so that a profiler can collect exactly them.
[[gnu::noinline]] inline void timeLevelFrames(benchmark::State& state) {
    for (auto _ : state) levelFrame();
}

// Box2D's own step of the level's world. The toolkit applies gravity itself; the bare world
// gets it as Box2D's (`gravityY` as the level's).
[[gnu::noinline]] inline void timeBareSteps(benchmark::State& state, kit::World& level, float gravityY = 10) {
    b2World* world = level.b2world().get();
    world->SetGravity(b2Vec2(0, gravityY));
    world->SetContactListener(nullptr);
    const float dt = static_cast<float>(level.timeStep);
    for (auto _ : state) world->Step(dt, 10, 10);
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["joints"] = world->GetJointCount();
}

// A driven body's state as a level's frame hands it to the step. Levels whose vehicles are
// driven every frame (a heading written, an impulse) are compared with bare Box2D replaying
// the states that a recording run noted, put on the body with Box2D's own calls.
struct DrivenState {
    b2Vec2 position;
    float angle;
    b2Vec2 velocity;
    float spin;

    static DrivenState of(const b2Body& body) {
        return {body.GetPosition(), body.GetAngle(), body.GetLinearVelocity(), body.GetAngularVelocity()};
    }
    void putOn(b2Body& body) const {
        body.SetTransform(position, angle);
        body.SetLinearVelocity(velocity);
        body.SetAngularVelocity(spin);
    }
};

}  // namespace bench_levels
