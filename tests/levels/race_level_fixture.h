#pragma once
// A race level loaded as the shell loads levels: built from the content package off the stage,
// given its selection flags, then added to a holder on the stage. The holder records the
// commands that bubble up, with the frame they arrived on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "misc/input.h"
#include "platform/capabilities.h"
#include "platform/clock.h"
#include "platform/math.h"
#include "platform/sound_asset.h"
#include "platform/sound_mixer.h"
#include "platform/sound_recorder.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "tween/tween_plus.h"

namespace levels::test {

class CommandHolder : public platform::Sprite {
public:
    struct Command {
        std::string type;
        int frame;
    };
    std::vector<Command> commands;
    int frame = 0;
    void record(platform::Event& event) { commands.push_back({event.type(), frame}); }
};

class RaceLevelTest : public ::testing::Test {
protected:
    platform::Ref<platform::Stage> stage;
    platform::Ref<CommandHolder> holder;
    platform::SoundRecorder* recorder = nullptr;

    void SetUp() override {
        static const bool loaded = [] {
            std::string error;
            const bool ok = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
            EXPECT_TRUE(ok) << error;
            return ok;
        }();
        ASSERT_TRUE(loaded);
        platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        tween::resetEngine();
        platform::SoundLibrary::instance().setDirectory(MARKSMAN_SOURCE_DIR "/content/sounds/game");
        recorder = &platform::SoundMixer::useRecorder();
        misc::Input::reset();
        stage = platform::make<platform::Stage>(480, 320);
        holder = platform::make<CommandHolder>();
        for (const char* command : {"showRaceScreenWin", "showRaceScreenLose", "showRace2ScreenWin", "showRace2ScreenLose"}) {
            holder->addEventListener(command, platform::listener(holder.get(), &CommandHolder::record));
        }
        stage->addChild(holder);
    }

    void TearDown() override {
        if (stage && holder && holder->parentPointer()) stage->removeChild(holder);
        tween::resetEngine();
        misc::Input::reset();
        platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
    }

    template <class Level>
    platform::Ref<Level> load(const char* name, std::uint64_t seed) {
        platform::math::seedRandom(seed);
        auto level = platform::createSymbolAs<Level>(name);
        EXPECT_TRUE(level) << name;
        return level;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++holder->frame;
            stage->runFrame();
            platform::SoundMixer::update();
        }
    }

    std::vector<std::string> commandTypes() const {
        std::vector<std::string> types;
        for (const auto& c : holder->commands) types.push_back(c.type);
        return types;
    }
};

}  // namespace levels::test
