#pragma once
// Shared fixture of the tween tests: a fresh engine on a virtual clock, frames advanced by hand,
// and a small target class with numeric properties.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/properties.h"
#include "platform/core/value.h"
#include "platform/events/event_dispatcher.h"
#include "tween/callback.h"
#include "tween/tween.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace tween::test {

// A target with declared numeric properties, as a display object has.
class Box : public platform::Object {
public:
    double x = 0, y = 0, alpha = 1, rotation = 0;
    double getX() const { return x; }
    void setX(double v) { x = v; }
    double getY() const { return y; }
    void setY(double v) { y = v; }
    double getAlpha() const { return alpha; }
    void setAlpha(double v) { alpha = v; }
    double getRotation() const { return rotation; }
    void setRotation(double v) { rotation = v; }
    static const platform::PropertyTable& classProperties() {
        static const platform::PropertyTable table(
            &platform::Object::classProperties(),
            {platform::numberProperty<Box, &Box::getX, &Box::setX>("x"),
             platform::numberProperty<Box, &Box::getY, &Box::setY>("y"),
             platform::numberProperty<Box, &Box::getAlpha, &Box::setAlpha>("alpha"),
             platform::numberProperty<Box, &Box::getRotation, &Box::setRotation>("rotation")});
        return table;
    }
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
};

// Records calls by name, in order.
class Recorder : public platform::Object {
public:
    std::vector<std::string> calls;
    std::vector<Arguments> arguments;
    void first() { calls.push_back("first"); }
    void second() { calls.push_back("second"); }
    void withArguments(const Arguments& a) {
        calls.push_back("withArguments");
        arguments.push_back(a);
    }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
    }
    void TearDown() override { resetEngine(); }

    // One platform frame at 24 frames per second: the clock moves, then enterFrame.
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            platform::Clock::instance().advanceFrame(24);
            platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
        }
    }
    // Frames until the clock has moved by at least `seconds`.
    static void seconds(double s) {
        double end = platform::Clock::instance().now() + s * 1000;
        while (platform::Clock::instance().now() < end - 1e-9) frame();
    }
    // A frame on which the clock moves by an exact number of milliseconds.
    static void frameAfter(double milliseconds) {
        platform::Clock::instance().advance(milliseconds);
        platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
    }
};

}  // namespace tween::test
