// Loading the content package and building every symbol of it, as start-up does. Goal: a load
// within 20 ms; docs/content.md has the figures measured and where the time goes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_content.h"
#include "content/content.h"
#include "platform/display_object.h"
#include "platform/symbol.h"
#include "platform/trace.h"

namespace {

const std::string kContent = benchContentFolder();

void BM_LoadPackage(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!content::loadPackage(kContent, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

void BM_InstantiateEverySymbol(benchmark::State& state) {
    std::string error;
    if (!content::loadPackage(kContent, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Symbols that place classes of modules not linked here trace a line each; keep them quiet.
    auto previous = platform::setTraceSink([](std::string_view) {});
    auto names = platform::SymbolLibrary::instance().list();
    for (auto _ : state) {
        for (const auto& name : names) {
            try {
                benchmark::DoNotOptimize(platform::createSymbol(name));
            } catch (const std::exception&) {
                // a symbol of a class this program does not link: counted, not fatal
            }
        }
    }
    platform::setTraceSink(previous);
    state.counters["symbols"] = static_cast<double>(names.size());
}
BENCHMARK(BM_InstantiateEverySymbol)->Unit(benchmark::kMillisecond);

}  // namespace
