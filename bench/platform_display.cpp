// Frame cost of the display list: timelines advancing with tweened children, and finding the
// pointer's target among many objects. Building a symbol whose keyframes hold many unnamed
// children of one symbol (the timeline's plan and its first frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/display/movie_clip.h"
#include "platform/display/pointer_input.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

using namespace platform;

std::shared_ptr<const GraphicsCommands> squareArt() {
    auto commands = std::make_shared<GraphicsCommands>();
    commands->push_back(draw::BeginFill{0x808080, 1});
    commands->push_back(draw::DrawRect{-5, -5, 10, 10});
    commands->push_back(draw::EndFill{});
    return commands;
}

// A 240-frame walk cycle: three layers, each one tweened child over four keyframes.
void addWalkSymbol() {
    SymbolDefinition limb;
    limb.className = "BenchLimb";
    limb.layers.push_back(Layer{"art", {Keyframe{1, {Placement{}}}}});
    limb.layers[0].keyframes[0].elements[0].kind = Placement::Kind::Shape;
    limb.layers[0].keyframes[0].elements[0].graphics = squareArt();
    SymbolLibrary::instance().add(limb);

    SymbolDefinition walk;
    walk.className = "BenchWalk";
    walk.totalFrames = 240;
    for (int l = 0; l < 3; ++l) {
        Layer layer;
        for (int k = 0; k < 4; ++k) {
            Placement p;
            p.symbol = "BenchLimb";
            p.instanceName = "limb" + std::to_string(l);
            p.transform.x = k * 10.0 + l;
            p.transform.rotation = k * 30.0;
            p.tween = true;
            p.ease = 50;
            layer.keyframes.push_back(Keyframe{1 + k * 60, {p}});
        }
        walk.layers.push_back(std::move(layer));
    }
    SymbolLibrary::instance().add(std::move(walk));
}

void BM_FrameWithPlayingClips(benchmark::State& state) {
    Clock::instance().setMode(Clock::Mode::Virtual);
    SymbolLibrary::instance().clear();
    addWalkSymbol();
    auto stage = make<Stage>();
    for (int i = 0; i < state.range(0); ++i) {
        auto clip = createSymbol("BenchWalk");
        clip->setX(i % 480);
        stage->addChild(clip);
    }
    for (auto _ : state) stage->runFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    stage->removeChildren();
    SymbolLibrary::instance().clear();
}
BENCHMARK(BM_FrameWithPlayingClips)->Arg(50)->Arg(200);

void BM_PointerTargetAmongObjects(benchmark::State& state) {
    auto stage = make<Stage>();
    for (int i = 0; i < state.range(0); ++i) {
        auto sprite = make<Sprite>();
        sprite->graphics().beginFill(0);
        sprite->graphics().drawCircle(0, 0, 8);
        sprite->setX((i * 37) % 480);
        sprite->setY((i * 53) % 320);
        stage->addChild(sprite);
    }
    double x = 0;
    for (auto _ : state) {
        x = x >= 479 ? 0 : x + 7;
        benchmark::DoNotOptimize(stage->pointerInput().findTarget(x, 160));
    }
    stage->removeChildren();
}
BENCHMARK(BM_PointerTargetAmongObjects)->Arg(100)->Arg(500);

// Two keyframes of `state.range(0)` unnamed children of one symbol each (the second keyframe
// continues them): the plan is made anew for each build, as for a symbol first created.
void BM_BuildSymbolWithManyUnnamedChildren(benchmark::State& state) {
    SymbolLibrary::instance().clear();
    addWalkSymbol();
    SymbolDefinition crowd;
    crowd.className = "BenchCrowd";
    crowd.totalFrames = 2;
    Layer layer;
    for (int k = 0; k < 2; ++k) {
        Keyframe keyframe{1 + k, {}};
        for (int i = 0; i < state.range(0); ++i) {
            Placement p;
            p.symbol = "BenchLimb";
            p.transform.x = i % 480;
            keyframe.elements.push_back(p);
        }
        layer.keyframes.push_back(std::move(keyframe));
    }
    crowd.layers.push_back(std::move(layer));
    for (auto _ : state) {
        state.PauseTiming();
        SymbolLibrary::instance().add(crowd);  // a copy starts without a plan
        state.ResumeTiming();
        auto clip = as<MovieClip>(createSymbol("BenchCrowd"));
        clip->gotoAndStop(2);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_BuildSymbolWithManyUnnamedChildren)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
