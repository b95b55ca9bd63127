#pragma once
// A street for the side-view cars: the content package, a world at 30 pixels per metre on a
// stage, a long static road, and cars built from their symbols.

#include <gtest/gtest.h>

#include <string>

#include "kit/world.h"
#include "misc/input.h"
#include "objects/street_cars.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "shapes/primitives.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "tween/tween_plus.h"

namespace objects::test {

class StreetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        test_support::startHeadlessRun();
        misc::Input::reset();
        world = platform::make<kit::World>();
        world->scale = 30;
        stage->addChild(world);
        road = box<shapes::boxStatic>(0, 262, 6000, 20, "Static");
        world->addChild(road);
    }
    void TearDown() override {
        if (world->parentPointer()) stage->removeChild(world);
        misc::Input::reset();
        tween::resetEngine();
    }

    // A box body clip of class T, its art a rectangle centred on its origin.
    template <class T>
    platform::Ref<T> box(double x, double y, double width, double height, const char* type, bool sensor = false) {
        auto clip = platform::make<T>();
        clip->graphics().beginFill(0x808080);
        clip->graphics().drawRect(-width / 2, -height / 2, width, height);
        clip->graphics().endFill();
        clip->setX(x);
        clip->setY(y);
        clip->setType(type);
        clip->setIsSensor(sensor);
        world->addChild(clip);
        return clip;
    }
    // A car of the given symbol standing on the road at x.
    platform::Ref<SideViewCar> placeCar(const std::string& symbol, double x) {
        auto car = platform::createSymbolAs<SideViewCar>(symbol);
        EXPECT_TRUE(car) << symbol;
        if (!car) return car;
        car->setX(x);
        car->setY(230);
        world->addChild(car);
        return car;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    static double spin(const platform::Ref<kit::BodyShape>& wheel) { return wheel->b2body()->GetAngularVelocity(); }
    static void drive(SideViewCar& car) {
        platform::Event event(platform::Event::ENTER_FRAME);
        car.parseInput(event);
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<kit::World> world = platform::make<kit::World>();
    platform::Ref<shapes::boxStatic> road;
};

}  // namespace objects::test
