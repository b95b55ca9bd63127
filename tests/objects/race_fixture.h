#pragma once
// A small race for tests: a gravity-free world that is a race host, on an oval circuit of ten
// way points and eleven check points (check point 11 on the start line), with the content
// package loaded, the virtual clock, a fresh tween engine and the sound recorder.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kit/world.h"
#include "misc/input.h"
#include "objects/car_jaguar_top.h"
#include "objects/car_player_top.h"
#include "objects/race_host.h"
#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/events/timer.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "tween/tween_plus.h"

namespace objects::test {

class TestRace : public kit::World, public RaceHost, public DrivingHost {
public:
    std::vector<std::string> commands;
    void record(platform::Event& event) { commands.push_back(event.type()); }
};

// The oval: centre (600, 420), radii 520 x 320 pixels, driven clockwise on the screen from
// its bottom towards +x.
struct Oval {
    static constexpr double cx = 600, cy = 420, rx = 520, ry = 320;
    static double radians(double degrees) { return degrees * std::numbers::pi / 180; }
    static platform::Point at(double degrees) {
        return {cx + rx * std::cos(radians(degrees)), cy + ry * std::sin(radians(degrees))};
    }
    // Direction of travel (decreasing angle), degrees on the screen.
    static double heading(double degrees) {
        const double t = radians(degrees);
        return std::atan2(-ry * std::cos(t), rx * std::sin(t)) * 180 / std::numbers::pi;
    }
    static double wayPoint(int n) { return 90 - 36.0 * n; }
    static double checkPoint(int n) { return 86 - 360.0 / 11 * n; }
};

class RaceTest : public ::testing::Test {
protected:
    platform::Ref<platform::Stage> stage;
    platform::Ref<TestRace> race;
    platform::SoundRecorder* recorder = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        recorder = &test_support::startHeadlessRun();
        platform::math::seedRandom(7);
        misc::Input::reset();
        stage = platform::make<platform::Stage>();
        race = platform::make<TestRace>();
        race->scale = 30;
        race->gravityY = 0;
        for (const char* command : {"showRaceScreenWin", "showRaceScreenLose", "showRace2ScreenWin", "showRace2ScreenLose"}) {
            race->addEventListener(command, platform::listener(race.get(), &TestRace::record));
        }
        for (int n = 1; n <= 10; ++n) addMarker("wayPoint", "wp" + std::to_string(n), Oval::wayPoint(n));
        for (int n = 1; n <= 11; ++n) addMarker("wayPoint_place", "wpp" + std::to_string(n), Oval::checkPoint(n));
        race->posTxt = platform::make<platform::TextField>();
        race->lapTxt = platform::make<platform::TextField>();
    }

    void TearDown() override {
        if (race && race->parentPointer()) stage->removeChild(race);
        tween::resetEngine();
        misc::Input::reset();
    }

    void addMarker(const char* symbol, const std::string& name, double degrees) {
        auto marker = platform::createSymbol(symbol);
        ASSERT_TRUE(marker) << symbol;
        marker->setName(name);
        const platform::Point p = Oval::at(degrees);
        marker->setX(p.x);
        marker->setY(p.y);
        marker->setRotation(Oval::heading(degrees));
        // Generous markers: on the open oval a car must not circle a point it just misses.
        marker->setScaleX(2);
        marker->setScaleY(2);
        marker->setVisible(false);
        race->addChild(marker);
    }

    // A car on the grid, `row` places behind the start line, heading along the track.
    template <class Car>
    platform::Ref<Car> placeCar(const char* symbol, const std::string& name, int row) {
        auto car = platform::createSymbolAs<Car>(symbol);
        EXPECT_TRUE(car) << symbol;
        if (!car) return nullptr;
        const double degrees = 96 + 6.0 * row;
        const platform::Point p = Oval::at(degrees);
        car->setName(name);
        car->setX(p.x);
        car->setY(p.y + (row % 2 ? 22 : -22));
        car->setRotation(Oval::heading(degrees));
        car->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(race);
        race->PlaceArray.push_back(car);
        race->addChild(car);
        return car;
    }

    void start() { stage->addChild(race); }

    void frames(int n) { test_support::runFrames(*stage, n); }
};

}  // namespace objects::test
