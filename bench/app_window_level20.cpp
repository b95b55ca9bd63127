// Level 20 in a window, paced as the game paces it: the same loop as the window run (events,
// the stage's frame, drawing at render scale 2, showing the image, the next frame one frame
// interval later). Runs 20 s of the level with the right peg of the curtain dragged to and fro
// and counts the frames that come late: more than 50 ms after the one before (the level runs
// at 24 frames a second, 41.7 ms apart). Needs a display (a virtual one will do:
// `xvfb-run -s "-screen 0 1280x800x24" bench/bench_app_window_level20`); skipped without one.
// WINDOW_BENCH_TRACE=1 prints every frame whose work took more than 30 ms, split into the stage
// frame, the drawing and the showing. Goal: no late frame on a quiet machine.
// Frames come late when other processes take the CPU: the bench reports what the machine took
// from it, so a reader can tell a slow frame from a busy machine. Counters: the time the program
// stood ready to run while others had the CPU (its run-queue wait, from the kernel's scheduler
// statistics), the late frames that stay late when that wait is taken from their gap
// (late_not_waiting: the program's own work, or waiting on something else such as the display
// server, itself short of CPU, or the disk) and of those the ones whose gap the program spent
// running for longer than a late gap (late_own_work: the program's own), its involuntary context
// switches, and the machine's one-minute load average at the start and the end. The save folder is the run's
// own (made fresh, removed at the end).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/runner/session.h"
#include "app/runner/stage_input.h"
#include "bench_content.h"
#include "platform/core/clock.h"
#include "render/renderer.h"
#include "render/window.h"
#include "temp_folder.h"

namespace {

constexpr double kLateMilliseconds = 50;
constexpr double kRunMilliseconds = 20000;

// This thread's time on a CPU and the time it stood ready to run while other tasks had the CPU,
// in milliseconds, from the kernel's scheduler statistics (0 where it keeps none).
struct SchedulerTimes {
    double running = 0;
    double waiting = 0;

    static SchedulerTimes now() {
        std::ifstream stats("/proc/thread-self/schedstat");
        unsigned long long running = 0, waiting = 0;
        stats >> running >> waiting;
        if (!stats) return {};
        return {running / 1e6, waiting / 1e6};
    }
};

double loadAverage() {
    std::ifstream load("/proc/loadavg");
    double oneMinute = 0;
    load >> oneMinute;
    return oneMinute;
}

long involuntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nivcsw;
}

void Level20InAWindow(benchmark::State& state) {
    std::string error;
    if (!render::Window::checkDisplay(error)) return state.SkipWithError(error.c_str());
    app::Options options;
    options.contentDir = benchContentFolder();
    options.scene = "Level20";
    const TempFolder saves("marksman-window-bench");
    if (saves.path().empty()) return state.SkipWithError("no save folder");
    options.saveDir = saves.path().string();
    app::Session session;
    if (!app::startSession(options, platform::Clock::Mode::Real, 20, session, error))
        return state.SkipWithError(error.c_str());
    render::Renderer renderer(2, session.stage->stageWidth(), session.stage->stageHeight());
    render::WindowSettings settings;
    settings.imageWidth = renderer.width();
    settings.imageHeight = renderer.height();
    auto window = render::Window::open(settings, error);
    if (!window) return state.SkipWithError(error.c_str());
    app::StageInput input(*session.stage);
    platform::Clock& clock = platform::Clock::instance();

    std::vector<double> intervals;
    int lateNotWaiting = 0;     // late even with the program's run-queue wait taken from the gap
    int lateOwnWork = 0;        // of those, late with the program's own running time alone
    const double loadAtStart = loadAverage();
    const long switchesAtStart = involuntarySwitches();
    const SchedulerTimes atStart = SchedulerTimes::now();
    SchedulerTimes atLastShown = atStart;
    double slowestWork = 0;     // a frame's own work: its stage frame, drawing and showing
    double slowestDrawing = 0;  // the stage frame and drawing alone, without showing
    for (auto _ : state) {
        const double start = clock.now();
        double nextFrame = start, lastShown = -1;
        bool dragging = false;
        while (clock.now() - start < kRunMilliseconds) {
            const double wait = nextFrame - clock.now();
            if (!window->handleEvents(input, wait > 0 ? static_cast<int>(std::ceil(wait)) : 0)) break;
            const double now = clock.now();
            if (now < nextFrame) continue;
            // The right peg, taken at its rest place, swings between x 406 and 150 every 4 s.
            const double t = std::fmod(now - start, 4000) / 4000;
            if (!dragging) input.pointerDown(406, 32, 1), dragging = true;
            input.pointerMove(150 + 256 * std::abs(1 - 2 * t), 32, 1);
            app::runFrame(*session.stage);
            const double ran = clock.now();
            renderer.render(*session.stage);
            const double drawn = clock.now();
            window->present(renderer.pixels(), renderer.stride());
            const double shown = clock.now();
            slowestWork = std::max(slowestWork, shown - now);
            slowestDrawing = std::max(slowestDrawing, drawn - now);
            if (std::getenv("WINDOW_BENCH_TRACE") && shown - now > 30)
                std::fprintf(stderr, "frame %zu at %.0f ms: work %.1f ms (stage frame %.1f, drawing %.1f)\n",
                             intervals.size() + 1, now - start, shown - now, ran - now, drawn - ran);
            const SchedulerTimes times = SchedulerTimes::now();
            if (lastShown >= 0) {
                intervals.push_back(shown - lastShown);
                const bool late = shown - lastShown - (times.waiting - atLastShown.waiting) > kLateMilliseconds;
                lateNotWaiting += late;
                lateOwnWork += late && times.running - atLastShown.running > kLateMilliseconds;
            }
            lastShown = shown;
            atLastShown = times;
            nextFrame += session.stage->frameInterval();
            if (now - nextFrame > 250) nextFrame = now + session.stage->frameInterval();
        }
        if (dragging) input.pointerUp(150, 32, 1);
    }
    window.reset();
    app::finishSession();
    if (intervals.empty()) return;
    std::sort(intervals.begin(), intervals.end());
    state.counters["frames"] = static_cast<double>(intervals.size() + 1);
    state.counters["late"] = static_cast<double>(
        intervals.end() - std::upper_bound(intervals.begin(), intervals.end(), kLateMilliseconds));
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["max_ms"] = intervals.back();
    state.counters["slowest_work_ms"] = slowestWork;
    state.counters["slowest_frame_and_drawing_ms"] = slowestDrawing;
    state.counters["late_not_waiting"] = lateNotWaiting;
    state.counters["late_own_work"] = lateOwnWork;
    state.counters["run_queue_wait_ms"] = atLastShown.waiting - atStart.waiting;
    state.counters["involuntary_switches"] = static_cast<double>(involuntarySwitches() - switchesAtStart);
    state.counters["load_at_start"] = loadAtStart;
    state.counters["load_at_end"] = loadAverage();
}
BENCHMARK(Level20InAWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
