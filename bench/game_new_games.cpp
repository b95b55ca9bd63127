// Memory over many new games in one run: each game starts from the menu's "new game", the
// opening scene skipped as the player skips it, plays two seconds of the training level, drawn
// every frame at render scale 2 as the window draws it, and goes back to the menu, which drops
// the level. After ten games to warm up, the counters give the growth of the process (resident
// set) and of the live heap per game over 234 games. NewGames/20 opens Level 20 (the curtain's
// level, with its texture copied for each game) straight from the menu instead. Goal: both flat (within a page of noise
// per game). NEW_GAMES_TRACE=1 prints the display list's size after each warm-up game.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_content.h"
#include "content/content.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "platform/core/clock.h"
#include "platform/display/display_object_container.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/saves/shared_object.h"
#include "render/renderer.h"
#include "screens/intro_screen.h"
#include "tween/tween_plus.h"

namespace {

double residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024;
}

double liveHeapKilobytes() { return static_cast<double>(::mallinfo2().uordblks) / 1024; }

std::size_t displayObjects(const platform::DisplayObject& object) {
    std::size_t n = 1;
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (child) n += displayObjects(*child);
    return n;
}

void NewGames(benchmark::State& state) {
    std::string error;
    if (!content::loadPackage(benchContentFolder(), error)) return state.SkipWithError("content package did not load");
    const auto saves = std::filesystem::temp_directory_path() / ("marksman-new-games-" + std::to_string(::getpid()));
    platform::SharedObject::setSaveDirectory(saves);
    tween::resetEngine();
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    auto stage = platform::make<platform::Stage>(480, 320);
    auto shell = platform::createSymbolAs<game::Main>("Main", stage.get());
    if (!shell) return state.SkipWithError("no Main");
    stage->addChild(shell);
    render::Renderer renderer(2);
    const auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            platform::Clock::instance().advance(1000.0 / 24);
            stage->runFrame();
            renderer.render(*stage);
        }
    };
    const int level = static_cast<int>(state.range(0));
    const auto play = [&] {
        platform::Event go("click");
        if (level > 0) {
            shell->startAtLevel(level);
        } else {
            shell->startNewGame(go);
            frames(2);
            // The player skips the opening scene.
            if (auto intro = platform::as<screens::IntroScreen>(shell->introScreen)) intro->handleClose();
            shell->startGameAfterIntro(go);
        }
        frames(48);
        shell->gameSprite->inMenu();
        frames(4);
    };
    for (int k = 0; k < 10; ++k) {
        play();
        if (std::getenv("NEW_GAMES_TRACE")) {
            std::fprintf(stderr, "game %d: %zu display objects, heap %.0f kB\n", k, displayObjects(*stage), liveHeapKilobytes());
            for (const auto& child : shell->children())
                if (child) std::fprintf(stderr, "   %s %zu\n", child->className().c_str(), displayObjects(*child));
        }
    }
    const double resident = residentKilobytes(), heap = liveHeapKilobytes();
    for (auto _ : state) play();
    const auto games = static_cast<double>(state.iterations());
    state.counters["rss_kB_per_game"] = (residentKilobytes() - resident) / games;
    state.counters["heap_kB_per_game"] = (liveHeapKilobytes() - heap) / games;
    stage->removeChild(shell);
    tween::resetEngine();
    std::filesystem::remove_all(saves);
}
BENCHMARK(NewGames)->Unit(benchmark::kMillisecond)->Iterations(234)->Arg(0)->Arg(20);

}  // namespace
