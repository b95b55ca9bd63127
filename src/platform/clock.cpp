/*
 * Keeps one process-wide time in milliseconds, either a sum fed by advance() or the steady clock's
 * distance from a stored start. The mode picks the source at each reading, and a restart resets
 * both.
 */
#include "platform/clock.h"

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
    virtualNow_ = 0;
    realStart_ = steadyMicroseconds();
}

double Clock::now() const {
    if (mode_ == Mode::Virtual) return virtualNow_;
    return static_cast<double>(steadyMicroseconds() - realStart_) / 1000.0;
}

void Clock::advance(double milliseconds) {
    // Zero, negative and NaN steps fail the comparison, so virtual time never runs backwards.
    if (mode_ == Mode::Virtual && milliseconds > 0) virtualNow_ += milliseconds;
}

void Clock::reset() {
    virtualNow_ = 0;
    realStart_ = steadyMicroseconds();
}

int getTimer() { return static_cast<int>(std::floor(Clock::instance().now())); }

}  // namespace platform
