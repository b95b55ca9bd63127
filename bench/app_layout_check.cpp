// The cost of the played layout check of one frame (`--check-layout`, tools/check-layout in CI): a
// level as the game shows it under the shell, a stage frame run between two checks (not timed).
// Each control at rest is drawn alone and tapped at every point of a grid where it shows, so the
// check costs most on screens with many controls. LayoutCheckLevel2: a sniper mission (FIRE,
// RELOAD, the scope, the HUD). LayoutCheckLevel28: the hub (arrows, the phone, the shelves' buttons).
// Goal for both: under 6 ms a frame, so a recorded run of 3,000 frames stays under 20 s.

#include <benchmark/benchmark.h>

#include "app/checks/live_layout_check.h"
#include "bench_content.h"
#include "content/package_reader.h"
#include "platform/display/stage.h"
#include "support/level_shown.h"

namespace {

using bench_support::advanceFrame;

void checkFrames(benchmark::State& state, int level) {
    static const content::PackageReading package = content::readPackage(benchContentFolder());
    bench_support::LevelShown shown;
    if (!shown.start(level, 48)) return state.SkipWithError("the level did not start under the shell");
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
