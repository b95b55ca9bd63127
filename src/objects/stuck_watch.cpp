#include "objects/stuck_watch.h"

namespace objects {

void StuckWatch::aim() {
    best_ = std::numeric_limits<double>::infinity();
    idleFrames_ = 0;
}

bool StuckWatch::stuck(double distance) {
    if (distance <= best_ - kMinimumGain) {
        best_ = distance;
        idleFrames_ = 0;
        return false;
    }
    if (++idleFrames_ < kPatienceFrames) return false;
    aim();
    return true;
}

}  // namespace objects
