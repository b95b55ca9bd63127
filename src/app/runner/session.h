#pragma once
// What both run modes start with: the clock in its mode, Math.random seeded, the content
// package loaded, and a stage with the scene on it (the named symbol; without a name the
// document class `Main` when the program has one, else the `Demo` symbol).

#include <cstdint>
#include <string>

#include "app/runner/options.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"

namespace app {

struct Session {
    platform::Ref<platform::Stage> stage;
    platform::Ref<platform::DisplayObject> scene;
};

// The symbol or class put on the stage for these options.
std::string sceneName(const Options& options);

// False with a message (naming the file and place for bad content) when the session cannot start.
bool startSession(const Options& options, platform::Clock::Mode clockMode, std::uint64_t seed, Session& session,
                  std::string& error);

// True with the message ("bad content: " and the loader's words, naming the file) when content
// failed when it was first needed during the run (content::failureWhenNeeded: a file read on
// demand, a build beyond the symbol budget, a symbol code asks for that the package lacks), in
// whatever handler: the run then ends as a start-up with it would.
bool contentFailedDuringRun(std::string& error);

// At the end of a run: stores with unsaved changes are written, as the runtime did at exit, and
// the sound device is closed.
void finishSession();

// One frame of the stage and the services that run after its timers.
void runFrame(platform::Stage& stage);

}  // namespace app
