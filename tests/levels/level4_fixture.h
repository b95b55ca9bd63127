#pragma once
// Level4 on a stage, seeded and on the virtual clock: the commands it sends up are recorded
// with the frame they came in, the phone is played by clicks, and time runs frame by frame.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/physics_game.h"
#include "levels/level4.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "misc/input.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "support/save_folder.h"
#include "tween/tween_plus.h"

namespace levels::test {

struct Command {
    std::string type;
    std::uint64_t frame;
};

// The level's holder: records every command that bubbles up to it.
class CommandRecorder : public platform::Sprite {
public:
    std::vector<Command> commands;
    platform::Ref<platform::Stage> stage;
    void listenFor(const std::vector<std::string>& types) {
        for (const auto& type : types) addEventListener(type, platform::listener(this, &CommandRecorder::record));
    }
    void record(platform::Event& event) { commands.push_back({event.type(), stage ? stage->frameCount() : 0u}); }
};

class Level4Test : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        saves.clear();  // SetUp also starts each row of a table afresh
        recorder = &test_support::startHeadlessRun();
        misc::Input::reset();
        main::sounds::sndEnable = true;
        main::sounds::init(480, 320);
        main::ach::db.clear();
        main::ach::init("myAch", nullptr);
    }
    void TearDown() override {
        if (holder && holder->parentPointer()) stage->removeChild(holder);
        tween::resetEngine();
        misc::Input::reset();
    }

    // Loads the level through the level loader, with or without its title card.
    void load(bool withTitle) {
        holder = platform::make<CommandRecorder>();
        holder->stage = stage;
        holder->listenFor({"showHUD", "endGame", "levelCompleteScreen", "level5Passed"});
        stage->addChild(holder);
        loader = platform::make<game::PhysicsGame>();
        holder->addChild(loader);
        loader->loadLevel(4, withTitle, false);
        level = platform::as<Level4>(loader->levelArt);
        ASSERT_TRUE(level);
        loadFrame = stage->frameCount();
    }
    double seconds() const { return static_cast<double>(stage->frameCount() - loadFrame) / 24.0; }
    void runUntil(double time) {
        while (seconds() < time - 1e-9) stage->runFrame();
    }
    static void click(platform::DisplayObject& clip) {
        clip.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    // Raises the phone and waits until the keypad shows.
    void raisePhone() {
        click(*level->buttonForPhone);
        for (int i = 0; i < 40 && !level->cellphoneMC->visible(); ++i) stage->runFrame();
    }
    void dial(const std::string& keys) {
        for (char c : keys) {
            auto& phone = *level->cellphoneMC;
            platform::DisplayObject* key = c == '*' ? phone.buttonStar.get() : c == '#' ? phone.buttonSharp.get()
                                         : c == 'C' ? phone.buttonCall.get()
                                                    : phone.digitButtons.at(static_cast<std::size_t>(c - '0')).get();
            click(*key);
        }
    }
    std::vector<std::string> commandTypes() const {
        std::vector<std::string> out;
        for (const auto& c : holder->commands) out.push_back(c.type);
        return out;
    }
    // The frame (after loading) of a command, or -1.
    int frameOf(const std::string& type) const {
        for (const auto& c : holder->commands)
            if (c.type == type) return static_cast<int>(c.frame - loadFrame);
        return -1;
    }
    double carX(const objects::SideViewCar& car) const { return car.x() + car.bodyClip()->x(); }

    test_support::SaveFolder saves;  // the achievement counters are stored
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<CommandRecorder> holder;
    platform::Ref<game::PhysicsGame> loader;
    platform::Ref<Level4> level;
    platform::SoundRecorder* recorder = nullptr;
    std::uint64_t loadFrame = 0;
};

}  // namespace levels::test
