// The cost of drawing one frame.
// Level20Draw: Level 20 as the game shows it (under the shell, its HUD over it) a second after it
// starts, with the curtain's textured mesh over the window, at render scale 2: at rest, and
// (Level20DrawDragged) with the curtain's right peg dragged along and the mobile phone taken out
// and shown over the room, a stage frame run between two draws (not timed), so the cloth moves
// as while the player drags it. Goal for both: under 6 ms a draw at scale 2.
// renderFrame: a stress scene for the renderer's vector path, no level's picture: 300 vector
// shapes (rectangles, circles, rounded rectangles and curved polygons, a third of them stroked,
// some rotated, scaled or half transparent) and 20 text fields, at render scales 1 and 2, several
// times what any screen of the game draws. It has no goal: it compares renderer changes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "app/runner/stage_input.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "game/physics_game.h"
#include "levels/level20.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "render/renderer.h"
#include "support/level_shown.h"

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

// The timed loop stays out of line so that a profiler can collect exactly it; `between` runs
// untimed before each draw.
[[gnu::noinline]] void drawFrames(benchmark::State& state, render::Renderer& renderer, const platform::Stage& stage,
                                  const std::function<void()>& between) {
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        renderer.render(stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}

using bench_support::advanceFrame;

// Level 20 loaded under the shell and run for a second.
struct Level20Shown : bench_support::LevelShown {
    bool start() { return LevelShown::start(20, 24) && level() != nullptr; }
    levels::Level20* level() const {
        return dynamic_cast<levels::Level20*>(shell->gameSprite->physicsGame->levelArt.get());
    }
};

void drawLevel20(benchmark::State& state, Level20Shown& shown, const std::function<void()>& between) {
    render::Renderer renderer(2);
    renderer.render(*shown.stage);  // the first frame converts the bitmaps and loads the fonts
    drawFrames(state, renderer, *shown.stage, between);
}

void Level20Draw(benchmark::State& state) {
    Level20Shown shown;
    if (!shown.start()) return state.SkipWithError("Level 20 did not start under the shell");
    drawLevel20(state, shown, nullptr);
}
BENCHMARK(Level20Draw)->Unit(benchmark::kMillisecond);

// Clicks the middle of an object's stage bounds and runs the frames that take the click in.
void clickOn(app::StageInput& input, platform::Stage& stage, const platform::DisplayObject& target) {
    const platform::Rectangle box = target.getBounds(&stage);
    input.pointerDown(box.x + box.width / 2, box.y + box.height / 2, 1);
    input.pointerUp(box.x + box.width / 2, box.y + box.height / 2, 1);
    for (int k = 0; k < 2; ++k) advanceFrame(stage);
}

void Level20DrawDragged(benchmark::State& state) {
    Level20Shown shown;
    if (!shown.start()) return state.SkipWithError("Level 20 did not start under the shell");
    levels::Level20& level = *shown.level();
    platform::Stage& stage = *shown.stage;
    app::StageInput input(stage);
    // As the player: the light switched off, the curtain dragged open by its right peg, the
    // mobile phone taken out and brought to rest raised with its keypad shown.
    clickOn(input, stage, *level.buttonForSwitch);
    const auto peg = [&] { return level._curtain->prishepka2MC->localToGlobal(platform::Point()); };
    const platform::Point rest = peg();
    const double openX = rest.x - (level._curtain->prishepka2MC->x() - 40);
    input.pointerDown(rest.x, rest.y, 1);
    for (int k = 1; k <= 24; ++k) {
        input.pointerMove(rest.x + (openX - rest.x) * k / 24, rest.y, 1);
        advanceFrame(stage);
    }
    input.pointerUp(openX, rest.y, 1);
    for (int k = 0; k < 4; ++k) advanceFrame(stage);
    clickOn(input, stage, *level.buttonForPhone2);
    for (int k = 0; k < 48; ++k) advanceFrame(stage);
    if (!level.CELLPHONE) return state.SkipWithError("the mobile phone was not taken out");
    // The right peg taken where it rests and dragged to and fro across the window, a stage frame
    // between two draws.
    const platform::Point held = peg();
    input.pointerDown(held.x, held.y, 1);
    int frame = 0;
    const auto dragOn = [&] {
        const double t = (frame++ % 96) / 96.0;
        input.pointerMove(held.x + (rest.x - held.x) * (1 - std::abs(1 - 2 * t)), held.y, 1);
        advanceFrame(stage);
    };
    for (int k = 0; k < 24; ++k) dragOn();
    drawLevel20(state, shown, dragOn);
    input.pointerUp(held.x, held.y, 1);
    state.counters["curtain_open"] = level._curtain->CURTAINS_OPEN;
    state.counters["phone_out"] = level.CELLPHONE;
}
BENCHMARK(Level20DrawDragged)->Unit(benchmark::kMillisecond);

}  // namespace
