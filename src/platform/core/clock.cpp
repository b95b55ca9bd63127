/*
 * Tells time in milliseconds from a frame count or from the steady clock. Virtual time is a base
 * plus the frames counted at one rate; an arbitrary step or a new rate folds the count into the
 * base and starts it again.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
std::int64_t steadyMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::setMode(Mode mode) {
    mode_ = mode;
    reset();
}

double Clock::now() const {
    if (mode_ == Mode::Virtual) {
        // After reset() the rate is 0 as well, and 0 / 0 would give NaN.
        if (virtualFrames_ == 0) return virtualBase_;
        // One division of exact integers: no error accumulates over frames.
        return virtualBase_ + static_cast<double>(virtualFrames_) * 1000.0 / virtualRate_;
    }
    return static_cast<double>(steadyMicroseconds() - realStart_) / 1000.0;
}

void Clock::advanceFrame(double framesPerSecond) {
    if (mode_ != Mode::Virtual || !(framesPerSecond > 0)) return;
    if (framesPerSecond != virtualRate_) {
        // now() needs the old count and rate, so it comes first: 12 frames at 24 become a base of
        // 500, and one frame at 50 then reads 520.
        virtualBase_ = now();
        virtualFrames_ = 0;
        virtualRate_ = framesPerSecond;
    }
    ++virtualFrames_;
}

void Clock::advance(double milliseconds) {
    if (mode_ != Mode::Virtual || !(milliseconds > 0)) return;
    virtualBase_ = now() + milliseconds;
    virtualFrames_ = 0;
}

void Clock::reset() {
    virtualBase_ = 0;
    virtualFrames_ = 0;
    virtualRate_ = 0;
    realStart_ = steadyMicroseconds();
}

int getTimer() { return static_cast<int>(std::floor(Clock::instance().now())); }

}  // namespace platform
