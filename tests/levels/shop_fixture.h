/*
 * Runs one level at a time on a 480x320 stage without a window, under a GameLogic state and its
 * loader. SetUp first resets what the whole process shares, then newRun builds the state and
 * loader, and load sets the campaign step and persons before the level is made. A test then steps
 * frames and clicks clips directly. newRun replaces the state and loader, so references to them
 * taken earlier belong to the old run, while the stage, its listeners and the log carry on.
 */
#pragma once
// A shop, casino table or hub loaded through the level loader on a headless stage: the content
// package, the sound recorder, a fresh save folder, and every command the level sends, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "game/game_logic.h"
#include "game/physics_game.h"
#include "main/sounds.h"
#include "misc/input.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/save_folder.h"
#include "tween/tween_plus.h"

namespace levels::testing {

// Every command a hub, shop or table sends; recorded in order on the stage.
inline std::vector<std::string> shopCommandTypes() {
    std::vector<std::string> types{"hideHUD", "hideAllLevels", "showLevel25", "showLevel26", "showLevelCasino",
                                   "showLevelRace", "showLevelScreen", "showChartAds", "startLevel27",
                                   "showCasinoScreenWin", "showCasinoScreenLose", "showCasinoScreen2Win",
                                   "showCasinoScreen2Lose", "resetLevel", "showIntro4", "showIntro5", "showIntro6",
                                   "showAchScreen", "showStartScreen"};
    // Levels 25 and 26 are named by hand above because this loop ends at 20. A command missing
    // from the list is not recorded at all, so a test cannot notice it.
    for (int n = 1; n <= 20; ++n) types.push_back("showLevel" + std::to_string(n));
    return types;
}

class CommandRecord : public platform::Object {
public:
    std::vector<std::string> commands;
    void record(platform::Event& event) { commands.push_back(event.type()); }
};

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock, the tweens and the input outlive a test, so whatever the previous one left
        // there is wiped before anything is built.
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        tween::resetEngine();
        misc::Input::reset();
        platform::SoundLibrary::instance().setDirectory(MARKSMAN_SOURCE_DIR "/content/sounds/game");
        recorder = &platform::SoundMixer::useRecorder();
        // The package is loaded once per process. After a failed load every later test stops at
        // the assertion too, but only the first prints the error text.
        static bool loaded = [] {
            std::string error;
            bool ok = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
            EXPECT_TRUE(ok) << error;
            return ok;
        }();
        ASSERT_TRUE(loaded);
        main::sounds::sndEnable = true;
        main::sounds::init(480, 320);
        // The money is static and newRun leaves it alone, so a test that restarts must set it
        // again itself.
        game::GameLogic::_money = game::GameLogic::kStartMoney;
        stage = platform::make<platform::Stage>(480, 320);
        for (const auto& type : shopCommandTypes())
            stage->addEventListener(type, platform::listener(log.get(), &CommandRecord::record));
        newRun();
    }
    void TearDown() override {
        // The loader is still null when SetUp stopped at its assertion.
        if (loader) loader->clearLvl();
        tween::resetEngine();
    }

    // A new program run on the same save folder: stores read again, a fresh loader.
    void newRun() {
        // The old level and state go before the stores restart, and the new state is made after
        // it, so it starts on the reopened stores.
        if (loader) loader->clearLvl();
        if (state) stage->removeChild(state);
        saves.restart();
        state = platform::make<game::GameLogic>();
        stage->addChild(state);
        loader = state->physicsGame;
        state->addChild(loader);
    }

    template <class Level>
    platform::Ref<Level> load(int n, std::int32_t step = 0, std::int32_t persons = 0) {
        // Both fields are overwritten on every load: load<Level26>(26, 5) also puts the persons
        // back to 0.
        loader->_levelPassed = step;
        loader->_personBuy = persons;
        loader->loadLevel(n, false, false);
        // A level of another type gives null and a recorded failure, but the test runs on.
        auto level = platform::as<Level>(loader->levelArt);
        EXPECT_TRUE(level) << "Level" << n;
        return level;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    static void click(const platform::Ref<platform::DisplayObject>& clip) {
        clip->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    int plays(const std::string& soundClass) const { return static_cast<int>(recorder->plays(soundClass).size()); }
    platform::Value saved(const std::string& key) const {
        return platform::SharedObject::getLocal("savegame")->data().get(key);
    }

    // Declared first and so destroyed last, after the stage, state and loader that may still use
    // the folder.
    test_support::SaveFolder saves;
    platform::SoundRecorder* recorder = nullptr;
    platform::Ref<platform::Stage> stage;
    platform::Ref<CommandRecord> log = platform::make<CommandRecord>();
    platform::Ref<game::GameLogic> state;
    platform::Ref<game::PhysicsGame> loader;
};

}  // namespace levels::testing
