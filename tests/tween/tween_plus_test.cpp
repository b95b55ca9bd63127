// The extended tween: repeats, yoyo, events, delayed calls, queries and global operations.
#include "tween_fixture.h"

namespace tween::test {
namespace {

using platform::make;
using platform::Ref;
using platform::Value;

// Exercises the features TweenPlus adds, again by making tweens, moving the virtual clock and
// comparing. Much of it rests on how total time maps to a cycle and a position within it; repeats,
// yoyo, repeat delays, the progress setters and onRepeat are all checked against that mapping. The
// rest covers listener events next to plain callbacks, delayed calls looked up by their function,
// and static operations that act on whatever is live, so tweens left over from one case could
// disturb the next. Linear easing over 1 s from 0 to 100 lets x be read as the percentage of a
// cycle.
double linear(double t, double b, double c, double d) { return c * t / d + b; }

class TweenPlusTest : public TweenTest {
protected:
    // Builds the common 1 s linear tween to x = 100 and adds the case's own settings before
    // creation, since options such as repeat have to be in vars when to() reads them.
    Ref<TweenPlus> repeating(const Ref<Box>& box, std::initializer_list<std::pair<std::string_view, Value>> extra) {
        auto settings = vars({{"x", 100}, {"ease", easing::ease(linear)}});
        for (const auto& [key, value] : extra) settings->set(key, value);
        return TweenPlus::to(box, 1, settings);
    }
};

TEST_F(TweenPlusTest, RepeatsYoyoAndRepeatDelayAtCycleEnds) {
    struct Step {
        // Times are absolute, counted from the reset before each case, not from the previous step.
        double atMilliseconds;  // root time of the frame
        double x;
        int cycle;
    };
    struct Case {
        const char* why;
        // An initializer_list only refers to its elements. They live as long as the local array
        // here because Case is an aggregate filled by braces; a Case copied out of this scope
        // would be left pointing at nothing.
        std::initializer_list<std::pair<std::string_view, Value>> settings;
        // With a repeat delay of 0.5 s a cycle takes up 1.5 s: 1250 ms is in the gap after cycle
        // 0, 1750 ms is 0.25 s into cycle 1, and 3250 ms is 0.25 s into cycle 2.
        std::vector<Step> steps;
    } cases[] = {
        {"the end of cycle 0 shows the end values, then cycle 1 starts over",
         {{"repeat", 2}},
         {{1000, 100, 0}, {1250, 25, 1}, {3000, 100, 2}}},
        {"yoyo: cycle 1 runs back; an odd repeat count ends at the start values",
         {{"repeat", 1}, {"yoyo", true}},
         {{1000, 100, 0}, {1250, 75, 1}, {2000, 0, 1}}},
        {"yoyo with an even repeat count ends at the end values",
         {{"repeat", 2}, {"yoyo", true}},
         {{1500, 50, 1}, {2500, 50, 2}, {3000, 100, 2}}},
        {"repeat delay: holds the end values, then the next cycle; no trailing delay",
         {{"repeat", 1}, {"repeatDelay", 0.5}},
         {{1250, 100, 0}, {1750, 25, 1}, {2500, 100, 1}}},
        {"repeat delay after a backward cycle holds the start values",
         {{"repeat", 2}, {"repeatDelay", 0.5}, {"yoyo", true}},
         {{2500, 0, 1}, {2750, 0, 1}, {3250, 25, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Without a reset for each case, root time would go on from the previous one and the step
        // times would no longer match it.
        resetEngine();
        platform::Clock::instance().reset();
        auto box = make<Box>();
        auto tween = repeating(box, c.settings);
        double now = 0;
        for (const Step& step : c.steps) {
            // A single frame jumps straight to the step, so one render may cross several
            // boundaries: from 1250 to 3000 ms it leaves cycle 1 and goes through all of cycle 2.
            frameAfter(step.atMilliseconds - now);
            now = step.atMilliseconds;
            EXPECT_DOUBLE_EQ(box->x, step.x) << "at " << now;
            // A time exactly on a boundary belongs to the cycle that is ending: at 1000 ms the
            // count is still 0 and x shows that cycle's last value.
            EXPECT_EQ(tween->_cyclesComplete, step.cycle) << "at " << now;
        }
    }
}

TEST_F(TweenPlusTest, ATweenDueOnAWholeSecondCompletesOnItsFrame) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    repeating(box, {{"repeat", 2}, {"yoyo", true}, {"onComplete", callback(recorder.get(), &Recorder::first)}});
    // 71 frames are about 2.96 s and the 72nd is 3 s, the length of three cycles. If the time
    // summed over the frames fell a rounding step short, completion would slip to frame 73.
    frame(71);
    EXPECT_TRUE(recorder->calls.empty()) << "3 s at 24 fps is frame 72";
    frame();
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(box->x, 100);
}

TEST_F(TweenPlusTest, OnRepeatFiresOnTheRenderThatLandsInANewCycleEitherWay) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    auto tween = repeating(box, {{"repeat", 3}, {"onRepeat", callback(recorder.get(), &Recorder::first)}});
    frameAfter(1000);
    // Exactly 1 s still counts as cycle 0, so nothing has repeated yet; the callback comes with
    // the render at 1.25 s.
    EXPECT_TRUE(recorder->calls.empty());
    frameAfter(250);
    EXPECT_EQ(recorder->calls.size(), 1u);
    // Moving from 1.25 s back to 0.5 s renders inside the setter, so the count and the callback
    // are checked without running a frame.
    tween->setTotalTime(0.5);
    EXPECT_EQ(tween->_cyclesComplete, 0);
    EXPECT_EQ(recorder->calls.size(), 2u) << "going back across a cycle boundary repeats too";
    tween->setTotalTime(-1);
    // A time before the start must not yield a negative cycle number.
    EXPECT_EQ(tween->_cyclesComplete, 0);
}

TEST_F(TweenPlusTest, TotalDurationCountsRepeatsAndRepeatDelays) {
    auto box = make<Box>();
    // Three cycles of 1 s plus two gaps of 0.5 s make 4 s; the delay lies between cycles and does
    // not follow the last.
    EXPECT_DOUBLE_EQ(repeating(box, {{"repeat", 2}, {"repeatDelay", 0.5}})->totalDuration(), 4);
    // An endless tween reports a huge finite number, so arithmetic on total durations keeps
    // working.
    EXPECT_DOUBLE_EQ(repeating(box, {{"repeat", -1}})->totalDuration(), 999999999999.0);
    auto forever = repeating(box, {{"repeat", -1}});
    forever->setTotalDuration(5);
    EXPECT_DOUBLE_EQ(forever->duration(), 1) << "setting the total duration of an endless tween is ignored";
    auto twice = repeating(box, {{"repeat", 1}, {"repeatDelay", 1}});
    twice->setTotalDuration(5);
    // The new total is spread over the cycles while the repeat delay keeps its length: 5 = 2 *
    // duration + 1 gives 2.
    EXPECT_DOUBLE_EQ(twice->duration(), 2);
}

TEST_F(TweenPlusTest, EventsFollowTheirCallbacks) {
    auto box = make<Box>();
    std::vector<std::string> order;
    // The name is captured by copy because the parameter is gone when the callback runs; the list
    // is captured by reference so that all callbacks write to the same one.
    auto note = [&](std::string what) { return callback([&order, what](const Arguments&) { order.push_back(what); }); };
    auto tween = TweenPlus::to(box, 1, vars({{"x", 10},
                                             {"repeat", 1},
                                             {"onStart", note("onStart")},
                                             {"onStartListener", note("start")},
                                             {"onRepeat", note("onRepeat")},
                                             {"onRepeatListener", note("repeat")},
                                             {"onComplete", note("onComplete")},
                                             {"onCompleteListener", note("complete")},
                                             {"onInitListener", note("init")}}));
    // The three frames fall at 0.5 s, 1.25 s and 2.25 s: inside cycle 0, inside cycle 1, and past
    // the 2 s total. They bring out start, repeat and complete in turn.
    frameAfter(500);
    frameAfter(750);
    frameAfter(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"init", "onStart", "start", "onRepeat", "repeat", "onComplete", "complete"}));
}

TEST_F(TweenPlusTest, ReversedTweenEndsAtZeroWithItsReverseCallbackAndEvent) {
    auto box = make<Box>();
    std::vector<std::string> order;
    auto note = [&](std::string what) { return callback([&order, what](const Arguments&) { order.push_back(what); }); };
    auto tween = TweenPlus::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)},
                                             {"onReverseComplete", note("onReverseComplete")},
                                             {"onReverseCompleteListener", note("reverseComplete")},
                                             {"onComplete", note("onComplete")}}));
    frameAfter(500);
    tween->reverse();
    frameAfter(250);
    EXPECT_DOUBLE_EQ(box->x, 25);
    frameAfter(250);
    EXPECT_EQ(box->x, 0);
    // onComplete is set but must stay out of the list: arriving back at zero is a separate ending,
    // which still marks the tween gc.
    EXPECT_EQ(order, (std::vector<std::string>{"onReverseComplete", "reverseComplete"}));
    EXPECT_TRUE(tween->gc);
}

TEST_F(TweenPlusTest, ProgressSettersMoveThePlayheadWithinTheCycle) {
    auto box = make<Box>();
    auto tween = TweenPlus::to(box, 1, vars({{"x", 100}, {"repeat", 2}, {"yoyo", true}, {"ease", easing::ease(linear)}}));
    frameAfter(1250);  // cycle 1, running back
    // The time is local to the cycle, so the playhead stays in cycle 1 and total time becomes 1 +
    // 0.5 = 1.5.
    tween->setCurrentTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 50);
    EXPECT_DOUBLE_EQ(tween->totalTime(), 1.5);
    // Total progress covers all three cycles. The end is that of cycle 2, which runs forwards, so
    // x is 100, and the tween finishes inside the setter.
    tween->setTotalProgress(1);
    EXPECT_EQ(box->x, 100);
    EXPECT_TRUE(tween->gc);
}

TEST_F(TweenPlusTest, ZeroLengthTweenWithListenersDispatchesChangeThenCompleteWhenMade) {
    std::vector<std::string> order;
    auto note = [&](std::string what) { return callback([&order, what](const Arguments&) { order.push_back(what); }); };
    // Everything must happen inside to(), as no frame follows. The update listener is listed last
    // yet fires first, so the order comes from the render and not from the vars.
    TweenPlus::to(make<Box>(), 0, vars({{"x", 3}, {"onCompleteListener", note("complete")}, {"onUpdateListener", note("change")}}));
    EXPECT_EQ(order, (std::vector<std::string>{"change", "complete"}));
}

TEST_F(TweenPlusTest, DispatcherOperationsWithoutListenersDoNothing) {
    auto tween = TweenPlus::to(make<Box>(), 1, vars({{"x", 3}}));
    EXPECT_FALSE(tween->hasEventListener("complete"));
    EXPECT_FALSE(tween->willTrigger("complete"));
    EXPECT_FALSE(tween->dispatchEvent(make<TweenEvent>(TweenEvent::COMPLETE)));
    tween->removeEventListener("complete", platform::Listener([](platform::Event&) {}, nullptr));
    // Checked last on purpose: none of the calls above, not even removing a listener that was
    // never added, may create a dispatcher.
    EXPECT_FALSE(tween->_dispatcher);
}

TEST_F(TweenPlusTest, DelayedCallsAreKnownByTheirFunction) {
    auto level = make<Recorder>();
    auto other = make<Recorder>();
    auto box = make<Box>();
    // The three calls differ in method or in owner, so a lookup that compared just one of the two
    // would find or kill too many.
    TweenPlus::delayedCall(0.5, callback(level.get(), &Recorder::first));
    TweenPlus::delayedCall(0.5, callback(level.get(), &Recorder::second));
    TweenPlus::delayedCall(0.5, callback(other.get(), &Recorder::first));
    TweenPlus::to(box, 1, vars({{"x", 10}}));
    // Another callback object of the same owner and method finds the pending call.
    EXPECT_EQ(TweenPlus::getTweensOf(callback(level.get(), &Recorder::first)).size(), 1u);
    TweenPlus::killDelayedCallsTo(callback(level.get(), &Recorder::first));
    frameAfter(1000);
    EXPECT_EQ(level->calls, std::vector<std::string>{"second"});
    EXPECT_EQ(other->calls, std::vector<std::string>{"first"});
    EXPECT_EQ(box->x, 10);
}

TEST_F(TweenPlusTest, DelayedCallsNeitherOverwriteNorGetOverwritten) {
    auto level = make<Recorder>();
    TweenPlus::delayedCall(0.2, callback(level.get(), &Recorder::first));
    TweenPlus::delayedCall(0.2, callback(level.get(), &Recorder::first));
    frameAfter(300);
    // Both calls have the same owner and method, so overwriting by target would have left only
    // one. They also fall due in the same frame, and both must run.
    EXPECT_EQ(level->calls.size(), 2u);
}

TEST_F(TweenPlusTest, PendingDelayedCallKeepsItsOwnerAlive) {
    platform::WeakRef<Recorder> weak;
    {
        auto level = make<Recorder>();
        weak = platform::WeakRef<Recorder>(level);
        // callback() is given a raw pointer, and the block's end drops the test's only strong
        // reference. From then on the pending call has to keep the recorder alive.
        TweenPlus::delayedCall(0.2, callback(level.get(), &Recorder::first));
    }
    EXPECT_FALSE(weak.expired());
    frameAfter(300);
    EXPECT_EQ(weak.lock()->calls.size(), 1u);
}

TEST_F(TweenPlusTest, KillAllSelection) {
    struct Case {
        const char* why;
        bool complete, tweens, delayedCalls;
        bool tweenKilled, callKilled, completed;
    } cases[] = {
        {"defaults: everything, silently", false, true, true, true, true, false},
        {"tweens only", false, true, false, true, false, false},
        {"delayed calls only", false, false, true, false, true, false},
        {"false, false: everything", false, false, false, true, true, false},
        {"complete: end values and callbacks", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto box = make<Box>();
        auto recorder = make<Recorder>();
        auto tween = TweenPlus::to(box, 1, vars({{"x", 10}, {"onComplete", callback(recorder.get(), &Recorder::second)}}));
        auto call = TweenPlus::delayedCall(1, callback(recorder.get(), &Recorder::first));
        // Both are still pending at 100 ms of their 1 s, so what gc shows below is the result of
        // killAll and not of a normal end.
        frameAfter(100);
        TweenPlus::killAll(c.complete, c.tweens, c.delayedCalls);
        EXPECT_EQ(tween->gc, c.tweenKilled);
        EXPECT_EQ(call->gc, c.callKilled);
        // Completing runs the tween's onComplete and the delayed call itself, two entries in all;
        // a silent kill must leave the list empty.
        EXPECT_EQ(recorder->calls.size(), c.completed ? 2u : 0u);
        if (c.completed) {
            EXPECT_EQ(box->x, 10);
        }
        // The cases share one engine, and "tweens only" leaves its delayed call alive; clearing
        // here keeps such survivors out of the next case.
        TweenPlus::killAll();
    }
}

TEST_F(TweenPlusTest, PauseAllAndResumeAllShiftTheRest) {
    auto box = make<Box>();
    auto recorder = make<Recorder>();
    TweenPlus::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    TweenPlus::delayedCall(1, callback(recorder.get(), &Recorder::first));
    frameAfter(500);
    TweenPlus::pauseAll();
    frameAfter(1000);
    EXPECT_DOUBLE_EQ(box->x, 50);
    EXPECT_TRUE(recorder->calls.empty());
    TweenPlus::resumeAll();
    // 500 ms before the pause and 500 ms after it complete the 1 s of both, so they end at 2 s on
    // the clock, on the same frame.
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(TweenPlusTest, AllToStaggersDelaysAndRunsOnCompleteAllAfterTheLastOnComplete) {
    std::vector<Ref<platform::Object>> boxes{make<Box>(), make<Box>(), make<Box>()};
    std::vector<std::string> order;
    auto each = callback([&](const Arguments&) { order.push_back("each"); });
    auto all = callback([&](const Arguments&) { order.push_back("all"); });
    // The delay in vars is the base and the stagger is added per position: 1, 1 + 0.2 and 1 + 0.4
    // seconds.
    auto tweens = TweenPlus::allTo(boxes, 1, vars({{"x", 10}, {"delay", 1}, {"onComplete", each}}), 0.2, all);
    ASSERT_EQ(tweens.size(), 3u);
    EXPECT_DOUBLE_EQ(tweens[0]->delay(), 1);
    EXPECT_DOUBLE_EQ(tweens[1]->delay(), 1.2);
    EXPECT_DOUBLE_EQ(tweens[2]->delay(), 1.4);
    // The last tween ends at 2.4 s, so this one frame finishes all three, and "all" must still
    // come after the third "each".
    frameAfter(3000);
    EXPECT_EQ(order, (std::vector<std::string>{"each", "each", "each", "all"}));
    EXPECT_TRUE(TweenPlus::allTo({}, 1, vars({{"x", 1}}), 0, all).empty());
}

TEST_F(TweenPlusTest, FromKeepsAnExplicitImmediateRenderFalse) {
    auto box = make<Box>();
    box->x = 50;
    // from() normally places the start value at once, as the second call shows with y; the
    // explicit false has to win over that default.
    TweenPlus::from(box, 1, vars({{"x", 0}, {"immediateRender", false}}));
    EXPECT_EQ(box->x, 50);
    TweenPlus::from(box, 1, vars({{"y", 9}}));
    EXPECT_EQ(box->y, 9);
}

TEST_F(TweenPlusTest, FromToStartsAtTheFromValues) {
    auto box = make<Box>();
    TweenPlus::fromTo(box, 1, vars({{"x", 20}}), vars({{"x", 40}, {"ease", easing::ease(linear)}}));
    frameAfter(500);
    // Halfway between 20 and 40. The box's own x of 0 plays no part, or the value would be 20.
    EXPECT_DOUBLE_EQ(box->x, 30);
}

TEST_F(TweenPlusTest, GetTweensOfListsNewestFirstAndIsTweeningSeesRunningOnes) {
    auto box = make<Box>();
    auto older = TweenPlus::to(box, 1, vars({{"x", 10}}));
    auto newer = TweenPlus::to(box, 1, vars({{"y", 10}}));
    auto tweens = TweenPlus::getTweensOf(box);
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(tweens[0], newer);
    EXPECT_EQ(tweens[1], older);
    // No frame has rendered the tweens yet, but a start time equal to the current root time
    // already counts as running; a tween still in its delay does not.
    EXPECT_TRUE(TweenPlus::isTweening(box)) << "starts at this very moment";
    auto waiting = make<Box>();
    TweenPlus::to(waiting, 1, vars({{"x", 10}, {"delay", 1}}));
    EXPECT_FALSE(TweenPlus::isTweening(waiting));
    frameAfter(1100);
    EXPECT_TRUE(TweenPlus::isTweening(waiting));
    EXPECT_TRUE(TweenPlus::getTweensOf(make<Box>()).empty());
}

TEST_F(TweenPlusTest, UpdateToNearTheEndRerendersWithTheNewEnd) {
    auto box = make<Box>();
    auto tween = TweenPlus::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(999);
    tween->updateTo(vars({{"x", 200}}));
    // The tween is recomputed from its original start of 0, giving 200 * 0.999 = 199.8, and is
    // rendered inside updateTo without waiting for a frame.
    EXPECT_NEAR(box->x, 199.8, 1e-9);
}

TEST_F(TweenPlusTest, UpdateToHalfwayContinuesFromTheCurrentValueWithoutAJump) {
    auto box = make<Box>();
    auto tween = TweenPlus::to(box, 1, vars({{"x", 100}}));
    frameAfter(500);
    double here = box->x;
    tween->updateTo(vars({{"x", 200}}));
    frameAfter(1);
    // Keeping the old start would double x at once, since the start is 0 and the end doubles. The
    // small tolerance shows that the change starts from the current value instead.
    EXPECT_NEAR(box->x, here, 1.0);
    // 500 + 1 + 499 ms is the original 1 s, so the new end value is reached without extending the
    // tween.
    frameAfter(499);
    EXPECT_DOUBLE_EQ(box->x, 200);
}

TEST_F(TweenPlusTest, TimeScaleKeepsThePositionAndChangesTheSpeed) {
    auto box = make<Box>();
    auto tween = TweenPlus::to(box, 1, vars({{"x", 100}, {"ease", easing::ease(linear)}}));
    frameAfter(250);
    tween->setTimeScale(2);
    frameAfter(100);
    // At scale 2, 100 ms of clock time cover 0.2 s of the tween, which goes on from 25 to 45.
    EXPECT_NEAR(box->x, 45, 1e-9);
    TweenPlus::setGlobalTimeScale(0.5);
    frameAfter(100);
    // The global scale multiplies the tween's own: 0.1 s * 2 * 0.5 adds 0.1 s, hence 10 more.
    EXPECT_NEAR(box->x, 55, 1e-9);
    EXPECT_DOUBLE_EQ(TweenPlus::globalTimeScale(), 0.5);
}

}  // namespace
}  // namespace tween::test
