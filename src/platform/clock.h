#pragma once
// The frame clock. Virtual in headless mode: each frame advances it by exactly
// 1000 / frameRate ms, so headless runs repeat exactly. Real (monotonic) in window mode.

#include <cstdint>

namespace platform {

class Clock {
public:
    enum class Mode { Virtual, Real };

    static Clock& instance();

    Mode mode() const { return mode_; }
    // Switching mode restarts the clock at 0.
    void setMode(Mode mode);
    // Milliseconds since start, fractional.
    double now() const;
    // Virtual mode only: moves time forward (the frame loop calls it once per frame).
    void advance(double milliseconds);
    // Virtual mode only: back to 0 (tests).
    void reset();

private:
    Mode mode_ = Mode::Virtual;
    double virtualNow_ = 0;
    std::int64_t realStart_ = 0;
};

// Whole milliseconds since the application started.
int getTimer();

}  // namespace platform
