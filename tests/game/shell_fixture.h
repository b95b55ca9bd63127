#pragma once
// The shell on a headless stage with stand-in screens and levels, a fresh save folder, the
// recorder as sound output and the content package loaded. `send` dispatches a command from a
// sprite under Main, as a screen does; `sendFromLevel` from inside the current level.

#include <gtest/gtest.h>

#include <string>

#include "events/game_event.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "game/physics_game.h"
#include "main/ach.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/events/timer.h"
#include "platform/services/capabilities.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "save_fixture.h"
#include "stand_ins.h"
#include "support/game_content.h"
#include "support/headless_run.h"

namespace game::testing {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &test_support::startHeadlessRun();
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        GameLogic::_money = GameLogic::kStartMoney;
        GameLogic::ON_TRAINING = false;
        start();
    }
    void TearDown() override {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        platform::Capabilities::selectDevice("iphone");
    }

    // A fresh run of the application: a new stage and a new Main (stores read again).
    void start() {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        saves.restart();
        main::ach::db.clear();
        stage = platform::make<platform::Stage>(480, 320);
        shell = platform::as<Main>(platform::createSymbol("Main"));
        stage->addChild(shell);
        startupChildren.clear();
        for (int i = 0; i < shell->numChildren(); ++i) startupChildren.push_back(shell->getChildAt(i)->className());
        sender = platform::make<platform::Sprite>();
        shell->addChildAt(sender, 0);
        callLog().clear();
    }

    void send(const std::string& command) { sender->dispatchEvent(platform::make<events::GameEvent>(command)); }
    void sendFromLevel(const std::string& command) {
        dynamic_cast<StandInLevel&>(*loader().levelArt).send(command);
    }
    PhysicsGame& loader() { return *shell->gameSprite->physicsGame; }

    // Runs stage frames (the virtual clock moves 1000 / 24 ms each).
    void frames(int n) { test_support::runFrames(*stage, n); }
    // Children of Main made from a class, bottom first.
    int count(const std::string& className) const {
        int found = 0;
        for (int i = 0; i < shell->numChildren(); ++i) found += shell->getChildAt(i)->className() == className;
        return found;
    }
    int calls(const std::string& call) const {
        int found = 0;
        for (const auto& entry : callLog()) found += entry == call;
        return found;
    }
    platform::Value saved(const char* key) const { return shell->shared->data().get(key); }

    std::vector<std::string> startupChildren;
    SaveFolder saves;
    StandIns standIns;
    platform::SoundRecorder* recorder = nullptr;
    platform::Ref<platform::Stage> stage;
    platform::Ref<Main> shell;
    platform::Ref<platform::Sprite> sender;
};

}  // namespace game::testing
