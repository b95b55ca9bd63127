// The cost of the played layout check of one frame (`--check-layout`, tools/check-layout in CI): a
// level as the game shows it under the shell, a stage frame run between two checks (not timed).
// Each control at rest is drawn alone and tapped at every point of a grid where it shows, so the
// check costs most on screens with many controls. LayoutCheckLevel2: a sniper mission (FIRE,
// RELOAD, the scope, the HUD). LayoutCheckLevel28: the hub (arrows, the phone, the shelves' buttons).
// Goal for both: under 6 ms a frame, so a recorded run of 3,000 frames stays under 20 s.

#include <benchmark/benchmark.h>

#include "app/checks/live_layout_check.h"
#include "bench_content.h"
#include "content/content.h"
#include "content/package_reader.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace {

void advanceFrame(platform::Stage& stage) {
    platform::Clock::instance().advance(1000.0 / 24);
    stage.runFrame();
}

struct LevelShown {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<game::Main> shell;
    platform::TraceSink previousSink;
    bool silenced = false;

    bool start(int level) {
        static const bool loaded = [] {
            std::string error;
            return content::loadPackage(benchContentFolder(), error);
        }();
        if (!loaded) return false;
        previousSink = platform::setTraceSink([](std::string_view) {});
        silenced = true;
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        shell = platform::createSymbolAs<game::Main>("Main", stage.get());
        if (!shell) return false;
        stage->addChild(shell);
        shell->startAtLevel(level);
        for (int k = 0; k < 48; ++k) advanceFrame(*stage);
        return true;
    }
    ~LevelShown() {
        if (shell) {
            shell->gameSprite->inMenu();
            stage->removeChild(shell);
            tween::resetEngine();
        }
        if (silenced) platform::setTraceSink(std::move(previousSink));
    }
};

void checkFrames(benchmark::State& state, int level) {
    static const content::PackageReading package = content::readPackage(benchContentFolder());
    LevelShown shown;
    if (!shown.start(level)) return state.SkipWithError("the level did not start under the shell");
    app::LiveLayoutCheck check(package.records);
    int frame = 0;
    for (int k = 0; k < 3; ++k) check.check(*shown.stage, ++frame);  // every piece comes to rest
    for (auto _ : state) {
        state.PauseTiming();
        advanceFrame(*shown.stage);
        state.ResumeTiming();
        benchmark::DoNotOptimize(check.check(*shown.stage, ++frame));
    }
}

void LayoutCheckLevel2(benchmark::State& state) { checkFrames(state, 2); }
BENCHMARK(LayoutCheckLevel2)->Unit(benchmark::kMillisecond);

void LayoutCheckLevel28(benchmark::State& state) { checkFrames(state, 28); }
BENCHMARK(LayoutCheckLevel28)->Unit(benchmark::kMillisecond);

}  // namespace
