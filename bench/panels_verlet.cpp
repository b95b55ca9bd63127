// The verlet engine, the curtain and a level-sized scene with ropes.
//
// RopeStepDraw/N: one Step and one Draw of a rope of N points between two fixed ends, every
// segment carrying a stretched sprite (the levels' use). CurtainFrame: one frame of the
// 10 x 10 curtain (physics, 342 links, the mesh rebuilt into a triangle fill); CurtainRaster:
// drawing that mesh with its texture at render scale 2 (the curtain alone on the stage), reported
// apart. Goal: the curtain's drawing well inside the 6 ms that a whole frame of Level 20 may
// take at render scale 2 (bench_render_frame's Level20Draw), about 2 ms.
// RagdollsWithRopes: twenty toolkit ragdolls and a rope world of six ropes whose twelve
// anchors are pinned each frame to clips of the figures, as Level 9 pins them to joint clips;
// against BareStepsOfTheSame: a bare Box2D step of the same bodies plus the bare rope Step and
// Draw. Goal: the whole frame at most 1.25 x the bare work.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include "Flave/flave_world.h"
#include "bench_content.h"
#include "content/content.h"
#include "kit/ragdoll.h"
#include "kit/world.h"
#include "panels/verlet_props.h"
#include "physics/curtains.h"
#include "platform/display/stage.h"
#include "render/renderer.h"

namespace {

using platform::make;
using platform::Ref;

Ref<platform::Sprite> segment() {
    auto s = make<platform::Sprite>();
    s->graphics().beginFill(0x8a5a2b);
    s->graphics().drawRect(0, -1.5, 10, 3);
    return s;
}

void rope(Flave::FlaveWorld& world, double x1, double y1, double x2, double y2, int points,
          std::vector<Ref<Flave::Particle>>* anchors = nullptr) {
    Ref<Flave::Particle> previous = world.addParticle(x1, y1, true);
    if (anchors) anchors->push_back(previous);
    for (int k = 1; k < points; ++k) {
        const bool last = k == points - 1;
        auto p = world.addParticle(x1 + (x2 - x1) * k / (points - 1), y1 + (y2 - y1) * k / (points - 1), last);
        world.addConstraint(previous, p, -1, 0.5, false)->setSprite(segment(), true, true);
        if (last && anchors) anchors->push_back(p);
        previous = p;
    }
}

Ref<Flave::FlaveWorld> ropeWorld() {
    auto world = make<Flave::FlaveWorld>();
    world->clipBounds = platform::Rectangle(0, 0, 480, 320);
    world->consIterations = 10;
    world->iterations = 1;
    world->grav = Flave::Vector2(0, 0.45);
    return world;
}

void RopeStepDraw(benchmark::State& state) {
    auto world = ropeWorld();
    rope(*world, 20, 40, 460, 60, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world->Step();
        world->Draw();
    }
}

bool loadContent() {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    return loaded;
}

struct CurtainScene {
    Ref<platform::Stage> stage = make<platform::Stage>();
    Ref<physics::Curtains> curtain;
    CurtainScene() {
        curtain = make<physics::Curtains>(make<panels::curtainText>(0, 0), 286, 200, 10, 10, -150, 456);
        curtain->setX(120);
        curtain->setY(20);
        stage->addChild(curtain);
        for (int k = 0; k < 24; ++k) curtain->handleEnterFrame();
    }
};

void CurtainFrame(benchmark::State& state) {
    if (!loadContent()) return state.SkipWithError("content did not load");
    CurtainScene scene;
    for (auto _ : state) scene.curtain->handleEnterFrame();
}

// The timed loop stays out of line so that a profiler can collect exactly it.
[[gnu::noinline]] void drawCurtainFrames(benchmark::State& state, render::Renderer& renderer,
                                         const platform::Stage& stage) {
    for (auto _ : state) {
        renderer.render(stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}

void CurtainRaster(benchmark::State& state) {
    if (!loadContent()) return state.SkipWithError("content did not load");
    CurtainScene scene;
    render::Renderer renderer(2);
    renderer.render(*scene.stage);  // the first frame converts the texture
    drawCurtainFrames(state, renderer, *scene.stage);
}

struct Limb : kit::BodyShape {
    void shapes() override { box(); }
};
struct Head : kit::BodyShape {
    void shapes() override { circle(); }
};

struct LevelScene {
    Ref<platform::Stage> stage = make<platform::Stage>();
    Ref<kit::World> world = make<kit::World>();
    Ref<Flave::FlaveWorld> ropes = ropeWorld();
    std::vector<Ref<Flave::Particle>> anchors;
    std::vector<Ref<platform::DisplayObject>> pins;

    LevelScene() {
        world->scale = 30;
        world->allowSleep = false;
        auto ground = kit::drawnBody<Limb>(240, 310, 2000, 20, 0x556B2F);
        ground->setType("Static");
        world->addChild(ground);
        std::vector<Ref<platform::Sprite>> figures;
        for (int i = 0; i < 20; ++i) {
            figures.push_back(kit::buildRagdoll<Limb, Head>(-400 + 45 * i, 60 - 30 * (i % 3), 0x3D5A80));
            world->addChild(figures.back());
        }
        stage->addChild(world);
        stage->addChild(ropes);
        for (int r = 0; r < 6; ++r) rope(*ropes, 40 + 70 * r, 40, 80 + 70 * r, 200, r % 2 ? 38 : 9, &anchors);
        for (std::size_t a = 0; a < anchors.size(); ++a) pins.push_back(figures[4 + a % 12]->getChildAt(0));
    }
    ~LevelScene() {
        ropes->clearEverything();
        stage->removeChild(world);
    }
    void pin() {
        for (std::size_t a = 0; a < anchors.size(); ++a) {
            anchors[a]->X = std::clamp(pins[a]->x(), 0.0, 480.0);
            anchors[a]->Y = std::clamp(pins[a]->y(), 0.0, 320.0);
        }
    }
};

void RagdollsWithRopes(benchmark::State& state) {
    LevelScene scene;
    for (auto _ : state) {
        platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
        scene.ropes->Step();
        scene.ropes->Draw();
        scene.pin();
    }
}

void BareStepsOfTheSame(benchmark::State& state) {
    LevelScene scene;
    b2World* world = scene.world->b2world().get();
    world->SetGravity(b2Vec2(0, 10));
    for (auto _ : state) {
        world->Step(0.05f, 10, 10);
        scene.ropes->Step();
        scene.ropes->Draw();
    }
}

}  // namespace

BENCHMARK(RopeStepDraw)->Arg(9)->Arg(38)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurtainFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurtainRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(RagdollsWithRopes)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BareStepsOfTheSame)->Unit(benchmark::kMicrosecond)->Iterations(600);
