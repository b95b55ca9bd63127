#pragma once
// The frame clock. Virtual in headless mode: time derives from the frame count (frames x 1000 /
// rate since the last change of rate, divided once), so frame 24k at 24 fps reads 1000k ms
// exactly and headless runs repeat exactly. Real (monotonic) in window mode.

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
    // Virtual mode only: one frame at `framesPerSecond` (the frame loop calls it once per frame).
    // A new rate starts a new count from the time reached, so time stays monotonic.
    void advanceFrame(double framesPerSecond);
    // Virtual mode only: moves time forward by an arbitrary amount (sleeps, tests).
    void advance(double milliseconds);
    // Virtual mode only: back to 0 (tests).
    void reset();

private:
    Mode mode_ = Mode::Virtual;
    double virtualBase_ = 0;       // time at which the current frame count started
    std::int64_t virtualFrames_ = 0;
    double virtualRate_ = 0;       // frames per second of the current count
    std::int64_t realStart_ = 0;
};

// Whole milliseconds since the application started.
int getTimer();

}  // namespace platform
