// Loading the content package: as start-up does (the index, then the files of the first scene,
// `Main`, and what it places, and the files of the screens and art the first frame asks for on
// demand) and whole (every file read, checked and built, as tests and the validator do). Goal:
// start-up's load within 20 ms; docs/content.md has the figures measured and where the time goes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/options.h"
#include "app/runner/session.h"
#include "bench_content.h"
#include "content/content.h"
#include "platform/core/trace.h"
#include "platform/display/display_object.h"
#include "platform/display/symbol.h"
#include "temp_folder.h"

namespace {

const std::string kContent = benchContentFolder();

// What start-up asks of the libraries by its first frame: the symbols and bitmaps of the scene
// and of the screens the shell makes by class name, whose files are read on demand.
struct StartUpNames {
    std::vector<std::string> symbols, bitmaps;
};

// Runs a start-up to its first frame once (the whole program's, from an empty save folder of
// its own) and notes what it read.
StartUpNames startUpNames(std::string& error) {
    const TempFolder saves("marksman-content-load");
    if (saves.path().empty()) {
        error = "no save folder";
        return {};
    }
    app::Options options;
    options.contentDir = kContent;
    options.saveDir = saves.path().string();
    StartUpNames names;
    {
        auto previous = platform::setTraceSink([](std::string_view) {});
        app::Session session;
        if (app::startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) {
            app::runFrame(*session.stage);
            names = {platform::SymbolLibrary::instance().list(), platform::BitmapLibrary::instance().list()};
            session.stage->removeChild(session.scene);
        }
        app::finishSession();
        platform::setTraceSink(previous);
    }
    return names;
}

void BM_LoadPackageForStartUp(benchmark::State& state) {
    std::string error;
    const StartUpNames names = startUpNames(error);
    if (names.symbols.empty()) return state.SkipWithError(("start-up did not run: " + error).c_str());
    for (auto _ : state) {
        if (!content::loadPackage(kContent, error, content::LoadMode::OnDemand) ||
            !content::loadSymbolTree("Main", error) || !content::checkSceneNeeds("Main", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (const std::string& name : names.symbols) benchmark::DoNotOptimize(platform::SymbolLibrary::instance().find(name));
        for (const std::string& name : names.bitmaps) benchmark::DoNotOptimize(platform::BitmapLibrary::instance().find(name));
    }
    state.counters["symbols"] = static_cast<double>(names.symbols.size());
    state.counters["bitmaps"] = static_cast<double>(names.bitmaps.size());
}
BENCHMARK(BM_LoadPackageForStartUp)->Unit(benchmark::kMillisecond);

void BM_LoadPackage(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!content::loadPackage(kContent, error, content::LoadMode::Whole)) state.SkipWithError(error.c_str());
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
