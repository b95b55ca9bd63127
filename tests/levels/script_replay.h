#pragma once
// Replays a recorded input script on a test's stage through the program's own script reader and
// stage input (as `marksman --input` does): frame F's events are queued just before the stage
// runs the F-th frame of the replay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/runner/input_script.h"
#include "app/runner/stage_input.h"

namespace levels::testing {

// A script of this checkout, by its path below the source folder; empty (with a failure) when it
// does not read.
inline app::InputScript checkoutInputScript(const std::string& path) {
    auto parsed = app::loadInputScript(std::string(MARKSMAN_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(parsed.script) << parsed.error;
    return parsed.script ? *parsed.script : app::InputScript{};
}

// Runs frames 1 to `lastFrame` of the script, each through the fixture's `runFrame`.
inline void replayInput(platform::Stage& stage, const app::InputScript& script, int lastFrame,
                        const std::function<void()>& runFrame) {
    app::StageInput input(stage);
    app::InputScriptCursor cursor(script);
    for (int frame = 1; frame <= lastFrame; ++frame) {
        for (const auto& event : cursor.eventsOf(frame)) input.deliver(event);
        runFrame();
    }
}

}  // namespace levels::testing
