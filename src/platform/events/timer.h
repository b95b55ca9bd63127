#pragma once
// Timer: "timer" every `delay` ms, `repeatCount` times (0: forever), then "timerComplete".
// Timers fire between frames, when the frame loop calls Timer::runDue().
//
// Catch-up: a timer shorter than a frame fires once per elapsed delay, each tick its own
// "timer" event, up to kMaxTicksPerFrame ticks in one frame; beyond that the rest of the
// backlog is dropped and the schedule restarts from now. So a 10 ms timer at 24 fps fires
// 4 times in most frames and keeps real time.

#include <string>
#include <vector>

#include "platform/events/event_dispatcher.h"

namespace platform {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
    Ref<Event> clone() const override { return make<TimerEvent>(type(), bubbles(), cancelable()); }
    std::string className() const override { return "TimerEvent"; }
};

class Timer : public EventDispatcher {
public:
    static constexpr int kMaxTicksPerFrame = 10;

    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    // A delay below 0 throws RangeError, as the runtime did.
    void setDelay(double delay);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count; }
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    // Starting a running timer keeps its due time. Starting after completion (without reset)
    // fires once more a full delay later.
    void start();
    void stop();
    // Stops and sets currentCount to 0.
    void reset();

    // Fires every running timer that is due at Clock::now(); the frame loop calls it once per
    // frame. Running timers are kept alive by this list, as the runtime kept them.
    static void runDue();
    // Running timers (tests).
    static std::size_t runningCount();

    std::string className() const override { return "Timer"; }

private:
    void tick(double now);

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double dueAt_ = 0;
};

}  // namespace platform
