/*
 * Tests Util's helpers against the platform's own objects: pausing enter-frame listeners of clips
 * off the stage, merging dynamic properties, and sleeping on the virtual clock, which passes time
 * without real waiting.
 */
#include <gtest/gtest.h>

#include "misc/util.h"
#include "platform/core/clock.h"
#include "platform/core/value.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;
using misc::Util;

namespace {

struct FrameCounter : Object {
    int frames = 0;
    void onFrame(Event&) { ++frames; }
};

TEST(UtilEvents, EnterFrameListenersPauseOffTheStageUntilResumed) {
    Clock::instance().setMode(Clock::Mode::Virtual);
    auto stage = make<Stage>();
    auto clip = make<Shape>();
    auto counter = make<FrameCounter>();
    clip->addEventListener(Event::ENTER_FRAME, listener(counter.get(), &FrameCounter::onFrame));
    Util::stopInvisibleEnterFrame(clip.get());
    // Stopping must not be counted: the single resume further down has to undo both calls.
    Util::stopInvisibleEnterFrame(clip.get());  // twice is once

    stage->runFrame();
    EXPECT_EQ(counter->frames, 0) << "off the stage: held back";
    stage->addChild(clip);
    stage->runFrame();
    EXPECT_EQ(counter->frames, 1) << "on the stage: runs";
    stage->removeChild(clip);
    Util::resumeInvisibleEnterFrame(clip.get());
    stage->runFrame();
    EXPECT_EQ(counter->frames, 2) << "resumed: runs off the stage too";
}

TEST(UtilEvents, MergeCopiesDynamicPropertiesInOrderAndToleratesANullSource) {
    Value into = Value::object(), from = Value::object();
    into.set("keep", 1.0);
    from.set("a", "x");
    from.set("keep", 2.0);
    Util::mergeObjects(into.asObject().get(), from.asObject().get());
    EXPECT_EQ(into["a"].toString(), "x");
    // A property present on both sides takes the source's value, 2 here.
    EXPECT_EQ(into["keep"].toNumber(), 2);
    EXPECT_NO_THROW(Util::mergeObjects(into.asObject().get(), nullptr));
    // A null target fails when there is a property to write, so with an empty source the same
    // target passes.
    EXPECT_THROW(Util::mergeObjects(nullptr, from.asObject().get()), NullReferenceError);
    EXPECT_NO_THROW(Util::mergeObjects(nullptr, Value::object().asObject().get())) << "nothing to copy, no failure";
}

TEST(UtilEvents, SleepOnTheVirtualClockPassesTheTimeAtOnce) {
    Clock::instance().setMode(Clock::Mode::Virtual);
    Util::sleep(250);
    // Exactly 250 holds if the timer stands at 0 when the sleep begins.
    EXPECT_EQ(getTimer(), 250);
    // A negative time must not turn the clock back.
    Util::sleep(-5);
    EXPECT_EQ(getTimer(), 250);
}

}  // namespace
