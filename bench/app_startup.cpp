// Start-up to the first frame: the content package loaded, the document class made and
// started (saved progress opened, fixed screens, sound, music and achievement services), one
// frame run. Goal: the whole process (marksman --headless --frames 1) within twice
// marksman --help; docs/shell.md has the figures measured.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runner/session.h"
#include "bench_content.h"
#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_mixer.h"

namespace {

void startUpToFirstFrame(benchmark::State& state) {
    auto previous = platform::setTraceSink([](std::string_view) {});
    const auto saves = std::filesystem::temp_directory_path() / "marksman-bench-startup";
    app::Options options;
    options.contentDir = benchContentFolder();
    options.saveDir = saves.string();
    platform::SoundMixer::useRecorder();
    for (auto _ : state) {
        platform::SharedObject::closeAll();
        app::Session session;
        std::string error;
        if (!app::startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        app::runFrame(*session.stage);
        benchmark::DoNotOptimize(session.scene.get());
    }
    platform::setTraceSink(previous);
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}
BENCHMARK(startUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
