// The first frame that shows the player a notice: Level 12 started with a save folder that is a
// file, so that the notice that progress is not saved shows from its first frame. Measured: that
// frame (the notice's room found on the stage, the panel laid out and placed) and the memory the
// process grew by over it (`grown_MB`, from the peak resident size). Goal: no dearer than a frame
// of the level without the notice (`Level12FrameWithoutNotice`), and no memory kept; reading the
// package again for the notice's room cost about 0.12 s and 25 MB here.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/runner/session.h"
#include "bench_content.h"
#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_mixer.h"
#include "temp_folder.h"

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Level 12 started in `saves` (the first frame not yet run); ends the program when it cannot start.
void startLevel12(const std::string& saves, app::Session& session) {
    app::Options options;
    options.contentDir = benchContentFolder();
    options.saveDir = saves;
    options.scene = "Level12";
    platform::SharedObject::closeAll();
    std::string error;
    if (!app::startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) {
        std::cerr << "bench_app_first_notice: the start failed: " << error << "\n";
        std::exit(1);
    }
}

void measureFirstFrame(benchmark::State& state, bool notice) {
    auto previous = platform::setTraceSink([](std::string_view) {});
    platform::SoundMixer::useRecorder();
    const TempFolder folder("marksman-bench-notice");
    if (folder.path().empty()) {
        std::cerr << "bench_app_first_notice: no folder of its own could be made\n";
        std::exit(1);
    }
    const auto saves = folder.path() / "saves";
    if (notice) std::ofstream(saves) << "a file where the save folder should be\n";
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::Session session;
        startLevel12(saves.string(), session);
        const double before = peakResidentMegabytes();
        state.ResumeTiming();
        app::runFrame(*session.stage);
        state.PauseTiming();
        grown = std::max(grown, peakResidentMegabytes() - before);
        if (notice != static_cast<bool>(platform::PlayerNotice::showingOn(*session.stage))) {
            std::cerr << "bench_app_first_notice: the notice " << (notice ? "does not show" : "shows") << "\n";
            std::exit(1);
        }
        app::finishSession();
        state.ResumeTiming();
    }
    state.counters["grown_MB"] = grown;
    platform::setTraceSink(previous);
}

void Level12FirstFrameWithNotice(benchmark::State& state) { measureFirstFrame(state, true); }
void Level12FrameWithoutNotice(benchmark::State& state) { measureFirstFrame(state, false); }
BENCHMARK(Level12FrameWithoutNotice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Level12FirstFrameWithNotice)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
