/*
 * Measures headway in windows of 72 calls, comparing best distances rather than the current one.
 */
#include "objects/stuck_watch.h"

#include <algorithm>

namespace objects {

void StuckWatch::aim() {
    reference_ = kNone;
    best_ = kNone;
    frames_ = 0;
}

bool StuckWatch::stuck(double distance) {
    if (reference_ == kNone) reference_ = distance;
    best_ = std::min(best_, distance);
    if (++frames_ < kPatienceFrames) return false;
    // From 300, a best of 280 gains 20 and counts as stalled; 276 gains exactly 24 and does not.
    const bool stalled = reference_ - best_ < kMinimumHeadway;
    if (stalled) {
        aim();
    } else {
        reference_ = best_;
        frames_ = 0;
    }
    return stalled;
}

}  // namespace objects
