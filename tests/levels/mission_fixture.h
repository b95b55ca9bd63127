#pragma once
// A mission under the real shell on a headless stage: the content package loaded, a fresh save
// folder, the sound recorder, and every command that leaves the level recorded with its frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_logic.h"
#include "game/main.h"
#include "game/physics_game.h"
#include "main/ach.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/saves/shared_object.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "support/save_folder.h"
#include "tween/tween_plus.h"

namespace levels::testing {

class CommandRecorder : public platform::Object {
public:
    std::vector<std::string> commands;
    std::vector<int> frames;
    int frame = 0;
    void record(platform::Event& e) {
        commands.push_back(e.type());
        frames.push_back(frame);
    }
};

class MissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves.clear();  // SetUp also starts each row of a table afresh
        sounds = &test_support::startHeadlessRun();
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        main::ach::db.clear();
        stage = platform::make<platform::Stage>(480, 320);
        shell = platform::as<game::Main>(platform::createSymbol("Main"));
        stage->addChild(shell);
        log = platform::make<CommandRecorder>();
    }
    void TearDown() override {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        tween::resetEngine();
    }

    game::PhysicsGame& loader() { return *shell->gameSprite->physicsGame; }

    // Loads level n (with or without its title card) and records the commands it sends.
    template <class L>
    platform::Ref<L> load(int n, bool withTitle) {
        shell->startAtLevel(n);
        if (withTitle) loader().loadLevel(n, true, false);
        for (const char* type : {"showHUD", "levelCompleteScreen", "endGame", "level1Passed", "level2Passed",
                                 "level3Passed", "level9Passed", "level12Passed"}) {
            loader().addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
        }
        return platform::as<L>(loader().levelArt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++log->frame;
            test_support::runFrames(*stage, 1);
        }
    }
    // Moves a scope so that its cross-hair rests on the stage point.
    static void aimAt(platform::DisplayObject& scope, const platform::DisplayObject& crossHair, platform::Point target) {
        const platform::Point now = scope.parentPointer() ? crossHair.localToGlobal(platform::Point()) : platform::Point();
        scope.setX(scope.x() + target.x - now.x);
        scope.setY(scope.y() + target.y - now.y);
    }
    int savedStep() {
        auto save = platform::SharedObject::getLocal("savegame");
        return static_cast<int>(save->data().get("_levelPassed").toNumber());
    }

    test_support::SaveFolder saves;
    platform::SoundRecorder* sounds = nullptr;
    platform::Ref<platform::Stage> stage;
    platform::Ref<game::Main> shell;
    platform::Ref<CommandRecorder> log;
};

}  // namespace levels::testing
