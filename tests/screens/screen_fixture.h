#pragma once
// The screens under test sit in a recording stand-in for the shell: a sprite on a headless
// stage that records every command reaching it (and the frame it arrived on), with the real
// content package, an empty save folder, the sound recorder and fresh services.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "events/game_event.h"
#include "main/ach.h"
#include "main/audio_fixture.h"
#include "main/music_env.h"
#include "main/save_fixture.h"
#include "main/sounds.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "screens/game_state.h"
#include "support/game_content.h"
#include "tween/tween_plus.h"

namespace screens::testing {

// Records the commands that bubble up to it, as Main would receive them.
class RecordingShell : public platform::Sprite {
public:
    struct Received {
        std::string command;
        int frame;
        platform::EventDispatcher* sender;
    };

    RecordingShell() {
        for (const auto& command : events::GameEvent::commands())
            addEventListener(command.command, platform::listener(this, &RecordingShell::receive));
    }

    void receive(platform::Event& event) {
        received.push_back({event.type(), frame, event.target()});
        auto reaction = reactions.find(event.type());
        if (reaction != reactions.end()) reaction->second(event);
    }

    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& r : received) out.push_back(r.command);
        return out;
    }

    std::vector<Received> received;
    // What the stand-in does on a command (removing a screen, ...).
    std::map<std::string, std::function<void(platform::Event&)>> reactions;
    int frame = 0;
};

class ScreenTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        tween::resetEngine();
        clearSaves();
        main::sounds::init(480, 320);
        main::musicEnv::init();
        main::musicEnv::curMusName = "";
        main::ach::db.clear();
        main::ach::init("myAch", nullptr);
        main::ach::loadAchFromCookie();
        GameState::setMoney(400);
        GameState::setInMainCampaign(true);
        GameState::setButtonOffsetX(0);
        GameState::setCensor(false);
        stage = platform::make<platform::Stage>();
        stage->setFrameRate(24);
        shell = platform::make<RecordingShell>();
        stage->addChild(shell);
        recorder->clearRecords();
    }

    void TearDown() override { tween::resetEngine(); }

    // Every store forgotten and its file gone: a first run (table rows each start from here).
    void clearSaves() {
        platform::SharedObject::closeAll();
        for (const auto& entry : std::filesystem::directory_iterator(saves.path())) std::filesystem::remove_all(entry);
    }

    // A screen the shell creates and inserts (a class registered under its own name).
    template <class T>
    platform::Ref<T> show(const std::string& className) {
        auto screen = platform::createSymbolAs<T>(className);
        shell->addChild(screen);
        return screen;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++shell->frame;
            stage->runFrame();
        }
    }

    // Runs frames until `seconds` of the virtual clock have passed.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * stage->frameRate() + 0.5)); }

    static void tap(const platform::Ref<platform::DisplayObject>& button) {
        ASSERT_TRUE(button) << "no such button";
        button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }

    // The effects played so far, by their short names ("click1"), in order.
    std::vector<std::string> sounds() const {
        std::map<std::string, std::string> effectOf;
        for (const auto& [name, sound] : main::sounds::snd) effectOf[sound->className()] = name;
        std::vector<std::string> out;
        for (const auto& r : recorder->records()) {
            auto effect = effectOf.find(r.sound);
            if (r.kind == platform::SoundRecord::Kind::Play && effect != effectOf.end()) out.push_back(effect->second);
        }
        return out;
    }

    main::testing::SaveFolder saves;
    platform::Ref<platform::Stage> stage;
    platform::Ref<RecordingShell> shell;
};

}  // namespace screens::testing
