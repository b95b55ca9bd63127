// The cost of drawing one frame. renderFrame: a scene of 300 vector shapes (rectangles, circles,
// rounded rectangles and curved polygons, a third of them stroked, some rotated, scaled or half
// transparent) and 20 text fields, at render scales 1 and 2. Level20Draw: Level 20 as the game
// shows it (under the shell, its HUD over it) a second after it starts, with the curtain's
// textured mesh over the window, at render scale 2. Goal for both: under 6 ms at scale 2.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_content.h"
#include "content/content.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "platform/clock.h"
#include "platform/shape.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/sprite.h"
#include "platform/text_field.h"
#include "render/renderer.h"
#include "tween/tween_plus.h"

namespace {

using platform::make;
using platform::Ref;

Ref<platform::Sprite> demoLikeScene() {
    auto root = make<platform::Sprite>();
    auto background = make<platform::Shape>();
    background->graphics().beginFill(0x8FB8D8);
    background->graphics().drawRect(0, 0, 480, 320);
    root->addChild(background);
    for (int i = 0; i < 300; ++i) {
        auto shape = make<platform::Shape>();
        auto& g = shape->graphics();
        const std::uint32_t colour = (i * 0x3F1D7u + 0x204060u) & 0xFFFFFF;
        if (i % 3 == 0) g.lineStyle(2, 0x202020);
        g.beginFill(colour);
        switch (i % 4) {
        case 0: g.drawRect(-12, -8, 24, 16); break;
        case 1: g.drawCircle(0, 0, 10); break;
        case 2: g.drawRoundRect(-14, -9, 28, 18, 8); break;
        default:
            g.moveTo(-10, 8);
            g.lineTo(0, -12);
            g.curveTo(12, -4, 10, 8);
            g.lineTo(-10, 8);
            break;
        }
        g.endFill();
        shape->setX(10 + (i * 37) % 460);
        shape->setY(10 + (i * 53) % 300);
        shape->setRotation((i * 17) % 360 - 180);
        if (i % 5 == 0) shape->setScaleX(1.5);
        if (i % 7 == 0) shape->setAlpha(0.6);
        root->addChild(shape);
    }
    for (int i = 0; i < 20; ++i) {
        auto field = make<platform::TextField>();
        platform::TextFormat format;
        format.size = 10 + i % 4 * 2;
        format.color = i % 2 ? 0x000000 : 0xFFFFFF;
        format.bold = i % 3 == 0;
        field->setDefaultTextFormat(format);
        field->setText("Mission " + std::to_string(i + 1) + ": reach the target");
        field->setBoxSize(200, 24);
        field->setX(10 + (i % 2) * 240);
        field->setY(10 + (i / 2) * 30);
        root->addChild(field);
    }
    return root;
}

void renderFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    auto scene = demoLikeScene();
    render::Renderer renderer(scale);
    for (auto _ : state) {
        renderer.render(*scene);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(renderFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The timed loop stays out of line so that a profiler can collect exactly it.
[[gnu::noinline]] void drawFrames(benchmark::State& state, render::Renderer& renderer, const platform::Stage& stage) {
    for (auto _ : state) {
        renderer.render(stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}

void Level20Draw(benchmark::State& state) {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    if (!loaded) return state.SkipWithError("content package did not load");
    tween::resetEngine();
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    auto stage = make<platform::Stage>(480, 320);
    auto shell = platform::createSymbolAs<game::Main>("Main", stage.get());
    if (!shell) return state.SkipWithError("no Main");
    stage->addChild(shell);
    shell->startAtLevel(20);
    for (int k = 0; k < 24; ++k) {
        platform::Clock::instance().advance(1000.0 / 24);
        stage->runFrame();
    }
    render::Renderer renderer(2);
    renderer.render(*stage);  // the first frame converts the bitmaps and loads the fonts
    drawFrames(state, renderer, *stage);
    shell->gameSprite->inMenu();
    stage->removeChild(shell);
    tween::resetEngine();
}
BENCHMARK(Level20Draw)->Unit(benchmark::kMillisecond);

}  // namespace
