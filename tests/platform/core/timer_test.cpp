/*
 * Drives timers, the clock and the math helpers deterministically, with virtual time in place of
 * real waiting. A test moves the Clock singleton forward and then calls Timer::runDue(), which
 * fires whatever has come due at the time reached; handlers record what they saw for comparison.
 * The clock, the set of running timers and the random generator are shared by the whole process,
 * so tests set the mode or seed they need and must leave no timer running.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/events/timer.h"
#include "support/trace_capture.h"

using namespace platform;

namespace {

struct TimerFixture : ::testing::Test {
    // Setting the mode also puts virtual time back to zero, which the Clock test below relies on
    // when it repeats this call for its cases.
    void SetUp() override { Clock::instance().setMode(Clock::Mode::Virtual); }
    // A running timer is held by the runtime until it stops: one left running would fire into
    // the tests after this one.
    void TearDown() override { EXPECT_EQ(Timer::runningCount(), 0u) << "the test left a timer running"; }
    // One frame at 24 fps: the clock moves, then due timers fire.
    void frame(double ms = 1000.0 / 24) {
        Clock::instance().advance(ms);
        Timer::runDue();
    }
};

struct Counter : Object {
    std::vector<std::string> log;
    Ref<Timer> timer;
    // The count is read during the dispatch, so "timer1" for the first tick shows that it is
    // raised before the handlers run.
    void onTimer(TimerEvent& e) { log.push_back("timer" + std::to_string(timer->currentCount())); (void)e; }
    void onComplete(TimerEvent&) { log.push_back("complete"); }
    // Must come before start(): onTimer() reads the timer field that is set here.
    void listen(const Ref<Timer>& t) {
        timer = t;
        t->addEventListener(TimerEvent::TIMER, listener(this, &Counter::onTimer));
        t->addEventListener(TimerEvent::TIMER_COMPLETE, listener(this, &Counter::onComplete));
    }
};

TEST_F(TimerFixture, RepeatCountEndsWithTimerThenComplete) {
    auto counter = make<Counter>();
    auto timer = make<Timer>(100, 2);
    counter->listen(timer);
    timer->start();
    // Ten frames make about 417 ms, well past the two ticks due at 100 and 200 ms, so a third tick
    // would show up in the log.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(counter->log, (std::vector<std::string>{"timer1", "timer2", "complete"}));
    EXPECT_FALSE(timer->running());
}

TEST_F(TimerFixture, StartAfterCompletionFiresOnceMoreAFullDelayLater) {
    auto counter = make<Counter>();
    auto timer = make<Timer>(100, 1);
    counter->listen(timer);
    timer->start();
    frame(100);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"timer1", "complete"}));
    // Starting again keeps the count, hence "timer2" in the log, and a repeat count of 1 that is
    // already used up still allows one more tick and completion.
    timer->start();
    frame(99);
    EXPECT_EQ(counter->log.size(), 2u) << "not before a full delay";
    frame(1);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"timer1", "complete", "timer2", "complete"}));
}

TEST_F(TimerFixture, StartOnARunningTimerKeepsItsDueTimeAndResetClearsTheCount) {
    auto counter = make<Counter>();
    auto timer = make<Timer>(100, 0);
    counter->listen(timer);
    timer->start();
    frame(60);
    // If this call rescheduled the timer, it would be due at 160 ms and the next frame, which ends
    // at 100 ms, would log nothing.
    timer->start();
    frame(40);
    EXPECT_EQ(counter->log, std::vector<std::string>{"timer1"});
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_FALSE(timer->running());
    // Five delays' worth of time after the reset, to show that nothing is still scheduled.
    frame(500);
    EXPECT_EQ(counter->log.size(), 1u);
}

TEST_F(TimerFixture, ShortTimersCatchUpWithinAFrameUpToTheLimit) {
    auto counter = make<Counter>();
    auto timer = make<Timer>(10, 0);
    counter->listen(timer);
    timer->start();
    frame(1000.0 / 24);  // 41.7 ms: four ticks due
    EXPECT_EQ(timer->currentCount(), 4);
    frame(1000.0 / 24);  // 83.3 ms: eight in all
    EXPECT_EQ(timer->currentCount(), 8);
    frame(500);  // a stall: at most ten ticks, the rest dropped
    EXPECT_EQ(timer->currentCount(), 8 + Timer::kMaxTicksPerFrame);
    // The stall ended at 583.3 ms with the count at 18. A kept backlog would fire several more
    // ticks here; a schedule restarted from that moment is next due at 593.3 ms, which gives
    // exactly one, 19.
    frame(10);
    EXPECT_EQ(timer->currentCount(), 19) << "after a stall the schedule restarts from now";
    // A repeat count of 0 has no end, so the timer has to be stopped by hand or TearDown() fails.
    timer->stop();
}

TEST_F(TimerFixture, AnUnheldRunningTimerStillFiresAndAThrowingHandlerDoesNotStopIt) {
    struct Failing : Object {
        int calls = 0;
        void onTimer(TimerEvent&) {
            ++calls;
            throw NullReferenceError("gone");
        }
    };
    auto failing = make<Failing>();
    // The handler throws on each tick, and the resulting error traces would clutter the test
    // output.
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    {
        // The only Ref in the test ends with this block, so from then on the runtime alone keeps
        // the timer alive.
        auto timer = make<Timer>(50, 3);
        timer->addEventListener(TimerEvent::TIMER, listener(failing.get(), &Failing::onTimer));
        timer->start();
    }
    // Eight frames are 333 ms, enough for the three ticks due at 50, 100 and 150 ms. The count of
    // 3 shows that a throw neither cancels later ticks nor exempts the timer from its repeat
    // limit.
    for (int i = 0; i < 8; ++i) frame();
    quiet.restore();
    EXPECT_EQ(failing->calls, 3);
    EXPECT_EQ(Timer::runningCount(), 0u);
}

// A timer started at time t fires on the first frame whose time is at least t + delay, on every
// frame of the second it starts in: frame times are fractions (41.67 ms at 24 fps) and a due time
// that equals one must not miss it by a rounding step.
TEST(TimerOnFrames, FiresOnTheFirstFrameAtItsDueTimeWhateverFrameItStartsOn) {
    struct Case {
        double delay;
        int repeats;
        int framesApart;  // between ticks, and from the start to the first
    };
    // The delays are whole numbers of frames at 24 fps, as 125 ms is 0.125 * 24 = 3 frames, so due
    // times fall exactly on frame times and a rounding error would show as a tick one frame late.
    const std::vector<Case> cases{{125, 40, 3}, {500, 3, 12}, {1000, 2, 24}, {3000, 1, 72}};
    for (const Case& c : cases) {
        for (int startFrame = 0; startFrame < 24; ++startFrame) {
            SCOPED_TRACE(std::to_string(c.delay) + " ms, started after frame " + std::to_string(startFrame));
            Clock::instance().setMode(Clock::Mode::Virtual);
            for (int i = 0; i < startFrame; ++i) Clock::instance().advanceFrame(24);
            auto timer = make<Timer>(c.delay, c.repeats);
            std::vector<int> ticks;
            // Declared outside the loop because the listener captures it by reference and records
            // its value at the tick.
            int frame = 0;
            // A lambda cannot be compared with another, so the address of this variable serves as
            // the listener's identity.
            const int key = 0;
            timer->addEventListener(TimerEvent::TIMER, Listener([&](Event&) { ticks.push_back(frame); }, &key));
            timer->start();
            // Runs one frame beyond the last expected tick, so a late or surplus tick is caught as
            // well.
            for (frame = 1; frame <= c.repeats * c.framesApart + 1; ++frame) {
                Clock::instance().advanceFrame(24);
                Timer::runDue();
            }
            std::vector<int> expected;
            for (int n = 1; n <= c.repeats; ++n) expected.push_back(n * c.framesApart);
            EXPECT_EQ(ticks, expected);
        }
    }
}

TEST(Clock, VirtualTimeDerivesFromTheFrameCount) {
    struct Case {
        const char* why;
        std::vector<std::pair<double, int>> runs;  // (frames per second, frames)
        int timer;
    } cases[] = {
        {"one frame truncates once", {{24, 1}}, 41},
        {"two frames", {{24, 2}}, 83},
        {"whole seconds read exactly: 24 frames", {{24, 24}}, 1000},
        {"72 frames are 3 s, not 2999 ms", {{24, 72}}, 3000},
        {"a long run stays exact", {{24, 24 * 1000}}, 1000000},
        {"30 fps, 90 frames", {{30, 90}}, 3000},
        {"a change of rate counts on from the time reached", {{24, 12}, {30, 15}}, 1000},
        {"and stays exact after it", {{24, 1}, {30, 30 * 100}}, 100041},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::instance().setMode(Clock::Mode::Virtual);
        double previous = 0;
        // Runs follow one another without a reset. For {24, 1} then {30, 3000} the time is 41.67 +
        // 100000 ms, which getTimer() truncates to 100041; adding up rounded frame lengths could
        // fall just short of a whole millisecond, such as 2999 for 72 frames.
        for (auto [rate, frames] : c.runs) {
            for (int i = 0; i < frames; ++i) {
                Clock::instance().advanceFrame(rate);
                ASSERT_GT(Clock::instance().now(), previous) << "time is monotonic";
                previous = Clock::instance().now();
            }
        }
        EXPECT_EQ(getTimer(), c.timer);
    }
}

TEST(Math, RoundHalvesTowardPositiveInfinity) {
    // Negative halves are where this differs from std::round, which rounds away from zero: -5.5
    // gives -5 here and -6 there.
    const std::pair<double, double> cases[] = {{-5.5, -5}, {2.5, 3}, {-0.4, 0}, {1.49, 1}, {-1.5, -1}, {0.5, 1}};
    for (auto [in, out] : cases) EXPECT_EQ(math::round(in), out) << in;
    EXPECT_TRUE(std::isnan(math::round(std::nan(""))));
}

TEST(Math, RandomRepeatsForOneSeedAndStaysInRange) {
    math::seedRandom(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) first.push_back(math::random());
    // Seeding again must rewind the sequence exactly, so the comparison is for equality, with no
    // tolerance. The range is half open: 0 may occur, 1 may not.
    math::seedRandom(42);
    for (double expected : first) {
        double r = math::random();
        EXPECT_EQ(r, expected);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

}  // namespace
