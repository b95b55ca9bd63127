#pragma once
// What the saw-table level offers the logs placed on it: whether the saw runs, and the hand-over
// of a log that the running blade cut. A log whose parent is anything else never breaks.

#include "kit/body_shape.h"
#include "kit/v2.h"

namespace objects {

class SawTableHost {
public:
    virtual ~SawTableHost() = default;
    virtual bool sawRunning() const = 0;
    // The log `log` was cut with this motion (metres per second, radians per second) at this
    // place of the level (pixels, degrees).
    virtual void brokeFunction(kit::BodyShape& log, const kit::V2& velocity, double angularVelocity, double x, double y,
                               double rotation) = 0;
};

}  // namespace objects
