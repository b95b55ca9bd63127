// Drawing one frame of the content package's demo scene (about 300 shapes and 20 text fields,
// bitmaps, textured triangles, a mask, a glow and a drop shadow) at render scales 1 and 2.
// Goal: under 6 ms at scale 2.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "render/renderer.h"

namespace {

void renderDemoFrame(benchmark::State& state) {
    std::string error;
    if (!content::loadPackage(benchContentFolder(), error)) {
        state.SkipWithError(("cannot load the content: " + error).c_str());
        return;
    }
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    auto stage = platform::make<platform::Stage>(480, 320);
    stage->addChild(platform::createSymbol("Demo", stage.get()));
    stage->runFrame();
    render::Renderer renderer(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        renderer.render(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(renderDemoFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
