#pragma once
// StuckWatch: notices a computer car that makes no headway towards its way point: wedged on a
// curb, sliding along a wall at a crawl, pinned by a box or circling a point it just missed. Fed
// each racing frame with the distance to the point, it looks at the car's best distance every
// kPatienceFrames frames: a car that has not come kMinimumHeadway pixels nearer than it was at
// the last look (or at taking aim) is stuck, and the watch starts again.

#include <limits>

namespace objects {

class StuckWatch {
public:
    static constexpr int kPatienceFrames = 72;    // three seconds at 24 frames a second
    static constexpr double kMinimumHeadway = 24;  // pixels in that time; a racing car does 300 and more

    // A new way point to aim at: the car's headway counts from here.
    void aim();
    // One racing frame at `distance` pixels from the way point; true when the car is stuck.
    bool stuck(double distance);

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double reference_ = kNone;  // the best distance at the last look, or at taking aim
    double best_ = kNone;
    int frames_ = 0;
};

}  // namespace objects
