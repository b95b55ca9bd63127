#pragma once
// The phone panel on a stage inside a stand-in level: content loaded once, sounds recorded,
// the virtual clock from 0, keys pressed by clicks and time run frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/sounds.h"
#include "panels/cellphone.h"
#include "panels/phone_host.h"
#include "platform/core/class_registry.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "tween/tween_plus.h"

namespace panels::test {

// A level that carries the phone: it records when it was called.
class HostLevel : public platform::Sprite, public PhoneHost {
public:
    std::vector<double> callTimes;
    void callPhone() override { callTimes.push_back(platform::Clock::instance().now() / 1000); }
};
template <const char* Name>
class NamedHost : public HostLevel {
public:
    std::string className() const override { return Name; }
};

class PhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        recorder = &test_support::startHeadlessRun();
        main::sounds::sndEnable = true;
        main::sounds::init(480, 320);
    }
    void TearDown() override {
        if (host && host->parentPointer()) stage->removeChild(host);
        tween::resetEngine();
    }

    // A stand-in level of the registered class `hostClass` with the panel on it.
    void placePanel(const std::string& hostClass, const std::string& number) {
        host = platform::ClassRegistry::instance().createAs<HostLevel>(hostClass);
        ASSERT_TRUE(host) << hostClass;
        host->phoneNumber = number;
        phone = platform::createSymbolAs<cellphone>("cellphone");
        ASSERT_TRUE(phone);
        host->addChild(phone);
        phone->levelParent = platform::WeakRef<platform::Object>(host.get());
        stage->addChild(host);
        stage->runFrame();  // the key clips run their first scripts and rest on frame 1
        startTime = platform::Clock::instance().now() / 1000;
    }
    static void click(platform::DisplayObject& clip) {
        clip.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    platform::MovieClip& key(char c) const {
        switch (c) {
        case '*': return *phone->buttonStar;
        case '#': return *phone->buttonSharp;
        case '<': return *phone->buttonBackspace;
        case 'C': return *phone->buttonCall;
        default: return *phone->digitButtons.at(static_cast<std::size_t>(c - '0'));
        }
    }
    // Presses keys in order: digits, '*', '#', '<' (backspace), 'C' (call).
    void type(const std::string& keys) {
        for (char c : keys) click(key(c));
    }
    double now() const { return platform::Clock::instance().now() / 1000; }
    // Runs frames until `seconds` after the panel was placed.
    void runUntil(double seconds) {
        while (now() < startTime + seconds) stage->runFrame();
    }
    // The effect names of the sounds played so far, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> names;
        for (const auto& record : recorder->plays({})) {
            for (const auto& [name, sound] : main::sounds::snd)
                if (sound && sound->soundClassName() == record.sound) names.push_back(name);
        }
        return names;
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<HostLevel> host;
    platform::Ref<cellphone> phone;
    platform::SoundRecorder* recorder = nullptr;
    double startTime = 0;
};

}  // namespace panels::test
