/*
 * Runs a fixed number of frames without a window and turns what went wrong into an exit code. The
 * input script and the output paths are checked before the session starts, so a bad argument costs
 * no run. Each frame then goes through the same steps: deliver its events, run it, look for
 * content failures, check the layout, write its snapshots. Once the session has started, each way
 * out calls finishSession.
 */
#include "app/runner/headless_run.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/runner/input_script.h"
#include "app/checks/live_layout_check.h"
#include "app/runner/session.h"
#include "app/runner/stage_input.h"
#include "platform/core/file_replacement.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "render/renderer.h"

namespace app {

int runHeadless(const Options& options, std::ostream& errors) {
    InputScript script;
    if (!options.inputFile.empty()) {
        auto loaded = loadInputScript(options.inputFile);
        if (!loaded.script) {
            errors << "marksman: " << loaded.error << "\n";
            return 1;
        }
        script = std::move(*loaded.script);
    }
    // A file the run would write but could not fails the run before it starts, saying why.
    for (const SnapshotRequest& snapshot : options.snapshots) {
        if (const auto failure = platform::checkReplaceable(snapshot.file)) {
            errors << "marksman: --snapshot " << snapshot.frame << ":" << snapshot.file << ": " << failure->message() << "\n";
            return 1;
        }
    }
    // The rows are written only when the layout is checked, so otherwise their path is not tested
    // either.
    if (options.checkLayout && !options.layoutRowsFile.empty()) {
        if (const auto failure = platform::checkReplaceable(options.layoutRowsFile)) {
            errors << "marksman: --layout-rows: " << failure->message() << "\n";
            return 1;
        }
    }
    Session session;
    std::string error;
    // The seed is 0 when none is given, so such runs also repeat exactly.
    if (!startSession(options, platform::Clock::Mode::Virtual, options.seed.value_or(0), session, error)) {
        errors << "marksman: " << error << "\n";
        return 1;
    }
    // The run reads no sound records back: kept, they would grow with every play for the whole
    // run (a session of many games).
    if (auto* recorder = platform::SoundMixer::recorder()) recorder->keepRecords(false);
    // The layout check reads the package's records once: what each symbol is to a player.
    std::optional<content::PackageReading> package;
    // Declared after the package, so it is destroyed first and the records it was built from
    // outlive it.
    std::optional<LiveLayoutCheck> layoutCheck;
    int layoutProblems = 0;
    if (options.checkLayout) {
        package.emplace(content::readPackage(options.contentDir));
        layoutCheck.emplace(package->records);
    }
    auto snapshots = options.snapshots;
    // The loop below walks the requests with one iterator, which needs them in frame order: 30,
    // 10, 30 becomes 10, 30, 30. The stable sort keeps requests for the same frame in their given
    // order.
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const SnapshotRequest& a, const SnapshotRequest& b) { return a.frame < b.frame; });
    auto nextSnapshot = snapshots.begin();
    // Made for the first snapshot: a run without one never allocates or clears the image.
    std::optional<render::Renderer> renderer;
    StageInput input(*session.stage);
    // The cursor refers to the script's events without copying them, so the script must stay alive
    // and unchanged during the loop.
    InputScriptCursor cursor(script);
    for (int frame = 1; frame <= options.frames; ++frame) {
        for (const ScriptedInput& event : cursor.eventsOf(frame)) input.deliver(event);
        runFrame(*session.stage);
        // Asked after every frame, before the layout check and the snapshots, so a frame with
        // failed content is neither judged nor drawn.
        if (contentFailedDuringRun(error)) {
            errors << "marksman: " << error << "\n";
            finishSession();
            return 1;
        }
        // A layout problem does not end the run: problems are reported and counted, and they
        // decide the exit code only after the last frame.
        if (layoutCheck)
            for (const std::string& problem : layoutCheck->check(*session.stage, frame)) {
                errors << "marksman: layout: " << problem << "\n";
                ++layoutProblems;
            }
        if (nextSnapshot == snapshots.end() || nextSnapshot->frame != frame) continue;
        if (!renderer) renderer.emplace(options.renderScale, session.stage->stageWidth(), session.stage->stageHeight());
        renderer->render(*session.stage);
        // One rendering serves all the requests for this frame; the iterator then rests on the
        // next later frame.
        for (; nextSnapshot != snapshots.end() && nextSnapshot->frame == frame; ++nextSnapshot) {
            if (!render::writePng(*renderer, nextSnapshot->file, error)) {
                errors << "marksman: " << error << "\n";
                finishSession();
                return 1;
            }
        }
    }
    finishSession();
    // The rows are written even when layout problems were found; a failed write returns before the
    // summary line.
    if (layoutCheck && !options.layoutRowsFile.empty() &&
        !writeLayoutRows(layoutCheck->playedOnlyRows(), options.layoutRowsFile, error)) {
        errors << "marksman: " << error << "\n";
        return 1;
    }
    if (layoutProblems > 0) {
        errors << "marksman: " << layoutProblems << " layout problem(s) in " << options.frames << " frames\n";
        return 1;
    }
    return 0;
}

}  // namespace app
