// Twenty ragdolls of the toolkit demo stepping: the toolkit's whole frame (the enterFrame
// broadcast: the world's step with "onStep", gravity, the Box2D step, every clip following its
// body and every joint following its anchor) against a bare Box2D step of the same bodies and
// joints. The platform's own frame work (timelines, frame scripts) is measured separately as
// StageFrame, for reference.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include "kit/ragdoll.h"
#include "kit/world.h"
#include "platform/display/stage.h"

namespace {

// Limbs and heads as the primitives build them: a box or a circle fitted to the drawing.
struct Limb : kit::BodyShape {
    void shapes() override { box(); }
};
struct Head : kit::BodyShape {
    void shapes() override { circle(); }
};

struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();

    Scene() {
        world->scale = 30;
        world->allowSleep = false;  // keep every ragdoll moving for the whole run
        auto ground = kit::drawnBody<Limb>(240, 310, 2000, 20, 0x556B2F);
        ground->setType("Static");
        world->addChild(ground);
        for (int i = 0; i < 20; ++i) {
            world->addChild(kit::buildRagdoll<Limb, Head>(-400 + 45 * i, 60 - 30 * (i % 3), 0x3D5A80));
        }
        stage->addChild(world);
    }
    ~Scene() { stage->removeChild(world); }
};

void ToolkitFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
}

void StageFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.stage->runFrame();
}

void BareBox2DStep(benchmark::State& state) {
    Scene scene;
    b2World* world = scene.world->b2world().get();
    world->SetGravity(b2Vec2(0, 10));  // the toolkit adds gravity itself; bare Box2D does it
    world->SetContactListener(nullptr);  // truly bare: no contact relay to the clips
    for (auto _ : state) world->Step(0.05f, 10, 10);
}

}  // namespace

BENCHMARK(ToolkitFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
