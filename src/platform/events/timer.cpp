#include "platform/events/timer.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace platform {

namespace {
// A due time is a sum (the start plus delays) and a frame's time a quotient (frames x 1000 /
// rate): when the two are equal, floating point can still put the frame a rounding step early,
// and the timer would fire a frame late. Times this close (a millionth of a millisecond) are the
// same time.
constexpr double kSameTime = 1e-6;

// Running timers, in the order they were started; the list keeps them alive.
std::vector<Ref<Timer>>& runningTimers() {
    static std::vector<Ref<Timer>> timers;
    return timers;
}
}  // namespace

Timer::Timer(double delay, int repeatCount) : delay_(0), repeatCount_(repeatCount) { setDelay(delay); }

Timer::~Timer() = default;

void Timer::setDelay(double delay) {
    if (!(delay >= 0)) throw RangeError("Timer delay must be a non-negative number.");
    delay_ = delay;
    if (running_) dueAt_ = Clock::instance().now() + delay_;
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    dueAt_ = Clock::instance().now() + delay_;
    runningTimers().emplace_back(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    auto& timers = runningTimers();
    auto it = std::find(timers.begin(), timers.end(), this);
    if (it != timers.end()) *it = nullptr;  // compacted by runDue; this may be called from inside it
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::tick(double now) {
    ++currentCount_;
    bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (complete) stop();
    dispatchEvent(make<TimerEvent>(TimerEvent::TIMER));
    if (complete) dispatchEvent(make<TimerEvent>(TimerEvent::TIMER_COMPLETE));
    (void)now;
}

void Timer::runDue() {
    double now = Clock::instance().now();
    // Timers started while this runs wait for the next frame.
    std::vector<Ref<Timer>> snapshot = runningTimers();
    for (Ref<Timer>& timer : snapshot) {
        if (!timer) continue;
        int ticks = 0;
        while (timer->running_ && timer->dueAt_ <= now + kSameTime) {
            if (ticks == kMaxTicksPerFrame) {
                timer->dueAt_ = now + timer->delay_;  // drop the backlog
                break;
            }
            // A zero delay still fires only once per frame.
            timer->dueAt_ = timer->delay_ > 0 ? timer->dueAt_ + timer->delay_ : now + 1e-9;
            ++ticks;
            Ref<Timer> keep = timer;
            runContained("timer", [&] { keep->tick(now); });
        }
    }
    std::erase(runningTimers(), nullptr);
}

std::size_t Timer::runningCount() {
    return std::count_if(runningTimers().begin(), runningTimers().end(), [](const Ref<Timer>& t) { return t; });
}

}  // namespace platform
