/*
 * Runs a race level under a holder that notes the result commands reaching it. SetUp makes the
 * stage and the holder, and load only builds the level, leaving it off the stage. The test then
 * sets the level's flags, adds it to the holder and calls frames, which moves on the holder's
 * frame count and the stage. The random seed, input, tweens and selected device are shared by the
 * whole process, so the fixture sets or resets them around each test.
 */
#pragma once
// A race level loaded as the shell loads levels: built from the content package off the stage,
// given its selection flags, then added to a holder on the stage. The holder records the
// commands that bubble up, with the frame they arrived on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level21.h"
#include "levels/level22.h"
#include "misc/input.h"
#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/services/capabilities.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "tween/tween_plus.h"

namespace levels::test {

class CommandHolder : public platform::Sprite {
public:
    struct Command {
        std::string type;
        int frame;
    };
    std::vector<Command> commands;
    // Raised before each frame runs, so a command from the first frame is stamped 1, and 0 means
    // that it came before any frame.
    int frame = 0;
    void record(platform::Event& event) { commands.push_back({event.type(), frame}); }
};

class RaceLevelTest : public ::testing::Test {
protected:
    platform::Ref<platform::Stage> stage;
    platform::Ref<CommandHolder> holder;
    platform::SoundRecorder* recorder = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
        recorder = &test_support::startHeadlessRun();
        misc::Input::reset();
        stage = platform::make<platform::Stage>(480, 320);
        holder = platform::make<CommandHolder>();
        // The holder listens on itself, so a level has to be its descendant for a bubbling command
        // to be recorded.
        for (const char* command : {"showRaceScreenWin", "showRaceScreenLose", "showRace2ScreenWin", "showRace2ScreenLose"}) {
            holder->addEventListener(command, platform::listener(holder.get(), &CommandHolder::record));
        }
        stage->addChild(holder);
    }

    void TearDown() override {
        // The checks cover a SetUp that stopped at the content check, before the stage and holder
        // were made, and a test that took the holder off itself.
        if (stage && holder && holder->parentPointer()) stage->removeChild(holder);
        tween::resetEngine();
        misc::Input::reset();
        platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
    }

    template <class Level>
    platform::Ref<Level> load(const char* name, std::uint64_t seed) {
        // Seeded before the level is built, so random numbers drawn during its construction also
        // repeat from run to run.
        platform::math::seedRandom(seed);
        auto level = platform::createSymbolAs<Level>(name);
        EXPECT_TRUE(level) << name;
        return level;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++holder->frame;
            test_support::runFrames(*stage, 1);
        }
    }

    // Keeps arrival order and repeats, so a result sent twice shows up as two entries.
    std::vector<std::string> commandTypes() const {
        std::vector<std::string> types;
        for (const auto& c : holder->commands) types.push_back(c.type);
        return types;
    }
};

}  // namespace levels::test
