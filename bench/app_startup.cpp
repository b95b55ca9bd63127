// Start-up to the first frame: the content package loaded, the document class made and
// started (saved progress opened, fixed screens, sound, music and achievement services), one
// frame run, in a save folder of the run's own. Goal: the whole process (marksman --headless
// --frames 1) within twice the bare start of the same libraries (startup/startup_ratio.py
// measures the two side by side; docs/shell.md has the figures). A start that fails ends the
// program with exit code 1 and the reason: a benchmark that measured nothing is no pass.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/runner/session.h"
#include "bench_content.h"
#include "temp_folder.h"
#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_mixer.h"

namespace {

void startUpToFirstFrame(benchmark::State& state) {
    auto previous = platform::setTraceSink([](std::string_view) {});
    const TempFolder saves("marksman-bench-startup");
    if (saves.path().empty()) {
        std::cerr << "bench_app_startup: no save folder of its own could be made\n";
        std::exit(1);
    }
    app::Options options;
    options.contentDir = benchContentFolder();
    options.saveDir = saves.path().string();
    platform::SoundMixer::useRecorder();
    for (auto _ : state) {
        platform::SharedObject::closeAll();
        app::Session session;
        std::string error;
        if (!app::startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) {
            std::cerr << "bench_app_startup: the start failed: " << error << "\n";
            std::exit(1);
        }
        app::runFrame(*session.stage);
        benchmark::DoNotOptimize(session.scene.get());
    }
    platform::setTraceSink(previous);
}
BENCHMARK(startUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
