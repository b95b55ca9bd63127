// The light tween and its driver: timing, values, callbacks, kills and the master list.
#include "support/trace_capture.h"
#include "tween_fixture.h"

#include "platform/core/trace.h"
#include "platform/display/stage.h"

namespace tween::test {
namespace {

using platform::make;
using platform::Ref;
using platform::Value;

// Steps the tween engine by hand on a virtual clock and checks what it leaves behind: target
// properties, recorded callbacks, gc flags and entries of the static master list. A test makes
// tweens or delayed calls, moves the clock and broadcasts enterFrame through the fixture, then
// compares. Engine state outlives a single tween, so the fixture resets it before and after a
// test, and a loop that needs a fresh timeline resets it again. The linear ease makes values
// proportional to elapsed time: 250 ms into a 1 s tween from 0 to 100 reads 25.
double linear(double t, double b, double c, double d) { return c * t / d + b; }

class TweenCoreTest : public TweenTest {};

TEST_F(TweenCoreTest, SecondsTweenFollowsClockWithDefaultEase) {
    auto box = make<Box>();
    Tween::to(box, 1, vars({{"x", 100}}));
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 75);  // 1 - (1 - 0.5)^2
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 100);
}

TEST_F(TweenCoreTest, NumberIsEndValueAndStringIsRelativeChange) {
    struct Case {
        const char* why;
        Value end;
        double start;
        double expected;
    } cases[] = {
        {"a number is an absolute end", Value(-5), 10, -5},
        {"a string moves by that much", Value("100"), 10, 110},
        {"a negative string moves back", Value("-2.5"), 10, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto box = make<Box>();
        box->x = c.start;
        Tween::to(box, 1, vars({{"x", c.end}, {"ease", easing::ease(linear)}}));
        frameAfter(500);
        // The midpoint tells an absolute end from a relative one before the tween finishes: "100"
        // from 10 passes 10 + (110 - 10) / 2 = 60, while the number -5 from 10 passes 2.5.
        EXPECT_DOUBLE_EQ(box->x, c.start + (c.expected - c.start) / 2);
        frameAfter(500);
        EXPECT_DOUBLE_EQ(box->x, c.expected);
    }
}

TEST_F(TweenCoreTest, DynamicPropertiesOfPlainObjectsAreTweened) {
    auto object = make<platform::PlainObject>();
    // The property exists only because it is set here; unlike Box, the object declares no "volume"
    // accessor, so the tween has to read and write it by name.
    object->set("volume", 0);
    Tween::to(object, 1, vars({{"volume", 1}, {"ease", easing::ease(linear)}}));
    frameAfter(250);
    EXPECT_DOUBLE_EQ(object->get("volume").toNumber(), 0.25);
}

TEST_F(TweenCoreTest, ZeroLengthTweenEndsInsideItsCreation) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    Tween::to(box, 0, vars({{"x", 40}, {"onComplete", callback(recorder.get(), &Recorder::first)}}));
    // No frame has run, so both the end value and onComplete must come from inside to() itself.
    EXPECT_EQ(box->x, 40);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"first"});
}

TEST_F(TweenCoreTest, DelayedCallOfZeroRunsOnTheNextFrameWithItsParameters) {
    auto recorder = make<Recorder>();
    Tween::delayedCall(0, callback(recorder.get(), &Recorder::withArguments), params({1, "two"}));
    // Unlike a zero-length tween, a delayed call of 0 must not run inside its own creation; the
    // caller can finish its work first.
    EXPECT_TRUE(recorder->calls.empty());
    frame();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->arguments[0], (Arguments{Value(1), Value("two")}));
    // Further frames show that the call is spent after firing once.
    frame(3);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenCoreTest, DelayCountsFromTheRootTimeOfTheLastFrame) {
    auto recorder = make<Recorder>();
    Tween::to(make<Box>(), 5, vars());  // starts the driver
    frameAfter(100);                      // root time 0.1
    // The clock now reads 150 ms but root time stays at 0.1 until the next frame, so the call
    // below is due at 1.1 and not at 1.15.
    platform::Clock::instance().advance(50);  // between frames
    Tween::delayedCall(1, callback(recorder.get(), &Recorder::first));
    frameAfter(949);  // root time 1.099: 0.999 after 0.1
    EXPECT_TRUE(recorder->calls.empty());
    frameAfter(1);  // root time 1.1
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenCoreTest, TweenMadeBetweenFramesCountsFromThePreviousFrame) {
    auto box = make<Box>();
    Tween::to(make<Box>(), 5, vars());
    frameAfter(100);
    platform::Clock::instance().advance(50);
    Tween::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(100);  // root time 0.25: local time 0.15
    // The start is taken as 0.1, the last frame, so 0.15 s of the 1 s tween has passed; counting
    // from the clock at creation would give 10.
    EXPECT_DOUBLE_EQ(box->x, 15);
}

// A delay of d seconds made between frames, at time t, fires on the first frame whose time is at
// least t + d, and a delay made by that call's callback counts from the frame it fires on.
TEST_F(TweenCoreTest, ChainedDelaysLandOnTheFrameTheirSumGives) {
    struct Case {
        const char* why;
        std::vector<double> delays;
        int frames;  // after the frame before the call, at 24 frames per second
    };
    // Expected frames are the summed delays times 24: 1 + 3 s gives 96, and four times 0.125 s
    // plus 0.5 s gives 1 s, or 24. An eighth of a second is exactly 3 frames, so each link of that
    // chain falls on a frame boundary, where a rounding error would cost a whole frame.
    const std::vector<Case> cases{
        {"one second, then three", {1, 3}, 96},
        {"two seconds, then three", {2, 3}, 120},
        {"three seconds", {3}, 72},
        {"an eighth of a second four times, then a half", {0.125, 0.125, 0.125, 0.125, 0.5}, 24},
    };
    // The call comes after each frame of a second: frame times are whole milliseconds of a
    // 41.67 ms interval, and some of their sums with a delay miss by a rounding step.
    for (const Case& c : cases) {
        for (int warmUp = 0; warmUp < 24; ++warmUp) {
            SCOPED_TRACE(std::string(c.why) + ", called after frame " + std::to_string(warmUp));
            // SetUp runs once for the whole test, so each combination clears the engine and clock
            // itself; otherwise root time and pending calls would carry over from the previous
            // one.
            resetEngine();
            platform::Clock::instance().reset();
            auto stage = make<platform::Stage>();
            stage->setFrameRate(24);
            Tween::to(make<Box>(), 0.1, vars());  // the driver runs before the call
            for (int i = 0; i < warmUp; ++i) stage->runFrame();
            int frame = 0;
            // -1 means the chain has not ended yet; it also ends up as the reported value if the
            // last call never fires.
            int landed = -1;
            // A std::function is used because the lambda calls itself by name. It and the
            // callbacks hold references to this iteration's locals, so they may run only while the
            // iteration lasts.
            std::function<void(std::size_t)> step = [&](std::size_t next) {
                if (next == c.delays.size()) {
                    landed = frame;
                    return;
                }
                // The index is captured by value, since the step that made the call has returned
                // by the time it fires. The next delay is thus created inside the callback, on the
                // frame that fired it.
                Tween::delayedCall(c.delays[next], callback([&step, next](const Arguments&) { step(next + 1); }));
            };
            step(0);
            // The counter is raised before the frame runs, so a callback records the number of the
            // frame it is in. Two spare frames let a late chain report where it landed, and the
            // bound stops a chain that never ends.
            for (frame = 1; frame <= c.frames + 2 && landed < 0; ++frame) stage->runFrame();
            EXPECT_EQ(landed, c.frames);
        }
    }
}

TEST_F(TweenCoreTest, DelayedCallsWithFramesCountFrames) {
    auto recorder = make<Recorder>();
    // The last argument switches the unit from seconds to frames, so 3 means the third frame
    // whatever the clock does; the null stands where the parameters would go.
    Tween::delayedCall(3, callback(recorder.get(), &Recorder::first), Value::null(), true);
    frame(2);
    EXPECT_TRUE(recorder->calls.empty());
    frame();
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenCoreTest, FromSetsTheVarsValueAtOnceAndReturnsToTheCurrentOne) {
    auto box = make<Box>();
    box->x = 80;
    Tween::from(box, 1, vars({{"x", 0}, {"ease", easing::ease(linear)}}));
    // The value from vars is already on the target before any frame. The value it had, 80, has
    // become the end, which is why halfway reads 40.
    EXPECT_EQ(box->x, 0);
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 40);
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 80);
}

TEST_F(TweenCoreTest, OnStartRunsAtTheFirstRenderPastZeroNotAtTheImmediateRender) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    Tween::from(box, 1, vars({{"x", 10}, {"onStart", callback(recorder.get(), &Recorder::first)}}));
    // from() has already rendered once at time 0 to place the start value, and that render must
    // not count as the start.
    EXPECT_TRUE(recorder->calls.empty());
    frame();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"first"});
    frame();
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenCoreTest, CallbackOrderOnTheLastRender) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    std::vector<std::string> order;
    auto onUpdate = callback([&](const Arguments&) { order.push_back("update x=" + std::to_string(int(box->x))); });
    // Declared before the callbacks because onComplete reads it by reference; it is assigned
    // before the frame that runs them.
    Ref<Tween> tween;
    auto onComplete = callback([&](const Arguments&) {
        order.push_back(std::string("complete gc=") + (tween->gc ? "true" : "false"));
    });
    tween = Tween::to(box, 1, vars({{"x", 10}, {"onUpdate", onUpdate}, {"onComplete", onComplete}}));
    // One frame overshoots the 1 s tween, so a single render both updates and completes. The order
    // shows the end value is written before onUpdate, and that gc is set before onComplete runs.
    frameAfter(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"update x=10", "complete gc=true"}));
}

TEST_F(TweenCoreTest, KillingAndCreatingTweensInsideCallbacks) {
    auto a = make<Box>();
    auto b = make<Box>();
    auto c = make<Box>();
    Ref<Tween> tweenB;
    // A's update kills B (later in the list) and makes C, which joins the same walk.
    auto onUpdate = callback([&](const Arguments&) {
        // Clearing tweenB makes this branch run once; later updates of A would otherwise kill
        // through a stale reference and queue more calls.
        if (tweenB) {
            Tween::delayedCall(0, callback([&](const Arguments&) { c->x = 7; }));
            tweenB->kill();
            tweenB = nullptr;
        }
    });
    Tween::to(a, 1, vars({{"x", 10}, {"onUpdate", onUpdate}}));
    tweenB = Tween::to(b, 1, vars({{"x", 10}, {"overwrite", 0}}));
    frame();
    // B was still ahead in the walk when A killed it, so it never got a render, not even on this
    // frame.
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(c->x, 7) << "a zero-length delayed call made from a callback runs in the same walk";
    // 30 frames at 24 per second are 1.25 s, past the 1 s end of A, so A finishes normally
    // although its callback changed the list.
    frame(30);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(a->x, 10);
}

TEST_F(TweenCoreTest, TweenKillingItselfInItsUpdateNeverCompletes) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    Ref<Tween> tween;
    auto onUpdate = callback([&](const Arguments&) { tween->kill(); });
    tween = Tween::to(box, 1, vars({{"x", 10}, {"onUpdate", onUpdate},
                                    {"onComplete", callback(recorder.get(), &Recorder::first)}}));
    frameAfter(2000);
    // The end value is written before onUpdate gets to kill the tween, so the target arrives
    // although completion is then skipped.
    EXPECT_EQ(box->x, 10);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(tween->gc);
}

TEST_F(TweenCoreTest, KillTweensOfWithVarsRemovesOnlyThoseProperties) {
    auto box = make<Box>();
    // Overwrite 0 on all three lets them share the box; with mode 1 a later tween would kill the
    // earlier ones when constructed.
    auto running = Tween::to(box, 1, vars({{"x", 100}, {"y", 100}, {"overwrite", 0}}));
    auto onlyX = Tween::to(box, 1, vars({{"x", 50}, {"overwrite", 0}}));
    auto waiting = Tween::to(box, 1, vars({{"x", 20}, {"delay", 5}, {"overwrite", 0}}));
    frame();
    Tween::killTweensOf(box, false, vars({{"x", 1}}));
    EXPECT_FALSE(running->gc);
    EXPECT_FALSE(running->propTweenLookup.has("x"));
    EXPECT_TRUE(onlyX->gc) << "initialised and left without properties";
    EXPECT_FALSE(waiting->gc) << "not initialised yet";
    // A tween that has not initialised has no property entries to remove, so the killed name is
    // noted here and applied when it does initialise.
    ASSERT_TRUE(waiting->_overwrittenProps);
    EXPECT_TRUE(waiting->_overwrittenProps->has("x"));
    double x = box->x;
    frameAfter(500);
    EXPECT_EQ(box->x, x);
    EXPECT_GT(box->y, 0);
    frameAfter(5000);
    EXPECT_EQ(box->x, x) << "the waiting tween dropped x at its init";
    // About 5.54 s have passed, and this tween would run from 5 s to 6 s. It is therefore gone
    // because no property was left at its init, not because its time ran out.
    EXPECT_TRUE(waiting->gc);
}

TEST_F(TweenCoreTest, KillTweensOfWithoutVarsDropsTheTargetAtOnceAndCompletesOnRequest) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    Tween::to(box, 1, vars({{"x", 100}, {"onComplete", callback(recorder.get(), &Recorder::first)}}));
    frame();
    Tween::killTweensOf(box, true);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(recorder->calls.size(), 1u);
    // The entry goes with the kill itself and does not wait for the periodic sweep; completing on
    // request has also set the end value and run onComplete without a frame.
    EXPECT_EQ(Tween::masterList.find(box.get()), nullptr);
}

TEST_F(TweenCoreTest, FinishedTweensLeaveTheMasterListAtTheSixtiethFrame) {
    auto box = make<Box>();
    Tween::to(box, 0.1, vars({{"x", 1}}));
    // The 0.1 s tween is over by the third frame, at 125 ms. The checks then sit at frames 10, 59
    // and 60, so the sweep is pinned to exactly the sixtieth.
    frame(10);
    ASSERT_NE(Tween::masterList.find(box.get()), nullptr) << "finished but not swept yet";
    frame(49);
    ASSERT_NE(Tween::masterList.find(box.get()), nullptr);
    frame();
    EXPECT_EQ(Tween::masterList.find(box.get()), nullptr);
}

TEST_F(TweenCoreTest, OverwriteKeyBeforeTheManagerIsEnabled) {
    struct Case {
        const char* why;
        Value overwrite;
        int mode;
    } cases[] = {
        {"missing: the mode in force", Value(), 1},
        {"true is 1", Value(true), 1},
        {"false is 0", Value(false), 0},
        {"null is 0", Value::null(), 0},
        {"2 before the manager: the mode in force", Value(2), 1},
        {"a negative number: the mode in force", Value(-3), 1},
        {"a non-numeric string: the mode in force", Value("auto"), 1},
        {"0 as is", Value(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto settings = vars({{"x", 1}});
        // An undefined value stands for leaving the key out, which differs from passing null: a
        // missing key gives the mode in force, null gives 0.
        if (!c.overwrite.isUndefined()) settings->set("overwrite", c.overwrite);
        EXPECT_EQ(Tween::to(make<Box>(), 1, settings)->_overwrite, c.mode);
    }
}

TEST_F(TweenCoreTest, AllImmediateKillsOtherTweensOfTheTargetAtConstruction) {
    auto box = make<Box>();
    auto first = Tween::to(box, 1, vars({{"alpha", 0}}));
    auto second = Tween::to(box, 1, vars({{"x", 5}, {"overwrite", true}}));
    // The two tweens have no property in common, so this mode clears the whole target and not just
    // conflicting properties, and does so before any frame.
    EXPECT_TRUE(first->gc);
    EXPECT_FALSE(second->gc);
    ASSERT_NE(Tween::masterList.find(box.get()), nullptr);
    EXPECT_EQ(Tween::masterList.find(box.get())->size(), 1u);
}

TEST_F(TweenCoreTest, ReversingKeepsTheTargetWhereItIs) {
    auto box = make<Box>();
    auto tween = Tween::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(250);
    EXPECT_DOUBLE_EQ(box->x, 25);
    tween->setReversed(true);
    EXPECT_DOUBLE_EQ(box->x, 25);
    frameAfter(100);
    // The playhead turns at 0.25 s and runs back 0.1 s to 0.15 s, hence 15; the tolerance absorbs
    // rounding in the shifted start time.
    EXPECT_NEAR(box->x, 15, 1e-9);
}

TEST_F(TweenCoreTest, PausingDelaysTheRestByThePause) {
    auto box = make<Box>();
    auto tween = Tween::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(250);
    tween->pause();
    frameAfter(2000);
    EXPECT_DOUBLE_EQ(box->x, 25);
    tween->resume();
    frameAfter(250);
    // 250 ms before the pause and 250 ms after it make 0.5 s of local time; the 2000 ms between
    // must not count.
    EXPECT_DOUBLE_EQ(box->x, 50);
}

TEST_F(TweenCoreTest, NullTargetIsRefused) {
    try {
        Tween::to(nullptr, 1, vars({{"x", 1}}));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot tween a null object.");
    }
}

TEST_F(TweenCoreTest, AFailingCallbackEndsThatFrameOnlyAndTheDriverGoesOn) {
    auto box = make<Box>();
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    auto failing = callback([](const Arguments&) { throw platform::NullReferenceError("gone"); });
    Tween::delayedCall(0, failing);
    Tween::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(100);
    frameAfter(400);
    // Position follows elapsed time and not the number of renders, so 100 + 400 ms gives 50 even
    // if the failing frame never reached this tween.
    EXPECT_DOUBLE_EQ(box->x, 50);
}

TEST_F(TweenCoreTest, EaseParamsArePassedAfterTheFourArguments) {
    auto box = make<Box>();
    std::vector<Arguments> seen;
    auto scaled = callback([&](const Arguments& a) { seen.push_back(a); });
    Tween::to(box, 1, vars({{"x", 100}, {"ease", Value(scaled)}, {"easeParams", params({3})}}));
    frameAfter(500);
    ASSERT_FALSE(seen.empty());
    // The order is that of linear: time 0.5, start 0, change 1, duration 1, then the extra 3. With
    // start 0 and change 1 the ease yields a factor, not a property value.
    EXPECT_EQ(seen.back(), (Arguments{Value(0.5), Value(0), Value(1), Value(1), Value(3)}));
}

}  // namespace
}  // namespace tween::test
