#pragma once
// StuckWatch: notices a computer car that makes no headway towards its way point, wedged on a
// curb, pinned by a box or circling a point it just missed. Fed each racing frame with the
// distance to the point, it answers true when for kPatienceFrames frames in a row the car has
// not come kMinimumGain pixels nearer than its best since it took aim; then it starts again.

#include <limits>

namespace objects {

class StuckWatch {
public:
    static constexpr int kPatienceFrames = 72;  // three seconds at 24 frames a second
    static constexpr double kMinimumGain = 2;   // pixels

    // A new way point to aim at: the car's headway counts from here.
    void aim();
    // One racing frame at `distance` pixels from the way point; true when the car is stuck.
    bool stuck(double distance);

private:
    double best_ = std::numeric_limits<double>::infinity();
    int idleFrames_ = 0;
};

}  // namespace objects
